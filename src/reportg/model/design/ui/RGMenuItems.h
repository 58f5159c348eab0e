#pragma once
// Pop-up menu items that report objects add to the preview's menus.
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

// Appends an item with that caption; a click calls OnClick (may be empty).
// The menu owns the item.
QAction *rgAddMenuItem(QMenu *Menu, const QString &Caption, std::function<void()> OnClick);

// The preview's field-help command for a control of its page (an in-page
// editor or input grid); the preview installs it, an empty hook removes it.
using TRGFieldHelpHook = std::function<void(QWidget *control)>;
void rgSetFieldHelpHook(TRGFieldHelpHook hook);

// Appends a separator and the item "Aide", whose click runs the field-help
// hook for Control. The item holds Control weakly: once Control is freed, a
// click does nothing. Returns the "Aide" item.
QAction *rgAddHelpMenuItem(QMenu *Menu, QWidget *Control);
