#pragma once
// A paint device that turns QPainter drawing into a page record, at the
// resolution and page size of its header. Geometry is stored in device
// pixels with the painter's transform applied. Text is kept as text with its
// font (underline and strike-out come as the lines QPainter draws for them).
#include "PageRecord.h"

#include <QPaintDevice>
#include <memory>

class RecordingPaintEngine;

class RecordingPaintDevice : public QPaintDevice
{
public:
    // A header with a resolution below 1 records at 96 dpi.
    explicit RecordingPaintDevice(const PageRecordHeader &header);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    // What primitives drawn from now on are tagged with.
    void setProvenance(const RecordProvenance &provenance);
    // Puts a nested record, drawn into target (device pixels), after what was
    // drawn so far; the record is shared, not copied.
    void appendRecord(const QRectF &target, std::shared_ptr<const PageRecord> record);
    // The record drawn so far (end the painter first).
    const PageRecord &record() const { return *m_record; }
    // Hands the record over; the device starts a new empty one.
    std::unique_ptr<PageRecord> takeRecord();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<PageRecord> m_record;
    std::unique_ptr<RecordingPaintEngine> m_engine;
};
