#pragma once
// The layout engine: one instance generates the pages of one report. It
// runs the generation cycle (the start, the page cycle, one structure laid
// out) and keeps the state the recursive layout shares between its levels.
// Its collaborators do the rest: the page output (geometry, page canvas,
// page list, page close, page images, display formats), the services the
// layout asks (occurrences, totals, conditions, resets), the exports and
// output files split at groups, and the PDF bookmarks.
//
// Run mode 0 records each page in a page info of its own list (or the
// run's) for the preview, which asks for pages one at a time. Run mode 1
// sends pages to the printer object (or page images), run mode 2 to the
// report's export; no caller of this program starts those two.
//
// Ownership: the report owns the engine; the engine owns its
// collaborators. The report, its controls and the printer object are
// references.
#include "IRGLayoutControls.h"
#include "TRGPageBookmarks.h"
#include "TRGPageOutput.h"
#include "TRGPrintExports.h"
#include "TRGPrintServices.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/base/IRGPrintContext.h"
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/core/TRGGenerateParams.h"
#include "reportg/model/fields/RGTotalKinds.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include <QString>

class TControl;
class TextMeasurer;
class TFont;
class TRGCanvas;
class TRGCondition;
class TRGConditionShape;
class TRGCustomFieldExportControl;
class TRGField;
class TRGGroup;
class TRGIteration;
class TRGNewPage;
class TRGParser;
class TRGPrinter;
class TRGReport;
class TRGRun;
class TRGStructure;
class TWinControl;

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

class TRGPrint : public IRGPrint, public IRGPrintContext
{
public:
    // The parameters are copied (IgnoreConditions clears ExpandDetails,
    // ForceDataOnly sets DataOnly). The layout comes from the registered
    // factory; none lays every structure out empty.
    TRGPrint(TRGReport *report, const TRGGenerateParams &params, quint8 inputGridMode = 0);
    ~TRGPrint() override;
    TRGPrint(const TRGPrint &) = delete;
    TRGPrint &operator=(const TRGPrint &) = delete;

    // --- the model's view ---------------------------------------------------
    TRGReport *Report() const override { return m_report; }
    void SetFirstPageNumber(int pageNumber) override { PageNumber = pageNumber; }
    void StartPreview() override { Start(0); }
    bool IsAttachedToPreview() const override { return m_previewControl != nullptr; }
    void NotifyPagesReleased() override;
    int GenerationPass() const override { return GetGenerationPass(); }
    int FormWidth() const override;
    TRGReportCurrency OccurrenceCurrency() const override;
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
    bool IsLookingAhead(const TRGIteration *iteration) const override;

    // --- what expressions and fields read (IRGPrintContext) -----------------
    int GetAbsolutePageNumber() const override;
    int PageInLayout() const override { return m_layingOutPage ? 1 : 0; }
    int PageHeight() const override { return m_pageOutput.Geometry().PageHeight; }
    int PageWidth() const override { return m_pageOutput.Geometry().PageWidth; }
    int CurrentTop() const override { return CurrentY; }
    int ScreenPixelsPerInch() const override { return TRGPageGeometry::ScreenDpi; }
    int RunMode() const override { return m_runMode; }
    bool InputGridMode() const override { return m_inputGridMode != 0; }
    bool FirstOutputFlag() const override { return DataOnly; }
    bool SecondOutputFlag() const override { return ForceDataOnly; }
    TRGReportCurrency GetCurrency() const override;
    // Always empty: the engine holds no currency format.
    QString GetCurrencyFormat() const override { return QString(); }
    int GetPageCount() const override;
    bool GetIterationCounts(const QString &iterationName, int &generatedOccurrences,
                            int &maxOccurrencesPerPage) const override;
    const TRGIteration *GeneratingIteration() const override { return CurrentIteration; }
    bool FieldNameMode() const override { return IgnoreConditions; }
    // Text measured at the printer's resolution, in place of its reference
    // device; null before the start.
    std::shared_ptr<const TextMeasurer> ReferenceMeasurer() const override
    {
        return m_pageOutput.ReferenceMeasurer();
    }

    // --- the generation -----------------------------------------------------
    // Begins a generation: 0 preview, 1 direct print, 2 export. A false
    // report condition shows "La condition de génération de la forme ne
    // permet pas sa génération." (outside a multi-report run) and raises
    // ERGFormGenerationCondition.
    void Start(quint8 runMode);
    // 1 a page was generated, -1 the next page was only made current (or a
    // running report produced nothing on it), 0 no further page. Raises
    // ERGFormNoOccurrence when the first page yields nothing; any other
    // failure sets Aborted and propagates, the pages made so far stay.
    int GeneratePage();
    // Makes generated page n (from 1) current; a number outside the list
    // changes nothing.
    void GotoPage(int pageNumber);
    void GotoAbsolutePage(int pageNumber);
    // Lays structure out at page y, moves y past it; the items produced.
    int GenerateStructure(TRGStructure *structure, int &y, quint8 atPageEnd);
    bool IsGenerationDone();
    int GetGenerationPass() const;
    // The text shown while a page is generated, %d for its number.
    QString GetWaitMessage() const;
    void AttachPreviewControl(IRGPreviewPageControl *control) { m_previewControl = control; }
    IRGPreviewPageControl *PreviewControl() const { return m_previewControl; }
    // The layout used for the structures (tests script it).
    void SetLayoutControls(std::unique_ptr<IRGLayoutControls> layout) { m_layout = std::move(layout); }

