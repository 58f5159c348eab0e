#pragma once
// The report form's own iterations and its text, calculated and total
// fields, listed like the application's.
#include "TRGReaderDesigning.h"

class TRGIteration;
class TWinControl;

class TRGFormReader : public TRGReaderDesigning
{
    DECLARE_CLASS(TRGFormReader, TRGReaderDesigning)
public:
    explicit TRGFormReader(TComponent *AOwner);
    ~TRGFormReader() override;

    // The form listed; no current iteration; reset.
    void SetForm(TWinControl *Form);
    TWinControl *Form() const;
    // A report iteration of the form becomes current (only it and those
    // enclosing it are listed), then reset. Raise "TRGFormReader.SetIteration
    // error" without a form or for an iteration of another owner.
    void SetIteration(TRGIteration *Iteration);
    TRGIteration *GetIteration() const;

protected:
    void ReadFields() override;
    void SelectIteration(const TRGInterfaceIteration &Iteration) override;
    void SetParentIteration(const QString &Name) override;
    void Notification(TComponent *component, TOperation operation) override;

private:
    TWinControl *m_form = nullptr;
    TRGIteration *m_iterationControl = nullptr;
};
