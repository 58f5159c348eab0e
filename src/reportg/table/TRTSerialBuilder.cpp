#include "TRTSerialBuilder.h"

#include "TRTBuilderTable.h"

#include "platform/rtl/Exceptions.h"

TRTSerialBuilder::TRTSerialBuilder(TComponent *owner) : TComponent(owner) {}

TRTSerialBuilder::~TRTSerialBuilder()
{
    while (!m_tables.isEmpty())
        m_tables.first()->SetSerialBuilder(nullptr);
}

TRTBuilderTable *TRTSerialBuilder::Tables(int index) const
{
    if (index < 0 || index >= m_tables.size())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return m_tables.at(index);
}

void TRTSerialBuilder::AddTable(TRTBuilderTable *table)
{
    if (!table || m_tables.contains(table))
        return;
    m_tables.append(table);
    table->FreeNotification(this);
}

void TRTSerialBuilder::RemoveTable(TRTBuilderTable *table)
{
    if (m_tables.removeAll(table) > 0)
        table->RemoveFreeNotification(this);
}

void TRTSerialBuilder::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove)
        m_tables.removeIf([component](const TRTBuilderTable *table) { return table == component; });
}
