#pragma once
// Text to CP1252 bytes for the files this folder writes (error log, fault
// reports) and back. Kept private here until the platform's codec lands in rtl; swap
// the callers to it then. Characters CP1252 lacks become "?".
#include <QByteArray>
#include <QString>

QByteArray kdToCp1252(const QString &text);
// Unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the same code point.
QString kdFromCp1252(const QByteArray &bytes);
