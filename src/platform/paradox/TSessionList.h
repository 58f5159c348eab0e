#pragma once
// The sessions of the process. The current session is the one that
// datasets naming no session work on; the program makes one of its own
// current. A session leaves the list when it is destroyed, and stops being
// current then.
#include <QList>
#include <QString>

class TSession;

class TSessionList
{
public:
    // Without regard to case; null when none. An empty name answers the
    // current session, as for a dataset that names none.
    TSession *FindSession(const QString &name) const;
    // Null until a session is made current.
    TSession *CurrentSession() const { return m_current; }
    void SetCurrentSession(TSession *session) { m_current = session; }
    // Every session, in order of creation.
    const QList<TSession *> &List() const { return m_sessions; }

private:
    friend class TSession;
    void add(TSession *session) { m_sessions.append(session); }
    void remove(TSession *session);

    QList<TSession *> m_sessions; // not owned
    TSession *m_current = nullptr;
};

// The process's session list.
TSessionList &Sessions();
