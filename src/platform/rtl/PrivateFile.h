#pragma once
// Files that hold the user's own data beside shared ones (the parameter
// file and its copies, the error log, fault reports): created with mode
// 0600, and never opened through a symbolic link, which someone else could
// have planted to make the program write elsewhere. A link in their place
// fails with ELOOP (or EEXIST where a new file is made). Calls that return a
// descriptor give -1 with errno set on failure; the caller closes it.
// Async-signal-safe where noted, for fault reports.
#include <QString>

namespace PrivateFile {

// Opens path (native bytes) for appending, creating it when missing.
// Async-signal-safe.
int openForAppend(const char *path);
int openForAppend(const QString &path);
// Creates path, which must not exist, for writing.
int createNew(const QString &path);
// Copies from (a link is refused) to a new file to, which must not exist.
// False with errno set; a partial copy is removed.
bool copyToNew(const QString &from, const QString &to);

} // namespace PrivateFile
