#pragma once
// The canvas of one page being generated: a report canvas over a painter
// that records into a page record at the printer's resolution. Finishing
// the page draws the deferred lines, ends the painter and hands the record
// over.
#include "platform/print/PageRecordHeader.h"

#include <QPainter>

#include <memory>

class PageRecord;
class RecordingPaintDevice;
class TRGCanvas;

class TRGPageCanvas
{
public:
    explicit TRGPageCanvas(const PageRecordHeader &header);
    // Ends the painter; what was drawn is dropped unless Finish took it.
    ~TRGPageCanvas();
    TRGPageCanvas(const TRGPageCanvas &) = delete;
    TRGPageCanvas &operator=(const TRGPageCanvas &) = delete;

    TRGCanvas &Canvas() { return *m_canvas; }
    std::unique_ptr<PageRecord> Finish();

private:
    // Declared in the order they are built; the canvas goes first.
    std::unique_ptr<RecordingPaintDevice> m_device;
    QPainter m_painter;
    std::unique_ptr<TRGCanvas> m_canvas;
};
