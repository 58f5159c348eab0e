#include "TKDQuery.h"

TKDQuery::~TKDQuery()
{
    destroying();
    while (!DataObject().DataSources().empty())
        DataObject().DataSources().back()->SetDataSet(nullptr);
}

QString TKDQuery::GetContextDescription() const
{
    QString description;
    if (!m_ownerName.isEmpty())
        description = m_ownerName + QLatin1Char('.');
    QStringList lines;
    for (int i = 0; i < SQL().Count(); ++i)
        lines << SQL().Strings(i);
    return description + Name() + QStringLiteral(" : ") + DatabaseName() + QStringLiteral(" > ")
           + lines.join(QStringLiteral("\r\n"));
}

void TKDQuery::DoDataSetEvent(TDataSetEventKind kind)
{
    m_broadcast.Run(kind, [this, kind] { TQuery::DoDataSetEvent(kind); });
}

// Every step below runs with the query on the context stack, popped also when it raises.

void TKDQuery::InternalOpen()
{
    TKDContextGuard context(this);
    TQuery::InternalOpen();
}

void TKDQuery::InternalClose()
{
    TKDContextGuard context(this);
    TQuery::InternalClose();
}

void TKDQuery::InternalInitFieldDefs()
{
    TKDContextGuard context(this);
    TQuery::InternalInitFieldDefs();
}

void TKDQuery::InternalFirst()
{
    TKDContextGuard context(this);
    TQuery::InternalFirst();
}

void TKDQuery::InternalLast()
{
    TKDContextGuard context(this);
    TQuery::InternalLast();
}

TGetResult TKDQuery::InternalGetRecord(RecordBuffer &buffer, TGetMode mode)
{
    TKDContextGuard context(this);
    return TQuery::InternalGetRecord(buffer, mode);
}

void TKDQuery::InternalSetToRecord(const RecordBuffer &buffer)
{
    TKDContextGuard context(this);
    TQuery::InternalSetToRecord(buffer);
}

void TKDQuery::InternalGotoBookmark(const TBookmark &bookmark)
{
    TKDContextGuard context(this);
    TQuery::InternalGotoBookmark(bookmark);
}

void TKDQuery::InternalInitRecord(RecordBuffer &buffer)
{
    TKDContextGuard context(this);
    TQuery::InternalInitRecord(buffer);
}

void TKDQuery::InternalEdit()
{
    TKDContextGuard context(this);
    TQuery::InternalEdit();
}

void TKDQuery::InternalCancel()
{
    TKDContextGuard context(this);
    TQuery::InternalCancel();
}

void TKDQuery::InternalInsert()
{
    TKDContextGuard context(this);
    TQuery::InternalInsert();
}

void TKDQuery::InternalPost()
{
    TKDContextGuard context(this);
    TQuery::InternalPost();
}

void TKDQuery::InternalDelete()
{
    TKDContextGuard context(this);
    TQuery::InternalDelete();
}

void TKDQuery::InternalRefresh()
{
    TKDContextGuard context(this);
    TQuery::InternalRefresh();
}
