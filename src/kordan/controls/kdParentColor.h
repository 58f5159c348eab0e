#pragma once
// Which controls take their form's colour in the framework look: a list of
// class names and a list of class tests, filled at start and open to more.
#include <QString>

#include <functional>

class QWidget;

// The platform class name of a control: its own class name for our controls
// ("TKDCheckBox"), the platform's name for the Qt widgets standing in for
// platform controls ("TLabel" for QLabel, "TGroupBox" for QGroupBox ...).
QString kdControlClassName(const QWidget *control);

// Raises EStringListError for a name already registered.
void kdRegisterParentColorClass(const QString &className);
void kdRegisterParentColorTest(std::function<bool(const QWidget *)> test);
// True when a registered test accepts the control (tried in registration order).
bool kdMatchesParentColorTest(const QWidget *control);
// Each child of control that is listed (by class name or test) and has the
// button-face colour or already follows its parent follows its parent from
// now on, and the same is applied to its children. Children that do not
// qualify are not descended into.
void ApplyParentColor(QWidget *control);
