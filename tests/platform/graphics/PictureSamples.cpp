/*
 * Builds small picture payloads in memory for the tests. A sample image is encoded through Qt,
 * while the metafile and the icon are laid out byte by byte. The results can then be wrapped from
 * the inside out: counted puts a length before the bytes, and pictureData puts the class name
 * before that.
 */
#include "PictureSamples.h"

#include <QBuffer>
#include <QtEndian>

namespace picturetest {

QImage sampleImage()
{
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    image.setPixel(31, 15, qRgb(0, 255, 0));
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

QByteArray counted(const QByteArray &bytes)
{
    QByteArray out(4, '\0');
    qToLittleEndian<qint32>(qint32(bytes.size()), out.data());
    return out + bytes;
}

QByteArray pictureData(const QByteArray &className, const QByteArray &payload)
{
    // The length takes a single byte, so a class name has to stay within 255 bytes; "TBitmap"
    // gives 07 and then its seven letters.
    return QByteArray(1, char(className.size())) + className + payload;
}

namespace {

void putLong(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + offset);
}

} // namespace

QByteArray enhancedMetafile()
{
    QByteArray header(88, '\0');
    putLong(header, 0, 1); // header record
    putLong(header, 4, 88);
    putLong(header, 16, 95); // bounds, device pixels
    putLong(header, 20, 47);
    putLong(header, 32, 2540); // frame, hundredths of a millimetre
    putLong(header, 36, 1270);
    header.replace(40, 4, " EMF");
    putLong(header, 44, 0x10000);
    // Size of the whole file, 88 + 20 = 108 bytes, followed by the number of records; both have to
    // change if a record is added.
    putLong(header, 48, 88 + 20);
    putLong(header, 52, 2);
    QByteArray end(20, '\0');
    putLong(end, 0, 14); // end of file record
    putLong(end, 4, 20);
    putLong(end, 12, 16);
    putLong(end, 16, 20);
    return header + end;
}

QByteArray iconFile()
{
    QByteArray bytes(6 + 16, '\0');
    bytes[2] = 1; // icon
    bytes[4] = 1; // one image
    bytes[6] = 16;
    bytes[7] = 16;
    bytes[10] = 1; // planes
    bytes[12] = 32; // bits per pixel
    const QByteArray bits(40 + 16 * 16 * 4 + 16 * 4, '\x5a');
    qToLittleEndian<quint32>(quint32(bits.size()), bytes.data() + 14);
    // Where the bits start: after the 6-byte header and the one 16-byte directory entry, 6 + 16 =
    // 22.
    qToLittleEndian<quint32>(22, bytes.data() + 18);
    return bytes + bits;
}

} // namespace picturetest
