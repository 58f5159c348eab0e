/*
 * Looks sessions up by linear scan: of two sharing a name, the first created answers.
 */
#include "TSessionList.h"

#include "TSession.h"

TSession *TSessionList::FindSession(const QString &name) const
{
    if (name.isEmpty())
        return m_current;
    for (TSession *session : m_sessions)
        if (session->SessionName().compare(name, Qt::CaseInsensitive) == 0)
            return session;
    return nullptr;
}

void TSessionList::remove(TSession *session)
{
    m_sessions.removeAll(session);
    if (m_current == session)
        m_current = nullptr;
}

TSessionList &Sessions()
{
    // Built on first call, so a static TSession, whose constructor calls this, is destroyed before
    // the list.
    static TSessionList sessions;
    return sessions;
}
