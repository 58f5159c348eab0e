#include "Component.h"

#include "ComponentTreeVersion.h"
#include "Reader.h"
#include "Writer.h"
#include "platform/rtl/Exceptions.h"

namespace {

bool isIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

[[noreturn]] void raiseListIndexError(int index)
{
    throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
}

} // namespace

TComponent::TComponent(TComponent *owner)
{
    if (!owner)
        return;
    try {
        owner->InsertComponent(this);
    } catch (...) {
        // A failed constructor runs no destructor: leave no pointer behind.
        removeFromOwner();
        throw;
    }
}

TComponent::~TComponent()
{
    Destroying();
    notifyFreeListeners();
    DestroyComponents();
    if (m_owner)
        m_owner->RemoveComponent(this);
}

TComponent *TComponent::Components(int index) const
{
    if (index < 0 || index >= m_components.size())
        raiseListIndexError(index);
    return m_components.at(index);
}

int TComponent::ComponentIndex() const
{
    return m_owner ? int(m_owner->m_components.indexOf(this)) : -1;
}

void TComponent::SetComponentIndex(int index)
{
    if (!m_owner)
        return;
    QList<TComponent *> &siblings = m_owner->m_components;
    const qsizetype current = siblings.indexOf(this);
    if (current < 0)
        return;
    const qsizetype target = std::clamp<qsizetype>(index, 0, siblings.size() - 1);
    if (target != current) {
        siblings.move(current, target);
        ComponentTree::noteChanged();
    }
}

void TComponent::SetName(const QString &newName)
{
    if (m_name == newName)
        return;
    if (!newName.isEmpty() && !isIdentifier(newName))
        throw EComponentError(QStringLiteral("'%1' n'est pas un nom de composant correct").arg(newName));
    if (m_owner)
        m_owner->ValidateRename(this, m_name, newName);
    else
        ValidateRename(nullptr, m_name, newName);
    m_name = newName;
    ComponentTree::noteChanged();
}

TComponent *TComponent::FindComponent(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent *c : m_components)
        if (c->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::ValidateRename(TComponent *component, const QString &curName, const QString &newName)
{
    if (!component || curName.compare(newName, Qt::CaseInsensitive) == 0)
        return;
    const TComponent *existing = FindComponent(newName);
    if (existing && existing != component)
        throw EComponentError(QStringLiteral("Un composant nommé %1 existe déjà").arg(newName));
}

void TComponent::InsertComponent(TComponent *component)
{
    if (!component || component->m_owner == this || component == this)
        return;
    ValidateRename(component, QString(), component->m_name);
    if (component->m_owner)
        component->m_owner->RemoveComponent(component);
    m_components.append(component);
    component->m_owner = this;
    ComponentTree::noteChanged();
    if (m_state.testFlag(csDesigning))
        component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent *component)
{
    if (!component || component->m_owner != this)
        return;
    Notification(component, opRemove);
    component->removeFromOwner();
}

void TComponent::removeFromOwner()
{
    if (!m_owner)
        return;
    m_owner->m_components.removeOne(this);
    m_owner = nullptr;
    ComponentTree::noteChanged();
}

void TComponent::DestroyComponents()
{
    // Last first. Siblings hear of a component only when some component
    // asked for its free notification.
    while (!m_components.isEmpty()) {
        TComponent *component = m_components.last();
        if (component->m_state.testFlag(csFreeNotification))
            RemoveComponent(component);
        else
            component->removeFromOwner();
        delete component;
    }
}

void TComponent::FreeNotification(TComponent *component)
{
    if (!component || component == this)
        return;
    if (!m_owner || component->m_owner != m_owner) {
        if (!m_freeNotifies.contains(component)) {
            m_freeNotifies.append(component);
            component->FreeNotification(this);
        }
    }
    m_state |= csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent *component)
{
    if (!component)
        return;
    m_freeNotifies.removeAll(component);
    component->m_freeNotifies.removeAll(this);
}

void TComponent::notifyFreeListeners()
{
    // Each listener is unlinked before it is told, so a Notification that
    // does not call the base version still ends the loop.
    while (!m_freeNotifies.isEmpty()) {
        TComponent *listener = m_freeNotifies.takeLast();
        listener->m_freeNotifies.removeAll(this);
        listener->Notification(this, opRemove);
    }
}

void TComponent::Notification(TComponent *component, TOperation operation)
{
    if (operation == opRemove && component)
        RemoveFreeNotification(component);
    // Last to first; a handler may remove components from this list.
    qsizetype i = m_components.size() - 1;
    while (i >= 0) {
        m_components.at(i)->Notification(component, operation);
        --i;
        if (i >= m_components.size())
            i = m_components.size() - 1;
    }
}

void TComponent::Destroying()
{
    if (m_state.testFlag(csDestroying))
        return;
    m_state |= csDestroying;
    for (TComponent *c : m_components)
        c->Destroying();
}

void TComponent::BeginLoading()
{
    m_state |= csLoading;
}

void TComponent::Loaded()
{
    m_state &= ~TComponentState(csLoading);
}

void TComponent::SetWriting(bool writing)
{
    m_state.setFlag(csWriting, writing);
}

void TComponent::SetDesigning(bool designing, bool withOwned)
{
    m_state.setFlag(csDesigning, designing);
    if (withOwned)
        for (TComponent *c : m_components)
            c->SetDesigning(designing, true);
}

void TComponent::PublishProperties(TPropertyPublisher<TComponent> &p)
{
    p.string("Name", &TComponent::Name, &TComponent::SetName).neverStored();
    p.integer("Tag", &TComponent::Tag, &TComponent::SetTag).byDefault(0);
    // Named entries, so that a class publishing Left and Top keeps them.
    p.entry(
        "Left", [](TComponent *c, TReader &r) { c->setDesignHalf(false, r.ReadInteger()); },
        [](const TComponent *c, TWriter &w) { w.WriteInteger(qint16(c->m_designInfo & 0xFFFF)); },
        [](const TComponent *c) { return (c->m_designInfo & 0xFFFF) != 0; });
    p.entry(
        "Top", [](TComponent *c, TReader &r) { c->setDesignHalf(true, r.ReadInteger()); },
        [](const TComponent *c, TWriter &w) { w.WriteInteger(qint16(quint32(c->m_designInfo) >> 16)); },
        [](const TComponent *c) { return (quint32(c->m_designInfo) >> 16) != 0; });
}

void TComponent::setDesignHalf(bool top, qint64 value)
{
    const quint32 half = quint32(value) & 0xFFFF;
    const quint32 info = quint32(m_designInfo);
    m_designInfo = qint32(top ? (info & 0xFFFF) | (half << 16) : (info & 0xFFFF0000u) | half);
}

void TComponent::CancelLoading()
{
    m_state &= ~TComponentState(csLoading);
}

void TComponent::SetAncestor(bool ancestor)
{
    m_state.setFlag(csAncestor, ancestor);
}

void TComponent::SetInline(bool isInline)
{
    m_state.setFlag(csInline, isInline);
}

void TComponent::GetChildren(const TGetChildProc &, TComponent *) const
{
}

TComponent *TComponent::GetChildOwner()
{
    return nullptr;
}

TComponent *TComponent::GetChildParent()
{
    return this;
}

void TComponent::SetParentComponent(TComponent *)
{
}

void TComponent::SetChildOrder(TComponent *, int)
{
}
