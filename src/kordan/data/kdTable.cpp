#include "kdTable.h"

QString TKDTable::GetContextDescription() const
{
    return OwnerPrefix() + Name() + QStringLiteral(" : ") + DatabaseName() + QStringLiteral(" > ") + TableName();
}
