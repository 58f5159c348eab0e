#include "RGChartPageControls.h"

#include "kordan/controls/kdButton.h"

#include <QApplication>
#include <QHBoxLayout>

QHBoxLayout *rgOkCancelButtons(QWidget *dialog, TKDButton *&ok, TKDButton *&cancel, std::function<void()> onOk)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    ok = rgNamed(new TKDButton(dialog), "kdbOk");
    ok->setText(QStringLiteral("&Ok"));
    ok->SetDefault(true);
    ok->OnClick = [onOk = std::move(onOk)](QObject *) { onOk(); };
    buttons->addWidget(ok);
    cancel = rgNamed(new TKDButton(dialog), "kdbCancel");
    cancel->setText(QStringLiteral("&Annuler"));
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    buttons->addWidget(cancel);
    return buttons;
}

void rgRestoreDefaultCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
