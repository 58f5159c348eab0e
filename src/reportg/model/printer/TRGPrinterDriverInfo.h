#pragma once
// The driver-specific bytes of a printer's device mode, named after the
// printer they came from. They travel as the binary property
// "SpecDriverInfo", whose bytes are taken back only when their count is the
// one this object holds (a report written for another driver loads without
// them).
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"

#include <QByteArray>

class TStream;

class TRGPrinterSpecificInfo : public TPersistent
{
    DECLARE_CLASS(TRGPrinterSpecificInfo, TPersistent)
public:
    // DriverName (when assigned), then "SpecDriverInfo": the bytes when
    // assigned, none otherwise.
    static void PublishProperties(TPropertyPublisher<TRGPrinterSpecificInfo> &p);

    TRGPrinterSpecificInfo() = default;
    // size zero bytes.
    TRGPrinterSpecificInfo(const QString &driverName, quint16 size);

    // The bytes, the driver name and the assigned flag of another one.
    void Assign(const TPersistent *source) override;
    // False without bytes or for another driver name; else the bytes.
    bool IsEqual(const TRGPrinterSpecificInfo &other) const;

    const QString &DriverName() const { return m_driverName; }
    void SetDriverName(const QString &value) { m_driverName = value; }
    quint16 Size() const { return quint16(m_data.size()); }
    const QByteArray &Data() const { return m_data; }
    // Copies Size bytes from data (fewer when it holds fewer).
    void SetData(const QByteArray &data);
    bool Assigned() const { return m_assigned; }
    void SetAssigned(bool value) { m_assigned = value; }

    void ReadSpecDriverInfo(TStream &stream);
    void WriteSpecDriverInfo(TStream &stream) const;

private:
    QString m_driverName;
    QByteArray m_data;
    bool m_assigned = false;
};
