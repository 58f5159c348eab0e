// The paged word-processing document: pages at the RTF's paper size, page n
// drawn alone with the header and footer, RTF written back; and the
// word-processing text of field controls, drawn whole into the field.
#include "reportg/model/text/RGWordProcessingDocument.h"
#include "reportg/model/text/RGRichTextFactory.h"
#include "reportg/model/text/RGWordProcessingRichText.h"
#include "kordan/utils/kdRichText.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "platform/print/PageRecord.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/TCanvas.h"
#include "platform/rtf/RtfError.h"

#include <QPainter>
#include <QTransform>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The body is set in font 0 at \fs20, which is in half-points and so 10 points. The blank at the
// end closes \fs20; without it, a body starting with a digit would change the size.
QByteArray wpRtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 " + body + "}";
}

// The printable area is the whole page from its corner, so recorded positions need no correction
// for unprintable edges.
PageRecordHeader headerAt(int dpi, QSize size)
{
    PageRecordHeader header;
    header.DpiX = header.DpiY = dpi;
    header.PageSize = size;
    header.PrintableRect = QRect(QPoint(0, 0), size);
    return header;
}

std::unique_ptr<PageRecord> recordPage(const RGWordProcessingDocument &document, int page, int dpi)
{
    // The paper size is in pixels at 96 dpi, so the page and the drawing take the same factor: at
    // 300 dpi it is 3.125, and a width of 793.7 becomes 2480 pixels.
    const QSizeF paper = document.PaperSize() * dpi / 96.0;
    RecordingPaintDevice device(headerAt(dpi, paper.toSize()));
    QPainter painter(&device);
    document.DrawPage(painter, page, dpi / 96.0);
    // The painter must let go of the device before the record is taken from it.
    painter.end();
    return device.takeRecord();
}

// A text drawn, in the outer record's pixels (nested records mapped out).
struct DrawnText
{
    QString text;
    QPointF at;
    // The font's size times the vertical scale of each record it is nested in.
    double pixelSize = 0;
    int weight = 400;
};

// Only what the record's clip lets show counts.
void collectTexts(const PageRecord &record, const QTransform &toOuter, double sizeScale, QList<DrawnText> &texts)
{
    // An invalid rectangle means that no clip is set, and then every text counts. A clip made of
    // polygons is reduced to the bounds of the first one.
    QRectF clip;
    for (const PagePrimitive &p : record.primitives()) {
        if (p.Kind == PrimitiveKind::Clip)
            clip = p.Polygons.isEmpty() ? p.Rect : p.Polygons.first().boundingRect();
        else if (p.Kind == PrimitiveKind::NoClip)
            clip = QRectF();
        // A text is judged by its starting point alone: it counts whole or not at all, even where
        // the clip would cut through it.
        if ((p.Kind == PrimitiveKind::Text || p.Kind == PrimitiveKind::TextInRect)
            && !(clip.isValid() && !clip.contains(p.Point))) {
            const RecordFont font = p.Font >= 0 ? record.fonts().at(p.Font) : RecordFont();
            texts.append({p.Text, toOuter.map(p.Point), font.PixelSize * sizeScale, font.Weight});
        } else if (p.Kind == PrimitiveKind::Record) {
            const PageRecord &nested = *record.records().at(p.Index);
            const QSize size = nested.header().PageSize;
            // An empty page has no scale; the divisions below would be by zero.
            if (size.isEmpty())
                continue;
            const double sx = p.Rect.width() / size.width();
            const double sy = p.Rect.height() / size.height();
            // Maps the nested page onto the rectangle it is drawn in. With a page 200 wide drawn
            // 100 wide at left 50, sx is 0.5 and x 40 lands at 70. The product inner * toOuter
            // applies the inner mapping first, so the order matters.
            QTransform inner;
            inner.translate(p.Rect.left(), p.Rect.top());
            inner.scale(sx, sy);
            collectTexts(nested, inner * toOuter, sizeScale * sy, texts);
        }
    }
}

