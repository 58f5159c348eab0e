#pragma once
// Path and file helpers of the framework. Paths may come from the Windows
// program's settings: "\" and "/" both end a folder name.
#include "platform/rtl/DateTime.h"

#include <QString>

// The file name without folder and extension ("C:\a\b.txt" -> "b").
QString kdExtractFileNameOnly(const QString &FileName);

// Last-write date-time (local wall clock) and size in bytes of a file. Raise
// EKDInfoError "Erreur lors de la lecture de %s" (logged) when it cannot be found.
void kdGetFileInfo(const QString &FileName, TDateTime &Date, qint64 &Size);

// The user's private temporary folder (PrivateTempFolder's, mode 0700),
// created when missing, ending with "/". Raise EInOutError when it is refused.
QString kdGetTempPath();

// Appends the folder separator unless the path already ends with one ("/" or
// "\"); an empty path becomes "/".
void kdAddBackslash(QString &Path);
QString kdIncludeBackslash(const QString &Path);
