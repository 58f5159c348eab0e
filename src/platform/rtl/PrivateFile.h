#pragma once
// Files the program writes in folders other users may write to (the
// parameter file and its copies, the error log, fault reports, journals,
// the tables' index and work files): created with mode 0600 unless told
// otherwise, and never opened through a symbolic link, which someone else
// could have planted to make the program write elsewhere. A link in their
// place fails with ELOOP (or EEXIST where a new file is made). Calls that
// return a descriptor give -1 with errno set on failure; the caller closes
// it. Async-signal-safe where noted, for fault reports.
#include <QString>
#include <sys/types.h>

namespace PrivateFile {

// Opens path (native bytes) for appending, creating it when missing.
// Async-signal-safe.
int openForAppend(const char *path);
int openForAppend(const QString &path);
// Creates path, which must not exist, for writing.
int createNew(const QString &path);
// The same with exactly mode, whatever the umask: a table's files keep the
// table's own mode.
int createNew(const QString &path, mode_t mode);
// Creates a new file beside path, under path's name followed by a suffix no
// one can guess, for content that is renamed over path once complete; the
// name made (or last tried) goes to *name. A name already taken is passed
// over for another.
int createBeside(const QString &path, QString *name, mode_t mode = 0600);
// The same, mode 0600, open for reading as well: a scratch file the caller
// reads back.
int createScratchBeside(const QString &path, QString *name);
// The permissions of the file at path; fallback when it cannot be read.
mode_t modeOf(const QString &path, mode_t fallback = 0600);
// Whether path itself is a symbolic link.
bool isSymbolicLink(const QString &path);
// What went wrong in a failed create of path, as a phrase to put in a
// message: names the path, and says so when a link or another file was
// found in its place.
QString createError(const QString &path, int error);
// Copies from (a link is refused) to a new file to, which must not exist.
// False with errno set; a partial copy is removed.
bool copyToNew(const QString &from, const QString &to);

} // namespace PrivateFile
