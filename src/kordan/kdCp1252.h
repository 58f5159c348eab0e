#pragma once
// Text to CP1252 bytes for the files this folder writes (error log, fault
// reports). Kept private here until the platform's codec lands in rtl; swap
// the callers to it then. Characters CP1252 lacks become "?".
#include <QByteArray>
#include <QString>

QByteArray kdToCp1252(const QString &text);
