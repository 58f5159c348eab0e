/*
 * Creates objects and forms for the host by class name and carries the host's commands and
 * messages to them. CreateObject binds the new object's connector to the host's managed id and
 * callback and answers the connector's id; later calls find the connector again by that id.
 * Handler failures in RunHostCommand end in HandleHostCommandFailure. One process-wide factory,
 * made on demand, owns the components and tracks the forms until FreeObjectFactory.
 */
#include "kdObjectFactory.h"

#include "kdInteropBusinessResult.h"
#include "kdInteropObject.h"
#include "kdNativeFormManager.h"

#include "kordan/app/kdHandleException.h"
#include "kordan/app/kdHostedMode.h"
#include "kordan/forms/kdFormClassRegistry.h"
#include "kordan/interop/kdInteropIds.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/HostWindow.h"

#include <QCoreApplication>

#include <memory>

namespace {

// Holding a pointer lets FreeObjectFactory destroy the factory at a chosen moment; a later
// ObjectFactory call makes a new one.
std::unique_ptr<TObjectFactory> &factoryInstance()
{
    static std::unique_ptr<TObjectFactory> factory;
    return factory;
}

} // namespace

void HandleHostCommandFailure()
{
    // Handled where the framework handles every failure; the host is told
    // success.
    try {
        // This rethrows nothing to the caller: a failure in the handler itself is swallowed by the
        // catch below.
        kdHandleException(nullptr);
    } catch (...) {
    }
}

TObjectFactory::TObjectFactory(TComponent *owner)
    : TComponent(owner)
{
}

TObjectFactory::~TObjectFactory()
{
    // Widgets cannot outlive the application: at the very end of the
    // process the system takes them back instead.
    if (!QCoreApplication::instance())
        return;
    // A QPointer turns null when its form is destroyed elsewhere, so forms already gone are
    // skipped by deleting null.
    for (const QPointer<TForm> &form : m_forms)
        delete form.data();
}

TObjectFactory::TCreated TObjectFactory::CreateObject(const QString &className, std::int32_t managedId,
                                                      TManagedCallback callback)
{
    TCreated created;
    // Component classes take precedence over form classes of the same name. A name found in
    // neither registry gives null pointers and connector id -1.
    const TClass *cls = GetInteropClass(className);
    if (!cls) {
        const TKDFormClass *formClass = kdFindFormClass(className);
        if (!formClass)
            return created;
        created.form = formClass->create(nullptr, Variant(), TKDInteropDestinationSwapper::Current);
        m_forms.emplace_back(created.form);
        // Other forms are still created and tracked, but have no connector to bind and keep id -1.
        if (auto *frameworkForm = qobject_cast<TKDForm *>(created.form)) {
            TKDManagedWorldConnector *connector = frameworkForm->kdm()->GetConnector();
            connector->SetManagedId(managedId);
            connector->SetCallback(callback);
            created.connectorId = TKDInteropIds::Instance().IdOf(connector);
        }
        return created;
    }
    // Must precede Create: the static_cast below is valid only for TComponent descendants.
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

bool TObjectFactory::NeedsToolkit(const QString &className)
{
    // The lookup order matches CreateObject, so the answer concerns the class that would really be
    // created.
    if (const TClass *cls = GetInteropClass(className))
        return cls->InheritsFrom(TInteropObject::StaticClass());
    return kdFindFormClass(className) != nullptr;
}

void TObjectFactory::FreeObject(TComponent *object)
{
    delete object;
}

bool TObjectFactory::MadeForm(const TForm *form) const
{
    return std::any_of(m_forms.begin(), m_forms.end(), [form](const QPointer<TForm> &f) { return f == form; });
}

void TObjectFactory::FreeForm(TForm *form)
{
    TNativeFormManager *manager = TNativeFormManager::GetInstance();
    // Without a manager the loop is skipped and the form is treated as not hosted.
    for (int i = 0; manager && i < manager->GetChildCount(); ++i)
        if (manager->GetChild(i) == form)
            return;
    // Out of the host's window now, while the host still has it: the
    // release comes at the host's next idle time, when it may be gone.
    TakeOutOfHostWindow(form);
    // Either way the entry in m_forms clears itself once the form is destroyed, so the factory's
    // destructor does not delete it twice.
    if (dynamic_cast<IKDHostableForm *>(form))
        form->Release();
    else
        delete form;
}

void TObjectFactory::SendMessage(std::int32_t connectorId, std::uintptr_t wnd, std::uint32_t msg,
                                 std::int32_t lParam, std::int32_t wParam, std::int32_t &handled)
{
    auto *connector = TKDInteropIds::Instance().Find<TKDManagedWorldConnector>(connectorId);
    // lParam comes before wParam, in the order OnMessage receives them.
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
        // Without violations businessResultXml keeps what the caller passed in. It is filled
        // before TerminateIfPending, and an exception from OnCommand skips both steps.
        if (businessResult.HasViolations())
            businessResultXml = WriteBusinessResultXml(businessResult);
        TNativeFormManager::TerminateIfPending();
    } catch (...) {
        HandleHostCommandFailure();
    }
}
