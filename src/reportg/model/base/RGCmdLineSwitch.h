#pragma once
// The report generator's test switches on the command line.
#include <QString>
#include <QStringList>

// Scans arguments (the command line without the program name) in order for
// one that starts with "/" or "-" followed by Name, without regard to case,
// and either ends there (Value empty) or goes on with "=" (Value the rest).
// An argument where Name is followed by anything else is passed over, so
// "R:WriteEventLog" does not take "-R:WriteEventLog2". Value is empty when
// the answer is false.
bool rgGetCmdLineSwitch(const QStringList &arguments, const QString &Name, QString &Value);
