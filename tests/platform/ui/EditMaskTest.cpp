#include "platform/ui/EditMask.h"
#include "platform/ui/EditMaskError.h"

#include <gtest/gtest.h>

namespace {

const QString DateMask = QStringLiteral("!99/99/0000;1;_");
const QString TimeMask = QStringLiteral("!99:99;1;_");
const QString DateTimeMask = QStringLiteral("!99/99/9999 !99:99;1;_");
const QString CodeMask = QStringLiteral(">LL-0000;0;_");

} // namespace

TEST(EditMask, ParsesBodyAndFields)
{
    struct Case { QString mask; int positions; bool saves; QChar blank; QString empty; };
    const Case cases[] = {
        {DateMask, 10, true, '_', "__/__/____"},
        {TimeMask, 5, true, '_', "__:__"},
        {DateTimeMask, 16, true, '_', "__/__/____ __:__"},
        {CodeMask, 7, false, '_', "__-____"},
        {"(999);0;*", 5, false, '*', "(***)"},
        // Escaped mask characters are literals; "_" in the body is a shown blank.
        {"\\L\\0c_9; ; ", 5, true, ' ', "L0   "},
        {"99\\;99;0;_", 5, false, '_', "__;__"},
        // No fields: literals saved, "_" blank.
        {"999", 3, true, '_', "___"},
        // A save field of "0" alone decides; anything else saves.
        {"99;x", 2, true, '_', "__"},
        {"", 0, true, '_', ""},
    };
    for (const Case &c : cases) {
        const EditMask m(c.mask);
        EXPECT_EQ(m.positionCount(), c.positions) << c.mask.toStdString();
        EXPECT_EQ(m.savesLiterals(), c.saves) << c.mask.toStdString();
        EXPECT_EQ(m.blankChar(), c.blank) << c.mask.toStdString();
        EXPECT_EQ(m.emptyEditText(), c.empty) << c.mask.toStdString();
    }
    EXPECT_TRUE(EditMask().isEmpty());
}

TEST(EditMask, SeparatorsComeFromTheFormatSettings)
{
    TFormatSettings fs;
    fs.DateSeparator = QLatin1Char('-');
    fs.TimeSeparator = QLatin1Char('.');
    const EditMask m(QStringLiteral("!99/99/0000 99:99;1;_"), fs);
    EXPECT_EQ(m.emptyEditText(), "__-__-____ __.__");
    EXPECT_EQ(m.valueFromEditText(m.editTextFromValue("14-12-2026 09.30")), "14-12-2026 09.30");
    // The separator typed where the mask has it steps over it.
    const MaskEditResult r = m.typeChar("14-__-____ __.__", 2, 0, QLatin1Char('-'));
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.caret, 3);
    EXPECT_FALSE(m.typeChar("14-__-____ __.__", 2, 0, QLatin1Char('/')).accepted);
}

TEST(EditMask, ValueAndEditTextConvertBothWays)
{
    // value given -> edit text shown -> value read back -> FormatMaskText
    struct Case { QString mask; QString value; QString editText; QString valueBack; QString formatted; };
    const Case cases[] = {
        {DateMask, "14/12/2026", "14/12/2026", "14/12/2026", "14/12/2026"},
        // An empty date keeps its literals in the value, unfilled places as spaces.
        {DateMask, "", "__/__/____", "  /  /    ", "  /  /    "},
        // Short runs: "!" puts the missing optional characters first.
        {DateMask, "1/2/2026", "_1/_2/2026", " 1/ 2/2026", " 1/ 2/2026"},
        {"99/99/0000;1;_", "1/2/2026", "1_/2_/2026", "1 /2 /2026", "1 /2 /2026"},
        {TimeMask, "09:30", "09:30", "09:30", "09:30"},
        {DateTimeMask, "14/12/2026 09:30", "14/12/2026 09:30", "14/12/2026 09:30", "14/12/2026 09:30"},
        // Without saved literals the value holds the typed characters only.
        {CodeMask, "ab1234", "AB-1234", "AB1234", "AB-1234"},
        {CodeMask, "ab", "AB-____", "AB", "AB-    "},
        {"!999;0;_", "12", "_12", "12", " 12"},
        {"999;0;_", "12", "12_", "12", "12 "},
        // ">" upper, "<" lower, "<>" as typed.
        {">l<l<>l;0;_", "aBc", "Abc", "Abc", "Abc"},
        {"", "free text", "free text", "free text", "free text"},
    };
    for (const Case &c : cases) {
        const EditMask m(c.mask);
        const std::string what = (c.mask + " / " + c.value).toStdString();
        EXPECT_EQ(m.editTextFromValue(c.value), c.editText) << what;
        EXPECT_EQ(m.valueFromEditText(c.editText), c.valueBack) << what;
        EXPECT_EQ(FormatMaskText(c.mask, c.value), c.formatted) << what;
    }
}

