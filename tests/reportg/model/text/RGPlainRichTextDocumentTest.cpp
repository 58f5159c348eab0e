// The plain-text rich-text document: the text of an RTF laid out as plain
// lines with the fixed-advance measurer (7 pixels a character, 16 a line),
// drawn page by page from a continuation position.
#include "reportg/model/text/RGPlainRichTextDocument.h"
#include "reportg/model/text/RGRichTextFactory.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "kordan/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// The measurer is declared first because members are initialized in order and the document is
// built from it. GoogleTest makes a new fixture for each test, so no loaded text or wrap setting
// is carried over.
struct PlainDocumentFixture : ::testing::Test
{
    std::shared_ptr<const TextMeasurer> measurer = std::make_shared<FixedAdvanceMeasurer>();
    RGPlainRichTextDocument document{measurer};
};

TEST_F(PlainDocumentFixture, PlainTextHeightAndPositions)
{
    // The space after a control word ends it and is not text. \par becomes "\r\n", which counts as
    // two characters: 11 for "hello world" and 2 for the break put "second" at position 13.
    document.Load(QStringLiteral("{\\rtf1\\ansi hello {\\b world}\\par second}"));
    EXPECT_EQ(document.PlainText(), QStringLiteral("hello world\r\nsecond"));
    // 8 characters wide: "hello ", "world", "second".
    EXPECT_EQ(document.LineCount(56), 3);
    EXPECT_EQ(document.HeightAt(56), 48);
    // 200 / 7 leaves room for 28 characters, so only the paragraph break remains: 2 lines of 16.
    EXPECT_EQ(document.HeightAt(200), 32);
    // The longest paragraph unwrapped: 11 characters of 7 pixels.
    EXPECT_EQ(document.IdealWidth(), 77);
    EXPECT_EQ(document.PositionReached(56, 32, 0), 13);
    EXPECT_EQ(document.PositionReached(56, 100, 0), document.Length());
    EXPECT_EQ(document.PositionReached(56, 10, 0), 0) << "no whole line fits";
    // One line from "world" at 6 also passes over the break, so the next page starts on text.
    EXPECT_EQ(document.PositionAfterLines(56, 6, 1), 13);
    EXPECT_EQ(document.HeightAt(56, 13), 16);
}

TEST_F(PlainDocumentFixture, DrawsFromTheContinuationPosition)
{
    document.Load(QStringLiteral("hello world\r\nsecond"));
    RecordingCanvas canvas(measurer);
    // The value returned is where the next page must start, and it is handed back in the second
    // call below.
    EXPECT_EQ(document.DrawFrom(canvas, QRect(10, 20, 56, 32), 0, 1.0L), 13);
    ASSERT_EQ(canvas.operations().size(), 2);
    // The clip comes first, with inclusive edges: 10 + 56 - 1 = 65 and 20 + 32 - 1 = 51. Then come
    // the line's own position and its text, trailing space included.
    EXPECT_TRUE(canvas.operations().at(0).startsWith("TextRect(10, 20, 65, 51, 10, 20, hello )"));
    EXPECT_TRUE(canvas.operations().at(1).startsWith("TextRect(10, 20, 65, 51, 10, 36, world)"));
    canvas.clear();
    EXPECT_EQ(document.DrawFrom(canvas, QRect(10, 20, 56, 32), 13, 1.0L), document.Length());
    ASSERT_EQ(canvas.operations().size(), 1);
    EXPECT_TRUE(canvas.operations().at(0).startsWith("TextRect(10, 20, 65, 51, 10, 20, second)"));
}

TEST_F(PlainDocumentFixture, LongWordsGoOnAndNothingIsLost)
{
    document.Load(QStringLiteral("abcdefghijkl"));
    // 35 / 7 = 5 characters a line, so 12 letters break into 5, 5 and 2.
    EXPECT_EQ(document.LineCount(35), 3);
    EXPECT_EQ(document.PositionAfterLines(35, 0, 1), 5);
    EXPECT_EQ(document.PositionAfterLines(35, 0, 2), 10);
    // Narrower than a character: one per line, and it ends.
    EXPECT_EQ(document.LineCount(3), 12);
    document.SetWordWrap(false);
    EXPECT_EQ(document.LineCount(3), 1);
}

TEST_F(PlainDocumentFixture, UnreadableRichTextIsKeptAsText)
{
    const QString broken = QStringLiteral("x{\\rtf1\\");
    EXPECT_NO_THROW(document.Load(broken));
    EXPECT_NO_THROW(document.Load(QStringLiteral("{\\rtf1\\ {{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{")));
    document.Load(QString());
    EXPECT_EQ(document.Length(), 0);
    // An empty text still counts as one line.
    EXPECT_EQ(document.LineCount(50), 1);
}

TEST(RGRichTextFactories, PlainUntilAnotherIsInstalled)
{
    auto measurer = std::make_shared<FixedAdvanceMeasurer>();
    auto document = RGRichTextFactories::Create(rgrtkWordProcessing, measurer);
    ASSERT_TRUE(document);
    EXPECT_TRUE(dynamic_cast<RGPlainRichTextDocument *>(document.get()));
    int made = 0;
    // The registered function refers to a local variable, so it must be removed before the test
    // ends.
    RGRichTextFactories::Set(rgrtkWordProcessing, [&made](std::shared_ptr<const TextMeasurer> m) {
        ++made;
        return std::make_unique<RGPlainRichTextDocument>(std::move(m));
    });
    RGRichTextFactories::Create(rgrtkWordProcessing, measurer);
    RGRichTextFactories::Create(rgrtkRichEdit, measurer);
    // Factories are kept by kind: the request for rgrtkRichEdit did not reach this one.
    EXPECT_EQ(made, 1);
    // An empty function brings the plain document back for the tests that follow.
    RGRichTextFactories::Set(rgrtkWordProcessing, {});
}

} // namespace
