#pragma once
// The base of the native objects that the managed host talks to through a
// connector of their own: the connector (owned) delivers the host's commands
// to ExecuteCommand and its window messages to ProcessHostMessage.
#include "kordan/interop/kdManagedWorldConnector.h"

class TInteropObject : public TComponent
{
    DECLARE_CLASS(TInteropObject, TComponent)
public:
    explicit TInteropObject(TComponent *owner);
    // Frees the connector (which tells a bound host "Destroy") first.
    ~TInteropObject() override;

    TKDManagedWorldConnector *Connector() const { return m_connector; }

    // The two names the host finds the managed counterpart by.
    QString ManagedAssemblyName;
    QString ManagedClassName;
    // Defaults of the two names; empty here.
    virtual void GetManagedAssemblyName(QString &s) const { s.clear(); }
    virtual void GetManagedClassName(QString &s) const { s.clear(); }

    // Installed as the connector's OnCommand: ExecuteCommand, without the
    // business result.
    virtual void ExecuteCommandFromHost(TObject *Sender, const QString &Command, const QString &Argument,
                                        QString &Result, InteropBusinessResult *BusinessResult);
    virtual void ExecuteCommand(TObject *Sender, const QString &Command, const QString &Argument,
                                QString &Result) = 0;
    // Installed as the connector's OnMessage; nothing here.
    virtual void ProcessHostMessage(TObject *Sender, std::uintptr_t Wnd, std::uint32_t Msg, std::int32_t LParam,
                                    std::int32_t WParam, std::int32_t &Handled);

protected:
    // Completes the names from their defaults and, when both are given, has
    // the native form manager create the counterpart and binds the
    // connector to it. A descendant calls it once it is built (a C++
    // constructor cannot reach a descendant's defaults); a failure of the
    // host propagates.
    void LoadManagedObject();

private:
    TKDManagedWorldConnector *m_connector;
};
