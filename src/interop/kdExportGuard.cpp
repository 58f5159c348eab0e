/*
 * Raises EInvalidPointer for a null argument, out of line so that the inline check costs callers
 * only a test.
 */
#include "kdExportGuard.h"

#include "platform/rtl/Exceptions.h"

void ThrowNullArgument(const char *exportName, const char *argumentName)
{
    throw EInvalidPointer(QStringLiteral("%1 : l'argument %2 est nul")
                              .arg(QLatin1StringView(exportName), QLatin1StringView(argumentName)));
}
