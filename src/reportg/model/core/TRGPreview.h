#pragma once
// The preview a report generates into, as the report model sees it: the
// preview control and the form that holds it. The preview subsystem
// implements both.
#include <QString>

#include <functional>

class IRGPrint;

class TRGPreviewForm
{
public:
    virtual ~TRGPreviewForm() = default;

    // The standard preview form, whose tool bar the report may trim.
    virtual bool IsStandardPreview() const = 0;
    virtual void HideZoomButtons() = 0;
    virtual void HidePDFButtons() = 0;
    virtual void SetCaption(const QString &caption) = 0;
    virtual void Show() = 0;
    virtual void ShowModal() = 0;
};

class TRGPreview
{
public:
    virtual ~TRGPreview() = default;

    // The form holding the preview; never null (a preview lives in a form).
    virtual TRGPreviewForm *Form() = 0;
    // Attaches the page generator, detaching any previous one.
    virtual void LinkPrint(IRGPrint *print) = 0;
    // Moves to the last page, generating every page on the way.
    virtual bool LastPage() = 0;
    // Connects the preview's field-help request to the generation
    // interface's handler.
    virtual void ConnectFieldHelp() = 0;
};

// Makes a standard preview form (owned by the application's main form; it
// frees itself when closed) and returns its preview control. The preview
// subsystem registers it; an empty factory removes it.
using TRGStandardPreviewFactory = std::function<TRGPreview *()>;
void rgSetStandardPreviewFactory(TRGStandardPreviewFactory factory);
// Raise ERGReportError when no preview subsystem registered one.
TRGPreview *rgCreateStandardPreview();
