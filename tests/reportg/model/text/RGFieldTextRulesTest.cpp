// Rules a field applies to its text on the way out: decimals of a display
// format fitted to a field, fills and numbers of export files, the box of a
// turned text.
#include "reportg/model/text/RGDisplayFormatDecimals.h"
#include "reportg/model/export/RGExportTextFormat.h"
#include "reportg/model/controls/RGRotatedTextBox.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/graphics/RecordingCanvas.h"
#include "kordan/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// In the notes, i is the number of places in the format and D the number asked for. Surplus places
// go from the right, so "0.0##" at 2 becomes "0.0#". Missing ones are added as "#" just after the
// point: "#,##0.0" at 3 gets two and becomes "#,##0.##0". A format without a point stays as it is,
// even when decimals are asked for.
TEST(RGDisplayFormatDecimals, TableOfFormats)
{
    struct Case {
        const char *note;
        const char *format;
        int decimals;
        const char *result;
    } cases[] = {
        {"i = D", "#,##0.000", 3, "#,##0.000"},
        {"i > D", "#,##0.000", 1, "#,##0.0"},
        {"i > D with optional places", "0.0##", 2, "0.0#"},
        {"D = 0 drops the point", "#,##0.00", 0, "#,##0"},
        {"i < D: places right after the point", "#,##0.0", 3, "#,##0.##0"},
        {"no point, no decimals", "#,##0", 2, "#,##0"},
        {"quoted point and places are text", "'N.B. 0'0.00", 1, "'N.B. 0'0.0"},
        {"quoted text after the places stays", "0.00' F.0'", 0, "0' F.0'"},
        {"sections are trimmed and each fitted", " #,##0.00 ; -#,##0.00 ;0", 1, "#,##0.0;-#,##0.0;0"},
        {"empty sections stay", "###,###,##0.00;;#", 3, "###,###,##0.#00;;#"},
        {"negative counts as none", "0.00", -2, "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RGDisplayFormatDecimals::Adjust(QString::fromUtf8(c.format), c.decimals), QString::fromUtf8(c.result))
            << c.note;
}

// Fill takes the number of characters to add, not a total width. When centring an odd count the
// extra one goes after the text: 3 splits into 1 and 2, and 1 into 0 and 1. Zero or negative
// counts leave the text alone.
TEST(RGExportTextFormat, FillsByAlignment)
{
    struct Case {
        const char *text;
        int count;
        TAlignment alignment;
        const char *result;
    } cases[] = {
        {"ab", 3, taLeftJustify, "ab***"}, {"ab", 3, taRightJustify, "***ab"}, {"ab", 3, taCenter, "*ab**"},
        {"ab", 1, taCenter, "ab*"},        {"ab", 0, taRightJustify, "ab"},    {"ab", -4, taLeftJustify, "ab"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RGExportTextFormat::Fill(QString::fromLatin1(c.text), c.count, QLatin1Char('*'), c.alignment),
                  QString::fromLatin1(c.result))
            << c.text << " " << c.count << " " << int(c.alignment);
    // Here the number is the total width: "abc" in 6 lacks 3 characters, centred as one before and
    // two after.
    EXPECT_EQ(RGExportTextFormat::FillAlphanumeric(QStringLiteral("abc"), 6, QLatin1Char('_'), taCenter),
              QStringLiteral("_abc__"));
    EXPECT_EQ(RGExportTextFormat::FillAlphanumeric(QStringLiteral("abcdef"), 3, QLatin1Char('_'), taLeftJustify),
              QStringLiteral("abcdef"))
        << "a longer value is exported whole";
}

// The fill is worked out from the text before its thousands separator is removed. The amount has 8
// characters and "###,###,##0.00" is 14 wide, so 6 stars are added and the result is 13 long, one
// short of the format. A null decimal character keeps the comma.
TEST(RGExportTextFormat, NumbersOfTextExports)
{
    const TFormatSettings settings; // "," decimal, no-break space thousands
    const QString amount = QStringLiteral("1\u00A0234,50");
    struct Case {
        const char *note;
        const char *format;
        QChar decimalChar;
        TAlignment alignment;
        QString result;
    } cases[] = {
        {"as wide as the format: only the separator goes", "#,##0.00", QChar(), taRightJustify, "1234,50"},
        {"short by the one separator removed", "###,###,##0.00", QChar(), taRightJustify, "******1234,50"},
        {"left aligned fills after", "###,###,##0.00;-#", QChar(), taLeftJustify, "1234,50******"},
        {"\"$\" is 13 wide", "$", QChar(), taRightJustify, "*****1234,50"},
        {"decimal character", "#,##0.00", QLatin1Char('.'), taRightJustify, "1234.50"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RGExportTextFormat::NumericForText(amount, QString::fromLatin1(c.format), QLatin1Char('*'),
                                                     c.decimalChar, c.alignment, settings),
                  c.result)
            << c.note;
    // Only the first section gives the width: "0.00" is 4, though the negative section is longer.
    EXPECT_EQ(RGExportTextFormat::NumericWidth(QStringLiteral("0.00;-0.00")), 4);
}

// These start from a number rather than a formatted text. No thousands separator appears, a whole
// number gets no decimals, and a null decimal character falls back to the one in the settings.
TEST(RGExportTextFormat, NumbersOfXMLExports)
{
    const TFormatSettings settings;
    EXPECT_EQ(RGExportTextFormat::NumberForXML(1234.5L, QLatin1Char('.'), settings), QStringLiteral("1234.5"));
    EXPECT_EQ(RGExportTextFormat::NumberForXML(1234.5L, QChar(), settings), QStringLiteral("1234,5"));
    EXPECT_EQ(RGExportTextFormat::NumberForXML(-3, QLatin1Char('.'), settings), QStringLiteral("-3"));
}

// The corners lie around the centre (c, c). At angle 0 they are 45 - 77 = -32 and 45 + 77 = 122
// across, 45 - 21 = 24 and 45 + 21 = 66 down. Width and height are those of the upright box around
// all four corners.
TEST(RGRotatedTextBox, CornersWorkedOutByHand)
{
    // Text 70 x 16, 91 wide with three spaces: W = 77, H = 21, c = 45.
    struct Case {
        // xAngle and yAngle are the distance of corner p0 from the top left of that box. At 45
        // degrees p0 is (-23, 85) and the box starts at (-23, -23), which gives 0 and 85 + 23 =
        // 108.
        int angle;
        QPoint p0, p1, p2, p3;
        int width, height, xAngle, yAngle;
    } cases[] = {
        {0, {-32, 24}, {122, 24}, {122, 66}, {-32, 66}, 154, 42, 0, 0},
        // cos 45 x 77 = 54.4 -> 54; sin 45 x 21 = 14.8 -> 14.
        {45, {-23, 85}, {85, -23}, {113, 5}, {5, 113}, 136, 136, 0, 108},
        {90, {24, 122}, {24, -32}, {66, -32}, {66, 122}, 42, 154, 0, 154},
        {180, {122, 66}, {-32, 66}, {-32, 24}, {122, 24}, 154, 42, 154, 42},
        {270, {66, -32}, {66, 122}, {24, 122}, {24, -32}, 42, 154, 42, 0},
    };
    for (const Case &c : cases) {
        const RGRotatedTextBox box = RGRotatedTextBox::Compute(70, 16, 91, c.angle);
        EXPECT_EQ(box.corners[0], c.p0) << c.angle;
        EXPECT_EQ(box.corners[1], c.p1) << c.angle;
        EXPECT_EQ(box.corners[2], c.p2) << c.angle;
        EXPECT_EQ(box.corners[3], c.p3) << c.angle;
        EXPECT_EQ(box.width, c.width) << c.angle;
        EXPECT_EQ(box.height, c.height) << c.angle;
        EXPECT_EQ(box.xAngle, c.xAngle) << c.angle;
        EXPECT_EQ(box.yAngle, c.yAngle) << c.angle;
    }
    // The last two arguments are added to the offsets, which are 0 and 0 at this angle, so 10 and
    // 5 come out unchanged.
    const RGRotatedTextBox placed = RGRotatedTextBox::Compute(70, 16, 91, 0, 10, 5);
    EXPECT_EQ(placed.xAngle, 10);
    EXPECT_EQ(placed.yAngle, 5);
}

TEST(RGRotatedTextBox, TheCanvasRecordsTurnedText)
{
    RecordingCanvas canvas(std::make_shared<FixedAdvanceMeasurer>());
    // The rectangle and the point (0, 154) are the size and offsets worked out above for 90
    // degrees. The record shows 41 and 153 because the right and bottom of a QRect are its last
    // pixels, one less than width and height here.
    canvas.RotatedTextRect(QRect(0, 0, 42, 154), 0, 154, QStringLiteral("Total"), 900);
    // Stops the test here on a wrong count, so that at(0) is not reached with an empty list.
    ASSERT_EQ(canvas.operations().size(), 1);
    EXPECT_TRUE(canvas.operations().at(0).startsWith("RotatedTextRect(0, 0, 41, 153, 0, 154, 900, Total)"));
}

} // namespace
