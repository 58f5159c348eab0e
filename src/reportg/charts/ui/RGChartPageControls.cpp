/*
 * Builds the confirm and cancel row of small dialogs and resets the screen cursor. Both public
 * makers share okCancelRow, which makes the first button the default and lets the second close
 * with mrCancel; they differ in names, captions and what confirming does. The returned layout
 * still has to be placed in the dialog by the caller.
 */
#include "RGChartPageControls.h"

#include "kordan/controls/kdButton.h"

#include <QApplication>
#include <QHBoxLayout>

namespace {

struct OkCancelCaptions {
    const char *okName;
    const char *okText;
    const char *cancelName;
    const char *cancelText;
};

QHBoxLayout *okCancelRow(QWidget *dialog, TKDButton *&ok, TKDButton *&cancel, const OkCancelCaptions &captions)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    ok = rgNamed(new TKDButton(dialog), captions.okName);
    ok->setText(QString::fromUtf8(captions.okText));
    ok->SetDefault(true);
    buttons->addWidget(ok);
    cancel = rgNamed(new TKDButton(dialog), captions.cancelName);
    cancel->setText(QString::fromUtf8(captions.cancelText));
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    buttons->addWidget(cancel);
    return buttons;
}

} // namespace

QHBoxLayout *rgOkCancelButtons(QWidget *dialog, TKDButton *&ok, TKDButton *&cancel, std::function<void()> onOk)
{
    QHBoxLayout *buttons = okCancelRow(dialog, ok, cancel, {"kdbOk", "&Ok", "kdbCancel", "&Annuler"});
    // No modal result is set on this button, so closing the dialog is left to onOk.
    ok->OnClick = [onOk = std::move(onOk)](QObject *) { onOk(); };
    return buttons;
}

QHBoxLayout *rgModalOkCancelButtons(QWidget *dialog, TKDButton *&ok, TKDButton *&cancel)
{
    QHBoxLayout *buttons = okCancelRow(dialog, ok, cancel, {"BOk", "OK", "BCancel", "Annuler"});
    ok->SetModalResult(mrOk);
    return buttons;
}

void rgRestoreDefaultCursor()
{
    // Qt stacks override cursors and each restore removes one, hence the loop.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
