#include "RGPageCanvas.h"

#include "platform/graphics/TFont.h"
#include "platform/print/PageRecord.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/TCanvas.h"
#include "reportg/model/controls/TRGCanvas.h"

TRGPageCanvas::TRGPageCanvas(const PageRecordHeader &header)
    : m_device(std::make_unique<RecordingPaintDevice>(header))
{
    m_painter.begin(m_device.get());
    m_canvas = std::make_unique<TRGCanvas>(new TCanvas(&m_painter, header.DpiX, header.DpiY), true);
    // Text is measured and drawn at the printer's resolution, at the same
    // point size.
    TFont *font = m_canvas->Font();
    const int size = font->Size();
    font->SetPixelsPerInch(header.DpiY > 0 ? header.DpiY : 96);
    font->SetSize(size);
}

TRGPageCanvas::~TRGPageCanvas()
{
    m_canvas.reset();
    if (m_painter.isActive())
        m_painter.end();
}

std::unique_ptr<PageRecord> TRGPageCanvas::Finish()
{
    m_canvas->FlushLines();
    m_canvas.reset();
    if (m_painter.isActive())
        m_painter.end();
    return m_device->takeRecord();
}
