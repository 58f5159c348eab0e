/*
 * Checks how what an editor holds becomes the value that replaces a field's stored one. Small
 * builders fill a TRGEditorReading with the members one kind of editor supplies, a table pairs a
 * stored value and a reading with the expected TRGData, and one loop runs rgEditedValue on each
 * row. The stored value matters twice: its data type selects which part of the reading counts, and
 * its content can survive an edit that says nothing new. The last test feeds readings equal to the
 * stored value and expects rgDataDiffer to see no difference.
 */
#include "reportg/preview/RGEditedValue.h"

#include <gtest/gtest.h>

namespace {

TRGEditorReading textReading(const QString &text)
{
    TRGEditorReading r;
    r.Text = text;
    return r;
}

// Plain and rich text are given separately because emptiness is judged on the plain one: "" beside
// the non-empty "{\\rtf1 }" must give an empty value, not the bare markup.
TRGEditorReading richReading(const QString &plain, const QString &rich)
{
    TRGEditorReading r;
    r.RichEditor = true;
    r.Text = plain;
    r.Rich = rich;
    return r;
}

// Number and Currency are separate so that a case can put a wrong figure in one of them: "3,20"
// with Number 99 and Currency 3.2 must give 3.2 for a currency field.
TRGEditorReading numberReading(const QString &text, long double number, long double currency = 0)
{
    TRGEditorReading r;
    r.Text = text;
    r.Number = number;
    r.Currency = currency;
    return r;
}

// The flag is independent of the date, so a case can pair a usable 45292 with invalid set and show
// that the flag wins and the result is 0.
TRGEditorReading dateReading(const QString &text, TDateTime date, bool invalid)
{
    TRGEditorReading r;
    r.Text = text;
    r.DateTime = date;
    r.DateInvalid = invalid;
    return r;
}

TRGEditorReading ticked(bool checked)
{
    TRGEditorReading r;
    r.Checked = checked;
    return r;
}

// One row of the table. customText goes to rgEditedValue as its third argument and matters for an
// unticked box: "Non" is kept as it is, while "0" is emptied.
struct ValueCase
{
    const char *name;
    TRGEditedControl control;
    TRGData stored;
    QString customText;
    TRGEditorReading editor;
    TRGData expected;
};

TEST(RGEditedValue, NewValueTable)
{
    using C = TRGEditedControl;
    const QString rtf = QStringLiteral("{\\rtf1 Bonjour}");
    // Only Code and Label are filled and Text stays empty, so the expected "A1" and "Achat" can
    // come from nowhere else.
    TRGEditorReading listBox;
    listBox.Code = QStringLiteral("A1");
    listBox.Label = QStringLiteral("Achat");
    // The "emptied" rows leave a non-zero figure (99, 5 or 45292) behind an empty text: getting 0
    // proves that the text decides, not the parsed number.
    const ValueCase cases[] = {
        {"text from the editor", C::Field, TRGData::alphanumeric(QStringLiteral("a")), {}, textReading("b"),
         TRGData::alphanumeric(QStringLiteral("b"))},
        {"rich text kept rich", C::Field, TRGData::alphanumeric(QStringLiteral("x")), {},
         richReading("Bonjour", rtf), TRGData::alphanumeric(rtf)},
        {"emptied rich editor gives no text", C::Field, TRGData::alphanumeric(QStringLiteral("x")), {},
         richReading("", QStringLiteral("{\\rtf1 }")), TRGData::alphanumeric(QString())},
        {"letter case alone keeps the stored text", C::Field, TRGData::alphanumeric(QStringLiteral("{\\RTF1 Bonjour}")),
         {}, richReading("Bonjour", rtf), TRGData::alphanumeric(QStringLiteral("{\\RTF1 Bonjour}"))},
        {"number", C::Field, TRGData::numeric(1), {}, numberReading("12,5", 12.5L), TRGData::numeric(12.5L)},
        {"emptied number is 0", C::Field, TRGData::numeric(7), {}, numberReading("", 99), TRGData::numeric(0)},
        {"currency read from the text", C::Field, TRGData::currency(1), {}, numberReading("3,20", 99, 3.2L),
         TRGData::currency(3.2L)},
        {"emptied currency is 0", C::Field, TRGData::currency(1), {}, numberReading("", 99, 5), TRGData::currency(0)},
        {"date", C::Field, TRGData::dateTime(100), {}, dateReading("01/01/2024", 45292, false),
         TRGData::dateTime(45292)},
        {"invalid date is 0", C::Field, TRGData::dateTime(100), {}, dateReading("99/99/2024", 45292, true),
         TRGData::dateTime(0)},
        {"emptied date is 0", C::Field, TRGData::dateTime(100), {}, dateReading("", 45292, false),
         TRGData::dateTime(0)},
        {"check box ticked on text", C::CheckBox, TRGData::alphanumeric(QStringLiteral("")), {}, ticked(true),
         TRGData::alphanumeric(QStringLiteral("1"))},
        {"check box unticked keeps \"Non\"", C::CheckBox, TRGData::alphanumeric(QStringLiteral("Non")),
         QStringLiteral("Non"), ticked(false), TRGData::alphanumeric(QStringLiteral("Non"))},
        {"check box unticked on \"0\" empties", C::CheckBox, TRGData::alphanumeric(QStringLiteral("0")),
         QStringLiteral("0"), ticked(false), TRGData::alphanumeric(QString())},
        {"check box ticked keeps a set date", C::CheckBox, TRGData::dateTime(400), {}, ticked(true),
         TRGData::dateTime(400)},
        {"check box ticked on date 0 gives 1", C::CheckBox, TRGData::dateTime(0), {}, ticked(true),
         TRGData::dateTime(1)},
        {"check box unticked clears a date", C::CheckBox, TRGData::dateTime(400), {}, ticked(false),
         TRGData::dateTime(0)},
        {"check box ticked on number 0 gives 1", C::CheckBox, TRGData::numeric(0), {}, ticked(true),
         TRGData::numeric(1)},
        {"check box unticked clears a currency", C::CheckBox, TRGData::currency(8), {}, ticked(false),
         TRGData::currency(0)},
        {"list box code and label", C::ListBox, TRGData::listBox(QStringLiteral("B"), QStringLiteral("Bis")), {},
         listBox, TRGData::listBox(QStringLiteral("A1"), QStringLiteral("Achat"))},
    };
    for (const ValueCase &c : cases) {
        const TRGData value = rgEditedValue(c.control, c.stored, c.customText, c.editor);
        EXPECT_EQ(value.DataType, c.expected.DataType) << c.name;
        EXPECT_FALSE(rgDataDiffer(value, c.expected)) << c.name;
        // QString equality is case-sensitive, so this is the check that tells the stored {\RTF1
        // Bonjour} from the editor's {\rtf1 Bonjour}.
        EXPECT_EQ(value.Text, c.expected.Text) << c.name;
    }
}

// Guards against false changes: a reading that matches the stored value, 42 or "oui", must convert
// back to something rgDataDiffer calls equal.
TEST(RGEditedValue, UnchangedEditorsGiveTheStoredValue)
{
    const TRGData stored = TRGData::numeric(42);
    EXPECT_FALSE(rgDataDiffer(stored, rgEditedValue(TRGEditedControl::Field, stored, {}, numberReading("42", 42))));
    const TRGData text = TRGData::alphanumeric(QStringLiteral("oui"));
    EXPECT_FALSE(rgDataDiffer(text, rgEditedValue(TRGEditedControl::Field, text, {}, textReading("oui"))));
}

} // namespace
