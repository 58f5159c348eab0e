#pragma once
// The error log: a CP1252 text file of entries, each starting with an empty
// line. Running copies of the program share it, so every append and trim runs
// under an exclusive lock on the file.
#include <QString>
#include <QStringList>

// Default size limit of the error log, in KB.
constexpr int kdDefaultMaxErrLogSizeKB = 500;

// Appends each line followed by CR LF, then trims the file when its size in
// KB (size / 1024, rounded down) exceeds maxSizeKB (0: no limit).
// Raises EKDInfoError when the file cannot be opened or written.
void kdAppendToLog(const QStringList &lines, const QString &fileName, int maxSizeKB = kdDefaultMaxErrLogSizeKB);

// Drops the first tenth of the lines, then further lines until the file
// starts on an empty line (the start of an entry). Returns false, leaving
// the file as it was, when no empty line is left to stop at.
// Works on the file's bytes, so the kept lines are left exactly as written.
bool kdTrimLogContent(QByteArray &content);