QList<DrawnText> textsOf(const PageRecord &record)
{
    QList<DrawnText> texts;
    collectTexts(record, QTransform(), 1, texts);
    return texts;
}

// The text drawn, in order, runs joined.
QString textOf(const PageRecord &record)
{
    QString text;
    for (const DrawnText &drawn : textsOf(record))
        text += drawn.text;
    return text;
}

// The baseline of the first text drawn that holds word, device pixels; -1 when none.
double topOf(const PageRecord &record, const QString &word)
{
    // The word must lie within one run; a word split by a change of font is not found.
    for (const DrawnText &drawn : textsOf(record))
        if (drawn.text.contains(word))
            return drawn.at.y();
    return -1;
}

} // namespace

// In the table, 0 pages stands for "at least 8". The short paper leaves 4000 - 500 - 500 = 3000
// twips, or 150 points, which hold at most 15 lines of 10 points, so 120 lines need 8 pages or
// more.
TEST(RGWordProcessingDocument, PagesFollowThePaperAndThePageBreaks)
{
    struct Case
    {
        QByteArray body;
        int pages;
        const char *why;
    };
    QByteArray many;
    for (int i = 0; i < 120; ++i)
        many += "Ligne " + QByteArray::number(i) + "\\par ";
    const Case cases[] = {
        {"", 1, "an empty document has one empty page"},
        {"Un\\par Deux", 1, "short text"},
        {"Un\\page Deux\\page Trois", 3, "each \\page starts a page"},
        {"\\paperh4000\\margt500\\margb500 " + many, 0, "a short paper: more pages than on letter"},
    };
    for (const Case &c : cases) {
        RGWordProcessingDocument document;
        document.LoadRtf(wpRtf(c.body));
        if (c.pages > 0)
            EXPECT_EQ(document.PageCount(), c.pages) << c.why;
        else
            EXPECT_GE(document.PageCount(), 8) << c.why;
    }
}

// Pages count from 0. A pixel at 96 dpi is 15 twips, which is where 11906 / 15 comes from.
TEST(RGWordProcessingDocument, DrawsEachPageAloneAtTheResolution)
{
    RGWordProcessingDocument document;
    document.LoadRtf(wpRtf("\\paperw11906\\paperh16838\\margl1134\\margt1417 Premier\\page {\\b Deuxi\\'e8me}\\page Troisi\\'e8me"));
    EXPECT_DOUBLE_EQ(document.PaperSize().width(), 11906 / 15.0);
    ASSERT_EQ(document.PageCount(), 3);
    const auto second = recordPage(document, 1, 300);
    EXPECT_EQ(textOf(*second), QString::fromUtf8("Deuxième"));
    const auto first = recordPage(document, 0, 300);
    EXPECT_EQ(textOf(*first), "Premier");
    // The top margin (1417 twips, 295 px at 300 dpi) is kept at the scale.
    const double top = topOf(*first, "Premier");
    // The baseline lies below the margin by the ascent of the first line. The 60 pixels leave room
    // for that, as 10 points are about 42 pixels here.
    EXPECT_GT(top, 1417 / 1440.0 * 300 - 1);
    EXPECT_LT(top, 1417 / 1440.0 * 300 + 60);
    EXPECT_TRUE(recordPage(document, 3, 300)->isEmpty()) << "out of range draws nothing";
    EXPECT_TRUE(recordPage(document, -1, 300)->isEmpty());
}

TEST(RGWordProcessingDocument, HeaderAndFooterOnEveryPage)
{
    RGWordProcessingDocument document;
    document.LoadRtf(wpRtf("\\paperh8000\\margt1440\\margb1440\\headery300\\footery300"
                           "{\\header Haut\\par}{\\footer Bas\\par}Corps un\\page Corps deux"));
    ASSERT_EQ(document.PageCount(), 2);
    for (int page = 0; page < 2; ++page) {
        const auto record = recordPage(document, page, 96);
        const double header = topOf(*record, "Haut");
        const double body = topOf(*record, "Corps");
        const double footer = topOf(*record, "Bas");
        // A missing text gives -1, which would pass the check that the header is above the body,
        // so its presence is asserted first.
        ASSERT_GE(header, 0) << page;
        ASSERT_GE(footer, 0) << page;
        EXPECT_LT(header, body);
        EXPECT_GT(footer, body);
        // The paper is 533.3 pixels high and 300 twips are 20, so the footer's baseline must stay
        // above 513.3.
        EXPECT_LT(footer, 8000 / 15.0 - 300 / 15.0) << "the footer ends 300 twips above the paper's bottom";
    }
}

