#include "RGWordProcessingDocument.h"

#include "RGRichTextFactory.h"
#include "RGWordProcessingRichText.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecord.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/rtf/RtfError.h"
#include "platform/rtf/RtfFormat.h"
#include "platform/rtf/RtfPlainText.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDesignDpi = 96;

void prepareText(QTextDocument &document)
{
    // The page's margins are the RTF's own; Qt's frame margin would add to them.
    document.setDocumentMargin(0);
    document.setUndoRedoEnabled(false);
}

void prepare(QTextDocument &document, QPaintDevice *device)
{
    document.documentLayout()->setPaintDevice(device);
    prepareText(document);
}

QAbstractTextDocumentLayout::PaintContext blackTextContext(const QRectF &clip)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    return context;
}

} // namespace

RGWordProcessingDocument::RGWordProcessingDocument()
    : m_device(1, 1, QImage::Format_RGB32), m_body(std::make_unique<QTextDocument>())
{
    const int dotsPerMeter = int(std::lround(kDesignDpi / 0.0254));
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
    prepareText(*m_body);
    applyPageSize();
}

RGWordProcessingDocument::~RGWordProcessingDocument() = default;

void RGWordProcessingDocument::Install()
{
    RGRichTextFactories::Set(rgrtkWordProcessing, [](std::shared_ptr<const TextMeasurer>) {
        return std::unique_ptr<IRGRichTextDocument>(std::make_unique<RGWordProcessingRichText>());
    });
}

void RGWordProcessingDocument::LoadRtf(const QByteArray &rtf)
{
    // Read without a layout: a layout present lays the whole text out at the
    // end of the reading, a new one only as far as it is asked.
    m_body->setDocumentLayout(nullptr);
    m_laidOut = false;
    try {
        RtfReader::read(rtf, *m_body);
    } catch (...) {
        prepareText(*m_body);
        throw;
    }
    prepareText(*m_body);
    SetPageSetup(RtfPageSetup::of(*m_body));
}

QTextDocument &RGWordProcessingDocument::Body()
{
    ensureLayout();
    return *m_body;
}

const QTextDocument &RGWordProcessingDocument::Body() const
{
    ensureLayout();
    return *m_body;
}

void RGWordProcessingDocument::ensureLayout() const
{
    if (m_laidOut)
        return;
    m_laidOut = true;
    // Without a page size the new layout waits: the lines are made once,
    // on the device, when the size comes.
    m_body->setPageSize(QSizeF());
    m_body->documentLayout()->setPaintDevice(&m_device);
    applyPageSize();
}

QByteArray RGWordProcessingDocument::WriteRtf() const
{
    // The body may have been cleared or rebuilt since: the setup goes with it.
    m_setup.storeIn(*m_body);
    return RtfWriter::write(*m_body);
}

void RGWordProcessingDocument::SetPageSetup(const RtfPageSetup &setup)
{
    m_setup = setup;
    m_setup.storeIn(*m_body);
    const qreal width = rtf::twipsToPixels(m_setup.textWidth());
    auto readPart = [&](const QByteArray &rtf) -> std::unique_ptr<QTextDocument> {
        if (rtf.isEmpty())
            return nullptr;
        auto part = std::make_unique<QTextDocument>();
        prepare(*part, &m_device);
        try {
            RtfReader::read(rtf, *part);
        } catch (const ERtfError &) {
            return nullptr;
        }
        if (part->isEmpty())
            return nullptr;
        part->setTextWidth(width);
        return part;
    };
    m_header = readPart(m_setup.header);
    m_footer = readPart(m_setup.footer);
    applyPageSize();
}

void RGWordProcessingDocument::applyPageSize() const
{
    const QSizeF size(rtf::twipsToPixels(m_setup.textWidth()), rtf::twipsToPixels(m_setup.textHeight()));
    if (m_body->pageSize() != size)
        m_body->setPageSize(size);
}

QSizeF RGWordProcessingDocument::PaperSize() const
{
    return {rtf::twipsToPixels(std::max(1, m_setup.paperWidth)), rtf::twipsToPixels(std::max(1, m_setup.paperHeight))};
}

int RGWordProcessingDocument::PageCount() const
{
    applyPageSize();
    ensureLayout();
    return std::max(1, m_body->pageCount());
}

QString RGWordProcessingDocument::PlainText() const
{
    return RtfPlainText::fromDocument(*m_body);
}

void RGWordProcessingDocument::drawPart(QPainter &painter, const QTextDocument &part, double top) const
{
    painter.save();
    painter.translate(rtf::twipsToPixels(m_setup.marginLeft), top);
    const QRectF all(QPointF(0, 0), part.size());
    part.documentLayout()->draw(&painter, blackTextContext(all));
    painter.restore();
}

std::shared_ptr<const PageRecord> RGWordProcessingDocument::RecordPage(int page) const
{
    const QSizeF paper = PaperSize();
    PageRecordHeader header;
    header.DpiX = header.DpiY = kDesignDpi;
    header.PageSize = paper.toSize();
    header.PrintableRect = QRect(QPoint(0, 0), header.PageSize);
    RecordingPaintDevice device(header);
    if (page < 0 || page >= PageCount())
        return device.takeRecord();
    QPainter painter(&device);
    const QSizeF text = m_body->pageSize();
    const double left = rtf::twipsToPixels(m_setup.marginLeft);
    const double top = rtf::twipsToPixels(m_setup.marginTop);
    if (m_header)
        drawPart(painter, *m_header, rtf::twipsToPixels(m_setup.headerY));
    if (m_footer)
        drawPart(painter, *m_footer, paper.height() - rtf::twipsToPixels(m_setup.footerY) - m_footer->size().height());
    // The page's band of the body: lines above were on the pages before,
    // lines below go on the next ones. Across, the whole sheet: tables may
    // reach into the margins.
    painter.translate(left, top - page * text.height());
    const QRectF band(-left, page * text.height(), paper.width(), text.height());
    painter.setClipRect(band);
    m_body->documentLayout()->draw(&painter, blackTextContext(band));
    painter.end();
    return device.takeRecord();
}

void RGWordProcessingDocument::DrawPage(QPainter &painter, int page, double scale) const
{
    if (page < 0 || page >= PageCount() || !(scale > 0))
        return;
    std::shared_ptr<const PageRecord> record = RecordPage(page);
    // A nested record is not cut by the painter's clip (the painter hands
    // its clip over only with a drawing): a clipped page is played instead.
    auto *device = dynamic_cast<RecordingPaintDevice *>(painter.device());
    if (device && !painter.hasClipping()) {
        const QRectF target(QPointF(0, 0), PaperSize() * scale);
        device->appendRecord(painter.transform().mapRect(target), std::move(record));
        return;
    }
    PagePlayer::play(*record, painter, scale, scale);
}

void RGWordProcessingDocument::DrawPageClipped(QPainter &painter, int page, const QRect &target, double scale) const
{
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    DrawPage(painter, page, scale);
    painter.restore();
}
