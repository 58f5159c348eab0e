// Cutting a field's text into lines at a width: paragraphs, word wrap on and
// off, long words, automatic size, and widths or measures that would make a
// naive loop spin.
#include "reportg/model/text/RGCaseConversion.h"
#include "reportg/model/text/RGLineBreaker.h"
#include "kordan/QStringPrint.h"

#include <gtest/gtest.h>

namespace {

// 7 pixels per character, as the fixed-advance measurer.
int lbSevenPerChar(const QString &text)
{
    return int(text.size()) * 7;
}

// At 7 pixels a character, width 70 holds 10 characters. "abc def " takes 8 and "ghi" would make
// 11, so it starts the next line; the space stays at the end of the line before. A line may fill
// the width exactly: "monnaie" is 49 wide in 49. An empty last line is removed once, and only if
// other lines remain, so two line ends give two empty lines and an empty text still gives one.
TEST(RGLineBreaker, TableOfTexts)
{
    struct Case {
        const char *note;
        QString text;
        int width;
        bool wordWrap;
        bool autoSize;
        QStringList lines;
    } cases[] = {
        {"no wrap: the overflowing word is cut, the rest of the paragraph dropped", "abc def ghi jkl", 70, false,
         false, {"abc def gh"}},
        {"wrap", "abc def ghi jkl", 70, true, false, {"abc def ", "ghi jkl"}},
        {"a long word first on a line stays whole", "abcdefghijklmn xy", 70, true, false,
         {"abcdefghijklmn ", "xy"}},
        {"a long word after other words is cut to the width", "ab abcdefghijklmn", 70, true, false,
         {"ab ", "abcdefghij"}},
        {"CR and CR LF end paragraphs", "a\rb\r\nc", 70, true, false, {"a", "b", "c"}},
        {"a lone LF does not", "a\nb", 70, true, false, {"a\nb"}},
        {"automatic size: one line per paragraph", "a long text beyond\r\nsecond", 14, true, true,
         {"a long text beyond", "second"}},
        {"a trailing empty line is removed", "abc\r\n", 70, true, false, {"abc"}},
        {"only the last one", "\r\n\r\n", 70, true, false, {"", ""}},
        {"empty text is one empty line", "", 70, true, false, {""}},
        {"hyphens end words", "porte-monnaie", 49, true, false, {"porte-", "monnaie"}},
        {"each paragraph wraps on its own", "aa bb\rcc", 21, true, false, {"aa ", "bb", "cc"}},
        {"no wrap keeps the paragraphs that fit", "abc\rdefghijkl", 35, false, false, {"abc", "defgh"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RGLineBreaker::Break(c.text, c.width, c.wordWrap, c.autoSize, lbSevenPerChar), c.lines) << c.note;
}

// Each pass must use up some text, or the loop would not end. Without wrap a line keeps at least
// one character however narrow the width; with wrap the first word of a line is kept whole even if
// it is too wide.
TEST(RGLineBreaker, BadWidthsAndMeasuresEnd)
{
    struct Case {
        const char *note;
        QString text;
        int width;
        bool wordWrap;
        QStringList lines;
    } cases[] = {
        {"narrower than a character, no wrap: one character", "abc def", 3, false, {"a"}},
        {"narrower than a character, wrap: whole words first on their lines", "abc def", 3, true,
         {"abc ", "def"}},
        {"width 0 after a word: the word is emptied", "abc def", 0, true, {"abc ", "def"}},
        {"negative width", "abc", -5, false, {"a"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RGLineBreaker::Break(c.text, c.width, c.wordWrap, false, lbSevenPerChar), c.lines) << c.note;

    // A font of size 0 measures nothing: everything fits on one line.
    const auto nothing = [](const QString &) { return 0; };
    // With wrap on and no measured width, only the CR splits the text.
    EXPECT_EQ(RGLineBreaker::Break(QStringLiteral("abc def\rgh"), 10, true, false, nothing),
              QStringList({"abc def", "gh"}));
    // A measure that is never satisfied still ends.
    const auto huge = [](const QString &) { return 1000000; };
    // Without wrap the line shrinks to its one-character minimum and the rest of the paragraph is
    // dropped.
    EXPECT_EQ(RGLineBreaker::Break(QStringLiteral("ab cd"), 10, false, false, huge), QStringList({"a"}));
    // With wrap nothing fits beside another word, so each word gets a line of its own and no text
    // is lost.
    EXPECT_EQ(RGLineBreaker::Break(QStringLiteral("ab cd ef"), 10, true, false, huge),
              QStringList({"ab ", "cd ", "ef"}));
}

TEST(RGLineBreaker, WidestLine)
{
    // The result is in the unit of the measure, not in characters: "abcd" is 4 x 7 = 28. An empty
    // list gives 0.
    EXPECT_EQ(RGLineBreaker::Widest({"ab", "abcd", ""}, lbSevenPerChar), 28);
    EXPECT_EQ(RGLineBreaker::Widest({}, lbSevenPerChar), 0);
}

// The format is case-sensitive, and one that is not recognised, such as "aA", gives rgckNone,
// which leaves the text as it is. The two capitalising kinds also lower the other letters, so
// "PAUL" becomes "paul" or "Paul". rgckFirstUpper raises the first letter of the whole text only:
// "été" stays lower after the full stop.
TEST(RGCaseConversion, FormatsAndTexts)
{
    struct Case {
        const char *format;
        TRGCaseKind kind;
        QString result;
    } cases[] = {
        {"a", rgckLower, "jean-paul de la fontaine. été, oui"},
        {"A", rgckUpper, "JEAN-PAUL DE LA FONTAINE. ÉTÉ, OUI"},
        {"Aa", rgckFirstUpper, "Jean-paul de la fontaine. été, oui"},
        {"Aa B", rgckFirstUpper, "Jean-paul de la fontaine. été, oui"},
        {"Aa A", rgckWordsUpper, "Jean-Paul De La Fontaine. Été, Oui"},
        {"aA", rgckNone, "jean-PAUL de la Fontaine. été, oui"},
        {"", rgckNone, "jean-PAUL de la Fontaine. été, oui"},
    };
    const QString source = QStringLiteral("jean-PAUL de la Fontaine. été, oui");
    for (const Case &c : cases) {
        // The kind found here is also the one used for the conversion, so a wrong kind can fail
        // both checks of a case.
        const TRGCaseKind kind = RGCaseConversion::KindOfFormat(QString::fromLatin1(c.format));
        EXPECT_EQ(kind, c.kind) << c.format;
        EXPECT_EQ(RGCaseConversion::Convert(source, kind), c.result) << c.format;
    }
    // A line break and a question mark start a new word just as a space does, accented capitals
    // are lowered and raised like others, and the line break itself is kept.
    EXPECT_EQ(RGCaseConversion::Convert(QStringLiteral("ÉCOLE\r\ndu soir?oui"), rgckWordsUpper),
              QStringLiteral("École\r\nDu Soir?Oui"));
    // Qt treats null and empty strings as equal, so this checks only that no text comes back.
    EXPECT_EQ(RGCaseConversion::Convert(QString(), rgckWordsUpper), QString());
}

} // namespace
