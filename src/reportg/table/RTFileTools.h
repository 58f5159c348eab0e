#pragma once
// File helpers of the table builder.
#include <QByteArray>
#include <QString>

// Lets the owner write an existing file (what clearing the read-only
// attribute means here); nothing for a missing file.
void rtClearReadOnly(const QString &fileName);
// The whole content of a report file. Raise EFOpenError when it is not a
// file or cannot be read.
QByteArray rtReadReportFile(const QString &fileName);
// bytes replace the whole file, read-only cleared first: written aside,
// then put in its place, so that a failure leaves the old file. Raise
// EFCreateError when that fails.
void rtWriteReportFile(const QString &fileName, const QByteArray &bytes);
