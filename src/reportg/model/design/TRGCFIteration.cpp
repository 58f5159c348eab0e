/*
 * Holds an iteration tree in the component ownership links and fills a node's fields on demand.
 * GetFieldCount and GetField go through loadFields, which climbs to the nearest node with a loader
 * and hands it the node that asked, so one loader on the root can serve the whole tree.
 */
#include "TRGCFIteration.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Exceptions.h"

TRGCFIteration::TRGCFIteration(TComponent *AOwner) : TComponent(AOwner) {}

TRGCFIteration::~TRGCFIteration() = default;

TRGCFIteration *TRGCFIteration::AddChildIteration(const TRGInterfaceIteration &Iteration)
{
    // Inserted once whole: while a component is being constructed it is no
    // node yet to the owner's check.
    auto child = std::make_unique<TRGCFIteration>(nullptr);
    child->m_iteration = Iteration;
    InsertComponent(child.get());
    // Released only after the insertion, so the child is still freed if inserting it throws.
    return child.release();
}

TRGInterfaceField *TRGCFIteration::AddField()
{
    m_fields.push_back(std::make_unique<TRGInterfaceField>());
    return m_fields.back().get();
}

int TRGCFIteration::GetFieldCount()
{
    loadFields();
    return int(m_fields.size());
}

TRGInterfaceField *TRGCFIteration::GetField(int Index)
{
    loadFields();
    if (Index < 0 || Index >= int(m_fields.size()))
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(Index));
    return m_fields[size_t(Index)].get();
}

TRGCFIteration *TRGCFIteration::GetOwnerNode() const
{
    return dynamic_cast<TRGCFIteration *>(Owner());
}

void TRGCFIteration::loadFields()
{
    if (m_fieldsLoaded)
        return;
    // Set before the loader runs, so a loader that calls GetFieldCount or GetField on this node
    // does not start a second load. It stays set when no loader is found.
    m_fieldsLoaded = true;
    for (TRGCFIteration *node = this; node; node = node->GetOwnerNode())
        if (node->OnLoadFields) {
            node->OnLoadFields(this);
            return;
        }
}

void TRGCFIteration::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opInsert || component->ClassType()->InheritsFrom(TRGCFIteration::StaticClass()))
        return;
    RemoveComponent(component);
    throw Exception(QStringLiteral("TRGCFIteration.Notification error"));
}
