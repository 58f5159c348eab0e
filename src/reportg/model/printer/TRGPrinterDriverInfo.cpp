/*
 * Holds a block of driver bytes whose length is fixed by the constructor or by Assign. SetData and
 * the stream reader fill the block without changing that length, and the assigned flag decides
 * whether the name and bytes are written.
 */
#include "TRGPrinterDriverInfo.h"

#include "platform/rtl/TStream.h"
#include "reportg/model/base/RGOfClass.h"

void TRGPrinterSpecificInfo::PublishProperties(TPropertyPublisher<TRGPrinterSpecificInfo> &p)
{
    p.string("DriverName", &TRGPrinterSpecificInfo::DriverName, &TRGPrinterSpecificInfo::SetDriverName)
        .storedWhen(&TRGPrinterSpecificInfo::Assigned);
    p.binaryEntry("SpecDriverInfo", &TRGPrinterSpecificInfo::ReadSpecDriverInfo,
                  &TRGPrinterSpecificInfo::WriteSpecDriverInfo);
}

TRGPrinterSpecificInfo::TRGPrinterSpecificInfo(const QString &driverName, quint16 size)
    : m_driverName(driverName), m_data(size, '\0')
{
}

void TRGPrinterSpecificInfo::Assign(const TPersistent *source)
{
    const auto *other = rgOfClass<TRGPrinterSpecificInfo>(source);
    // The exact class is required, so an object of a derived class is refused too.
    if (!other || other->ClassType() != StaticClass()) {
        TPersistent::Assign(source);
        return;
    }
    m_driverName = other->m_driverName;
    m_data = other->m_data;
    m_assigned = other->m_assigned;
}

bool TRGPrinterSpecificInfo::IsEqual(const TRGPrinterSpecificInfo &other) const
{
    // Two empty blocks are unequal, so a caller that skips equal values still takes an empty one.
    if (m_data.isEmpty() || other.m_data.isEmpty() || m_driverName != other.m_driverName)
        return false;
    return m_data == other.m_data;
}

void TRGPrinterSpecificInfo::SetData(const QByteArray &data)
{
    // The length never changes: with 4 bytes held, 6 given copy the first 4, and 2 given replace
    // only the first 2.
    m_data.replace(0, std::min(m_data.size(), data.size()), data.left(m_data.size()));
}

void TRGPrinterSpecificInfo::ReadSpecDriverInfo(TStream &stream)
{
    const qint64 size = stream.Size() - stream.Position();
    // On another count neither the bytes nor the assigned flag change.
    if (size != m_data.size())
        return;
    QByteArray bytes(size, '\0');
    if (size > 0)
        stream.ReadBuffer(bytes.data(), size);
    m_data = bytes;
    m_assigned = true;
}

void TRGPrinterSpecificInfo::WriteSpecDriverInfo(TStream &stream) const
{
    if (m_assigned && !m_data.isEmpty())
        stream.WriteBuffer(m_data.constData(), m_data.size());
}
