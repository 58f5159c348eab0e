#pragma once
// The state of one generation that the page cycle shares with the
// recursive layout and with its collaborators (page output, services,
// exports, bookmarks): the generate parameters, where the layout stands on
// the page, the array and detail state, and what the collaborators read of
// the generation (report, run mode, page-image name, preview page control).
// The page generator (TRGPrint) derives from it and answers what only the
// cycle knows; the collaborators hold the state, never the cycle.
//
// Ownership: part of the page generator. The report, the preview page
// control, the current array column and detail field are references; the
// arrays built are shared with the pages that show them.
#include "reportg/model/base/IRGPrintContext.h"
#include "reportg/model/core/IRGPrint.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TControl;
class TRGCustomFieldExportControl;
class TRGField;
class TRGIteration;
class TRGPageInfo;
class TRGPrint;
class TRGReport;
class TWinControl;
struct TRGLayoutArrays;

// Where the engine tells the preview page control about its pages. The
// preview implements it.
class IRGPreviewPageControl
{
public:
    virtual ~IRGPreviewPageControl() = default;
    // A page was added to the list (null: the pages are gone).
    virtual void NotifyPageAdded(TRGPageInfo *page) = 0;
    // The preview holding the page control; null when none.
    virtual TWinControl *PreviewParent() const { return nullptr; }
    // While the preview handles a key, released editors wait for its end.
    virtual bool IsInKeyDown() const { return false; }
    // The print is being freed (its report generates again, or the run
    // frees the report's form): the control lets go of it.
    virtual void PrintFreed(TRGPrint *) {}
};

class TRGPrintState : public IRGPrint, public IRGPrintContext
{
public:
    TRGPrintState(const TRGPrintState &) = delete;
    TRGPrintState &operator=(const TRGPrintState &) = delete;

    // --- what only the cycle knows (the page generator answers) -------------
    // GenerationPass() and GetAbsolutePageNumber() come from the model's
    // views; this one is the cycle's own.
    virtual bool IsGenerationDone() = 0;

    // --- the model's view ---------------------------------------------------
    TRGReport *Report() const override { return m_report; }
    void SetFirstPageNumber(int pageNumber) override { PageNumber = pageNumber; }
    bool IsAttachedToPreview() const override { return m_previewControl != nullptr; }
    void NotifyPagesReleased() override
    {
        if (m_previewControl)
            m_previewControl->NotifyPageAdded(nullptr);
    }
    bool DrawsWithoutFill() const override { return Draft || NoFill; }
    std::uint32_t DetailLineNumber() const override { return m_detailLineNumber; }
    void SetDetailLineNumber(std::uint32_t value) { m_detailLineNumber = value; }
    QString DetailWording() const override { return m_detailWording; }
    void SetDetailWording(const QString &value) override { m_detailWording = value; }
    std::uint32_t DetailSumFromLine() const override { return m_detailSumFromLine; }
    QString ImageFileName() const override { return m_imageFileName; }
    int TraceTop() const override { return CurrentY; }
    int TraceArrayLeft() const override { return m_traceArrayLeft; }
    void SetTraceArrayLeft(int value) { m_traceArrayLeft = value; }
    // The control the host's array and detail requests describe: the first
    // column of the array whose rows are being asked, the detail field of
    // the detail whose lines are being asked; null outside those requests.
    TRGCustomFieldExportControl *CurrentArrayColumn() const { return m_currentArrayColumn; }
    void SetCurrentArrayColumn(TRGCustomFieldExportControl *control) { m_currentArrayColumn = control; }
    TRGField *CurrentDetailField() const { return m_currentDetailField; }
    void SetCurrentDetailField(TRGField *field) { m_currentDetailField = field; }

    // --- what expressions and fields read (IRGPrintContext) -----------------
    int PageInLayout() const override { return m_layingOutPage ? 1 : 0; }
    int CurrentTop() const override { return CurrentY; }
    int RunMode() const override { return m_runMode; }
    bool InputGridMode() const override { return m_inputGridMode != 0; }
    bool FirstOutputFlag() const override { return DataOnly; }
    bool SecondOutputFlag() const override { return ForceDataOnly; }
    // Always empty: the engine holds no currency format.
    QString GetCurrencyFormat() const override { return QString(); }
    const TRGIteration *GeneratingIteration() const override { return CurrentIteration; }
    bool FieldNameMode() const override { return IgnoreConditions; }

