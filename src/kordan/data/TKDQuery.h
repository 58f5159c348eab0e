#pragma once
// The framework's query: the platform's local SQL query whose dataset events
// reach the listeners of its data sources, and which names itself on the
// fault-report context stack while it is inside a cursor call, so that a
// fault raised there tells which query and which SQL.
#include "kordan/app/ExRsHook.h"
#include "kdDB.h"
#include "platform/paradox/TQuery.h"

class TKDQuery : public TQuery, public IKDDataSetBroadcaster, public IKDContextDescription
{
public:
    TKDQuery() : m_broadcast(*this) {}
    ~TKDQuery() override;

    TKDDataObject &DataObject() override { return m_broadcast.DataObject(); }
    bool IsInNewRecord() const override { return m_broadcast.IsInNewRecord(); }

    // The name of the component that owns the query (the data module or
    // form); empty when it has none.
    const QString &OwnerName() const { return m_ownerName; }
    void SetOwnerName(const QString &name) { m_ownerName = name; }

    // "Owner.Name : folder > SQL", the SQL's lines joined by CR LF.
    QString GetContextDescription() const override;
    // Local folders only: never SQL-based.
    bool IsSQLBased() const { return false; }

protected:
    void DoDataSetEvent(TDataSetEventKind kind) override;

    void InternalOpen() override;
    void InternalClose() override;
    void InternalInitFieldDefs() override;
    void InternalFirst() override;
    void InternalLast() override;
    TGetResult InternalGetRecord(RecordBuffer &buffer, TGetMode mode) override;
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
};
