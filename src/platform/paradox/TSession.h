#pragma once
// A database session: what the engine keeps per session for the datasets
// that name it (SessionName): its private and network-control directories,
// the table passwords given to it and its own aliases. Tables are read and
// queries run without them (a protected table's key is in its header), so a
// session holds settings and changes nothing in what is read.
//
// Every session is listed in Sessions() from its creation to its
// destruction; creating one does not make it current.
#include "platform/component/Component.h"

#include <QMap>
#include <QString>
#include <QStringList>

class TSession : public TComponent
{
    DECLARE_CLASS(TSession, TComponent)
public:
    // Where AddStandardAlias puts an alias: in the session alone, or in the
    // engine's configuration shared by every session. The configuration
    // file is never written: either way the alias lives in this session.
    enum TConfigMode { cmAll, cmSession };

    explicit TSession(TComponent *owner = nullptr);
    ~TSession() override;

    const QString &SessionName() const { return m_sessionName; }
    void SetSessionName(const QString &name) { m_sessionName = name; }

    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    // Folders as given (paths of this system); empty until set. A session
    // that sets no network-control folder has the engine's ("NET DIR",
    // see ParadoxEngine).
    const QString &PrivateDir() const { return m_privateDir; }
    void SetPrivateDir(const QString &folder) { m_privateDir = folder; }
    QString NetFileDir() const;
    void SetNetFileDir(const QString &folder) { m_netFileDir = folder; }

    // Passwords are kept in memory only, never written or shown.
    void AddPassword(const QString &password);
    bool HasPassword(const QString &password) const { return m_passwords.contains(password); }
    // For the writer of a protected table, which finds the one that opens it.
    const QStringList &Passwords() const { return m_passwords; }

    TConfigMode ConfigMode() const { return m_configMode; }
    void SetConfigMode(TConfigMode mode) { m_configMode = mode; }
    // Alias names compare without regard to case.
    bool IsAlias(const QString &name) const;
    // Adds or replaces an alias of a driver ("PARADOX") on a folder.
    void AddStandardAlias(const QString &name, const QString &path, const QString &driver);
    // The folder of an alias; empty for an unknown alias.
    QString AliasPath(const QString &name) const;

private:
    struct Alias
    {
        QString path;
        QString driver;
    };

    QString m_sessionName;
    bool m_active = false;
    QString m_privateDir;
    QString m_netFileDir;
    QStringList m_passwords;
    TConfigMode m_configMode = cmAll;
    QMap<QString, Alias> m_aliases; // by case-folded name
};
