/*
 * Offers QPainter a device whose drawing ends up in a PageRecord. The device owns the record and
 * the engine, while the engine holds a plain pointer to the current record, so the two must be
 * switched together. The painter has to end before takeRecord, because ending can still append a
 * primitive.
 */
#include "RecordingPaintDevice.h"

#include "RecordingPaintEngine.h"

#include <climits>

RecordingPaintDevice::RecordingPaintDevice(const PageRecordHeader &header)
    : m_record(std::make_unique<PageRecord>(header)), m_engine(std::make_unique<RecordingPaintEngine>())
{
    PageRecordHeader h = header;
    // The millimetre metrics divide by the resolution, so it must not be zero.
    if (h.DpiX < 1)
        h.DpiX = 96;
    if (h.DpiY < 1)
        h.DpiY = 96;
    m_record->setHeader(h);
    m_engine->setRecord(m_record.get());
    m_engine->setDpiY(h.DpiY);
}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

void RecordingPaintDevice::setProvenance(const RecordProvenance &provenance)
{
    m_engine->setProvenance(provenance);
}

void RecordingPaintDevice::appendRecord(const QRectF &target, std::shared_ptr<const PageRecord> record)
{
    m_record->appendRecord(target, std::move(record));
}

std::unique_ptr<PageRecord> RecordingPaintDevice::takeRecord()
{
    auto taken = std::move(m_record);
    m_record = std::make_unique<PageRecord>(taken->header());
    m_engine->setRecord(m_record.get());
    // The engine's provenance index belongs to the record just handed over; setting the value
    // again makes it look up an index in the new one.
    m_engine->setProvenance(RecordProvenance());
    return taken;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    const PageRecordHeader &h = m_record->header();
    switch (metric) {
    case PdmWidth:
        return h.PageSize.width();
    case PdmHeight:
        return h.PageSize.height();
    case PdmWidthMM:
        // The fraction is cut: 2480 pixels at 300 dpi are 209.97 mm and give 209.
        return int(h.PageSize.width() * 25.4 / h.DpiX);
    case PdmHeightMM:
        return int(h.PageSize.height() * 25.4 / h.DpiY);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return h.DpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return h.DpiY;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}
