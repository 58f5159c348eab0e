#pragma once
// One of the lock files the engine keeps beside Paradox tables, as far as it
// can be read without the engine's own layout, which is not published:
// "<TABLE>.LCK" (one table, older protocol), "PDOXUSRS.LCK" and "PARADOX.LCK"
// (the locks on every table of the folder). Two things are read:
// - whether another program holds an OS lock on the file: the engine locks
//   ranges of its lock files for as long as it uses them (through Wine or a
//   Samba share they are OS locks here too), while a file left behind by a
//   program that ended holds none and means nothing. A record lock (fcntl)
//   and a whole-file lock (flock) count alike;
// - the names written in it: the text runs among its binary fields, where
//   the engine writes the names of the tables it locks. Only the wording of
//   a refusal depends on them (see ParadoxLockCheck): a held file refuses
//   writes whatever it names.
// Reading never fails: a file that cannot be opened or read is Unreadable,
// with the system's reason.
#include <QByteArray>
#include <QList>
#include <QString>

class ParadoxLockFile
{
public:
    enum class State { Absent, Unreadable, Read };

    // Only a held file's names are read (a stale file's are of no use);
    // at most MaxBytes of it.
    static ParadoxLockFile probe(const QString &path);
    static constexpr qint64 MaxBytes = 1 << 20;

    State state() const { return m_state; }
    // Another open file (another program, or another descriptor of this one)
    // holds an OS lock on some byte of the file, past its end included, or
    // a flock(2) lock on it.
    bool isHeld() const { return m_held; }
    // Unreadable: why, in the system's words.
    const QString &error() const { return m_error; }
    // The text runs of the file (bytes 0x20 and above between control
    // bytes), in file order; empty unless the file is held.
    const QList<QByteArray> &names() const { return m_names; }

    // Whether one of the names is the table: its base name, with or without
    // ".DB", alone or at the end of a path, without regard to case.
    bool namesTable(const QString &tableBaseName) const;

    // Whether another open file holds a flock(2) lock on the file open at
    // fd, which record locks do not see.
    static bool heldWithFlock(int fd);

    // The text runs of bytes, as names() gives them.
    static QList<QByteArray> textRuns(const QByteArray &bytes);

private:
    State m_state = State::Absent;
    bool m_held = false;
    QString m_error;
    QList<QByteArray> m_names;
};
