#pragma once
// The page generator of one generation, as the report model sees it. The
// engine implements it and registers a factory at start-up (the model never
// includes the engine); the report owns the one it creates.
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/RGReportTypes.h"
#include "TRGGenerateParams.h"

#include <QString>
#include <cstdint>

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

    // --- what the generation interface reads and writes --------------------
    // The detail line being asked, counted from 1 (0 before the first).
    virtual std::uint32_t DetailLineNumber() const { return 0; }
    // The wording of the current detail line, as the host answered it.
    virtual QString DetailWording() const { return QString(); }
    virtual void SetDetailWording(const QString &) {}
    // Detail lines beyond this one are folded into one line whose values are
    // the sums of theirs; 0 when nothing is folded.
    virtual std::uint32_t DetailSumFromLine() const { return 0; }
    // The page-image file name of this generation; empty outside page-image
    // mode.
    virtual QString ImageFileName() const { return QString(); }
    // Trace positions in design pixels: the current top of the layout and
    // the left of the current array's first cell; -1 when there is none.
    virtual int TraceTop() const { return -1; }
    virtual int TraceArrayLeft() const { return -1; }
    // The display format of style StyleIndex for the type: entry 0 the
    // report's default of the type, then the host's styles; empty outside
    // the list or for a blank entry.
    virtual void GetDisplayFormatStyle(TRGDataType, int, QString &Format) { Format.clear(); }
    // True while the engine looks ahead at the next occurrence of iteration;
    // trace lines are then held on the iteration and written later.
    virtual bool IsLookingAhead(const TRGIteration *) const { return false; }
};

using TRGPrintFactory =
    std::function<std::unique_ptr<IRGPrint>(TRGReport *report, bool editMode, const TRGGenerateParams &params)>;

// The engine registers its page generator; an empty factory removes it.
void rgSetPrintFactory(TRGPrintFactory factory);
// Raise ERGReportError when no engine registered one.
std::unique_ptr<IRGPrint> rgCreatePrint(TRGReport *report, bool editMode, const TRGGenerateParams &params);
