#include "TMetafile.h"

#include "EInvalidGraphic.h"

#include <QtEndian>

namespace {

const QString &invalidMetafileMessage()
{
    static const QString message = QStringLiteral("Métafichier incorrect");
    return message;
}

template <class T>
T metafileValue(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

int metafilePixels(qint64 length, qint64 unitsPerInch)
{
    return unitsPerInch > 0 ? int(qAbs(length) * 96 / unitsPerInch) : 0;
}

} // namespace

void TMetafile::loadPayload(const QByteArray &bytes)
{
    loadFileBytes(takeCounted(bytes, invalidMetafileMessage()));
}

QSize TMetafile::measure(const QByteArray &bytes) const
{
    // Enhanced: header record 1 with the " EMF" signature at 40.
    if (bytes.size() >= 88 && metafileValue<quint32>(bytes, 0) == 1
        && bytes.mid(40, 4) == QByteArrayLiteral(" EMF")) {
        const qint64 width = qint64(metafileValue<qint32>(bytes, 32)) - metafileValue<qint32>(bytes, 24);
        const qint64 height = qint64(metafileValue<qint32>(bytes, 36)) - metafileValue<qint32>(bytes, 28);
        return {metafilePixels(width, 2540), metafilePixels(height, 2540)};
    }
    // Placeable: key, handle, box (left, top, right, bottom), units per inch.
    if (bytes.size() >= 22 + 18 && metafileValue<quint32>(bytes, 0) == 0x9AC6CDD7u) {
        const int width = int(metafileValue<qint16>(bytes, 10)) - metafileValue<qint16>(bytes, 6);
        const int height = int(metafileValue<qint16>(bytes, 12)) - metafileValue<qint16>(bytes, 8);
        const int inch = metafileValue<quint16>(bytes, 14);
        return {metafilePixels(width, inch), metafilePixels(height, inch)};
    }
    // Plain: type 1 (memory) or 2 (disk), a header of 9 words.
    if (bytes.size() >= 18 && (metafileValue<quint16>(bytes, 0) == 1 || metafileValue<quint16>(bytes, 0) == 2)
        && metafileValue<quint16>(bytes, 2) == 9)
        return {0, 0};
    throw EInvalidGraphic(invalidMetafileMessage());
}
