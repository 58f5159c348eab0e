#include "RGBackgroundPicture.h"

#include "platform/graphics/EInvalidGraphic.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TJPEGImage.h"
#include "platform/graphics/TPNGObject.h"
#include "platform/graphics/TPicture.h"
#include "platform/rtl/TMemoryStream.h"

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

std::unique_ptr<TPicture> rgLoadBackgroundPicture(const QString &fileName)
{
    if (fileName.isEmpty())
        return nullptr;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    std::unique_ptr<TGraphic> graphic;
    switch (rgBackgroundFormat(bytes.left(8))) {
    case TRGBackgroundFormat::Bitmap:
        graphic = std::make_unique<TBitmap>();
        break;
    case TRGBackgroundFormat::PNG:
        graphic = std::make_unique<TPNGObject>();
        break;
    case TRGBackgroundFormat::JPEG:
        graphic = std::make_unique<TJPEGImage>();
        break;
    case TRGBackgroundFormat::None:
        return nullptr;
    }
    auto picture = std::make_unique<TPicture>();
    try {
        TMemoryStream stream;
        stream.Write(bytes.constData(), bytes.size());
        stream.Seek(0, soBeginning);
        graphic->LoadFromStream(stream);
        picture->SetGraphic(graphic.get());
    } catch (const EInvalidGraphic &) {
        // Left empty: the page comes without it.
    }
    return picture;
}
