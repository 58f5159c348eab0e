#pragma once
// The one rule for export file names computed from report data (the export
// file-name expressions, a group's new file, split files): after drive-letter
// mapping through the Wine prefix, a name holding a ".." component or a
// control character is refused, and so is the file being written; any other
// name, absolute ones included, is taken as given.
#include <QString>

// The path to write: the mapped path for a name with a drive letter, the
// name itself otherwise. When refused, shows a message naming the file,
// then raises ERGExportInvalidFilenameError with that message. fileBeingWritten empty: no export under way.
QString rgCheckExportFileName(const QString &fileName, const QString &fileBeingWritten = QString());
