/*
 * Builds the list editor for a list box area while the field holds the area's value, then
 * registers it in the area's editor slot.
 */
#include "TRGListBoxPreviewEditor.h"

#include "RGHeldFieldValue.h"
#include "reportg/editors/TRGListBoxEdit.h"
#include "reportg/model/controls/TRGListBox.h"

QWidget *TRGListBoxPreviewEditor::CreateEditor(TRGCustomFieldControl &control, IRGEditorArea &area) const
{
    // Only TRGListBox and its descendants are registered with this answer.
    auto &listBox = static_cast<TRGListBox &>(control);
    // Null tells CreateEditor that this area gets no editor.
    if (!listBox.CustomField())
        return nullptr;
    const RGHeldFieldValue value(listBox.CustomField(), area.Data());
    auto *edit = new TRGListBoxEdit(area.EditorParent(), &listBox);
    area.SetEditor(edit);
    return edit;
}
