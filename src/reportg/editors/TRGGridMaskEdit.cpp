/*
 * Turns a column's display format into an edit mask, shows the field's date through it and reads
 * the typed text back with the same format. ShowFieldValue and WriteFieldValue share m_shownText,
 * which tells a cell the user changed from one merely visited. A changed text is then stored as a
 * date, as an empty field or as 0.
 */
#include "TRGGridMaskEdit.h"

#include "RGGridEditSetup.h"
#include "TRGMaskEdit.h"

#include "kordan/grid/kdGridColumn.h"
#include "kordan/utils/kdDateUtils.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/text/RGDateTimeMask.h"

namespace {

// The date shown for a field: empty at 0 or below.
QString dateText(const TField &field, const QString &format)
{
    const TDateTime value = field.IsNull() ? 0 : field.AsDateTime();
    // A field without a format of its own takes "c", the general date and time format.
    return value > 0 ? FormatDateTime(format.isEmpty() ? QStringLiteral("c") : format, value) : QString();
}

// The typed text; a mask holding no digit (only its blanks and literals)
// is an empty text.
QString typedText(const TRGMaskEdit &edit)
{
    const QString text = edit.Text();
    for (QChar c : text)
        if (c.isLetterOrNumber())
            return text;
    return QString();
}

} // namespace

TRGGridMaskEdit::TRGGridMaskEdit(QWidget *parent) : TRGGridEditOf(parent)
{
    init();
}

TRGGridMaskEdit::TRGGridMaskEdit(TKDCustomGrid *grid) : TRGGridEditOf(grid)
{
    init();
}

QWidget *TRGGridMaskEdit::CreateEdit(bool FieldHelp)
{
    auto *edit = new TRGMaskEdit(this, FieldHelp);
    rgSetUpCellEdit(*edit, IsInGrid());
    return edit;
}

void TRGGridMaskEdit::EnterColumn(TField &Field, TKDColumn *Column)
{
    const QString format = Field.DisplayFormat();
    Edit()->SetEditMask(rgDateTimeFormatToEditMask(format));
    // Mask and format must both be in place before ShowFieldValue, which formats with the one and
    // records the edit text that the other shapes.
    Edit()->SetDisplayFormat(format);
    if (Column)
        Edit()->setFont(Column->Font());
    ShowFieldValue(&Field);
    if (Column) {
        QFont font = Edit()->font();
        font.setPointSizeF(Column->Font().pointSizeF());
        Edit()->setFont(font);
    }
}

void TRGGridMaskEdit::ShowFieldValue(TField *Field)
{
    Edit()->SetText(Field ? dateText(*Field, Edit()->DisplayFormat()) : QString());
    // Read back from the editor rather than kept from dateText, since the mask may add blanks and
    // literals; WriteFieldValue compares like with like.
    m_shownText = Edit()->EditText();
}

void TRGGridMaskEdit::WriteFieldValue(TField &Field)
{
    if (Edit()->EditText() == m_shownText)
        return;
    const QString text = typedText(*Edit());
    const QString format = Edit()->DisplayFormat();
    if (!rgIsDateTimeInvalid(text, format)) {
        const TDateTime value = kdStrToDateTime(text, format);
        // Null counts as 0, so a text that reads as 0 leaves a null field null and posts nothing.
        const TDateTime stored = Field.IsNull() ? 0 : Field.AsDateTime();
        if (value != stored && EditTable(Field)) {
            // The value read with the column's own format, not the settings'.
            if (text.isEmpty())
                Field.SetText(text);
            else
                Field.SetAsDateTime(value);
            Field.DataSet()->Post();
        }
        return;
    }
    // A null field already shows empty, so there is nothing to store.
    if (Field.IsNull())
        return;
    // Not a date: the field shows empty rather than the run failing.
    TDataSet *ds = Field.DataSet();
    // Linked controls hear nothing between Edit and Post. Each DisableControls needs its
    // EnableControls, hence the second one on the way out of a failure.
    ds->DisableControls();
    try {
        ds->Edit();
        Field.SetAsDateTime(0);
        ds->Post();
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}
