#pragma once
// How a check box (TRGCheckBox) is edited on a page: a check box ticked
// when its value reads as true (a text not starting with "N", a number or a
// date other than zero or null), handed over as the text, number or date
// its tick stands for.
#include "TRGChoicePreviewEditor.h"

class TRGCheckBoxPreviewEditor : public TRGChoicePreviewEditor
{
public:
    TRGCheckBoxPreviewEditor() : TRGChoicePreviewEditor(TRGEditedControl::CheckBox) {}

    QWidget *CreateEditor(TRGCustomFieldControl &control, IRGEditorArea &area) const override;
    TRGEditorFit Fit() const override { return TRGEditorFit::Tick; }
};