    // --- the collaborators --------------------------------------------------
    TRGPageOutput &PageOutput() { return m_pageOutput; }
    TRGPrintServices &Services() { return m_services; }
    TRGPrintExports &Exports() { return m_exports; }
    TRGPrintBookmarks &Bookmarks() { return m_bookmarks; }

    // --- the page list and the page being made (the page output's) -----------
    TRGPageInfos *GetPageInfos() { return m_pageOutput.GetPageInfos(); }
    // Where the finished preview pages keep their drawing; null before the
    // first page.
    const TRGPageStore *PageStore() const { return m_pageOutput.PageStore(); }
    TRGPageInfo *GetCurrentPageInfo() const { return m_pageOutput.GetCurrentPageInfo(); }
    // The current page's field areas; null without a page.
    TRGComponentInfos *GetComponentInfos() const;
    const TRGPageGeometry &Geometry() const { return m_pageOutput.Geometry(); }
    int XToDevice(int x) const { return m_pageOutput.Geometry().XToDevice(x); }
    int YToDevice(int y) const { return m_pageOutput.Geometry().YToDevice(y); }
    // The canvas of the page being generated; null between pages.
    TRGCanvas *Canvas() const { return m_pageOutput.Canvas(); }
    void GetDisplayFormatStyle(TRGDataType dataType, int styleIndex, QString &format) override
    {
        m_pageOutput.GetDisplayFormatStyle(dataType, styleIndex, format);
    }

    // --- the services the layout asks most (the services') ------------------
    bool NextOccurrence(TRGIteration *iteration) { return m_services.NextOccurrence(iteration); }
    bool EvaluateCondition(bool state, TRGParser *condition, const TControl *control = nullptr)
    {
        return m_services.EvaluateCondition(state, condition, control);
    }
    void SetCurrentY(int y)
    {
        CurrentY = y;
        MaxY = y > MaxY ? y : MaxY;
    }

    // --- array geometry -------------------------------------------------------
    // The grid geometry between the engine and the array property of an
    // array control (row count, grid width, grid row height, hidden titles,
    // row height); a control without one is left alone.
    void LoadArrayGeometry(TControl *arrayControl);
    void StoreArrayGeometry(TControl *arrayControl);
    // The arrays built in this generation, in the order built: each with
    // its control list, its table (the rows as typed in an input grid) and
    // its copy (the rows as generated). They live with the engine, so the
    // preview's input grids edit them while their page is shown.
    const std::shared_ptr<struct TRGLayoutArrays> &SharedArrays();
    // Null before the first array.
    const struct TRGLayoutArrays *Arrays() const { return m_arrays.get(); }

    // --- what a control kind keeps for the generation -----------------------
    // A control kind's state for this generation, one per type: made from the print on first ask, freed with it.
    template <class T>
    T &KindState()
    {
        std::shared_ptr<void> &state = m_kindStates[std::type_index(typeid(T))];
        if (!state)
            state = std::make_shared<T>(*this);
        return *static_cast<T *>(state.get());
    }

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

private:
    void layOutTopOfPage(int &y, int &result, bool &hasLowPage);
    void layOutBottomOfPage(int &y, int &result, int &bodyResult, bool &hasLowPage);
    void raiseNoOccurrence();

    TRGReport *m_report;
    quint8 m_inputGridMode;
    quint8 m_runMode = 0;
    // Set by a print or export run that marked the report as shown for its
    // time, so that its fields give their values; cleared on release.
    bool m_showsReport = false;
    std::unique_ptr<IRGLayoutControls> m_layout;
    IRGPreviewPageControl *m_previewControl = nullptr;
    QString m_imageFileName;
    std::uint32_t m_detailLineNumber = 0;
    QString m_detailWording;
    std::uint32_t m_detailSumFromLine = 0;
    int m_traceArrayLeft = -1;
    TRGCustomFieldExportControl *m_currentArrayColumn = nullptr;
    TRGField *m_currentDetailField = nullptr;
    bool m_layingOutPage = false;
    std::shared_ptr<struct TRGLayoutArrays> m_arrays;
    TRGPageOutput m_pageOutput{*this};
    TRGPrintServices m_services{*this};
    TRGPrintExports m_exports{*this};
    TRGPrintBookmarks m_bookmarks{*this};

    // The kinds' states, by their type.
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_kindStates;
};

// Registers the engine's page generator with the report model.
void rgInstallPrintFactory();

// The printer object as the engine drives it; raises ERGPrinter "Imprimante
// sélectionnée incorrecte" when the process runs on another kind.
TRGPrinter &rgEnginePrinter();

// Page titles of a generation and the text shown while a page is made.

// The title after runningTitle: a number after the last " - " is counted
// on ("Ventes - 3" gives "Ventes - 4", "Ventes - 2024" gives
// "Ventes - 2025"); without one, " - 2" is added once pages exist.
QString rgNextPageTitle(const QString &runningTitle, int pageCount);
// The title of the page that follows pageCount generated pages: the first
// title for the first page, then counted on ("Liste", "Liste - 2",
// "Liste - 3"); an empty title stays empty.
QString rgPageTitle(const QString &runningTitle, int pageCount);
// "Veuillez patienter, ..." with %d for the page number; pass: 0 outside a
// two-pass run, 1 or 2 within one.
QString rgGenerationWaitMessage(int pass);
