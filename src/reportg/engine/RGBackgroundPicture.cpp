#include "RGBackgroundPicture.h"

#include <QFile>

TRGBackgroundFormat rgBackgroundFormat(const QByteArray &firstBytes)
{
    if (firstBytes.size() < 8)
        return TRGBackgroundFormat::None;
    if (firstBytes.startsWith("BM"))
        return TRGBackgroundFormat::Bitmap;
    if (firstBytes.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return TRGBackgroundFormat::PNG;
    if (quint8(firstBytes.at(0)) == 255 && quint8(firstBytes.at(1)) == 216)
        return TRGBackgroundFormat::JPEG;
    return TRGBackgroundFormat::None;
}

QImage rgLoadBackgroundPicture(const QString &fileName)
{
    if (fileName.isEmpty())
        return QImage();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray bytes = file.readAll();
    const char *format = nullptr;
    switch (rgBackgroundFormat(bytes.left(8))) {
    case TRGBackgroundFormat::Bitmap:
        format = "BMP";
        break;
    case TRGBackgroundFormat::PNG:
        format = "PNG";
        break;
    case TRGBackgroundFormat::JPEG:
        format = "JPEG";
        break;
    case TRGBackgroundFormat::None:
        return QImage();
    }
    return QImage::fromData(bytes, format);
}
