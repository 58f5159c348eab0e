#include "TIcon.h"

#include "EInvalidGraphic.h"

#include <QtEndian>

namespace {

const QString &invalidIconMessage()
{
    static const QString message = QStringLiteral("Icône incorrecte");
    return message;
}

// Reserved 0, type 1 (icon) or 2 (cursor), at least one image, and the
// whole directory present.
bool isIconDirectory(const QByteArray &bytes)
{
    if (bytes.size() < 6)
        return false;
    const quint16 reserved = qFromLittleEndian<quint16>(bytes.constData());
    const quint16 type = qFromLittleEndian<quint16>(bytes.constData() + 2);
    const quint16 count = qFromLittleEndian<quint16>(bytes.constData() + 4);
    return reserved == 0 && (type == 1 || type == 2) && count > 0 && bytes.size() >= 6 + 16 * qsizetype(count);
}

} // namespace

void TIcon::Assign(const TPersistent *source)
{
    TOpaqueGraphic::Assign(source);
    m_counted = static_cast<const TIcon *>(source)->m_counted;
}

void TIcon::loadPayload(const QByteArray &bytes)
{
    const bool counted = !isIconDirectory(bytes) && isIconDirectory(bytes.mid(4));
    loadFileBytes(counted ? takeCounted(bytes, invalidIconMessage()) : bytes);
    m_counted = counted;
}

QByteArray TIcon::payload() const
{
    return m_counted ? counted(fileBytes()) : fileBytes();
}

QSize TIcon::measure(const QByteArray &bytes) const
{
    if (!isIconDirectory(bytes))
        throw EInvalidGraphic(invalidIconMessage());
    const int width = quint8(bytes.at(6));
    const int height = quint8(bytes.at(7));
    return {width ? width : 256, height ? height : 256};
}