TEST(RGWordProcessingDocument, WrittenAsRtfItReadsBackTheSame)
{
    RGWordProcessingDocument document;
    document.LoadRtf(wpRtf("\\paperw11906\\paperh16838{\\footer Pied\\par}Un\\page Deux"));
    RGWordProcessingDocument again;
    again.LoadRtf(document.WriteRtf());
    RtfPageSetup expected = document.PageSetup();
    RtfPageSetup readBack = again.PageSetup();
    // Checked before both footers are blanked, since the comparison below could no longer notice a
    // lost footer.
    EXPECT_FALSE(readBack.footer.isEmpty());
    expected.footer = readBack.footer = QByteArray(); // the same text, fonts numbered anew
    EXPECT_EQ(readBack, expected);
    EXPECT_EQ(again.PageCount(), 2);
    EXPECT_EQ(again.PlainText(), document.PlainText());
    // A document built without RTF writes the default page.
    RGWordProcessingDocument fresh;
    RGWordProcessingDocument read;
    read.LoadRtf(fresh.WriteRtf());
    // 12240 twips are 8.5 inches, the width of letter paper.
    EXPECT_EQ(read.PageSetup().paperWidth, 12240);
}

TEST(RGWordProcessingDocument, BadInputRaisesOrKeepsWhatWasRead)
{
    RGWordProcessingDocument document;
    EXPECT_THROW(document.LoadRtf("pas du RTF"), ERtfError);
    // The depth of nesting raises here, not the missing closing braces: the cut-off text below
    // leaves groups open too and is read to its end.
    EXPECT_THROW(document.LoadRtf(wpRtf(QByteArray(300, '{'))), ERtfError);
    // The same object loads again after two failures. The blank after \b only ends the control
    // word, so the words come out joined.
    document.LoadRtf("{\\rtf1\\ansi Tronqu\\'e9\\page apr\\'e8s{\\b gras");
    EXPECT_EQ(document.PageCount(), 2);
    EXPECT_EQ(textOf(*recordPage(document, 1, 96)), QString::fromUtf8("aprèsgras"));
}

// --- the word-processing text of field controls -------------------------------

namespace {

// Draws text into rect (device pixels at dpi) as a field control does.
std::unique_ptr<PageRecord> recordField(IRGRichTextDocument &text, QRect rect, int dpi, int *reached = nullptr)
{
    // The page reaches about 50 pixels past the field, which leaves room for output that strays
    // outside it.
    RecordingPaintDevice device(headerAt(dpi, QSize(rect.right() + 50, rect.bottom() + 50)));
    QPainter painter(&device);
    TCanvas canvas(&painter, dpi, dpi);
    const int at = text.DrawFrom(canvas, rect, 0, dpi / 96.0L);
    if (reached)
        *reached = at;
    painter.end();
    return device.takeRecord();
}

} // namespace

