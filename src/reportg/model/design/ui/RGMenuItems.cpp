/*
 * Builds pop-up menu entries that run callbacks, and holds one shared help hook. The help entry
 * looks the hook up at click time, so changing it also affects menus already built.
 */
#include "RGMenuItems.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace {

TRGFieldHelpHook &fieldHelpHook()
{
    static TRGFieldHelpHook hook;
    return hook;
}

} // namespace

QAction *rgAddMenuItem(QMenu *Menu, const QString &Caption, std::function<void()> OnClick)
{
    QAction *item = Menu->addAction(Caption);
    // An empty callback stays unconnected, because calling an empty std::function throws.
    if (OnClick)
        QObject::connect(item, &QAction::triggered, item, [OnClick = std::move(OnClick)] { OnClick(); });
    return item;
}

void rgSetFieldHelpHook(TRGFieldHelpHook hook)
{
    fieldHelpHook() = std::move(hook);
}

QAction *rgAddHelpMenuItem(QMenu *Menu, QWidget *Control)
{
    Menu->addSeparator();
    return rgAddMenuItem(Menu, QStringLiteral("Aide"), [control = QPointer<QWidget>(Control)] {
        if (control && fieldHelpHook())
            fieldHelpHook()(control.data());
    });
}
