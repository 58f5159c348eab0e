#pragma once
// The page generator and its run as the expression evaluator reads them.
// The layout engine implements it; outside a generation the evaluator gets
// none and the page functions answer fixed values.
#include "RGValueKinds.h"

#include <QString>

#include <memory>

class TextMeasurer;
class TRGIteration;

class IRGPrintContext
{
public:
    virtual ~IRGPrintContext() = default;

    // The current page number counted over the whole run (0 when unknown).
    virtual int GetAbsolutePageNumber() const = 0;
    // 1 while a page is being laid out: that page is not counted yet, but
    // the page functions must already show it.
    virtual int PageInLayout() const { return 0; }
    // Page height and width, and the current top position, in design pixels.
    virtual int PageHeight() const = 0;
    virtual int PageWidth() const = 0;
    virtual int CurrentTop() const = 0;
    // Screen pixels per inch, for the conversions to centimetres.
    virtual int ScreenPixelsPerInch() const = 0;

    // 0 preview, 1 and 2 the generator's other modes.
    virtual int RunMode() const = 0;
    virtual bool InputGridMode() const = 0;
    // The two output flags of the generation parameters.
    virtual bool FirstOutputFlag() const = 0;
    virtual bool SecondOutputFlag() const = 0;

    // The currency in force: the current occurrence's, else the report's.
    virtual TRGReportCurrency GetCurrency() const = 0;
    // The currency format of the current occurrence, empty when none.
    virtual QString GetCurrencyFormat() const = 0;
    // Pages of the current document; 0 without a run.
    virtual int GetPageCount() const = 0;
    // Counts of the report iteration of that component name; false when the
    // report has none.
    virtual bool GetIterationCounts(const QString &iterationName, int &generatedOccurrences,
                                    int &maxOccurrencesPerPage) const = 0;

    // What totals read of the page generator; the default answers that no
    // iteration is being generated. The page generator of a run implements
    // this view beside IRGPrint, so that a field read without one finds it
    // through its report. The previous-values and pending-occurrence flags
    // are kept on the iteration itself.
    // The iteration whose occurrence is being generated, nullptr between
    // iterations.
    virtual const TRGIteration *GeneratingIteration() const { return nullptr; }

    // What field controls measure and show with in a generation; the bodies
    // fit a generator that sets none.
    // The measurer of the generator's reference device, at that device's
    // resolution; null: the design measurer.
    virtual std::shared_ptr<const TextMeasurer> ReferenceMeasurer() const { return nullptr; }
    // Fields print their names instead of their values.
    virtual bool FieldNameMode() const { return false; }
};
