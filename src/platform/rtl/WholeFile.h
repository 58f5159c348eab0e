#pragma once
// Reading a whole file the program was given by name (a text list, an XML
// document), with the platform's refusals: EFOpenError naming the file when
// it cannot be opened or read, or is no plain file (a named pipe or a device
// would block or never end).
#include <QByteArray>
#include <QString>

namespace WholeFile {

QByteArray read(const QString &fileName);

} // namespace WholeFile
