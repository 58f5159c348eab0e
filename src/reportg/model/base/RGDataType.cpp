/*
 * Checks the range before the cast, so the result is one of the declared types.
 */
#include "RGDataType.h"

#include "platform/rtl/Exception.h"

TRGDataType rgDataTypeFromByte(int byte)
{
    if (!rgIsDataTypeByte(byte))
        throw Exception(QStringLiteral("Type de donnée inconnu (%1)").arg(byte));
    return static_cast<TRGDataType>(byte);
}
