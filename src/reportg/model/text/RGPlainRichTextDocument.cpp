/*
 * Lays out, measures and draws a rich text as plain text in a single font. Loading reduces RTF to
 * its characters; after that LinesFrom is the one place where lines are made, and counting,
 * heights, positions and drawing are all derived from its result, which keeps a measured page and
 * a drawn page in agreement. Each line carries the index of its first character, and that index is
 * the continuation position handed from one page to the next. Layout is done in pixels at 96 per
 * inch and is scaled to the canvas only while drawing.
 */
#include "RGPlainRichTextDocument.h"

#include "RGLineBreaker.h"
#include "RGTextTools.h"
#include "platform/graphics/DrawingCanvas.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/rtf/RtfError.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int rgPlainScreenPixelsPerInch = 96;

} // namespace

RGPlainRichTextDocument::RGPlainRichTextDocument(std::shared_ptr<const TextMeasurer> measurer)
    : m_measurer(std::move(measurer))
{
}

RGPlainRichTextDocument::~RGPlainRichTextDocument() = default;

// RTF that cannot be read is kept with its control words showing, so its content is not lost.
void RGPlainRichTextDocument::Load(const QString &text)
{
    if (!rgIsRTF(text)) {
        m_text = text;
        return;
    }
    try {
        m_text = rgRTFToText(text);
    } catch (const ERtfError &) {
        m_text = text;
    }
}

void RGPlainRichTextDocument::SetDefaultFont(const TFont &font)
{
    m_font.Assign(&font);
}

void RGPlainRichTextDocument::SetAlignment(TAlignment alignment, bool)
{
    // Justified lines are drawn left-aligned: plain lines have no spacing to stretch.
    m_alignment = alignment;
}

void RGPlainRichTextDocument::SetWordWrap(bool wordWrap)
{
    m_wordWrap = wordWrap;
}

// Converts from the measurer's resolution: a width of 1000 at 600 pixels per inch gives 1000 * 96
// / 600 = 160. The product is taken in 64 bits so that it cannot overflow an int. Without a
// measurer or a usable resolution the width is 0.
int RGPlainRichTextDocument::ScreenWidth(const QString &text) const
{
    if (!m_measurer || text.isEmpty())
        return 0;
    const int ppi = m_measurer->pixelsPerInch();
    if (ppi <= 0)
        return 0;
    return int(qint64(m_measurer->textWidth(m_font, text)) * rgPlainScreenPixelsPerInch / ppi);
}

// Every line gets the height of a "W", whatever its text, so heights are simple multiples of a
// line count.
int RGPlainRichTextDocument::LineHeight() const
{
    if (!m_measurer)
        return 0;
    const int ppi = m_measurer->pixelsPerInch();
    if (ppi <= 0)
        return 0;
    return int(qint64(m_measurer->textHeight(m_font, QStringLiteral("W"))) * rgPlainScreenPixelsPerInch / ppi);
}

// With one pixel per character and a width of 3, "aa bb\r\ncc" gives "aa " at 0, "bb" at 3 and
// "cc" at 7. The index skips both CR and LF, so positions stay indexes into the stored text.
QList<RGPlainRichTextDocument::Line> RGPlainRichTextDocument::LinesFrom(int width, int position) const
{
    QList<Line> lines;
    const RGLineBreaker::Measure measure = [this](const QString &t) { return ScreenWidth(t); };
    int paragraphStart = 0;
    // The "<=" allows a pass at the very end, which gives an empty text, or one ending in a
    // carriage return, its empty last line.
    while (paragraphStart <= m_text.size()) {
        qsizetype end = m_text.indexOf(QLatin1Char('\r'), paragraphStart);
        if (end < 0)
            end = m_text.size();
        const QString paragraph = m_text.mid(paragraphStart, end - paragraphStart);
        int next = int(end) + 1;
        if (next < m_text.size() && m_text.at(next) == QLatin1Char('\n'))
            ++next;

        if (!m_wordWrap || paragraph.isEmpty()) {
            lines.append({paragraphStart, paragraph});
        } else {
            int lineStart = paragraphStart;
            QString line;
            int offset = paragraphStart;
            // Relies on the words covering the paragraph without gaps: offset is the sum of their
            // sizes.
            for (QString word : RGLineBreaker::Words(paragraph)) {
                const int wordStart = offset;
                offset += int(word.size());
                if (measure(line + word) <= width) {
                    line += word;
                    continue;
                }
                if (!line.isEmpty()) {
                    lines.append({lineStart, line});
                    line.clear();
                }
                lineStart = wordStart;
                // A word wider than the width goes on over as many lines as it needs.
                while (measure(word) > width) {
                    // The minimum of 1 takes a character off the word even when the width is
                    // narrower than that character.
                    const int count = RGLineBreaker::FittingCount(QString(), word, width, 1, measure);
                    lines.append({lineStart, word.left(count)});
                    lineStart += count;
                    word.remove(0, count);
                }
                line = word;
            }
            if (!line.isEmpty())
                lines.append({lineStart, line});
        }
        if (end >= m_text.size())
            break;
        paragraphStart = next;
    }
    // Lines that start before the position belong to earlier pages.
    QList<Line> from;
    // The text is laid out from its beginning on each call and filtered afterwards, so the breaks
    // do not depend on the position. Pass a position answered earlier at the same width: one
    // inside a line starts with the following line.
    for (const Line &line : lines) {
        if (line.start >= position)
            from.append(line);
    }
    return from;
}

