// The word-processing editor: text in as RTF or plain text and out as RTF,
// its edit menu, Format and FormatAll, the argument checks, and RenderTo on a
// recording device at 300 dpi.
#include "EditorTestSupport.h"
#include "reportg/editors/TRGWPEdit.h"

#include "kordan/utils/kdRichText.h"
#include "platform/graphics/TFont.h"
#include "platform/print/PageRecord.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/TCanvas.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/text/RGWordProcessingDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace editortest;

namespace {

// Drives TRGWPEdit by loading text, triggering its menu, applying fonts, passing nulls and drawing
// it on a recorded page. wpRtf wraps a body in a small RTF header, and boldChars turns a document
// into one flag per character, so that two editors can be compared. For drawing, render paints the
// editor on a device described by headerAt and returns the record. The test then searches that
// record for clips and, through anyText, for text.
QString wpRtf(const char *body)
{
    return kdRichTextString(QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ")
                            + body + "}");
}

// Separators are kept as "-", so a caption's place in the list is also its index in actions().
QStringList wpMenuCaptions(const QMenu *menu)
{
    QStringList list;
    for (const QAction *a : menu->actions())
        list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

// Bold state of every character of the body, in order.
QList<bool> boldChars(const QTextDocument &document)
{
    // Fragments hold no paragraph breaks, so "abc\r\ndef" gives 6 flags, not 7 or 8.
    QList<bool> bold;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (int i = 0; i < it.fragment().length(); ++i)
                bold << (it.fragment().charFormat().fontWeight() >= QFont::Bold);
    return bold;
}

// The whole page is printable, with no margin to shift the coordinates the tests compare.
PageRecordHeader headerAt(int dpi, QSize size)
{
    PageRecordHeader header;
    header.DpiX = header.DpiY = dpi;
    header.PageSize = size;
    header.PrintableRect = QRect(QPoint(0, 0), size);
    return header;
}

// Takes the rectangle in units of 1/96 inch and returns the drawing in device pixels. The 2000 x
// 2000 page leaves ample room around the rectangles used here.
std::unique_ptr<PageRecord> render(TRGWPEdit &edit, int dpi, int left, int top, int width, int height)
{
    RecordingPaintDevice device(headerAt(dpi, QSize(2000, 2000)));
    QPainter painter(&device);
    TCanvas canvas(&painter, dpi, dpi);
    edit.RenderTo(&canvas, left, top, width, height);
    // Ended explicitly, so that painting is complete before the record is taken from the device.
    painter.end();
    return device.takeRecord();
}

// A primitive of kind Record stands for a nested record, found by its Index in records(). The
// search goes down into these, since text drawn there would otherwise be missed.
bool anyText(const PageRecord &record)
{
    for (const PagePrimitive &p : record.primitives())
        if (p.Kind == PrimitiveKind::Text || p.Kind == PrimitiveKind::TextInRect)
            return true;
        else if (p.Kind == PrimitiveKind::Record && anyText(*record.records().at(p.Index)))
            return true;
    return false;
}

} // namespace

TEST(TRGWPEdit, ReadsRtfOrPlainTextAndWritesRtfBack)
{
    TRGWPEdit edit;
    edit.LoadText(wpRtf("\\paperw8000 {\\b Gras} normal\\par suite"));
    // The RTF paragraph mark comes out as "\r\n", the same break that plain text is loaded with
    // below.
    EXPECT_EQ(edit.PlainText(), QStringLiteral("Gras normal\r\nsuite"));
    EXPECT_EQ(edit.Document().PageSetup().paperWidth, 8000);
    // The four letters of "Gras" are bold; the fifth flag is the space after the closing brace,
    // already plain.
    EXPECT_EQ(boldChars(*edit.document()).mid(0, 5), QList<bool>({true, true, true, true, false}));

    // Written and read again: text, bold and paper kept.
    TRGWPEdit again;
    // The second editor sees nothing but the RTF string, so whatever matches below was carried by
    // the text itself.
    again.LoadText(edit.RichText());
    EXPECT_EQ(again.PlainText(), edit.PlainText());
    EXPECT_EQ(boldChars(*again.document()), boldChars(*edit.document()));
    EXPECT_EQ(again.Document().PageSetup().paperWidth, 8000);

    // Anything not RTF is its own text, braces and all; the page goes back
    // to the defaults.
    edit.LoadText(QStringLiteral("{pas du rtf}\r\nligne 2"));
    EXPECT_EQ(edit.PlainText(), QStringLiteral("{pas du rtf}\r\nligne 2"));
    EXPECT_EQ(edit.document()->blockCount(), 2);
    EXPECT_EQ(edit.Document().PageSetup().paperWidth, RtfPageSetup().paperWidth);
    EXPECT_TRUE(boldChars(*edit.document()).count(true) == 0);
}

TEST(TRGWPEdit, TheEditMenuIsAlwaysThereAndActsOnTheEditor)
{
    TRGWPEdit edit;
    // Stops the test here on null, as the menu is dereferenced straight after.
    ASSERT_NE(edit.PopupMenu(), nullptr);
    EXPECT_EQ(wpMenuCaptions(edit.PopupMenu()),
              QStringList({QStringLiteral("&Couper"), QStringLiteral("Co&pier"), QStringLiteral("C&oller"),
                           QStringLiteral("Supp&rimer"), QStringLiteral("-"), QStringLiteral("Sélectionner &tout")}));
    edit.LoadText(QStringLiteral("Bonjour"));
    // Indexes follow the captions above: 1 copy, 2 paste, 3 clear, 4 the separator, 5 select all.
    // The order of the steps matters: copy and clear need the selection, and paste needs the word
    // that copy put on the clipboard.
    const QList<QAction *> items = edit.PopupMenu()->actions();
    items.at(5)->trigger(); // select all
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("Bonjour"));
    items.at(1)->trigger(); // copy
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Bonjour"));
    items.at(3)->trigger(); // clear
    EXPECT_EQ(edit.PlainText(), QString());
    items.at(2)->trigger(); // paste
    EXPECT_EQ(edit.PlainText(), QStringLiteral("Bonjour"));
}

