#include "TJPEGImage.h"

void TJPEGImage::loadPayload(const QByteArray &bytes)
{
    loadFileBytes(takeCounted(bytes, invalidMessage()));
}

QString TJPEGImage::invalidMessage() const
{
    return QStringLiteral("Image JPEG incorrecte");
}
