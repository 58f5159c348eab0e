/*
 * Builds the filter for choosing a picture and loads the chosen file into a TPicture. The image is
 * decoded in full first, which proves it readable and gives its format; then either the original
 * bytes or a PNG re-encoding go through a memory stream into a graphic of the matching class. The
 * picture is touched last, after the steps that raise errors here.
 */
#include "RGChartPictureFile.h"

#include "platform/graphics/EInvalidGraphic.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TJPEGImage.h"
#include "platform/graphics/TPNGObject.h"
#include "platform/graphics/TPicture.h"
#include "platform/rtl/TMemoryStream.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <memory>

namespace {

EInvalidGraphic notAnImage(const QString &fileName)
{
    return EInvalidGraphic(QStringLiteral("Le fichier \"%1\" n'est pas une image lisible.")
                               .arg(QFileInfo(fileName).fileName()));
}

std::unique_ptr<TGraphic> graphicOf(const QByteArray &format)
{
    if (format == "bmp")
        return std::make_unique<TBitmap>();
    if (format == "jpeg" || format == "jpg")
        return std::make_unique<TJPEGImage>();
    if (format == "png")
        return std::make_unique<TPNGObject>();
    // Null tells the caller to convert the image to PNG.
    return nullptr;
}

} // namespace

QString rgPictureFileFilter()
{
    QStringList all;
    QStringList entries;
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        const QString pattern = QStringLiteral("*.") + suffix;
        all << pattern;
        entries << suffix.toUpper() + QLatin1Char('|') + pattern;
    }
    const QString patterns = all.join(QLatin1Char(';'));
    // Both %1 take the same patterns: bmp and png give "Toutes les images
    // (*.bmp;*.png)|*.bmp;*.png|BMP|*.bmp|PNG|*.png".
    entries.prepend(QStringLiteral("Toutes les images (%1)|%1").arg(patterns));
    return entries.join(QLatin1Char('|'));
}

void rgLoadPictureFile(TPicture &picture, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(QStringLiteral("Impossible d'ouvrir le fichier \"%1\".").arg(fileName));
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The content decides, not the extension: a PNG named .jpg is loaded as a PNG.
    reader.setDecideFormatFromContent(true);
    // Asked before read() moves through the buffer.
    const QByteArray format = reader.format().toLower();
    const QImage image = reader.read();
    if (image.isNull())
        throw notAnImage(fileName);
    // This buffer works on bytes, which the conversion below may clear and refill.
    buffer.close();

    std::unique_ptr<TGraphic> graphic = graphicOf(format);
    // A GIF, for example, ends up here: the one image read is encoded and replaces the file's
    // bytes.
    if (!graphic) {
        graphic = std::make_unique<TPNGObject>();
        bytes.clear();
        QBuffer png(&bytes);
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
    }
    TMemoryStream stream;
    stream.Write(bytes.constData(), bytes.size());
    // Writing left the position at the end; loading has to start from the first byte.
    stream.Seek(0, soBeginning);
    try {
        graphic->LoadFromStream(stream);
    } catch (const EInvalidGraphic &) {
        throw notAnImage(fileName);
    }
    // The graphic is still owned here and is freed on return.
    picture.SetGraphic(graphic.get());
}
