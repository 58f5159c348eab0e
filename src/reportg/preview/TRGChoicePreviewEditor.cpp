/*
 * Reads a choice editor's value and puts it back through the IRGEditorValue interface, comparing
 * with the value stored in the area.
 */
#include "TRGChoicePreviewEditor.h"

#include "reportg/editors/IRGEditorValue.h"

TRGData TRGChoicePreviewEditor::EditedValue(TRGCustomFieldControl &, QWidget &editor, const IRGEditorArea &area,
                                            bool &changed) const
{
    const TRGData &stored = area.Data();
    const IRGEditorValue *value = rgEditorValue(&editor);
    // A widget without that interface counts as an empty reading, so rgEditedValue still gets a
    // complete set of arguments.
    const TRGData typed = rgEditedValue(m_kind, stored, stored.text(),
                                        value ? value->Read(stored.DataType, nullptr, stored.text()) : TRGEditorReading());
    changed = rgDataDiffer(stored, typed);
    return typed;
}

void TRGChoicePreviewEditor::RestoreEditor(TRGCustomFieldControl &, QWidget &editor, const IRGEditorArea &area) const
{
    // Does nothing for a widget without the interface.
    if (IRGEditorValue *value = rgEditorValue(&editor))
        value->Restore(area.Data(), nullptr, QString());
}
