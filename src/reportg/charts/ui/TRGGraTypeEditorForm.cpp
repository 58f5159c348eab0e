#include "TRGGraTypeEditorForm.h"

#include "kordan/app/kdHandleException.h"

#include <QApplication>

void TRGGraTypeEditorForm::DoShow()
{
    TRGForm::DoShow();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Filling = true;
    if (m_tag && TakeEditedObject(m_tag))
        FillControls();
    Filling = false;
}

void TRGGraTypeEditorForm::runHandled(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (...) {
        kdHandleException(this);
    }
}

void rgAddPointerEditorTab(TRGGraTypeEditorForm *Parent, TSeriesPointer *Pointer)
{
    if (Parent && Parent->OnAddPointerTab)
        Parent->OnAddPointerTab(1, QStringLiteral("Point"), Pointer);
}
