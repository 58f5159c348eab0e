/*
 * Bounds-checked access to the linked sources: with two, 0 and 1 pass, 2 throws.
 */
#include "TRGSeriesValueList.h"

#include "platform/rtl/Exceptions.h"

TRGSeriesValue *TRGSeriesValueList::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
    return m_items.at(index);
}
