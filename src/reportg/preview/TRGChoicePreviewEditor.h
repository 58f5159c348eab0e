#pragma once
// What check boxes and list boxes share on a page: the value is read whole
// from the editor (a tick, a code and wording), changed when it differs
// from the area's, and put back as the editor was given it. Each kind makes
// its own editor.
#include "RGEditedValue.h"
#include "reportg/model/core/IRGControlEditor.h"

class TRGChoicePreviewEditor : public IRGControlEditor
{
public:
    explicit TRGChoicePreviewEditor(TRGEditedControl kind) : m_kind(kind) {}

    TRGData EditedValue(TRGCustomFieldControl &control, QWidget &editor, const IRGEditorArea &area,
                        bool &changed) const override;
    void RestoreEditor(TRGCustomFieldControl &control, QWidget &editor, const IRGEditorArea &area) const override;

private:
    TRGEditedControl m_kind;
};
