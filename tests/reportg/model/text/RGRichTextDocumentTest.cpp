// Rich text on Qt's text document: heights at a width and a resolution,
// drawing page by page from a continuation position with nothing lost or
// repeated, case conversion that keeps the formatting, and bad input.
#include "reportg/model/text/RGRichTextDocument.h"
#include "reportg/model/text/RGRichTextFactory.h"
#include "kordan/utils/kdRichText.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "platform/rtf/RtfError.h"
#include "platform/rtf/RtfReader.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Wraps an RTF body in the header that the tests rely on: code page 1252 for the \' escapes, \f0
// as Arial, \f1 as Courier New, and \fs20, which is 10 points as RTF counts in halves. The color
// table opens with an empty entry, number 0, so \cf1 is red. The body is raw RTF and its braces
// must balance.
QString richText(const QByteArray &body)
{
    return kdRichTextString("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 "
                            + body + "}");
}

// Long enough to need several lines at a width of 150, and a single paragraph, so each line break
// in it comes from wrapping.
const QByteArray RichWords = "Le relev\\'e9 des factures du mois est joint \\'e0 ce courrier, "
                             "avec le d\\'e9tail des r\\'e8glements re\\'e7us et des avoirs.";

// What Load raises passes through to the caller; the test of bad input counts on that.
std::unique_ptr<RGRichTextDocument> richDocument(const QString &text, int pixelsPerInch = 96)
{
    auto document = std::make_unique<RGRichTextDocument>(std::make_shared<FixedAdvanceMeasurer>(7, 16, pixelsPerInch));
    document->Load(text);
    return document;
}

// A canvas drawing through a painter on a white page, for counting ink.
class RichPageCanvas : public RecordingCanvas
{
public:
    RichPageCanvas(int width, int height)
        : RecordingCanvas(std::make_shared<FixedAdvanceMeasurer>()), m_page(width, height, QImage::Format_RGB32)
    {
        // A new QImage holds undefined pixels, so the page must be filled before ink can be
        // counted.
        m_page.fill(Qt::white);
        m_painter = std::make_unique<QPainter>(&m_page);
    }
    // Having a painter changes how the document draws: here it paints pixels, while on a plain
    // RecordingCanvas its lines arrive as text operations.
    QPainter *painter() const override { return m_painter.get(); }

    // The leftmost column with ink, -1 for a white page.
    int firstInkColumn()
    {
        // The painter is ended so that its drawing is complete before pixels are read, and begun
        // again below so that the canvas can still be drawn on.
        m_painter->end();
        int first = -1;
        // The break leaves only the inner loop; the test on first then stops the outer one.
        for (int x = 0; x < m_page.width() && first < 0; ++x)
            for (int y = 0; y < m_page.height(); ++y)
                if (m_page.pixel(x, y) != qRgb(255, 255, 255)) {
                    first = x;
                    break;
                }
        m_painter->begin(&m_page);
        return first;
    }
    // Pixels that are not white.
    int ink()
    {
        m_painter->end();
        int count = 0;
        // The comparison adds 1 for a pixel that is not white, so the pale edge pixels of smoothed
        // letters count in full.
        for (int y = 0; y < m_page.height(); ++y)
            for (int x = 0; x < m_page.width(); ++x)
                count += m_page.pixel(x, y) != qRgb(255, 255, 255);
        m_painter->begin(&m_page);
        return count;
    }

private:
    // Must stay declared before the painter: members are destroyed in reverse order, and a painter
    // has to go before the image it paints on.
    QImage m_page;
    std::unique_ptr<QPainter> m_painter;
};

// The texts of the lines a recording canvas got, in drawing order.
QStringList drawnLines(const RecordingCanvas &canvas)
{
    // An operation reads "TextOut(x, y, text) pen=...". Taking everything from the third field on
    // keeps commas that belong to the text, and the second cut removes the pen and what follows
    // it.
    QStringList lines;
    for (const QString &op : canvas.operations())
        if (op.startsWith(QLatin1String("TextOut(")))
            lines << op.section(QStringLiteral(", "), 2).section(QStringLiteral(") pen="), 0, 0);
    return lines;
}

