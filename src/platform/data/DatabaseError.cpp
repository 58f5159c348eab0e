/*
 * Raises the error on both paths, as [[noreturn]] requires; a null or unnamed component adds no
 * prefix.
 */
#include "DatabaseError.h"

#include "TDataSet.h"
#include "platform/rtl/Exceptions.h"

void DatabaseError(const QString &message, const TDataSet *component)
{
    if (component && !component->Name().isEmpty())
        throw EDatabaseError(component->Name() + QStringLiteral(": ") + message);
    throw EDatabaseError(message);
}
