/*
 * Runs the common showing sequence of the series type forms, routes their failures to the
 * exception display and passes on requests for a pointer tab.
 */
#include "TRGGraTypeEditorForm.h"

#include "RGChartPageControls.h"
#include "kordan/app/kdHandleException.h"

void TRGGraTypeEditorForm::DoShow()
{
    TRGForm::DoShow();
    rgRestoreDefaultCursor();
    // Raised again because a form may be shown more than once.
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
    // Calling an empty std::function would throw, hence the test.
    if (Parent && Parent->OnAddPointerTab)
        Parent->OnAddPointerTab(1, QStringLiteral("Point"), Pointer);
}
