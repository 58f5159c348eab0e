#pragma once
// File helpers of the report generator.
#include <QString>

// Copies Source over Dest and deletes Source: 1. When the copy fails,
// renames Source to Dest: 2. 0 when neither worked (Source is then as it
// was). Dest is replaced whole or not at all.
int rgMoveFile(const QString &Source, const QString &Dest);
// Creates every missing folder of the file's path. False when the name has
// no folder part or a folder cannot be created.
bool rgForceFileDirectories(const QString &FileName);
// The user's private temporary folder, with a trailing "/". Raise
// EPrivateFolderError when it is refused or cannot be created.
QString rgGetTempPath();
