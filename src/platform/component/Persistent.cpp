/*
 * Default ends of a two-step copy: Assign hands the work to the source's AssignTo, which, unless
 * overridden, raises the error.
 */
#include "Persistent.h"

#include "platform/rtl/Exceptions.h"

void TPersistent::Assign(const TPersistent *source)
{
    if (!source)
        AssignError(nullptr);
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent *dest) const
{
    // Raised on dest so that the message names its class as the target.
    dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent *source) const
{
    const QString sourceName = source ? source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Impossible d'assigner un %1 à un %2").arg(sourceName, ClassName()));
}
