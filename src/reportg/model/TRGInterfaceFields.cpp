#include "TRGInterfaceFields.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

void checkIndex(int index, int count, const char *errorText)
{
    if (index < 0)
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    if (index >= count)
        throw Exception(QString::fromLatin1(errorText));
}

} // namespace

void TRGInterfaceFields::GetItem(int Index, TRGInterfaceField &Field) const
{
    checkIndex(Index, Count(), "TRGInterfaceFields.GetItem error");
    Field = m_items.at(Index);
}

int TRGInterfaceFields::IndexOf(const QString &Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (AnsiCompareText(m_items.at(i).Name, Name) == 0)
            return i;
    return -1;
}

void TRGInterfaceIterations::GetItem(int Index, TRGInterfaceIteration &Iteration) const
{
    checkIndex(Index, Count(), "TRGInterfaceIterations.GetItem error");
    Iteration = m_items.at(Index);
}

int TRGInterfaceIterations::IndexOf(const QString &Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (AnsiCompareText(m_items.at(i).IterationName, Name) == 0)
            return i;
    return -1;
}