    // --- the preview and the layout position --------------------------------
    void AttachPreviewControl(IRGPreviewPageControl *control) { m_previewControl = control; }
    IRGPreviewPageControl *PreviewControl() const { return m_previewControl; }
    void SetCurrentY(int y)
    {
        CurrentY = y;
        MaxY = y > MaxY ? y : MaxY;
    }

    // --- array geometry (TRGLayoutArrays.cpp) -------------------------------
    // The grid geometry between the engine and the array property of an
    // array control (row count, grid width, grid row height, hidden titles,
    // row height); a control without one is left alone.
    void LoadArrayGeometry(TControl *arrayControl);
    void StoreArrayGeometry(TControl *arrayControl);
    // The arrays built in this generation, in the order built: each with
    // its control list, its table (the rows as typed in an input grid) and
    // its copy (the rows as generated). They live with the engine, so the
    // preview's input grids edit them while their page is shown.
    const std::shared_ptr<TRGLayoutArrays> &SharedArrays();
    // Null before the first array.
    const TRGLayoutArrays *Arrays() const { return m_arrays.get(); }

    // --- state shared with the layout ---------------------------------------
    // Generate parameters.
    bool DataOnly = false;
    bool ExpandDetails = false;
    bool IgnoreConditions = false;
    quint8 UseCurrentSettings = 0;
    bool PDFOutput = false;
    bool Draft = false;
    bool NoFill = false;
    int SkippedLabels = 0;
    bool ForceAutoSize = false;
    quint8 StartSide = 0;
    bool ForceDataOnly = false;
    bool NoFileSplit = false;
    bool AutoValidate = false;

    // Set when the user stops the generation or a page fails.
    bool Aborted = false;
    TRGIteration *CurrentIteration = nullptr;
    // Current page Y and the largest Y reached, design pixels.
    int CurrentY = 0;
    int MaxY = 0;
    // Smallest and largest printer X drawn on the page.
    int MinDrawnX = 0;
    int MaxDrawnX = 0;
    // Horizontal offset added to controls (margin correction, label
    // column), design pixels.
    int OffsetX = 0;
    int PageNumber = 1;
    int PageCount = 0;
    int CurrentPage = 0;
    int BlankPagesAdded = 0;
    bool NoOccurrenceYet = true;
    bool CustomPagePending = false;
    bool CustomPagesDone = false;
    bool KeepTogetherOverflow = false;
    bool NewPagePending = false;
    bool NewPageInHighDocument = false;
    bool NewPageInLowDocument = false;
    bool FieldHelpWanted = false;
    // Edit mode: run when the engine goes, to hand the unique fields'
    // typed values to the host (the preview sets it).
    std::function<void()> OnProvideUniqueFields;
    // Edit mode, within one paint of the preview: an editor was created and
    // takes the focus (the area FocusIndex) once the paint ends.
    quint8 FocusPending = 0;
    int FocusIndex = 0;
    int ProgressBottom = 0;
    // Array and detail state of the layout.
    int ArrayRowCount = 0;
    bool ArrayTitlePending = false;
    int ArrayGridWidth = 0;
    int ArrayMaxRows = 0;
    int ArrayGridRowHeight = 1;
    int ArrayTitleHeight = 0;
    bool ArrayIndicatorHidden = false;
    bool ArrayTitleHidden = false;
    quint32 ArrayRowNumber = 0;
    int ArrayRowHeight = 0;
    int DetailMaxLines = 0;
    int DetailTopOffset = 0;
    int DetailLineHeight = 0;
    bool DetailTotalPending = false;

protected:
    TRGPrintState(TRGReport *report, quint8 inputGridMode) : m_report(report), m_inputGridMode(inputGridMode) {}

    TRGReport *m_report;
    quint8 m_inputGridMode;
    quint8 m_runMode = 0;
    IRGPreviewPageControl *m_previewControl = nullptr;
    QString m_imageFileName;
    // Set while the cycle lays a page out.
    bool m_layingOutPage = false;

private:
    std::uint32_t m_detailLineNumber = 0;
    QString m_detailWording;
    std::uint32_t m_detailSumFromLine = 0;
    int m_traceArrayLeft = -1;
    TRGCustomFieldExportControl *m_currentArrayColumn = nullptr;
    TRGField *m_currentDetailField = nullptr;
    std::shared_ptr<TRGLayoutArrays> m_arrays;
};
