/*
 * Turns what an editor shows into a value of the field's type. rgEditedValue picks the rule by
 * kind of control; fields and check boxes then go by the type of the stored value, which also
 * serves as the result wherever the editor has nothing to say. Nothing is written back: the caller
 * receives the new value.
 */
#include "RGEditedValue.h"

#include "reportg/model/text/RGTextTools.h"

namespace {

TRGData editedFieldValue(const TRGData &stored, const TRGEditorReading &editor)
{
    const TRGDataType type = stored.DataType;
    if (type == rgdtAlphanumeric) {
        if (!editor.RichEditor)
            return TRGData::alphanumeric(editor.Text);
        // An emptied rich editor hands over no text, not an empty document;
        // a change of letter case alone keeps what was stored.
        const QString rich = editor.Text.isEmpty() ? QString() : editor.Rich;
        // Only texts that differ, and differ in case alone, return stored. Identical text falls
        // through and gives the same text again.
        if (rich != stored.text() && rich.compare(stored.text(), Qt::CaseInsensitive) == 0)
            return stored;
        return TRGData::alphanumeric(rich);
    }
    // An emptied editor counts as 0, whatever its Number, Currency or DateTime reading holds.
    const bool empty = editor.Text.isEmpty();
    switch (type) {
    case rgdtNumeric:
        return TRGData::numeric(empty ? 0 : editor.Number);
    case rgdtCurrency:
        return TRGData::currency(empty ? 0 : editor.Currency);
    case rgdtDateTime:
        return TRGData::dateTime(empty || editor.DateInvalid ? 0 : editor.DateTime);
    default:
        return stored;
    }
}

// Ticked keeps a value that is set, else 1; unticked clears a value that
// is set.
long double editedTickedNumber(long double stored, bool checked)
{
    // Set means neither 0 nor the null value. Ticking turns both into 1 but leaves 3.5 as it is;
    // unticking turns 3.5 into 0 and lets a null stay null.
    const bool set = stored != 0 && !rgIsNullExtended(stored);
    if (checked)
        return set ? stored : 1.0L;
    return set ? 0 : stored;
}

TRGData editedCheckBoxValue(const TRGData &stored, const QString &customText, bool checked)
{
    switch (stored.DataType) {
    case rgdtAlphanumeric:
        if (checked)
            return TRGData::alphanumeric(QStringLiteral("1"));
        // Unticked, a custom text such as "Non" or "n" survives; any other text is emptied.
        if (customText.startsWith(QLatin1Char('N'), Qt::CaseInsensitive))
            return TRGData::alphanumeric(customText);
        return TRGData::alphanumeric(QString());
    case rgdtDateTime: {
        // Same rule as editedTickedNumber, on the date's own field and null test.
        const bool set = stored.DateTime != 0 && !rgIsNullDateTime(stored.DateTime);
        if (checked)
            return TRGData::dateTime(set ? stored.DateTime : 1.0);
        return TRGData::dateTime(set ? 0 : stored.DateTime);
    }
    case rgdtNumeric:
        return TRGData::numeric(editedTickedNumber(stored.Extended, checked));
    case rgdtCurrency:
        return TRGData::currency(editedTickedNumber(stored.Extended, checked));
    default:
        return stored;
    }
}

} // namespace

TRGData rgEditedValue(TRGEditedControl control, const TRGData &stored, const QString &customText,
                      const TRGEditorReading &editor)
{
    switch (control) {
    case TRGEditedControl::Field:
        return editedFieldValue(stored, editor);
    case TRGEditedControl::CheckBox:
        return editedCheckBoxValue(stored, customText, editor.Checked);
    case TRGEditedControl::ListBox:
        // The code and label replace the value outright; stored and its type play no part.
        return TRGData::listBox(editor.Code, editor.Label);
    }
    return stored;
}

QString rgCellPlainText(const QString &text)
{
    return rgIsRTF(text) ? rgRTFToText(text) : text;
}
