#pragma once
// What the folder tells about other programs using a Paradox table. The
// engine marks a table in use by its "<TABLE>.LCK" file and holds an OS lock
// on it while the table is open (a file left behind by a program that ended
// holds no lock and means nothing). Nothing here parses the lock files'
// contents: their format is the engine's own.
#include <QByteArray>
#include <QString>
#include <vector>

class ParadoxLockCheck
{
public:
    // Looks for the table's lock file once; later checks probe that file, or
    // the names the engine would give it when there was none yet.
    explicit ParadoxLockCheck(const QString &tablePath);

    // Raises EDatabaseError (French, naming the table and its lock file)
    // when the table's lock file is held by another program.
    void ensureNotInUse() const;

    // Path of "<TABLE>.LCK" beside the table, matched without regard to
    // case; empty when there is none.
    static QString tableLockFile(const QString &tablePath);

    // True when some other open file (another process, or another
    // descriptor of this one) holds an OS record lock on any byte of path.
    // False when the file does not exist or nothing holds it.
    static bool isLockedByOther(const QString &path);

private:
    static bool isLockedByOther(const char *encodedPath);

    QString m_tablePath;
    std::vector<QByteArray> m_lockFiles; // encoded for open()
};
