#pragma once
// The preview a report generates into, as the report model sees it: the
// preview control and the form that holds it. The preview subsystem
// implements both.
#include <QString>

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
