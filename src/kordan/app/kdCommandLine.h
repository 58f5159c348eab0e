#pragma once
// The framework's command-line switch tests.
#include <QString>
#include <QStringList>

// Switch test of the application object. The argument must start with "-"
// or "/"; a switch given without one takes the argument's first character.
// Compared without case up to the first ":" of each, so "/DEBUG" matches
// "/debug" and "/DEBUG:x" but neither "-DEBUG" nor "/DEBUGX". value receives
// the argument as typed after its first ":" (empty when there is none).
// arguments excludes the program name.
bool kdFindSwitch(const QStringList &arguments, const QString &aSwitch, QString *value = nullptr);

// The platform's plain switch test: the whole argument after "-" or "/",
// without case.
bool kdFindCmdLineSwitch(const QStringList &arguments, const QString &aSwitch);
