#pragma once
// A chain of table builders run one after the other on one report. Only the
// membership the builders keep up lives here: a table is in the list at
// most once, in the order it joined.
#include "platform/component/Component.h"

#include <QList>

class TRTBuilderTable;

class TRTSerialBuilder : public TComponent
{
    DECLARE_CLASS(TRTSerialBuilder, TComponent)
public:
    explicit TRTSerialBuilder(TComponent *owner);
    // The tables forget their chain.
    ~TRTSerialBuilder() override;

    int TableCount() const { return int(m_tables.size()); }
    // Raise EListError for an index out of range.
    TRTBuilderTable *Tables(int index) const;

    // Called by TRTBuilderTable::SetSerialBuilder only.
    void AddTable(TRTBuilderTable *table);
    void RemoveTable(TRTBuilderTable *table);

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    QList<TRTBuilderTable *> m_tables; // not owned
};
