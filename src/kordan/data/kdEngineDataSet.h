#pragma once
// What the framework adds to a dataset of the table engine (a table or a
// query): its dataset events reach the listeners of its data sources (see
// kdDB.h), it names its owner, and it stands on the fault reports' context
// stack (ExRsHook.h) while it is inside an engine call, so that a fault
// raised there names it.
#include "kordan/app/ExRsHook.h"
#include "kdDB.h"

template <class Base>
class TKDEngineDataSet : public Base, public IKDDataSetBroadcaster, public IKDContextDescription
{
public:
    TKDEngineDataSet() : m_broadcast(*this) {}
    ~TKDEngineDataSet() override
    {
        this->destroying();
        while (!DataObject().DataSources().empty())
            DataObject().DataSources().back()->SetDataSet(nullptr);
    }

    TKDDataObject &DataObject() override { return m_broadcast.DataObject(); }
    bool IsInNewRecord() const override { return m_broadcast.IsInNewRecord(); }

    // The name of the component that owns the dataset (the data module or
    // form); empty when it has none.
    const QString &OwnerName() const { return m_ownerName; }
    void SetOwnerName(const QString &name) { m_ownerName = name; }
    // Local folders only: never SQL-based.
    bool IsSQLBased() const { return false; }

protected:
    // "Owner." before the dataset's name, empty without owner.
    QString OwnerPrefix() const { return m_ownerName.isEmpty() ? QString() : m_ownerName + QLatin1Char('.'); }

    void DoDataSetEvent(TDataSetEventKind kind) override
    {
        m_broadcast.Run(kind, [this, kind] { Base::DoDataSetEvent(kind); });
    }

    // Each engine call runs with the dataset on the context stack, popped also when it raises.
    void InternalOpen() override
    {
        TKDContextGuard context(this);
        Base::InternalOpen();
    }
    void InternalClose() override
    {
        TKDContextGuard context(this);
        Base::InternalClose();
    }
    void InternalInitFieldDefs() override
    {
        TKDContextGuard context(this);
        Base::InternalInitFieldDefs();
    }
    void InternalFirst() override
    {
        TKDContextGuard context(this);
        Base::InternalFirst();
    }
    void InternalLast() override
    {
        TKDContextGuard context(this);
        Base::InternalLast();
    }
    void InternalSetToRecord(const RecordBuffer &buffer) override
    {
        TKDContextGuard context(this);
        Base::InternalSetToRecord(buffer);
    }
    void InternalGotoBookmark(const TBookmark &bookmark) override
    {
        TKDContextGuard context(this);
        Base::InternalGotoBookmark(bookmark);
    }
    void InternalInitRecord(RecordBuffer &buffer) override
    {
        TKDContextGuard context(this);
        Base::InternalInitRecord(buffer);
    }
    void InternalEdit() override
    {
        TKDContextGuard context(this);
        Base::InternalEdit();
    }
    void InternalCancel() override
    {
        TKDContextGuard context(this);
        Base::InternalCancel();
    }
    void InternalInsert() override
    {
        TKDContextGuard context(this);
        Base::InternalInsert();
    }
    void InternalPost() override
    {
        TKDContextGuard context(this);
        Base::InternalPost();
    }
    void InternalDelete() override
    {
        TKDContextGuard context(this);
        Base::InternalDelete();
    }
    void InternalRefresh() override
    {
        TKDContextGuard context(this);
        Base::InternalRefresh();
    }

private:
    TKDDataSetBroadcast m_broadcast;
    QString m_ownerName;
};
