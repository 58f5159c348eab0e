/*
 * Rejects an index outside 0 to count - 1 before a list is read; an empty list refuses even 0.
 */
#include "TRGInterfaceFields.h"

#include "platform/rtl/Exceptions.h"

void rgCheckInterfaceListIndex(int index, int count, const char *errorText)
{
    if (index < 0)
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    if (index >= count)
        throw Exception(QString::fromLatin1(errorText));
}
