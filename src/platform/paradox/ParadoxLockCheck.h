#pragma once
// What the folder tells about other programs using a Paradox table. The
// engine marks a table in use by its "<TABLE>.LCK" file and holds an OS lock
// on it while the table is open (a file left behind by a program that ended
// holds no lock and means nothing); a lock held on the table file itself
// means the same. Nothing here parses the lock files' contents.
#include <QString>

namespace ParadoxLockCheck {

// Path of "<TABLE>.LCK" beside the table, matched without regard to case;
// empty when there is none.
QString tableLockFile(const QString &tablePath);

// True when some other open file (another process, or another descriptor
// of this one) holds an OS record lock on any byte of path. False when the
// file does not exist or nothing holds it.
bool isLockedByOther(const QString &path);

// Raises EDatabaseError (French, naming the table) when the table's lock
// file is held by another program.
void ensureNotInUse(const QString &tablePath);

} // namespace ParadoxLockCheck
