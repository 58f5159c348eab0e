// Text tools of the report generator: pieces and tokens, sub-texts and
// positions on lines, tags, rich text, XML names, date edit masks.
#include "reportg/model/text/RGDateTimeMask.h"
#include "reportg/model/text/RGTextTools.h"
#include "reportg/model/export/RGXMLNames.h"
#include "kordan/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// Pieces count from 0 and neighbouring separators are not merged, so piece 2 of "a|b||d" is empty
// and "d" is piece 3. Blanks and tabs around a piece are dropped. An index below 0 or past the
// last piece gives an empty text.
TEST(RGGetPiece, TableOfPieces)
{
    struct Case {
        const char *text;
        int index;
        const char *piece;
    } cases[] = {
        {"a|b||d", 0, "a"}, {"a|b||d", 2, ""}, {"a|b||d", 3, "d"}, {"a|b||d", 7, ""},
        {" x |\ty\t", 1, "y"}, {"", 0, ""}, {"solo", 0, "solo"}, {"a|b", -1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rgGetPiece(QString::fromLatin1(c.text), QLatin1Char('|'), c.index), QString::fromLatin1(c.piece))
            << c.text << " " << c.index;
}

// The text is passed by reference: each call cuts the token and its separator off the front, so "
// x |y" gives "x" and leaves "y". The last token needs no separator, and an exhausted text keeps
// giving empty tokens.
TEST(RGNextToken, TokensLeaveTheTextOneByOne)
{
    QString s = QStringLiteral(" x |y");
    EXPECT_EQ(rgNextToken(s, QLatin1Char('|')), QStringLiteral("x"));
    EXPECT_EQ(s, QStringLiteral("y"));
    EXPECT_EQ(rgNextToken(s, QLatin1Char('|')), QStringLiteral("y"));
    EXPECT_EQ(s, QString());
    EXPECT_EQ(rgNextToken(s, QLatin1Char('|')), QString());

    // A leading separator yields an empty token and only that separator is consumed. The separator
    // may change between calls: what is left, "a; b ;", is then read by ";".
    s = QStringLiteral("|a; b ;");
    EXPECT_EQ(rgNextToken(s, QLatin1Char('|')), QString());
    EXPECT_EQ(rgNextToken(s, QLatin1Char(';')), QStringLiteral("a"));
    EXPECT_EQ(rgNextToken(s, QLatin1Char(';')), QStringLiteral("b"));
    EXPECT_EQ(s, QString());
}

// Starts count from 1: start 2 with count 3 takes "bcd". A start below 1 returns the whole text
// whatever the count, while a count of 0 or less gives nothing, and a count past the end is cut to
// what is there.
TEST(RGSubText, TableOfStartsAndCounts)
{
    struct Case {
        const char *text;
        int start;
        int count;
        const char *expected;
    } cases[] = {
        {"abcdef", 0, 2, "abcdef"}, {"abcdef", -3, 1, "abcdef"}, {"abcdef", 7, 1, ""}, {"abcdef", 6, 5, "f"},
        {"abcdef", 2, 3, "bcd"},    {"abcdef", 2, 0, ""},         {"abcdef", 2, -1, ""}, {"", 1, 1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rgSubText(QString::fromLatin1(c.text), c.start, c.count), QString::fromLatin1(c.expected))
            << c.text << " " << c.start << " " << c.count;
}

TEST(RGTextPosition, EachKindOfLineBreakEndsALineAndOffsetsCountFromTheLinesStart)
{
    struct Case {
        const char *text;
        int line;
        int offset;
        const char *before;
    } cases[] = {
        {"abcdef", 1, 2, "ab"},
        {"abcdef", 1, 0, ""},
        {"abcdef", 1, 9, "abcdef"},
        {"ab\r\ncd\ref\ngh", 2, 1, "ab\r\nc"},
        {"ab\r\ncd\ref\ngh", 3, 1, "ab\r\ncd\re"},
        {"ab\r\ncd\ref\ngh", 4, 2, "ab\r\ncd\ref\ngh"},
        {"ab\n\ncd", 3, 1, "ab\n\nc"}, // an empty line counts
        {"ab\r\n", 2, 0, "ab\r\n"},
        {"ab", 5, 0, "ab"}, // past the last line: the end
        {"ab\ncd", 0, 1, "a"},
        {"ab\ncd", 2, -4, "ab\n"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QString before = rgTextBeforePosition(text, c.line, c.offset);
        EXPECT_EQ(before, QString::fromLatin1(c.before)) << c.line << " " << c.offset;
        // Both functions must cut at the same place, so that the two halves joined give back the
        // text with its line breaks.
        EXPECT_EQ(before + rgTextAfterPosition(text, c.line, c.offset), text) << c.line << " " << c.offset;
    }
}

// A ">>" standing before the "<<" closes nothing. The name ends at the first "|" and later ones
// belong to the caption, as "b|c" shows.
TEST(RGSplitTag, FirstCompleteTag)
{
    struct Case {
        const char *text;
        const char *name, *caption, *tag;
    } cases[] = {
        {"Bonjour <<Nom|Votre nom>> et <<Autre>>", "Nom", "Votre nom", "<<Nom|Votre nom>>"},
        {"<<Nom>>", "Nom", "", "<<Nom>>"},
        {"<<a|b|c>>", "a", "b|c", "<<a|b|c>>"},
        {"x >> <<y", "", "", ""},
        {"<<<a>>", "<a", "", "<<<a>>"},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        // The outputs start filled, to show that they are emptied when no tag is found.
        QString name = QStringLiteral("stale"), caption = name, tag = name;
        rgSplitTag(QString::fromLatin1(c.text), name, caption, tag);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.text;
        EXPECT_EQ(caption, QString::fromLatin1(c.caption)) << c.text;
        EXPECT_EQ(tag, QString::fromLatin1(c.tag)) << c.text;
    }
}

TEST(RGTrimChar, BothEnds)
{
    EXPECT_EQ(rgTrimChar(QStringLiteral("__a_b__"), QLatin1Char('_')), QStringLiteral("a_b"));
    EXPECT_EQ(rgTrimChar(QStringLiteral("___"), QLatin1Char('_')), QString());
}

// A "{\rtf1" start alone is not enough to count as RTF. The blank that ends a control word is not
// text, hence "fin" without a leading space after the break that \par gives.
TEST(RGRichText, PlainTextThroughTheRtfReader)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi {\\b Gras} et \\'e9t\\'e9\\par fin}");
    EXPECT_TRUE(rgIsRTF(rtf));
    EXPECT_FALSE(rgIsRTF(QStringLiteral("{\\rtf1 sans barre}")));
    EXPECT_EQ(rgRTFToText(rtf), QStringLiteral("Gras et été\r\nfin"));
}

// Letters lose their accents and become capitals, and a first character that cannot start a name
// gets "_" before it. In "Straße Øl" the ß, the blank and the Ø each become "_"; underscores left
// at the end go, as in "PRIX".
TEST(RGToXMLName, TableOfNames)
{
    struct Case {
        const char *text;
        const char *name;
    } cases[] = {
        {"Éléphant rose", "ELEPHANT_ROSE"},
        {"2e essai", "_2E_ESSAI"},
        {"__", "_"},
        {"", "_"},
        {"àçèìðñòùýÿ", "ACEIDNOUYY"},
        {"ÀÆÇËÏÖÜÝ", "AACEIOUY"},
        {"a-b.c", "A-B.C"},
        {"-x", "_-X"},
        {"Prix (€)", "PRIX"},
        {"Straße Øl", "STRA_E__L"},
        {"  été  ", "ETE"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rgToXMLName(QString::fromUtf8(c.text)), QString::fromLatin1(c.name)) << c.text;
}

// The slash is written only when both sides have text.
TEST(RGJoinXMLPath, HeadAndTail)
{
    EXPECT_EQ(rgJoinXMLPath(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a/b"));
    EXPECT_EQ(rgJoinXMLPath(QString(), QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(rgJoinXMLPath(QStringLiteral("a"), QString()), QStringLiteral("a"));
    EXPECT_EQ(rgJoinXMLPath(QString(), QString()), QString());
}

TEST(RGDateTimeFormatToEditMask, TableOfFormats)
{
    // These settings feed the formats that name no fields: an empty format takes the short date,
    // "t" the short time, "tt" the long time, and "c" the short date and the long time.
    TFormatSettings fs;
    fs.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    fs.ShortTimeFormat = QStringLiteral("hh:mm");
    fs.LongTimeFormat = QStringLiteral("hh:mm:ss");
    struct Case {
        const char *format;
        const char *mask;
    } cases[] = {
        {"dd/mm/yyyy", "!99/99/9999;1;_"},
        {"hh:nn", "!99:99;1;_"},
        {"dd/mm/yyyy hh:mm", "!99/99/9999 99:99;1;_"}, // the second "mm" follows ":": minutes
        {"", "!99/99/9999;1;_"},
        {"c", "!99/99/9999 99:99:99;1;_"},
        {"t", "!99:99;1;_"},
        {"tt", "!99:99:99;1;_"},
        {"d/m/yy", "!99/99/99;1;_"},
        {"dd/mm/yyyyy", "!99/99/;1;_"},
        {"dddd dd mmmm", "!99  99;1;_"}, // a later run of "d" gives nothing
        {"jj/mm/aaaa", "!99/99/9999;1;_"},
        {"hh:nn AM/PM", "!99:99 ;1;_"},
        {"hh:nn ampm", "!99:99 ;1;_"},
        {"h a/p", "!99 ;1;_"},
        {"dd 'le 0/9'", "!99 \\le \\0\\/\\9;1;_"},
        {"'' dd", "! 99;1;_"},
        {"dd-mm", "!99-99;1;_"},
        {"dd 'sans fin", "!99 \\s\\ans fin;1;_"},
        {"dd/mm hh:mm mm", "!99/99 99:99 ;1;_"}, // a third run, not after ":", gives nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(rgDateTimeFormatToEditMask(QString::fromUtf8(c.format), fs), QString::fromLatin1(c.mask)) << c.format;
}

// The text is checked against the format, so letters where the month's digits belong are refused.
TEST(RGIsDateTimeInvalid, RefusedTexts)
{
    EXPECT_FALSE(rgIsDateTimeInvalid(QStringLiteral("14/03/2026"), QStringLiteral("dd/mm/yyyy")));
    EXPECT_TRUE(rgIsDateTimeInvalid(QStringLiteral("14/xx/2026"), QStringLiteral("dd/mm/yyyy")));
}

} // namespace
