#pragma once
// What the platform knows of a pop-up menu beyond Qt's QMenu: the control
// it belongs to (a control's PopupMenu), the component it was last invoked
// for (PopupComponent), its change event (OnChange: an item was added,
// removed or changed) and its pop-up event (fired before it is shown).
// Menus and controls are watched weakly. Main thread only.
#include <functional>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace PopupMenus {

// Sender: the menu; source: the item that changed, null when items were
// added or removed (rebuild True).
using TMenuChangeEvent = std::function<void(QMenu *sender, QAction *source, bool rebuild)>;

// The control's pop-up menu, null when none.
QMenu *popupMenu(const QWidget *control);
void setPopupMenu(QWidget *control, QMenu *menu);

// The component the menu was last invoked for, null when none (or freed).
QObject *popupComponent(const QMenu *menu);
void setPopupComponent(QMenu *menu, QObject *component);

// The menu's change event (empty: none).
TMenuChangeEvent onChange(const QMenu *menu);
void setOnChange(QMenu *menu, TMenuChangeEvent handler);

// Runs the menu's own pop-up handlers (QMenu::aboutToShow) without showing
// it.
void firePopup(QMenu *menu);

} // namespace PopupMenus
