#include "kdInteropIds.h"

#include "platform/component/Component.h"

#include <QHash>

#include <limits>

namespace {

// Hears of the end of every component that has an id.
class TIdWatcher : public TComponent
{
public:
    explicit TIdWatcher(std::function<void(TComponent *)> freed)
        : TComponent(nullptr), m_freed(std::move(freed))
    {
    }

protected:
    void Notification(TComponent *component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove)
            m_freed(component);
    }

private:
    std::function<void(TComponent *)> m_freed;
};

} // namespace

struct TKDInteropIds::Table
{
    std::int32_t lastId = 0;
    QHash<std::int32_t, TComponent *> components;
    QHash<TComponent *, std::int32_t> componentIds;
    QHash<std::int32_t, QObject *> objects;
    QHash<QObject *, std::int32_t> objectIds;
    QHash<QObject *, QMetaObject::Connection> objectWatches;
    std::unique_ptr<TIdWatcher> watcher;

    std::int32_t issue()
    {
        if (lastId == std::numeric_limits<std::int32_t>::max())
            throw EKDInteropBadId(QStringLiteral("Plus d'Id disponible"));
        return ++lastId;
    }
};

TKDInteropIds &TKDInteropIds::Instance()
{
    static TKDInteropIds ids;
    return ids;
}

TKDInteropIds::TKDInteropIds()
    : m_table(std::make_unique<Table>())
{
    Table *table = m_table.get();
    table->watcher = std::make_unique<TIdWatcher>([this, table](TComponent *component) {
        Forget(component);
        const auto it = table->componentIds.constFind(component);
        if (it == table->componentIds.cend())
            return;
        table->components.remove(it.value());
        table->componentIds.erase(it);
    });
}

TKDInteropIds::~TKDInteropIds()
{
    for (const QMetaObject::Connection &watch : std::as_const(m_table->objectWatches))
        QObject::disconnect(watch);
    for (TComponent *component : std::as_const(m_table->components))
        m_table->watcher->RemoveFreeNotification(component);
}

std::int32_t TKDInteropIds::IdOf(TComponent *component)
{
    const auto it = m_table->componentIds.constFind(component);
    if (it != m_table->componentIds.cend())
        return it.value();
    const std::int32_t id = m_table->issue();
    m_table->components.insert(id, component);
    m_table->componentIds.insert(component, id);
    m_table->watcher->FreeNotification(component);
    return id;
}

std::int32_t TKDInteropIds::IdOf(QObject *object)
{
    const auto it = m_table->objectIds.constFind(object);
    if (it != m_table->objectIds.cend())
        return it.value();
    const std::int32_t id = m_table->issue();
    m_table->objects.insert(id, object);
    m_table->objectIds.insert(object, id);
    Table *table = m_table.get();
    m_table->objectWatches.insert(object, QObject::connect(object, &QObject::destroyed, [table, id, object] {
        table->objects.remove(id);
        table->objectIds.remove(object);
        table->objectWatches.remove(object);
    }));
    return id;
}

TComponent *TKDInteropIds::FindAndRemember(std::int32_t id) const
{
    if (id <= 0)
        return nullptr;
    TComponent *component = m_table->components.value(id);
    if (component) {
        m_lastFoundId = id;
        m_lastFound = component;
        m_lastFoundClass = component->ClassType();
    }
    return component;
}

void TKDInteropIds::Forget(TComponent *component)
{
    if (component != m_lastFound)
        return;
    m_lastFoundId = 0;
    m_lastFound = nullptr;
    m_lastFoundClass = nullptr;
}

QObject *TKDInteropIds::FindObject(std::int32_t id) const
{
    return id > 0 ? m_table->objects.value(id) : nullptr;
}

bool TKDInteropIds::IsOfClass(const TComponent *component, const TClass *cls)
{
    return component && component->ClassType() == cls;
}

void TKDInteropIds::throwBadId()
{
    throw EKDInteropBadId(QStringLiteral("Mauvaise Id"));
}
