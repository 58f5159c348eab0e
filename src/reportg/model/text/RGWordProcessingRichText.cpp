/*
 * Measures and draws a field's rich text by keeping it as a one-page document. Load,
 * SetDefaultFont and SetAlignment change the body inside m_document; the height, line count and
 * drawing methods then fit a page to the size asked and read the lines Qt made for it. That page
 * is shared state changed even by const methods, so a method that depends on the width must call
 * setPage before it reads any line. ConvertedCase works from the source text instead of the body.
 */
#include "RGWordProcessingRichText.h"

#include "RGRichTextDocument.h"
#include "kordan/utils/kdRichText.h"
#include "platform/graphics/DrawingCanvas.h"
#include "platform/graphics/TFont.h"
#include "platform/print/FontFactory.h"
#include "platform/rtf/RtfFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

// Height given to a page measured for its text only (96-per-inch pixels):
// taller than any field.
constexpr double kUnboundedHeight = 1e6;

} // namespace

RGWordProcessingRichText::RGWordProcessingRichText() = default;
RGWordProcessingRichText::~RGWordProcessingRichText() = default;

void RGWordProcessingRichText::Load(const QString &text)
{
    // Kept for ConvertedCase, which reads the text afresh rather than from the body.
    m_source = text;
    kdLoadRichText(m_document.Body(), kdRichTextBytes(text));
}

void RGWordProcessingRichText::SetDefaultFont(const TFont &font)
{
    m_document.Body().setDefaultFont(FontFactory::create(font, 96));
}

void RGWordProcessingRichText::SetAlignment(TAlignment alignment, bool justify)
{
    QTextDocument &body = m_document.Body();
    if (body.isEmpty())
        return;
    QTextCursor cursor(&body);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    // Only the alignment is set in this format, so merging it leaves the blocks' indents, spacing
    // and other properties alone.
    format.setAlignment(rgQtAlignmentOf(alignment, justify));
    cursor.mergeBlockFormat(format);
}

QString RGWordProcessingRichText::PlainText() const
{
    return m_document.PlainText();
}

void RGWordProcessingRichText::setPage(double width, double height) const
{
    RtfPageSetup page;
    page.paperWidth = rtf::pixelsToTwips(width);
    page.paperHeight = rtf::pixelsToTwips(height);
    page.marginLeft = page.marginRight = page.marginTop = page.marginBottom = 0;
    // Setting a page drops the lines made for the old one, so repeated calls with the same size
    // keep the present layout.
    if (!(page == m_document.PageSetup()))
        m_document.SetPageSetup(page);
}

int RGWordProcessingRichText::IdealWidth() const
{
    // No page is set here: the width comes from the lines as last laid out, rounded up so that a
    // fraction of a pixel is not cut off.
    return int(std::ceil(m_document.Body().idealWidth()));
}

int RGWordProcessingRichText::HeightAt(int width, int position) const
{
    // An empty text has length 0 and so ends here even at position 0. Any other position before
    // the end gives the height of the whole text.
    if (width <= 0 || position >= Length())
        return 0;
    setPage(width, kUnboundedHeight);
    return int(std::ceil(m_document.Body().size().height()));
}

int RGWordProcessingRichText::LineCount(int width, int position) const
{
    if (width <= 0 || position >= Length())
        return 0;
    setPage(width, kUnboundedHeight);
    const QTextDocument &body = m_document.Body();
    body.documentLayout()->documentSize(); // lays out every block
    int lines = 0;
    for (QTextBlock block = body.begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return lines;
}

int RGWordProcessingRichText::DrawFrom(DrawingCanvas &canvas, const QRect &rect, int position, long double zoom)
{
    const int length = Length();
    // Written as !(zoom > 0) so that a NaN zoom is refused too. The end position is returned even
    // when nothing is drawn, which tells the caller that no text is left.
    if (position >= length || length == 0 || !(zoom > 0) || rect.width() <= 0 || rect.height() <= 0)
        return length;
    const double scale = double(zoom);
    // The page is the field brought back to 96 per inch: a rect 400 wide at zoom 2 gives a page
    // 200 wide, which drawing at scale 2 spreads over the 400 again.
    setPage(rect.width() / scale, rect.height() / scale);
    if (QPainter *painter = canvas.painter()) {
        m_document.DrawPageClipped(*painter, 0, rect, scale);
        return length;
    }
    // Without a painter, the lines of the first page as plain text.
    const QTextDocument &body = m_document.Body();
    const QAbstractTextDocumentLayout *layout = body.documentLayout();
    const double pageHeight = body.pageSize().height();
    for (QTextBlock block = body.begin(); block.isValid(); block = block.next()) {
        const QPointF at = layout->blockBoundingRect(block).topLeft();
        const QTextLayout *lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // A line's y counts from its block, so the block's own top is added. The first line
            // that would end below the page stops the output, with all that follows it.
            if (at.y() + line.y() + line.height() > pageHeight)
                return length;
            QString text = block.text().mid(line.textStart(), line.textLength());
            text.remove(QChar::LineSeparator);
            canvas.TextRect(rect, rect.left() + int(std::lround((at.x() + line.x()) * scale)),
                            rect.top() + int(std::lround((at.y() + line.y()) * scale)), text);
        }
    }
    return length;
}

QString RGWordProcessingRichText::ConvertedCase(TRGCaseKind kind) const
{
    // The rich-edit document converts run by run and keeps the formatting.
    RGRichTextDocument converter(nullptr);
    // Font and alignment set after Load changed only the body, so they have no part in the result.
    converter.Load(m_source);
    return converter.ConvertedCase(kind);
}
