/*
 * Ties a native object to a connector it owns and routes what arrives there into virtual methods,
 * so that a descendant handles the host's traffic by overriding. Commands go from the connector's
 * callback to ExecuteCommandFromHost and on to ExecuteCommand, window messages to
 * ProcessHostMessage. The link the other way, an id and a callback, is set later by
 * LoadManagedObject and needs a form manager.
 */
#include "kdInteropObject.h"

#include "kdNativeFormManager.h"

TInteropObject::TInteropObject(TComponent *owner)
    : TComponent(owner), m_connector(new TKDManagedWorldConnector(this))
{
    // Through the object's own table at the time of the call: descendants
    // answer.
    m_connector->OnCommand = [this](TObject *Sender, const QString &Command, const QString &Argument,
                                    QString &Result, InteropBusinessResult *BusinessResult) {
        ExecuteCommandFromHost(Sender, Command, Argument, Result, BusinessResult);
    };
    m_connector->OnMessage = [this](TObject *Sender, std::uintptr_t Wnd, std::uint32_t Msg, std::int32_t LParam,
                                    std::int32_t WParam, std::int32_t &Handled) {
        ProcessHostMessage(Sender, Wnd, Msg, LParam, WParam, Handled);
    };
}

TInteropObject::~TInteropObject()
{
    delete m_connector;
}

void TInteropObject::ExecuteCommandFromHost(TObject *Sender, const QString &Command, const QString &Argument,
                                            QString &Result, InteropBusinessResult *)
{
    ExecuteCommand(Sender, Command, Argument, Result);
}

void TInteropObject::ProcessHostMessage(TObject *, std::uintptr_t, std::uint32_t, std::int32_t, std::int32_t,
                                        std::int32_t &)
{
}

void TInteropObject::LoadManagedObject()
{
    if (ManagedAssemblyName.isEmpty())
        GetManagedAssemblyName(ManagedAssemblyName);
    if (ManagedClassName.isEmpty())
        GetManagedClassName(ManagedClassName);
    // One missing name is enough to stop here, with the connector left as it was.
    if (ManagedAssemblyName.isEmpty() || ManagedClassName.isEmpty())
        return;
    TNativeFormManager *manager = TNativeFormManager::GetInstance();
    if (!manager)
        return;
    std::int32_t managedId = 0;
    TManagedCallback callback = nullptr;
    // The host's answer lands in locals first, so a call that throws leaves the connector's id and
    // callback unchanged.
    manager->CreateManagedObject(ManagedAssemblyName, ManagedClassName, this, managedId, callback);
    m_connector->SetManagedId(managedId);
    m_connector->SetCallback(callback);
}
