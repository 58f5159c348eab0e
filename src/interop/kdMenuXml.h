#pragma once
// The description of a menu that the managed host draws: a "Menu" element
// (with "AdressOfControl", the id of the control a pop-up menu belongs to)
// holding one "MenuItem" for the menu's root item, each item holding its
// sub-items in an "Items" element that is always there. Items and controls
// are named by their interop ids (kdInteropIds.h), never by address; the
// one-"d" attribute spellings are the host's.
//
// A menu is a QMenuBar (a form's main menu) or a QMenu (a pop-up menu); its
// items are its actions, a sub-menu an action's menu. Separators are
// re-evaluated first (shown only between visible items), as the platform
// does before a menu is shown.
#include <QString>

class QAction;
class QWidget;
class TNetClass;

// control and menu may be null: no "AdressOfControl", no root item.
void BuildMenuXml(QWidget *control, QWidget *menu, QString &s);
// Appends item's "MenuItem" (and its sub-items) to parent.
void AddMenuItemXml(TNetClass &parent, QAction *item);
