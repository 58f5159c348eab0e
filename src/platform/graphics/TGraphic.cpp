#include "TGraphic.h"

#include "EInvalidGraphic.h"
#include "platform/rtl/TStream.h"

#include <QtEndian>

void TGraphic::LoadFromStream(TStream &stream)
{
    const qint64 count = stream.Size() - stream.Position();
    QByteArray bytes(qMax<qint64>(count, 0), Qt::Uninitialized);
    stream.ReadBuffer(bytes.data(), bytes.size());
    loadFileBytes(bytes);
}

void TGraphic::SaveToStream(TStream &stream) const
{
    const QByteArray bytes = fileBytes();
    stream.WriteBuffer(bytes.constData(), bytes.size());
}

void TGraphic::Changed()
{
    if (OnChange)
        OnChange(this);
}

QByteArray TGraphic::takeCounted(const QByteArray &bytes, const QString &message)
{
    if (bytes.size() < 4)
        throw EInvalidGraphic(message);
    const qint32 count = qFromLittleEndian<qint32>(bytes.constData());
    if (count < 0 || count > bytes.size() - 4)
        throw EInvalidGraphic(message);
    return bytes.mid(4, count);
}

QByteArray TGraphic::counted(const QByteArray &bytes)
{
    QByteArray out(4, '\0');
    qToLittleEndian<qint32>(qint32(bytes.size()), out.data());
    return out + bytes;
}