// Text that does not fit is cut off, not carried over: the position returned is the end of the
// text although the fourth paragraph is never seen.
TEST(RGWordProcessingRichText, DrawsTheFirstPageScaledAndClippedToTheField)
{
    RGWordProcessingRichText text;
    text.Load(kdRichTextString(wpRtf("{\\b Gras} normal\\par deuxi\\'e8me\\par troisi\\'e8me\\par quatri\\'e8me")));
    // At 300 dpi a 10 pt line is about 48 px: the field holds two lines.
    const QRect field(300, 600, 900, 100);
    int reached = 0;
    const auto record = recordField(text, field, 300, &reached);
    EXPECT_EQ(reached, text.Length()) << "done after one drawing";
    const QString drawn = textOf(*record);
    EXPECT_TRUE(drawn.startsWith("Gras")) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(QString::fromUtf8("deuxième")));
    EXPECT_FALSE(drawn.contains(QString::fromUtf8("quatrième"))) << "below the field";
    bool bold = false;
    for (const DrawnText &drawn : textsOf(*record)) {
        if (!drawn.text.contains("Gras"))
            continue;
        bold = drawn.weight >= 700;
        // The field's corner is the origin of the text, so no page margin of the document may
        // shift it.
        EXPECT_NEAR(drawn.at.x(), field.left(), 2);
        EXPECT_GT(drawn.at.y(), field.top());
        EXPECT_NEAR(drawn.pixelSize, 10 * 300 / 72.0, 2) << "10 points at 300 dpi";
    }
    bool clipped = false;
    // The clip is looked for in the outer record only, where rectangles are in the field's own
    // pixels. Shrinking it by a pixel on each side allows for rounding.
    for (const PagePrimitive &p : record->primitives())
        if (p.Kind == PrimitiveKind::Clip && QRectF(field).contains(p.Rect.adjusted(1, 1, -1, -1)))
            clipped = true;
    EXPECT_TRUE(bold);
    EXPECT_TRUE(clipped);
}

// Text that is not RTF is taken as it stands, whereas the document's LoadRtf raises on it. The
// line break stays in the plain text but is never drawn, so the drawn runs join up.
TEST(RGWordProcessingRichText, EmptyTextDrawsNothingAndPlainTextIsText)
{
    RGWordProcessingRichText empty;
    empty.Load(QString());
    EXPECT_TRUE(recordField(empty, QRect(0, 0, 200, 100), 300)->isEmpty());

    RGWordProcessingRichText plain;
    plain.Load("Texte simple\r\nsuite");
    EXPECT_EQ(plain.PlainText(), "Texte simple\r\nsuite");
    EXPECT_EQ(textOf(*recordField(plain, QRect(0, 0, 2000, 400), 300)), "Texte simplesuite");
}

// The alignment asked for replaces the paragraph's own, \qc included. A centred line would start
// left of the middle, so a start past 750 pixels shows that both lines went right.
TEST(RGWordProcessingRichText, AlignsEveryParagraphWhenAsked)
{
    RGWordProcessingRichText text;
    text.Load(kdRichTextString(wpRtf("gauche\\par\\qc centre")));
    text.SetAlignment(taRightJustify, false);
    const QRect field(0, 0, 1500, 300);
    const auto record = recordField(text, field, 300);
    const QList<DrawnText> texts = textsOf(*record);
    ASSERT_EQ(texts.size(), 2);
    for (const DrawnText &drawn : texts)
        EXPECT_GT(drawn.at.x(), field.width() / 2) << drawn.text.toStdString();
}

TEST(RGWordProcessingRichText, InstalledItMakesTheWordProcessingTexts)
{
    const auto measurer = std::make_shared<FixedAdvanceMeasurer>();
    RGWordProcessingDocument::Install();
    const auto made = RGRichTextFactories::Create(rgrtkWordProcessing, measurer);
    const auto richEdit = RGRichTextFactories::Create(rgrtkRichEdit, measurer);
    // The factories are shared by the whole process, so the registration is undone here for the
    // sake of other tests. The two texts already made are not affected.
    RGRichTextFactories::Set(rgrtkWordProcessing, {});
    EXPECT_NE(dynamic_cast<RGWordProcessingRichText *>(made.get()), nullptr);
    // The cast also gives null when nothing was made, so this says only that the rich edit kind
    // did not get the word-processing class.
    EXPECT_EQ(dynamic_cast<RGWordProcessingRichText *>(richEdit.get()), nullptr);
    EXPECT_EQ(dynamic_cast<RGWordProcessingRichText *>(RGRichTextFactories::Create(rgrtkWordProcessing, measurer).get()),
              nullptr);
}
