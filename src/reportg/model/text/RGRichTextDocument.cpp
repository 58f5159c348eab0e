/*
 * Reads RTF into a QTextDocument, measures it at given widths, draws it band by band and converts
 * its case. Callers pass plain-text indexes; a query maps them to document positions, has layOut
 * bring the layout and its line index to the asked width, asks the index and maps the answer back.
 * Measuring and drawing cut by the same index, so equal widths and heights give equal page ends. A
 * change to the text or its settings has to reach documentChanged, or the kept layout and case
 * result go stale. SetAlignment belongs after Load, which forgets the alignment.
 */
#include "RGRichTextDocument.h"

#include "RGRichTextFactory.h"
#include "kordan/utils/kdRichText.h"
#include "platform/graphics/DrawingCanvas.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/print/FontFactory.h"
#include "platform/rtf/RtfPlainText.h"
#include "platform/rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Case conversion works character by character: characters whose case
// changes their length (a German sharp s in upper case) keep their place
// under a stand-in of the private-use area, which no case touches.
QString convertedKeepingLength(const QString &text, TRGCaseKind kind)
{
    QString guarded = text;
    QHash<QChar, QChar> standIns;
    char16_t next = 0xE000;
    for (QChar &c : guarded) {
        // Both directions are tested because kind may raise or lower letters. In "aßbß" both sharp
        // s become U+E000, so Convert sees four characters; the next different character of this
        // sort would get U+E001.
        if (QString(c).toUpper().size() == 1 && QString(c).toLower().size() == 1)
            continue;
        auto it = standIns.find(c);
        if (it == standIns.end())
            it = standIns.insert(c, QChar(next++));
        c = *it;
    }
    QString converted = RGCaseConversion::Convert(guarded, kind);
    // The caller cuts the result by the positions of the old text, so a result of another length
    // is given up and the text stays unconverted.
    if (converted.size() != text.size())
        return text;
    for (QChar &c : converted)
        if (c.unicode() >= 0xE000 && c.unicode() < next)
            c = standIns.key(c);
    return converted;
}

} // namespace

Qt::Alignment rgQtAlignmentOf(TAlignment alignment, bool justify)
{
    // justify counts only where the alignment is neither right nor centred; those two win over it.
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    default:
        return justify ? Qt::AlignJustify : Qt::AlignLeft;
    }
}

RGRichTextDocument::RGRichTextDocument(std::shared_ptr<const TextMeasurer> measurer)
    : m_measurer(std::move(measurer)), m_device(1, 1, QImage::Format_RGB32),
      m_document(std::make_unique<QTextDocument>())
{
    const int dpi = m_measurer ? m_measurer->pixelsPerInch() : 96;
    // Qt images hold their resolution in dots per metre: 96 dpi is 96 / 0.0254 = 3779.5, rounded
    // to 3780, which reads back as 96 dpi.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
    // The layout keeps a bare pointer to the device, so m_device has to outlive m_document; the
    // order in which the members are declared sees to that.
    m_document->documentLayout()->setPaintDevice(&m_device);
    // A rich edit without border lays its text out from its very edge.
    m_document->setDocumentMargin(0);
}

RGRichTextDocument::~RGRichTextDocument() = default;

void RGRichTextDocument::Install()
{
    // Sets the factory of the rich-edit kind alone; the one for word-processing texts stays as it
    // was. It affects documents created from now on.
    RGRichTextFactories::Set(rgrtkRichEdit, [](std::shared_ptr<const TextMeasurer> measurer) {
        return std::unique_ptr<IRGRichTextDocument>(std::make_unique<RGRichTextDocument>(std::move(measurer)));
    });
}

void RGRichTextDocument::Load(const QString &text)
{
    m_document->clear();
    // Paragraphs show the alignment the RTF gives them until SetAlignment is called again. With
    // the flag down, that call takes effect even with the same values as before.
    m_aligned = false;
    documentChanged();
    // Emptied before reading starts: if the RTF is refused with an exception, Length() is 0 and
    // layOut declines, instead of old positions pointing into a new document.
    m_plain.clear();
    m_plainPositions.clear();
    kdLoadRichText(*m_document, kdRichTextBytes(text));
    m_plain = RtfPlainText::fromDocument(*m_document, &m_plainPositions);
    applyAlignment();
}

void RGRichTextDocument::SetDefaultFont(const TFont &font)
{
    // The font the measurer measures with, sized for the layout device.
    m_document->setDefaultFont(FontFactory::create(font, m_device.logicalDpiY()));
    documentChanged();
}

