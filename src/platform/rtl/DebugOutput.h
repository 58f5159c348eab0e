#pragma once
// The debugger's output of the platform: a line for whoever watches the
// process, written to standard error in UTF-8.
#include <QString>

void OutputDebugString(const QString &text);
