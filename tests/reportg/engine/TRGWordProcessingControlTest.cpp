// The word-processing control's document life: generated once, printed page
// by page, released; each operation refusing without a document.
#include "reportg/wordprocessing/TRGWPRichTextParser.h"
#include "reportg/wordprocessing/TRGWordProcessingBody.h"
#include "reportg/wordprocessing/TRGWordProcessingControl.h"
#include "kordan/utils/kdRichText.h"
#include "platform/print/PageRecord.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/TCanvas.h"
#include "platform/rtl/Exception.h"
#include "reportg/model/controls/TRGCanvas.h"
#include "reportg/model/text/RGWordProcessingDocument.h"
#include "support/ScriptedReportUi.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Gives the template as the string SetDataRTF takes, with the font and size set before the body so
// that the text is laid out the same way in each test.
QString wpTemplate(const QByteArray &body)
{
    return kdRichTextString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + body + "}");
}

// The message of what call raises; empty when it raises nothing.
template <class F>
QString raised(F call)
{
    // Only Exception and its subclasses are turned into text; anything else passes through and
    // fails the test. An exception with an empty message would look like none at all, so the tests
    // compare with a definite text where they know it.
    try {
        call();
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(TRGWordProcessingControl, DocumentIsGeneratedOnceAndReleased)
{
    TRGWordProcessingControl control(nullptr);
    control.SetDataRTF(wpTemplate("un\\page deux\\page trois"));
    TRGWPRichTextParser parser;
    control.GenerateDocument(parser);
    const RGWordProcessingDocument *first = control.EditControl();
    ASSERT_TRUE(first);
    EXPECT_EQ(control.GetPageCount(), 3);
    // A second call does not replace the document but refuses until ReleaseDocument has been
    // called. The pointer taken above proves that the refused call left the first document in
    // place.
    EXPECT_EQ(raised([&] { control.GenerateDocument(parser); }), "FEditControl <> Nil");
    EXPECT_EQ(control.EditControl(), first) << "the first document is kept";

    // NextPage moves on and tells whether there was a page to move to: with three pages it
    // succeeds twice and then returns false. A caller therefore prints a page first and asks
    // afterwards.
    EXPECT_TRUE(control.NextPage());
    EXPECT_TRUE(control.NextPage());
    EXPECT_FALSE(control.NextPage());
    QString rtf;
    control.GetGeneratedRTF(rtf);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("trois"));

    // The page had been moved on by the calls above, so the 0 below comes from a real reset. From
    // here on the pointer first no longer refers to a live document and must not be used.
    control.ReleaseDocument();
    EXPECT_EQ(control.EditControl(), nullptr);
    EXPECT_EQ(control.CurrentPage(), 0);
    control.GenerateDocument(parser);
    EXPECT_EQ(control.CurrentPage(), 0) << "a new document prints from its first page";
}

TEST(TRGWordProcessingControl, OnePageDocumentEndsAtTheFirstNextPage)
{
    TRGWordProcessingControl control(nullptr);
    control.SetDataRTF(wpTemplate("seule page"));
    TRGWPRichTextParser parser;
    control.GenerateDocument(parser);
    // The first page is current as soon as the document is generated, so even the first call has
    // nowhere to go.
    EXPECT_FALSE(control.NextPage());
}

TEST(TRGWordProcessingControl, WithoutDocumentEachOperationRefuses)
{
    TRGWordProcessingControl control(nullptr);
    QString rtf;
    EXPECT_EQ(raised([&] { control.ReleaseDocument(); }), "FEditControl = Nil");
    EXPECT_EQ(raised([&] { control.NextPage(); }), "FEditControl = Nil");
    EXPECT_EQ(raised([&] { control.GetGeneratedRTF(rtf); }), "FEditControl = Nil");
    // The null canvas shows that the missing document is noticed before any argument is used.
    EXPECT_EQ(raised([&] { control.Draw(nullptr, nullptr, 0, 0, 0, 0, 100); }), "FEditControl = Nil");
    testsupport::ScriptedReportUi ui;
    // The page count is the exception among these operations: it returns 0 and shows the message
    // through the user interface instead of raising it, so the scripted one has to exist before
    // the call.
    EXPECT_EQ(control.GetPageCount(), 0);
    EXPECT_EQ(ui.messages, QStringList{"FEditControl = Nil"});
    EXPECT_NE(raised([&] { control.AssignPublishedProperties(&control); }).indexOf("non impl"), -1);

    // A template that is not RTF: the parser's error passes, no document.
    control.SetDataRTF("pas du RTF");
    TRGWPRichTextParser parser;
    EXPECT_FALSE(raised([&] { control.GenerateDocument(parser); }).isEmpty());
    EXPECT_EQ(control.EditControl(), nullptr);
}

TEST(TRGWordProcessingControl, DrawsTheCurrentPageAsANestedRecordAtTheCanvasResolution)
{
    TRGWordProcessingControl control(nullptr);
    control.SetDataRTF(wpTemplate("un\\page deux"));
    TRGWPRichTextParser parser;
    control.GenerateDocument(parser);
    // Moving to the second page first makes the final check meaningful, since drawing page one
    // would give "un".
    control.NextPage();
    PageRecordHeader header;
    header.DpiX = header.DpiY = 600;
    header.PageSize = QSize(5100, 6600);
    RecordingPaintDevice device(header);
    QPainter painter(&device);
    TCanvas surface(&painter, 600, 600);
    TRGCanvas canvas(&surface, false);
    control.Draw(&canvas, nullptr, 0, 0, 0, 0, 100);
    // The painter is ended before the record is read, so that everything drawn has reached the
    // device.
    painter.end();
    const PageRecord &record = device.record();
    ASSERT_EQ(record.records().size(), 1u);
    const PagePrimitive &nested = record.primitives().back();
    EXPECT_EQ(nested.Kind, PrimitiveKind::Record);
    // 12240 twips divided by 15 are 816 pixels at 96 dpi, and 816 * 600 / 96 gives 5100, the full
    // width of the page. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(nested.Rect.width(), 12240 / 15.0 * 600 / 96, 1) << "the letter sheet at 600 dpi";
    QString text;
    // A page's text may be recorded in several pieces, so they are joined before the comparison.
    for (const PagePrimitive &p : record.records().front()->primitives())
        if (p.Kind == PrimitiveKind::Text)
            text += p.Text;
    EXPECT_EQ(text, "deux") << "the current page";
}

TEST(TRGWordProcessingBody, DestroyingEitherSideClearsTheLink)
{
    auto *control = new TRGWordProcessingControl(nullptr);
    {
        TRGWordProcessingBody body(nullptr);
        // From here the body owns the control, which was made without a parent, so the test must
        // not delete it as well.
        body.SetRGWPControl(control);
        EXPECT_EQ(body.RGWPControl(), control);
    } // the body destroys its control (ASan tells a leak or a double free)
    TRGWordProcessingBody body(nullptr);
    auto *other = new TRGWordProcessingControl(nullptr);
    body.SetRGWPControl(other);
    // The opposite order: the control goes first and the body has to forget it. Otherwise the
    // body's destructor at the end of the test would delete it a second time.
    delete other;
    EXPECT_EQ(body.RGWPControl(), nullptr);
}
