#include "kdObjectFactory.h"

#include "kdInteropBusinessResult.h"

#include "kordan/app/kdHandleException.h"
#include "kordan/app/kdHostedMode.h"
#include "kordan/interop/kdInteropIds.h"
#include "platform/rtl/Exceptions.h"

#include <memory>

namespace {

std::unique_ptr<TObjectFactory> &factoryInstance()
{
    static std::unique_ptr<TObjectFactory> factory;
    return factory;
}

} // namespace

TObjectFactory::TObjectFactory(TComponent *owner)
    : TComponent(owner)
{
}

TObjectFactory::TCreated TObjectFactory::CreateObject(const QString &className, std::int32_t managedId,
                                                      TManagedCallback callback)
{
    TCreated created;
    const TClass *cls = GetInteropClass(className);
    if (!cls)
        return created;
    if (!cls->InheritsFrom(TComponent::StaticClass()))
        throw EInvalidCast(QStringLiteral("Transtypage de classe incorrect"));
    created.object = static_cast<TComponent *>(cls->Create(this));
    if (TKDManagedWorldConnector *connector = FindConnector(created.object)) {
        connector->SetManagedId(managedId);
        connector->SetCallback(callback);
        created.connectorId = TKDInteropIds::Instance().IdOf(connector);
    }
    return created;
}

void TObjectFactory::FreeObject(TComponent *object)
{
    delete object;
}

void TObjectFactory::CallObject(std::int32_t connectorId, const QString &command, const QString &argument,
                                const QString &argument2, QString &businessResultXml, QString &result)
{
    auto *connector = TKDInteropIds::Instance().Find<TKDManagedWorldConnector>(connectorId);
    RunHostCommand(connector, command, argument, argument2, businessResultXml, result);
}

void TObjectFactory::SendMessage(std::int32_t connectorId, std::uintptr_t wnd, std::uint32_t msg,
                                 std::int32_t lParam, std::int32_t wParam, std::int32_t &handled)
{
    auto *connector = TKDInteropIds::Instance().Find<TKDManagedWorldConnector>(connectorId);
    if (connector->OnMessage)
        connector->OnMessage(connector, wnd, msg, lParam, wParam, handled);
}

TObjectFactory &ObjectFactory()
{
    std::unique_ptr<TObjectFactory> &factory = factoryInstance();
    if (!factory)
        factory = std::make_unique<TObjectFactory>(nullptr);
    return *factory;
}

void FreeObjectFactory()
{
    factoryInstance().reset();
}

void RunHostCommand(TKDManagedWorldConnector *connector, const QString &command, const QString &argument,
                    const QString &argument2, QString &businessResultXml, QString &result)
{
    if (!connector->OnCommand)
        return;
    try {
        // Argument2 is for no handler: none reads it.
        InteropBusinessResult businessResult;
        connector->OnCommand(connector, command, argument, result, &businessResult);
        if (businessResult.HasViolations())
            businessResultXml = WriteBusinessResultXml(businessResult);
    } catch (...) {
        // Handled where the framework handles every failure; the host is
        // told success.
        try {
            kdHandleException(nullptr);
        } catch (...) {
        }
    }
}
