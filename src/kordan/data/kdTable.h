#pragma once
// The framework's table: the platform's Paradox table with the framework's
// event broadcast (see kdDB.h), and a description of itself on the fault
// reports' context stack (ExRsHook.h) while it is inside an engine call, so
// that a fault raised there names the table.
#include "kordan/app/ExRsHook.h"
#include "kdBDEParams.h"
#include "kdDB.h"
#include "platform/paradox/TTable.h"

class TKDTable : public TTable, public IKDDataSetBroadcaster, public IKDContextDescription
{
public:
    TKDTable() : m_broadcast(*this) {}
    ~TKDTable() override;

    TKDDataObject &DataObject() override { return m_broadcast.DataObject(); }
    bool IsInNewRecord() const override { return m_broadcast.IsInNewRecord(); }

    // Name of the component that owns the table (the data module); empty when none.
    const QString &OwnerName() const { return m_ownerName; }
    void SetOwnerName(const QString &name) { m_ownerName = name; }
    // "Owner.Name : DatabaseName > TableName" ("Name : ..." without owner).
    QString GetContextDescription() const override;
    // The table's optional parameters (block size, level, language driver).
    TKDBDEParams &BDEParams() { return m_bdeParams; }
    // Tables live in local Paradox folders, never on a SQL server.
    bool IsSQLBased() const { return false; }

protected:
    void DoDataSetEvent(TDataSetEventKind kind) override;
    void InternalOpen() override;
    void InternalClose() override;
    void InternalInitFieldDefs() override;
    void InternalFirst() override;
    void InternalLast() override;
    void InternalSetToRecord(const RecordBuffer &buffer) override;
    void InternalGotoBookmark(const TBookmark &bookmark) override;
    void InternalInitRecord(RecordBuffer &buffer) override;
    void InternalEdit() override;
    void InternalCancel() override;
    void InternalInsert() override;
    void InternalPost() override;
    void InternalDelete() override;
    void InternalRefresh() override;

private:
    TKDDataSetBroadcast m_broadcast;
    QString m_ownerName;
    TKDBDEParams m_bdeParams{*this};
};