void RGRichTextDocument::SetAlignment(TAlignment alignment, bool justify)
{
    // Applied again unchanged, it would throw the layout away for nothing.
    if (m_aligned && alignment == m_alignment && justify == m_justify)
        return;
    m_alignment = alignment;
    m_justify = justify;
    m_aligned = true;
    applyAlignment();
}

void RGRichTextDocument::SetWordWrap(bool wordWrap)
{
    if (wordWrap == m_wordWrap)
        return;
    m_wordWrap = wordWrap;
    QTextOption option = m_document->defaultTextOption();
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_document->setDefaultTextOption(option);
    documentChanged();
}

void RGRichTextDocument::applyAlignment()
{
    if (!m_aligned || m_document->isEmpty())
        return;
    QTextCursor cursor(m_document.get());
    cursor.select(QTextCursor::Document);
    // The format holds nothing but the alignment, so merging it leaves the paragraphs' other
    // settings, such as indents and spacing, as the RTF set them.
    QTextBlockFormat format;
    format.setAlignment(rgQtAlignmentOf(m_alignment, m_justify));
    cursor.mergeBlockFormat(format);
    documentChanged();
}

void RGRichTextDocument::documentChanged()
{
    // -1 equals no width that layOut accepts, so the next query lays out afresh. m_lines may stay
    // outdated until then, as it is read only after layOut has succeeded.
    m_laidOutWidth = -1;
    m_caseValid = false;
}

bool RGRichTextDocument::layOut(int width) const
{
    if (width <= 0 || m_plain.isEmpty())
        return false;
    // The index is a snapshot of line places, so the width must be set first and the index taken
    // after it. Any other code that changes the text width has to reset m_laidOutWidth.
    if (width != m_laidOutWidth) {
        m_document->setTextWidth(width);
        m_lines = RGTextLineIndex::fromDocument(*m_document);
        m_laidOutWidth = width;
    }
    return true;
}

int RGRichTextDocument::documentPosition(int plainIndex) const
{
    if (plainIndex <= 0)
        return 0;
    // From the end of the plain text on, the answer is the position of the final paragraph end,
    // which is also the end of the line index.
    if (plainIndex >= m_plainPositions.size())
        return m_document->characterCount() - 1;
    return m_plainPositions.at(plainIndex);
}

int RGRichTextDocument::plainIndex(int documentPosition) const
{
    // Finds the first plain character at or after the position, which needs m_plainPositions in
    // ascending order. With positions 0 1 2 2 3 4, document position 3 gives index 4, and the end
    // position 5 gives 6, the length of the text.
    return int(std::lower_bound(m_plainPositions.begin(), m_plainPositions.end(), documentPosition)
               - m_plainPositions.begin());
}

int RGRichTextDocument::IdealWidth() const
{
    if (m_plain.isEmpty())
        return 0;
    m_document->setTextWidth(-1);
    // Measuring without a width has undone the layout that m_lines describes. Were the old width
    // kept, the next draw at it would paint unbroken lines cut by the old index.
    m_laidOutWidth = -1;
    return int(std::ceil(m_document->idealWidth()));
}

int RGRichTextDocument::HeightAt(int width, int position) const
{
    if (position >= Length() || !layOut(width))
        return 0;
    // Counts from the top of the line that holds position, so a position in the middle of a line
    // includes that whole line. Rounding up keeps the last fraction of a pixel inside the height.
    return int(std::ceil(m_lines.bottom() - m_lines.topOf(documentPosition(position))));
}

int RGRichTextDocument::LineCount(int width, int position) const
{
    if (position >= Length() || !layOut(width))
        return 0;
    return m_lines.linesFrom(documentPosition(position));
}

int RGRichTextDocument::PositionAfterLines(int width, int position, int lineCount) const
{
    if (position >= Length())
        return Length();
    if (!layOut(width))
        return position;
    return plainIndex(m_lines.positionAfterLines(documentPosition(position), lineCount));
}

int RGRichTextDocument::PositionReached(int width, int height, int position) const
{
    if (position >= Length())
        return Length();
    if (!layOut(width))
        return position;
    const RGTextLineIndex::Cut cut = m_lines.cutFrom(documentPosition(position), height);
    // An empty band means that nothing fits; position comes back unchanged, and a caller looping
    // over pages has to notice that it made no progress.
    return cut.bottom > cut.top ? plainIndex(cut.next) : position;
}

