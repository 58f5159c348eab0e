#pragma once
// The library's lines for whoever debugs the host: standard error, one line
// each, in the user's encoding.
#include <QString>

void OutputDebugLine(const QString &line);
