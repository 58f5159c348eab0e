#include "TKDQuery.h"

QString TKDQuery::GetContextDescription() const
{
    QStringList lines;
    for (int i = 0; i < SQL().Count(); ++i)
        lines << SQL().Strings(i);
    return OwnerPrefix() + Name() + QStringLiteral(" : ") + DatabaseName() + QStringLiteral(" > ")
           + lines.join(QStringLiteral("\r\n"));
}

TGetResult TKDQuery::InternalGetRecord(RecordBuffer &buffer, TGetMode mode)
{
    TKDContextGuard context(this);
    return TKDEngineDataSet::InternalGetRecord(buffer, mode);
}