int RGRichTextDocument::DrawFrom(DrawingCanvas &canvas, const QRect &rect, int position, long double zoom)
{
    if (position >= Length())
        return Length();
    if (!(zoom > 0) || rect.height() <= 0)
        return position;
    // rect is in canvas pixels, the layout in the measurer's: 600 by 300 at zoom 1.5 is laid out
    // 400 wide and cut at 200 high. A width rounded differently from the measured one causes a new
    // layout, and its lines may break elsewhere.
    const int width = int(std::lround(rect.width() / zoom));
    if (!layOut(width))
        return position;
    const RGTextLineIndex::Cut cut = m_lines.cutFrom(documentPosition(position), double(rect.height() / zoom));
    if (!(cut.bottom > cut.top))
        return position;
    if (QPainter *painter = canvas.painter()) {
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(double(zoom), double(zoom));
        // Comes after scale, so it counts in layout pixels and brings the top of the band to the
        // top of rect. With cut.top 200, rect.top() 50 and zoom 1.5, a line at 210 lands at 65.
        painter->translate(0, -cut.top);
        // Only the band of this page: lines above were drawn on the pages
        // before, lines below go on the next one.
        const QRectF band(0, cut.top, width, cut.bottom - cut.top);
        painter->setClipRect(band, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = band;
        const QColor text = ColorToQColor(canvas.Font()->Color());
        // The palette colour applies to text that has no colour of its own in the document.
        context.palette.setColor(QPalette::Text, text.isValid() ? text : QColor(Qt::black));
        m_document->documentLayout()->draw(painter, context);
        painter->restore();
    } else {
        drawLinesAsText(canvas, rect, cut, double(zoom));
    }
    return plainIndex(cut.next);
}

void RGRichTextDocument::drawLinesAsText(DrawingCanvas &canvas, const QRect &rect, const RGTextLineIndex::Cut &cut,
                                         double zoom) const
{
    constexpr double tolerance = 0.01;
    const QAbstractTextDocumentLayout *layout = m_document->documentLayout();
    for (QTextBlock block = m_document->findBlock(m_lines.firstPositionBetween(cut.top, cut.bottom)); block.isValid();
         block = block.next()) {
        // Blocks come in text order, not by height: after a long cell, the next cell of the row
        // starts higher up again. Hence a block below the band ends the walk only outside a table.
        const QPointF at = layout->blockBoundingRect(block).topLeft();
        // Below the band, only cells beside it may still have lines in it.
        if (at.y() >= cut.bottom - tolerance && !QTextCursor(block).currentTable())
            break;
        const QTextLayout *blockLayout = block.layout();
        for (int i = 0; blockLayout && i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            const double top = at.y() + line.y();
            // A line belongs to the band its top lies in, with the same tolerance as in the line
            // index, so a line starting right at the cut goes to the next page alone.
            if (top < cut.top - tolerance || top >= cut.bottom - tolerance)
                continue;
            QString text = block.text().mid(line.textStart(), line.textLength());
            text.remove(QChar::LineSeparator);
            canvas.TextOut(rect.left() + int(std::lround((at.x() + line.x()) * zoom)),
                           rect.top() + int(std::lround((top - cut.top) * zoom)), text);
        }
    }
}

QString RGRichTextDocument::ConvertedCase(TRGCaseKind kind) const
{
    if (m_caseValid && m_caseKind == kind)
        return m_caseResult;
    // Works on a copy, so the document being shown keeps its text and layout. toPlainText gives
    // one character per document position, which lets the runs' positions index text and converted
    // directly.
    std::unique_ptr<QTextDocument> copy(m_document->clone());
    const QString text = copy->toPlainText();
    const QString converted = convertedKeepingLength(text, kind);
    // The runs first, then their new text: same lengths, so the runs stay
    // where they were.
    struct Run
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    QList<Run> runs;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextFragment fragment = it.fragment(); fragment.isValid())
                runs.append({fragment.position(), fragment.length(), fragment.charFormat()});
    QTextCursor cursor(copy.get());
    for (const Run &run : runs) {
        const QString replacement = converted.mid(run.position, run.length);
        if (replacement == text.mid(run.position, run.length))
            continue;
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        // Replaces the selected run by text of the same length in the run's own format, so the
        // positions noted for later runs still hold.
        cursor.insertText(replacement, run.format);
    }
    m_caseResult = kdRichTextString(RtfWriter::write(*copy));
    m_caseKind = kind;
    m_caseValid = true;
    return m_caseResult;
}
