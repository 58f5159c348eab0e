#pragma once
// Base of the small forms that edit what only one series type has. The
// series editor sets Tag to the edited object (a series, or a series
// pointer) and embeds the form in one of its tabs; each change is written
// to the object at once, there is no OK.
//
// Filling is True from creation until the controls are filled: handlers
// that the form guards write nothing meanwhile.
#include "reportg/model/design/ui/TRGForm.h"

#include <functional>

class TPersistent;
class TChartSeries;
class TSeriesPointer;

class TRGGraTypeEditorForm : public TRGForm
{
    Q_OBJECT

public:
    using TRGForm::TRGForm;

    // Not owned; the series editor frees the form before the object goes.
    TPersistent *Tag() const { return m_tag; }
    void SetTag(TPersistent *value) { m_tag = value; }

    bool Filling = true;
    // The series of the editor that embeds the form (a pointer form's Tag
    // may be the pointer alone); not owned.
    TChartSeries *EditorSeries = nullptr;

    // Set by the series editor that embeds the form: adds a tab captioned
    // Caption at PageIndex holding a pointer form on Pointer.
    std::function<void(int PageIndex, const QString &Caption, TSeriesPointer *Pointer)> OnAddPointerTab;

protected:
    // Default cursor, the edited object taken from Tag, the controls filled,
    // Filling cleared.
    void DoShow() override;
    // Takes the edited object from Tag; false when Tag is not what the form
    // edits, and then nothing is filled.
    virtual bool TakeEditedObject(TPersistent *Tag) = 0;
    virtual void FillControls() = 0;
    // Runs Action; a failure (a text that is not a number) goes to the
    // application's exception display and the property keeps its value.
    void runHandled(const std::function<void()> &Action);

private:
    TPersistent *m_tag = nullptr;
};

// Asks the series editor that holds Parent (a type form in its tab) for a
// tab "Point" at position 1 editing Pointer.
void rgAddPointerEditorTab(TRGGraTypeEditorForm *Parent, TSeriesPointer *Pointer);
