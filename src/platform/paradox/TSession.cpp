/*
 * Keeps a session listed from construction to destruction, and stores its passwords and its
 * aliases under case-folded names.
 */
#include "TSession.h"

#include "ParadoxEngine.h"
#include "TSessionList.h"

TSession::TSession(TComponent *owner) : TComponent(owner)
{
    Sessions().add(this);
}

TSession::~TSession()
{
    Sessions().remove(this);
}

QString TSession::NetFileDir() const
{
    return m_netFileDir.isEmpty() ? ParadoxEngine::netDir() : m_netFileDir;
}

void TSession::AddPassword(const QString &password)
{
    // Comparison is exact, so "abc" and "ABC" are both kept, in the order given.
    if (!password.isEmpty() && !m_passwords.contains(password))
        m_passwords.append(password);
}

bool TSession::IsAlias(const QString &name) const
{
    return m_aliases.contains(name.toCaseFolded());
}

void TSession::AddStandardAlias(const QString &name, const QString &path, const QString &driver)
{
    m_aliases.insert(name.toCaseFolded(), Alias{path, driver});
}

QString TSession::AliasPath(const QString &name) const
{
    // An unknown name yields a default-built Alias, hence an empty path, and adds nothing to the
    // map.
    return m_aliases.value(name.toCaseFolded()).path;
}
