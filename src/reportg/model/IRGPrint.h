#pragma once
// The page generator of one generation, as the report model sees it. The
// engine implements it and registers a factory at start-up (the model never
// includes the engine); the report owns the one it creates.
#include "RGReportTypes.h"
#include "TRGGenerateParams.h"

#include <functional>
#include <memory>

class TRGReport;
class TRGIteration;

class IRGPrint
{
public:
    virtual ~IRGPrint() = default;

    virtual TRGReport *Report() const = 0;
    virtual void SetFirstPageNumber(int pageNumber) = 0;
    // Starts generating pages for the preview it is attached to.
    virtual void StartPreview() = 0;
    // True while a preview shows its pages.
    virtual bool IsAttachedToPreview() const = 0;
    // Tells the attached preview that its pages are gone (the report is
    // being destroyed).
    virtual void NotifyPagesReleased() = 0;
    // 1 in the first pass of a two-pass generation, 2 in the second, 0
    // otherwise.
    virtual int GenerationPass() const = 0;
    // Width of the report form being generated, in design pixels.
    virtual int FormWidth() const = 0;
    // Currency of the current occurrence of the iteration being generated;
    // rgrcNone between iterations or when the occurrence sets none.
    virtual TRGReportCurrency OccurrenceCurrency() const = 0;
    // Shapes are drawn without fill.
    virtual bool DrawsWithoutFill() const = 0;
};

using TRGPrintFactory =
    std::function<std::unique_ptr<IRGPrint>(TRGReport *report, bool editMode, const TRGGenerateParams &params)>;

// The engine registers its page generator; an empty factory removes it.
void rgSetPrintFactory(TRGPrintFactory factory);
// Raise ERGReportError when no engine registered one.
std::unique_ptr<IRGPrint> rgCreatePrint(TRGReport *report, bool editMode, const TRGGenerateParams &params);
