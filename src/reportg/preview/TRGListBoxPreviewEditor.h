#pragma once
// How a list box (TRGListBox) is edited on a page: its code and wording
// beside a choice button that asks the host, handed over as a list value.
#include "TRGChoicePreviewEditor.h"

class TRGListBoxPreviewEditor : public TRGChoicePreviewEditor
{
public:
    TRGListBoxPreviewEditor() : TRGChoicePreviewEditor(TRGEditedControl::ListBox) {}

    QWidget *CreateEditor(TRGCustomFieldControl &control, IRGEditorArea &area) const override;
    TRGEditorFit Fit() const override { return TRGEditorFit::List; }
};
