#pragma once
// The owner of every object the host creates by class name: it binds their
// connectors and routes the host's commands and messages to them. The
// objects and connectors are known to the host by their ids.
#include "kordan/interop/kdInteropIds.h"
#include "kordan/interop/kdManagedWorldConnector.h"

#include <QPointer>

#include <cstdint>
#include <vector>

class TForm;

class TObjectFactory : public TComponent
{
    DECLARE_CLASS(TObjectFactory, TComponent)
public:
    explicit TObjectFactory(TComponent *owner);
    // Frees the forms it made that are still there.
    ~TObjectFactory() override;

    struct TCreated
    {
        // Null when the class is not registered, or is a form class.
        TComponent *object = nullptr;
        // The form made for a registered form class (kdRegisterFormClass).
        TForm *form = nullptr;
        // -1 when there is no object or it has no connector.
        std::int32_t connectorId = -1;
    };
    // Creates a registered component class, owned by the factory, or else a
    // registered form class (the factory frees it when it goes, unless it
    // went before), and binds its connector to the host's counterpart.
    // EInvalidCast for a class that is not a component.
    TCreated CreateObject(const QString &className, std::int32_t managedId, TManagedCallback callback);
    // A registered form class, or a class of objects that talk to the host
    // through a connector (the form manager): they need the toolkit.
    static bool NeedsToolkit(const QString &className);
    // Frees the object at once.
    void FreeObject(TComponent *object);
    // A form the factory made: a hosted child is left alone (it goes
    // through "Close"), a hostable form is released, another freed.
    void FreeForm(TForm *form);
    bool MadeForm(const TForm *form) const;
    // RunHostCommand on the connector the id names ("Mauvaise Id" else).
    // Inline: each host command comes through here.
    static void CallObject(std::int32_t connectorId, const QString &command, const QString &argument,
                           const QString &argument2, QString &businessResultXml, QString &result);
    // The connector's OnMessage, when it has one; handled is left as given
    // otherwise.
    void SendMessage(std::int32_t connectorId, std::uintptr_t wnd, std::uint32_t msg, std::int32_t lParam,
                     std::int32_t wParam, std::int32_t &handled);

private:
    std::vector<QPointer<TForm>> m_forms;
};

// The process-wide factory, made on first use.
TObjectFactory &ObjectFactory();
// Frees it and what it still owns (the library is being unloaded).
void FreeObjectFactory();

// Runs a host command through the connector's OnCommand, with a fresh
// business result; does nothing without one. businessResultXml receives the
// result's XML when the handler added a violation. An exception of the
// handler goes to the framework's handler (TKDAppli::HandleException, the
// platform application's without one) and never back to the host.
void RunHostCommand(TKDManagedWorldConnector *connector, const QString &command, const QString &argument,
                    const QString &argument2, QString &businessResultXml, QString &result);

inline void TObjectFactory::CallObject(std::int32_t connectorId, const QString &command, const QString &argument,
                                       const QString &argument2, QString &businessResultXml, QString &result)
{
    static TKDInteropIds &ids = TKDInteropIds::Instance();
    auto *connector = ids.Find<TKDManagedWorldConnector>(connectorId);
    RunHostCommand(connector, command, argument, argument2, businessResultXml, result);
}

// Inside a catch block: the failure of a host command or message goes to the
// framework's handler (the platform application's without one), which shows
// and logs it; nothing reaches the host.
void HandleHostCommandFailure();
