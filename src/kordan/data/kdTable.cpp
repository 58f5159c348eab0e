#include "kdTable.h"

TKDTable::~TKDTable()
{
    destroying();
    while (!DataObject().DataSources().empty())
        DataObject().DataSources().back()->SetDataSet(nullptr);
}

QString TKDTable::GetContextDescription() const
{
    const QString owner = m_ownerName.isEmpty() ? QString() : m_ownerName + QLatin1Char('.');
    return owner + Name() + QStringLiteral(" : ") + DatabaseName() + QStringLiteral(" > ") + TableName();
}

void TKDTable::DoDataSetEvent(TDataSetEventKind kind)
{
    m_broadcast.Run(kind, [this, kind] { TTable::DoDataSetEvent(kind); });
}

// Each engine call runs with the table on the context stack, popped also when it raises.

void TKDTable::InternalOpen()
{
    TKDContextGuard context(this);
    TTable::InternalOpen();
}

void TKDTable::InternalClose()
{
    TKDContextGuard context(this);
    TTable::InternalClose();
}

void TKDTable::InternalInitFieldDefs()
{
    TKDContextGuard context(this);
    TTable::InternalInitFieldDefs();
}

void TKDTable::InternalFirst()
{
    TKDContextGuard context(this);
    TTable::InternalFirst();
}

void TKDTable::InternalLast()
{
    TKDContextGuard context(this);
    TTable::InternalLast();
}

void TKDTable::InternalSetToRecord(const RecordBuffer &buffer)
{
    TKDContextGuard context(this);
    TTable::InternalSetToRecord(buffer);
}

void TKDTable::InternalGotoBookmark(const TBookmark &bookmark)
{
    TKDContextGuard context(this);
    TTable::InternalGotoBookmark(bookmark);
}

void TKDTable::InternalInitRecord(RecordBuffer &buffer)
{
    TKDContextGuard context(this);
    TTable::InternalInitRecord(buffer);
}

void TKDTable::InternalEdit()
{
    TKDContextGuard context(this);
    TTable::InternalEdit();
}

void TKDTable::InternalCancel()
{
    TKDContextGuard context(this);
    TTable::InternalCancel();
}

void TKDTable::InternalInsert()
{
    TKDContextGuard context(this);
    TTable::InternalInsert();
}

void TKDTable::InternalPost()
{
    TKDContextGuard context(this);
    TTable::InternalPost();
}

void TKDTable::InternalDelete()
{
    TKDContextGuard context(this);
    TTable::InternalDelete();
}

void TKDTable::InternalRefresh()
{
    TKDContextGuard context(this);
    TTable::InternalRefresh();
}
