#include "TBitmap.h"

void TBitmap::loadPayload(const QByteArray &bytes)
{
    loadFileBytes(takeCounted(bytes, invalidMessage()));
}

QString TBitmap::invalidMessage() const
{
    return QStringLiteral("Image bitmap incorrecte");
}