TEST(RGRichTextDocument, HeightsAtAWidth)
{
    // The height of a line depends on the fonts at hand, so it is measured on a one-line document
    // instead of being written as a number.
    const int lineHeight = richDocument(richText("Une ligne"))->HeightAt(600);
    ASSERT_GT(lineHeight, 0);
    const struct
    {
        const char *what;
        QByteArray body;
        int width;
        int lines; // -1: more than one
    } cases[] = {
        {"one line", "Une ligne", 600, 1},
        {"a wrapped paragraph", RichWords, 150, -1},
        {"a page break adds no height", "Avant\\page Apr\\'e8s", 600, 2},
        {"an empty document", "", 600, 0},
        {"a width of 0", "Une ligne", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = richDocument(richText(c.body));
        const int lines = document->LineCount(c.width);
        if (c.lines < 0)
            EXPECT_GT(lines, 1);
        else
            EXPECT_EQ(lines, c.lines);
        // One pixel of rounding is allowed for each line. With 0 lines the margin is 0 too, so an
        // empty document and a width of 0 must give a height of exactly 0.
        EXPECT_NEAR(document->HeightAt(c.width), lines * lineHeight, lines) << lines << " lines";
    }
}

TEST(RGRichTextDocument, WrapAlignmentAndIdealWidth)
{
    const auto paragraph = richDocument(richText(RichWords));
    const int ideal = paragraph->IdealWidth();
    EXPECT_GT(ideal, 150);
    // One pixel more than the ideal width leaves room for rounding, so that the paragraph stays on
    // one line.
    EXPECT_EQ(paragraph->LineCount(ideal + 1), 1) << "its paragraph unbroken";
    EXPECT_GT(paragraph->LineCount(150), 1);
    paragraph->SetWordWrap(false);
    EXPECT_EQ(paragraph->LineCount(150), 1);

    const auto line = richDocument(richText("Total"));
    RichPageCanvas left(300, 40);
    line->DrawFrom(left, QRect(0, 0, 300, 40), 0, 1.0L);
    EXPECT_LT(left.firstInkColumn(), 20);
    line->SetAlignment(taRightJustify, false);
    RichPageCanvas right(300, 40);
    line->DrawFrom(right, QRect(0, 0, 300, 40), 0, 1.0L);
    // "Total" is short for a page of 300 pixels, so right-aligned ink has to begin in its last
    // third.
    EXPECT_GT(right.firstInkColumn(), 200);
}

TEST(RGRichTextDocument, HeightsScaleWithTheResolution)
{
    const auto screen = richDocument(richText(RichWords), 96);
    const auto printer = richDocument(richText(RichWords), 600);
    const int lines = screen->LineCount(200);
    // 200 * 600 / 96 is 1250 without a remainder: the same physical width at 600 pixels an inch.
    // The text must break into as many lines as on the screen.
    EXPECT_EQ(printer->LineCount(200 * 600 / 96), lines);
    const double ratio = double(printer->HeightAt(200 * 600 / 96)) / screen->HeightAt(200);
    // The expected ratio is 6.25, with a margin of a tenth for font metrics that do not scale
    // exactly.
    EXPECT_NEAR(ratio, 600.0 / 96, 0.1 * 600 / 96);
}

// Splits a document over two pages and compares them with the same document drawn whole. Three
// things must agree: the position returned, the text of the lines and the amount of ink.
TEST(RGRichTextDocument, ContinuesOnTheNextPageWhereItStopped)
{
    const struct
    {
        const char *what;
        QByteArray body;
        int width;
        // The half line is deliberate: 1.5 leaves room for one whole line and part of another,
        // which must wait for the next page and not be cut.
        double firstPageLines; // the first page's height, in lines
        // Null where the break depends on the wrapping; the position is then compared with the
        // start of the third line.
        const char *nextStartsWith;
    } cases[] = {
        {"between paragraphs", "Premier paragraphe\\par Second paragraphe", 400, 1.5, "Second"},
        {"inside a paragraph", RichWords, 150, 2.5, nullptr},
        // Both cells' first lines on the first page; the rest of cell A (and
        // nothing of cell B, drawn whole) on the second.
        {"inside a table row",
         "\\trowd\\cellx1000\\cellx3000\\intbl premier second troisi\\'e8me quatri\\'e8me\\cell B\\cell\\row"
         "\\pard Fin",
         400, 1.5, "second"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = richDocument(richText(c.body));
        const int lineHeight = richDocument(richText("Une ligne"))->HeightAt(c.width);
        const int firstHeight = int(c.firstPageLines * lineHeight);
        // The 10 spare pixels make sure that the last line fits, whatever the rounding.
        const int pageHeight = document->HeightAt(c.width) + 10;

        RichPageCanvas whole(c.width, pageHeight);
        EXPECT_EQ(document->DrawFrom(whole, QRect(0, 0, c.width, pageHeight), 0, 1.0L), document->Length());

        RichPageCanvas first(c.width, firstHeight);
        const int reached = document->DrawFrom(first, QRect(0, 0, c.width, firstHeight), 0, 1.0L);
        // Measuring and drawing must break the page at the same place, or a layout computed
        // beforehand would lose or repeat lines.
        EXPECT_EQ(reached, document->PositionReached(c.width, firstHeight, 0));
        // Without a break strictly inside the text there would be no second page to compare, so
        // the test stops here.
        ASSERT_GT(reached, 0);
        ASSERT_LT(reached, document->Length());
        if (c.nextStartsWith)
            EXPECT_TRUE(document->PlainText().mid(reached).startsWith(QLatin1String(c.nextStartsWith)))
                << qPrintable(document->PlainText().mid(reached));
        else
            EXPECT_EQ(reached, document->PositionAfterLines(c.width, 0, 2));

        RichPageCanvas second(c.width, pageHeight);
        EXPECT_EQ(document->DrawFrom(second, QRect(0, 0, c.width, pageHeight), reached, 1.0L), document->Length());
        // Every line on exactly one of the two pages: as text on canvases
        // without a painter, in ink on pages.
        RecordingCanvas wholeText(std::make_shared<FixedAdvanceMeasurer>());
        // Both pages go to this one canvas, so its list should hold the lines of the whole
        // document once each.
        RecordingCanvas pagesText(std::make_shared<FixedAdvanceMeasurer>());
        document->DrawFrom(wholeText, QRect(0, 0, c.width, pageHeight), 0, 1.0L);
        document->DrawFrom(pagesText, QRect(0, 0, c.width, firstHeight), 0, 1.0L);
        document->DrawFrom(pagesText, QRect(0, 0, c.width, pageHeight), reached, 1.0L);
        QStringList wholeLines = drawnLines(wholeText);
        QStringList pageLines = drawnLines(pagesText);
        EXPECT_GE(wholeLines.size(), 2);
        // The order is dropped because splitting a table row changes which cell's lines are drawn
        // first. A missing or repeated line still shows, since sorting keeps duplicates.
        std::sort(wholeLines.begin(), wholeLines.end());
        std::sort(pageLines.begin(), pageLines.end());
        EXPECT_EQ(pageLines, wholeLines);
        const int wholeInk = whole.ink();
        ASSERT_GT(wholeInk, 0);
        // Ink is compared with a margin of 5 percent, while the text above must match exactly.
        EXPECT_NEAR(first.ink() + second.ink(), wholeInk, wholeInk * 0.05);
    }
}

TEST(RGRichTextDocument, LongTextPageByPage)
{
    QByteArray body;
    for (int i = 0; i < 40; ++i)
        body += "Paragraphe " + QByteArray::number(i) + " : " + RichWords + "\\par ";
    const auto document = richDocument(richText(body));
    RichPageCanvas canvas(300, 200);
    int position = 0;
    int pages = 0;
    // The bound on pages ends the loop even if the position stopped short of the end.
    while (position < document->Length() && pages < 1000) {
        const int next = document->DrawFrom(canvas, QRect(0, 0, 300, 200), position, 1.0L);
        // A page that can hold a line must move the position forward; a caller looping like this
        // one would otherwise never finish.
        ASSERT_GT(next, position) << "page " << pages;
        position = next;
        ++pages;
    }
    EXPECT_EQ(position, document->Length());
    // Guards against a first page that claims to have reached the end at once.
    EXPECT_GT(pages, 5);
}

TEST(RGRichTextDocument, BadInputDrawsNothingAndKeepsThePosition)
{
    // Five groups more than the reader allows. The error leaves through Load, unlike in the plain
    // document, which does not raise on deep nesting.
    EXPECT_THROW(richDocument(QStringLiteral("{\\rtf1 ") + QString(RtfReader::MaxDepth + 5, u'{') + u'x'), ERtfError)
        << "nesting too deep";

    // Two groups are left open at the end of the input. That is accepted, and the text read so far
    // is kept.
    const auto truncated = richDocument(QStringLiteral("{\\rtf1\\ansi Bonjour {\\b le monde"));
    EXPECT_EQ(truncated->PlainText(), QStringLiteral("Bonjour le monde"));

    const auto text = richDocument(richText("Une ligne\\par Une autre"));
    const auto empty = richDocument(richText(""));
    const struct
    {
        const char *what;
        // Does not own the document: text and empty above must outlive the table.
        RGRichTextDocument *document;
        QRect rect;
        // Where nothing can be drawn the position comes back as it was, as with 4 for a page
        // without height. Only a position beyond the end changes: 500 is brought back to the
        // length.
        int position, reached;
    } cases[] = {
        {"an empty document", empty.get(), QRect(0, 0, 300, 100), 0, 0},
        {"a width of 0", text.get(), QRect(0, 0, 0, 100), 0, 0},
        {"shorter than one line", text.get(), QRect(0, 0, 300, 3), 0, 0},
        {"no height", text.get(), QRect(0, 0, 300, 0), 4, 4},
        {"from the end", text.get(), QRect(0, 0, 300, 100), text->Length(), text->Length()},
        {"beyond the end", text.get(), QRect(0, 0, 300, 100), 500, text->Length()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RichPageCanvas canvas(300, 100);
        EXPECT_EQ(c.document->DrawFrom(canvas, c.rect, c.position, 1.0L), c.reached);
        EXPECT_EQ(canvas.ink(), 0);
    }
    RecordingCanvas recording(std::make_shared<FixedAdvanceMeasurer>());
    // The same document does draw on a page of normal size, so the blank pages above come from the
    // bad arguments and not from the text.
    EXPECT_EQ(text->DrawFrom(recording, QRect(0, 0, 300, 100), 0, 1.0L), text->Length());
    EXPECT_EQ(drawnLines(recording), (QStringList{"Une ligne", "Une autre"}))
        << "a canvas without a painter gets the lines' text";
}

TEST(RGRichTextDocument, CaseConversionKeepsTheFormattingRunByRun)
{
    // Four runs in one paragraph: bold at 0 to 6, red at 8 and 9, Courier New at 11 to 22, and
    // plain text between and after them. The positions checked below, 0, 9 and 12, fall inside the
    // first three.
    const auto document = richDocument(richText("{\\b bonjour} {\\cf1 LE} {\\f1 monde-entier}, stra\\'dfe"));
    const struct
    {
        TRGCaseKind kind;
        // The sharp s stays as it is in capitals. Writing it as "SS" would add a character and
        // shift what follows. A hyphen starts a new word, hence "Monde-Entier", and "LE" is
        // lowered when only first letters are raised.
        QString text;
    } cases[] = {
        {rgckLower, QStringLiteral("bonjour le monde-entier, straße")},
        {rgckUpper, QStringLiteral("BONJOUR LE MONDE-ENTIER, STRAßE")},
        {rgckFirstUpper, QStringLiteral("Bonjour le monde-entier, straße")},
        {rgckWordsUpper, QStringLiteral("Bonjour Le Monde-Entier, Straße")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        const QString converted = document->ConvertedCase(c.kind);
        QTextDocument back;
        // Reads the result back as RTF, so the check covers the formatting that was written and
        // not only the characters.
        RtfReader::read(kdRichTextBytes(converted), back);
        EXPECT_EQ(back.toPlainText(), c.text);
        const QTextBlock block = back.begin();
        // Finds the run that holds a position, counted from the start of the first block. A
        // position outside the runs gives a default format, which fails the checks for bold, color
        // and font.
        const auto formatAt = [&](int position) {
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().contains(position))
                    return it.fragment().charFormat();
            return QTextCharFormat();
        };
        EXPECT_EQ(formatAt(0).fontWeight(), QFont::Bold);
        EXPECT_NE(formatAt(9).fontWeight(), QFont::Bold);
        EXPECT_EQ(formatAt(9).foreground().color(), QColor(255, 0, 0));
        EXPECT_TRUE(formatAt(12).fontFamilies().toStringList().join(u',').contains(QLatin1String("Courier New")))
            << qPrintable(formatAt(12).fontFamilies().toStringList().join(u','));
        // A kept result must belong to its kind as well as to its source: the next turn of the
        // loop asks the same document for another kind and expects another text.
        EXPECT_EQ(document->ConvertedCase(c.kind), converted) << "the same source gives the kept result";
    }
    // Loading must drop the kept results, or the capitals of the former text would come back here.
    document->Load(richText("autre"));
    EXPECT_TRUE(document->ConvertedCase(rgckUpper).contains(QLatin1String("AUTRE")));
}

TEST(RGRichTextDocument, InstalledItMakesTheDocumentsOfRichEditTexts)
{
    const auto measurer = std::make_shared<FixedAdvanceMeasurer>();
    // Registers the class for rgrtkRichEdit alone, in a table shared by the whole program.
    RGRichTextDocument::Install();
    const auto richEdit = RGRichTextFactories::Create(rgrtkRichEdit, measurer);
    const auto wordProcessing = RGRichTextFactories::Create(rgrtkWordProcessing, measurer);
    // The factory is removed before the checks, so that a failing one leaves nothing behind for
    // other tests. The documents already made are not affected.
    RGRichTextFactories::Set(rgrtkRichEdit, {});
    EXPECT_NE(dynamic_cast<RGRichTextDocument *>(richEdit.get()), nullptr);
    EXPECT_EQ(dynamic_cast<RGRichTextDocument *>(wordProcessing.get()), nullptr) << "word processing brings its own";
    // With the factory gone, the same request gives another class again.
    EXPECT_EQ(dynamic_cast<RGRichTextDocument *>(RGRichTextFactories::Create(rgrtkRichEdit, measurer).get()), nullptr);
}

} // namespace
