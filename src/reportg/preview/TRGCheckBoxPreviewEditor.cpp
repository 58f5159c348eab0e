/*
 * Makes the check box editor for a field on a page. The area's value is held on the custom field,
 * checkBoxTicked reads it from there by data type, and the result becomes the editor's given
 * state.
 */
#include "TRGCheckBoxPreviewEditor.h"

#include "RGHeldFieldValue.h"
#include "reportg/editors/TRGCheckBoxEdit.h"
#include "reportg/model/controls/TRGCheckBox.h"

namespace {

bool checkBoxTicked(const TRGCustomField &custom)
{
    const TRGData &data = custom.Value();
    switch (custom.DataType()) {
    case rgdtAlphanumeric: {
        const QString text = data.text();
        // "Non" and "n" leave the box unticked, as does an empty text; other texts tick it, even
        // "0".
        return !text.isEmpty() && !text.startsWith(QLatin1Char('N'), Qt::CaseInsensitive);
    }
    case rgdtNumeric:
    case rgdtCurrency:
        return data.Extended != 0 && !rgIsNullExtended(data.Extended);
    case rgdtDateTime:
        return data.DateTime != 0 && !rgIsNullDateTime(data.DateTime);
    default:
        return false;
    }
}

} // namespace

QWidget *TRGCheckBoxPreviewEditor::CreateEditor(TRGCustomFieldControl &control, IRGEditorArea &area) const
{
    TRGCustomField *custom = control.CustomField();
    if (!custom)
        return nullptr;
    // Has to live until checkBoxTicked has run, because that reads the field's value and not the
    // area's.
    const RGHeldFieldValue value(custom, area.Data());
    auto *edit = new TRGCheckBoxEdit(area.EditorParent(), area.FieldHelpWanted());
    area.SetEditor(edit);
    edit->SetLinkActive(false);
    edit->SetGivenChecked(checkBoxTicked(*custom));
    edit->setAutoFillBackground(true);
    return edit;
}