int RGPlainRichTextDocument::IdealWidth() const
{
    int widest = 0;
    for (const QString &paragraph : RGLineBreaker::Paragraphs(m_text))
        widest = std::max(widest, ScreenWidth(paragraph));
    return widest;
}

int RGPlainRichTextDocument::LineCount(int width, int position) const
{
    return int(LinesFrom(width, position).size());
}

int RGPlainRichTextDocument::HeightAt(int width, int position) const
{
    return LineCount(width, position) * LineHeight();
}

// Lines are counted from 0, so the entry at lineCount is the first one not taken. In the example
// of LinesFrom, 2 lines from 0 answer 7, and 3 answer the length, 9.
int RGPlainRichTextDocument::PositionAfterLines(int width, int position, int lineCount) const
{
    const QList<Line> lines = LinesFrom(width, position);
    if (lineCount < 0)
        lineCount = 0;
    if (lineCount >= lines.size())
        return Length();
    return lines.at(lineCount).start;
}

// Only whole lines count: a height of 50 with lines of 15 holds 3. A line height of 0 means
// nothing can be measured; everything is then taken to fit, which also avoids dividing by zero.
int RGPlainRichTextDocument::FitLines(int height) const
{
    const int lineHeight = LineHeight();
    if (lineHeight <= 0)
        return std::numeric_limits<int>::max();
    return std::max(0, height / lineHeight);
}

int RGPlainRichTextDocument::PositionReached(int width, int height, int position) const
{
    return PositionAfterLines(width, position, FitLines(height));
}

// When not even one line fits, the answer is the start of the first line, so the position does not
// advance.
int RGPlainRichTextDocument::DrawFrom(DrawingCanvas &canvas, const QRect &rect, int position, long double zoom)
{
    if (zoom <= 0)
        zoom = 1;
    // The device rectangle is brought back to screen pixels, so that lines break as they do in the
    // measuring methods: 400 device pixels at zoom 2 are laid out at 200.
    const int width = int(std::lround(rect.width() / zoom));
    const int height = int(std::lround(rect.height() / zoom));
    const QList<Line> lines = LinesFrom(width, position);
    const int fit = std::min<qsizetype>(FitLines(height), lines.size());
    // Rounded once and then multiplied, which spaces the lines evenly: a height of 15 at zoom 1.5
    // gives a step of 23.
    const int step = int(std::lround(LineHeight() * zoom));
    // Set before the loop, because right and centred lines are placed by the canvas's own text
    // width in this font.
    canvas.Font()->Assign(&m_font);
    for (int i = 0; i < fit; ++i) {
        const QString &text = lines.at(i).text;
        int x = rect.left();
        if (m_alignment == taRightJustify)
            x = rect.right() - canvas.TextWidth(text);
        else if (m_alignment == taCenter)
            x = rect.left() + (rect.width() - canvas.TextWidth(text)) / 2;
        canvas.TextRect(rect, x, rect.top() + step * i, text);
    }
    return fit < lines.size() ? lines.at(fit).start : Length();
}

// Works on the text left after loading, so the result carries no RTF formatting.
QString RGPlainRichTextDocument::ConvertedCase(TRGCaseKind kind) const
{
    return RGCaseConversion::Convert(m_text, kind);
}
