/*
 * Builds the pop-up menus of text editors and opens them. Each edit command runs through
 * rgRunHandled, which catches a std::exception and gives it to the application object.
 */
#include "RGFieldEditMenu.h"

#include "kordan/app/kdAppli.h"
#include "reportg/model/design/ui/RGMenuItems.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

void rgRunHandled(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (const std::exception &e) {
        if (g_Appli)
            g_Appli->HandleException(e);
    }
}

QMenu *rgCreateFieldEditMenu(QWidget *Editor, const TRGEditMenuCommands &Commands)
{
    auto *menu = new QMenu(Editor);
    const auto add = [menu](int message, const std::function<void()> &command) {
        // The item's handler holds its own copy of the command, so Commands may be gone by the
        // time of the click.
        rgAddMenuItem(menu, kdAppliMessage(message), [command] { rgRunHandled(command); });
    };
    add(2214, Commands.Cut);
    add(2215, Commands.Copy);
    add(2216, Commands.Paste);
    add(2217, Commands.Clear);
    menu->addSeparator();
    add(2218, Commands.SelectAll);
    rgAddHelpMenuItem(menu, Editor);
    return menu;
}

QMenu *rgCreateFieldHelpMenu(QWidget *Editor)
{
    auto *menu = new QMenu(Editor);
    rgAddHelpMenuItem(menu, Editor);
    return menu;
}

bool rgPopupOwnMenu(QMenu *Menu, const QContextMenuEvent *Event)
{
    if (!Menu)
        return false;
    // exec returns once the menu is closed, so true tells the caller that the event needs nothing
    // more.
    Menu->exec(Event->globalPos());
    return true;
}
