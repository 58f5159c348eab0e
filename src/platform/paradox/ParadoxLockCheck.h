#pragma once
// What the folder tells about other programs using a Paradox table, read
// from the engine's lock files (see ParadoxLockFile):
// - "<TABLE>.LCK" held by another program: the table is in use;
// - "PDOXUSRS.LCK" or "PARADOX.LCK" of the table's folder held by another
//   program: the engine is using tables of the folder. The table is refused
//   when the file names it (open or locked by another user), and also when
//   it does not: the engine adds a table to the file when it opens it, so a
//   folder in use can hold the table open a moment later, and a write under
//   an engine's cache is lost to it;
// - a lock file that exists but cannot be opened or read: whether it is
//   held cannot be known, so the table is refused too;
// - a lock file that nobody holds was left behind by a program that ended
//   (the engine leaves them in place) and is ignored.
// - the table's file itself locked by another program with flock(2), which
//   the writers' record locks (see ParadoxRecordWriter) do not see: the
//   table is in use. On a network share flock is made of record locks,
//   which the writers' own lock sees, so the table is not probed there.
// The network control file "PDOXUSRS.NET" is not consulted: it lists the
// engine's users wherever they work, and says nothing about one table that
// the folder's own lock files do not say.
#include <QByteArray>
#include <QString>
#include <ctime>
#include <memory>
#include <vector>

class FileDescriptor;

class ParadoxLockCheck
{
public:
    explicit ParadoxLockCheck(const QString &tablePath);
    ~ParadoxLockCheck();
    ParadoxLockCheck(const ParadoxLockCheck &) = delete;
    ParadoxLockCheck &operator=(const ParadoxLockCheck &) = delete;

    // Raises EDatabaseError (French, naming the table and the lock file)
    // when a lock file says the table may be in use by another program.
    // Cheap enough to call before every post: the folder is listed again
    // only when it changed. tableWritten: whether the caller already wrote
    // to the table, which the message says (see refusalConsequence).
    void ensureNotInUse(bool tableWritten = false);

    // The end of a refusal's message: nothing was written to the table, or
    // what was written before stays and the writing stops there.
    static QString refusalConsequence(bool tableWritten);

    // Path of "<TABLE>.LCK" beside the table, matched without regard to
    // case; empty when there is none.
    static QString tableLockFile(const QString &tablePath);

    // True when some other open file (another process, or another
    // descriptor of this one) holds an OS record lock on any byte of path.
    // False when the file does not exist or nothing holds it.
    static bool isLockedByOther(const QString &path);

private:
    void listLockFiles();
    bool tableHeldWithFlock();

    QString m_tablePath;
    QString m_folder;
    QByteArray m_encodedFolder; // for stat()
    QString m_baseName;
    QString m_tableLock;                // path, empty when absent
    std::vector<QString> m_folderLocks; // paths of the folder's lock files present
    timespec m_folderModified = {};     // of the listing above
    timespec m_listedAt = {};
    // The table opened for the flock probe, kept from one check to the next.
    std::unique_ptr<FileDescriptor> m_tableProbe;
    bool m_probesTable = true; // false on a network share
};