TEST(TRGWPEdit, FreePopupMenuFreesEveryItemThenTheMenu)
{
    auto *menu = new QMenu;
    // A QPointer becomes null when its object is destroyed, so the freeing can be checked without
    // touching the freed item or menu.
    QPointer<QAction> item = menu->addAction(QStringLiteral("Un"));
    QPointer<QMenu> guard = menu;
    TRGWPEdit::FreePopupMenu(menu);
    EXPECT_TRUE(item.isNull());
    EXPECT_TRUE(guard.isNull());

    auto edit = std::make_unique<TRGWPEdit>();
    QPointer<QMenu> own = edit->PopupMenu();
    edit.reset();
    EXPECT_TRUE(own.isNull()) << "the editor frees its menu";
}

TEST(TRGWPEdit, FormatAllPutsEveryCharacterInTheFontAndTheCaretAtTheStart)
{
    TRGWPEdit edit;
    edit.LoadText(QStringLiteral("abc\r\ndef"));
    TFont font;
    font.SetName(QStringLiteral("Courier New"));
    font.SetSize(14);
    font.SetColor(clRed);
    font.SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
    edit.FormatAll(&font);
    // Three letters in each of two paragraphs: 6 flags, all bold.
    EXPECT_EQ(boldChars(*edit.document()), QList<bool>(6, true));
    // Read from the second paragraph, to show that the font went past the first one.
    const QTextCharFormat last = QTextCursor(edit.document()->lastBlock()).block().begin().fragment().charFormat();
    EXPECT_EQ(last.fontPointSize(), 14);
    EXPECT_TRUE(last.fontItalic());
    EXPECT_EQ(last.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(last.fontFamilies().toStringList(), QStringList({QStringLiteral("Courier New")}));
    EXPECT_EQ(edit.textCursor().position(), 0);
    EXPECT_FALSE(edit.textCursor().hasSelection());
    EXPECT_TRUE(edit.RichText().contains(QStringLiteral("\\b"))) << "written with the format";

    // Format touches the selection only, and hands the attributes back.
    edit.LoadText(QStringLiteral("abcdef"));
    QTextCursor cursor(edit.document());
    // Anchor at 2 and caret at 4 select "cd", hence the two true flags in the middle of the six
    // checked below. The other four also show that loading new text dropped the bold of FormatAll.
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    QTextCharFormat attributes;
    edit.Format(&attributes, &font);
    EXPECT_EQ(attributes.fontWeight(), QFont::Bold);
    EXPECT_EQ(boldChars(*edit.document()), QList<bool>({false, false, true, true, false, false}));
}

TEST(TRGWPEdit, NullArgumentsRaiseTheirAssertion)
{
    TRGWPEdit edit;
    TFont font;
    QTextCharFormat attributes;
    // Each message names the method and the argument, so a row fails if the wrong check answers
    // first.
    const struct
    {
        const char *message;
        std::function<void()> call;
    } cases[] = {
        {"TRGWPEdit.Format : argument 'AAttributes' cannot be null", [&] { edit.Format(nullptr, &font); }},
        {"TRGWPEdit.Format : argument 'AFont' cannot be null", [&] { edit.Format(&attributes, nullptr); }},
        {"TRGWPEdit.FormatAll : argument 'AFont' cannot be null", [&] { edit.FormatAll(nullptr); }},
        {"TRGWPEdit.FreePopupMenu : argument 'APopupMenu' cannot be null",
         [&] { TRGWPEdit::FreePopupMenu(nullptr); }},
        {"TRGWPEdit.RenderTo : argument 'ACanvas' cannot be null", [&] { edit.RenderTo(nullptr, 0, 0, 96, 96); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.call();
            // Reached only when the call returns normally; the failure is recorded and the
            // remaining rows still run.
            ADD_FAILURE() << "no assertion";
        } catch (const EAssertionFailed &e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
}

TEST(TRGWPEdit, RenderToScalesTheRectangleToTheCanvasAndClipsToIt)
{
    TRGWPEdit edit;
    edit.resize(300, 200);
    edit.LoadText(wpRtf("\\margl0\\margt0 {\\b Gras} normal et une ligne bien plus longue que le rectangle"));
    // Noted before drawing, to be compared afterwards: rendering must not leave the document laid
    // out for the canvas.
    const QSizeF editPage = edit.document()->pageSize();
    // 96 units at 300 dpi: 300 pixels, placed at 10 and 20 units.
    const auto record = render(edit, 300, 10, 20, 96, 48);
    // Units times 300 / 96: left 10 gives 31.25, top 20 gives 62.5, width 96 gives 300 and height
    // 48 gives 150. The offsets are rounded to 31 and 63, and the checks allow one pixel for
    // rounding.
    const QRectF target(31, 63, 300, 150);
    bool clipped = false;
    for (const PagePrimitive &p : record->primitives())
        if (p.Kind == PrimitiveKind::Clip) {
            // A clip may be recorded as polygons or as a plain rectangle; only the first polygon's
            // bounds are looked at.
            const QRectF clip = p.Polygons.isEmpty() ? p.Rect : p.Polygons.first().boundingRect();
            EXPECT_TRUE(target.adjusted(-1, -1, 1, 1).contains(clip)) << "nothing drawn outside the rectangle";
            // Clips may be smaller than the target, but at least one must start at its left edge
            // and have its full width. Without this, a record with no clip at all would pass the
            // loop.
            clipped = clipped || (std::abs(clip.width() - 300) <= 1 && std::abs(clip.left() - 31) <= 1);
        }
    EXPECT_TRUE(clipped) << "96 units at 300 dpi are 300 pixels";
    EXPECT_TRUE(anyText(*record));

    EXPECT_EQ(edit.document()->pageSize(), editPage) << "the edit keeps its own layout after the drawing";

    edit.LoadText(QString());
    EXPECT_FALSE(anyText(*render(edit, 300, 0, 0, 96, 48))) << "an empty document draws no text";
}