TEST(EditMask, AcceptsCharactersByPositionKind)
{
    struct Case { QString mask; QChar ch; bool accepted; };
    const Case cases[] = {
        {"L", 'a', true}, {"L", QChar(0xE9), true}, {"L", '1', false}, {"L", ' ', false},
        {"l", ' ', true}, {"l", '_', true},
        {"A", '7', true}, {"A", 'Z', true}, {"A", '-', false},
        {"C", '-', true}, {"C", ' ', false}, {"C", QChar(8), false},
        {"c", ' ', true},
        {"0", '5', true}, {"0", 'a', false}, {"0", ' ', false}, {"0", QChar(0x0663), false},
        {"9", ' ', true}, {"9", '+', false},
        {"#", '+', true}, {"#", '-', true}, {"#", '4', true}, {"#", 'x', false},
        // A literal position takes nothing.
        {"\\0", '0', false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditMask(c.mask).acceptsChar(0, c.ch), c.accepted)
            << c.mask.toStdString() << " '" << QString(c.ch).toStdString() << "'";
}

TEST(EditMask, TypesOverLiteralsInOverwriteMode)
{
    struct Case { QString mask; QString before; int selStart; int selLength; QChar ch;
                  bool accepted; QString after; int caret; };
    const Case cases[] = {
        {DateMask, "__/__/____", 0, 0, '1', true, "1_/__/____", 1},
        // The caret jumps the literal after the last place of a run.
        {DateMask, "1_/__/____", 1, 0, '4', true, "14/__/____", 3},
        {DateMask, "14/__/____", 2, 0, '/', true, "14/__/____", 3},
        {DateMask, "14/__/____", 2, 0, '5', true, "14/5_/____", 4},
        {DateMask, "14/12/2026", 0, 0, '2', true, "24/12/2026", 1},
        {DateMask, "14/12/2026", 0, 5, '0', true, "0_/__/2026", 1},
        {DateMask, "__/__/____", 0, 0, 'a', false, "__/__/____", 0},
        {DateMask, "14/12/2026", 10, 0, '1', false, "14/12/2026", 10},
        // A refused character keeps the selection's characters.
        {DateMask, "14/12/2026", 0, 5, 'x', false, "14/12/2026", 0},
        {DateMask, "14/12/2026", 6, 0, ' ', false, "14/12/2026", 6},
        {DateMask, "14/12/2026", 0, 0, ' ', true, "_4/12/2026", 1},
        {CodeMask, "__-____", 0, 0, 'x', true, "X_-____", 1},
        {CodeMask, "XY-____", 2, 0, '7', true, "XY-7___", 4},
        {TimeMask, "__:__", 0, 0, ':', false, "__:__", 0},
    };
    for (const Case &c : cases) {
        const MaskEditResult r = EditMask(c.mask).typeChar(c.before, c.selStart, c.selLength, c.ch);
        const std::string what = (c.mask + " " + c.before + " '" + c.ch + "'").toStdString();
        EXPECT_EQ(r.accepted, c.accepted) << what;
        EXPECT_EQ(r.editText, c.after) << what;
        EXPECT_EQ(r.caret, c.caret) << what;
    }
}

TEST(EditMask, TypingAWholeDateFillsEveryPlace)
{
    const EditMask m(DateMask);
    MaskEditResult r{m.emptyEditText(), 0, true};
    for (const QChar ch : QStringLiteral("14122026")) {
        r = m.typeChar(r.editText, r.caret, 0, ch);
        ASSERT_TRUE(r.accepted);
    }
    EXPECT_EQ(r.editText, "14/12/2026");
    EXPECT_EQ(r.caret, 10);
    EXPECT_EQ(m.firstInvalidPosition(r.editText), -1);
}

TEST(EditMask, DeleteAndBackspaceBlankPlacesAndSkipLiterals)
{
    enum Key { Delete, Backspace };
    struct Case { Key key; int selStart; int selLength; bool accepted; QString after; int caret; };
    const Case cases[] = {
        {Delete, 0, 0, true, "_4/12/2026", 0},
        // Delete on a literal blanks the next place; Backspace after one, the previous.
        {Delete, 2, 0, true, "14/_2/2026", 3},
        {Backspace, 3, 0, true, "1_/12/2026", 1},
        {Backspace, 0, 0, false, "14/12/2026", 0},
        {Delete, 10, 0, false, "14/12/2026", 10},
        {Delete, 1, 4, true, "1_/__/2026", 1},
        {Backspace, 0, 10, true, "__/__/____", 0},
    };
    const EditMask m(DateMask);
    for (const Case &c : cases) {
        const MaskEditResult r = c.key == Delete ? m.deleteForward("14/12/2026", c.selStart, c.selLength)
                                                 : m.deleteBackward("14/12/2026", c.selStart, c.selLength);
        EXPECT_EQ(r.accepted, c.accepted) << c.key << " " << c.selStart;
        EXPECT_EQ(r.editText, c.after) << c.key << " " << c.selStart;
        EXPECT_EQ(r.caret, c.caret) << c.key << " " << c.selStart;
    }
}

TEST(EditMask, PasteIsAllOrNothing)
{
    struct Case { QString mask; QString before; int selStart; int selLength; QString pasted;
                  bool accepted; QString after; };
    const Case cases[] = {
        {DateMask, "__/__/____", 0, 0, "14/12/2026", true, "14/12/2026"},
        {DateMask, "__/__/____", 0, 0, "14122026", true, "14/12/2026"},
        {DateMask, "14/12/2026", 0, 10, "01/01/2027", true, "01/01/2027"},
        {DateMask, "14/12/2026", 6, 4, "2027", true, "14/12/2027"},
        // Refused: a wrong separator, a letter, more than the mask holds.
        {DateMask, "14/12/2026", 0, 10, "01-01-2027", false, "14/12/2026"},
        {DateMask, "14/12/2026", 0, 10, "1a/01/2027", false, "14/12/2026"},
        {DateMask, "14/12/2026", 0, 10, "01/01/20271", false, "14/12/2026"},
        {CodeMask, "__-____", 0, 0, "ab-1234", true, "AB-1234"},
        {CodeMask, "__-____", 0, 0, "a1-1234", false, "__-____"},
        {TimeMask, "09:30", 0, 5, "9h30", false, "09:30"},
    };
    for (const Case &c : cases) {
        const EditMask m(c.mask);
        const MaskEditResult r = m.paste(c.before, c.selStart, c.selLength, c.pasted);
        const std::string what = (c.mask + " " + c.pasted).toStdString();
        EXPECT_EQ(r.accepted, c.accepted) << what;
        EXPECT_EQ(r.editText, c.after) << what;
        if (!c.accepted) {
            EXPECT_EQ(m.valueFromEditText(r.editText), m.valueFromEditText(c.before)) << what;
        }
    }
}

TEST(EditMask, ValidationFindsTheFirstWrongPlace)
{
    struct Case { QString mask; QString editText; int invalidAt; };
    const Case cases[] = {
        {DateMask, "14/12/2026", -1},
        // Day and month are optional ("9"), the year required ("0").
        {DateMask, "__/__/____", 6},
        {DateMask, "_1/_2/2026", -1},
        {DateMask, "14/12/202_", 9},
        {DateMask, "1a/12/2026", 1},
        {DateMask, "14/12", 6},
        {CodeMask, "A_-1234", 1},
        {"999;0;_", "___", -1},
        {"CCC", "a c", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditMask(c.mask).firstInvalidPosition(c.editText), c.invalidAt)
            << (c.mask + " " + c.editText).toStdString();
}

TEST(EditMask, ValidationErrorsAreEditErrorsWithTheirTexts)
{
    const EditMask m(DateMask);
    EXPECT_NO_THROW(m.validateEditText("14/12/2026"));
    try {
        m.validateEditText("14/12/20__");
        FAIL() << "incomplete date accepted";
    } catch (const EDBEditError &e) {
        EXPECT_EQ(e.Message(), "Valeur d'entrée incorrecte. Utiliser Echap pour abandonner les modifications");
        EXPECT_TRUE(e.InheritsFrom(QStringLiteral("Exception")));
    }
    // A text set at design time: nothing typed passes, a wrong text does not.
    EXPECT_NO_THROW(m.checkValue(QString()));
    EXPECT_NO_THROW(m.checkValue("14/12/2026"));
    try {
        m.checkValue("14/xx/2026");
        FAIL() << "wrong text accepted";
    } catch (const EDBEditError &e) {
        EXPECT_EQ(e.Message(), "Valeur d'entrée incorrecte");
    }
}

TEST(EditMask, CaretMovesOverLiterals)
{
    const EditMask m(QStringLiteral("(999) 00-00;0;_"));
    struct Case { int from; int next; int previous; };
    const Case cases[] = {
        {0, 1, -1}, {1, 1, -1}, {4, 6, 3}, {5, 6, 3}, {6, 6, 3}, {8, 9, 7}, {11, 11, 10}, {50, 11, 10},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(m.nextEditable(c.from), c.next) << c.from;
        EXPECT_EQ(m.previousEditable(c.from), c.previous) << c.from;
    }
}
