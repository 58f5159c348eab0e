#pragma once
// The layout engine: one instance generates the pages of one report. It
// keeps the page geometry, the page being produced, the page list and the
// state the recursive layout shares between its levels, and offers the
// layout its generation services (occurrences, totals, conditions, resets).
//
// Run mode 0 records each page in a page info of its own list (or the
// run's) for the preview, which asks for pages one at a time. Run mode 1
// sends pages to the printer object (or page images), run mode 2 to the
// report's export; no caller of this program starts those two.
//
// Ownership: the report owns the engine; the engine owns its page list,
// the canvas of the page being generated and its style lists. The report,
// its controls and the printer object are references.
#include "IRGLayoutControls.h"
#include "RGPageGeometry.h"
#include "TRGPageInfoLink.h"
#include "TRGPageInfos.h"
#include "TRGPrintComponentIndex.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/base/IRGPrintContext.h"
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/core/TRGGenerateParams.h"
#include "reportg/model/fields/RGTotalKinds.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PageRecord;
class TChartSeries;
class TControl;
class TextMeasurer;
class TComponent;
class TFont;
class TRGCanvas;
class TRGChart;
struct TRGChartFeed;
struct TRGChartFieldValue;
struct TRGChartSource;
class TRGCondition;
class TRGCustomField;
class TRGConditionShape;
class TRGCustomFieldExportControl;
class TRGField;
class TRGGroup;
class TRGIteration;
class TRGNewPage;
class TRGPageCanvas;
class TRGParser;
class TRGPrinter;
class TRGReport;
class TRGSeriesValue;
class TRGRun;
class TRGStructure;
class TWinControl;

// A horizontal slice of a page written as its own page image.
struct TRGDataImagStructure
{
    quint8 Used = 0;
    // Design pixels from the top of the physical page.
    int Top = 0;
    int Bottom = 0;
    QString FileName;
};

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
    void SetDetailSumFromLine(std::uint32_t value) { m_detailSumFromLine = value; }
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
    int PageHeight() const override { return m_geometry.PageHeight; }
    int PageWidth() const override { return m_geometry.PageWidth; }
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
    std::shared_ptr<const TextMeasurer> ReferenceMeasurer() const override { return m_referenceMeasurer; }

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
    TRGPageInfos *GetPageInfos();
    // Where the finished preview pages keep their drawing; null before the
    // first page.
    const TRGPageStore *PageStore() const { return m_pageStore.get(); }
    TRGPageInfo *GetCurrentPageInfo() const { return m_pageInfoLink.PageInfo(); }
    void SetCurrentPageInfo(TRGPageInfo *pageInfo);
    TRGComponentInfos *GetComponentInfos() const;
    int GetGenerationPass() const;
    // The text shown while a page is generated, %d for its number.
    QString GetWaitMessage() const;
    // The preview's hook before the next report of a run; nothing to do.
    void PrepareNextReport() {}
    void AttachPreviewControl(IRGPreviewPageControl *control) { m_previewControl = control; }
    TWinControl *GetPreviewParent() const;
    // The layout used for the structures (tests script it).
    void SetLayoutControls(std::unique_ptr<IRGLayoutControls> layout) { m_layout = std::move(layout); }

    // --- page geometry and output -------------------------------------------
    const TRGPageGeometry &Geometry() const { return m_geometry; }
    int XToDevice(int x) const { return m_geometry.XToDevice(x); }
    int YToDevice(int y) const { return m_geometry.YToDevice(y); }
    int LeftWaste() const { return m_geometry.LeftWaste; }
    int TopWaste() const { return m_geometry.TopWaste; }
    int TotalPageWidth() const { return m_geometry.TotalPageWidth; }
    int TotalPageHeight() const { return m_geometry.TotalPageHeight; }
    // The canvas of the page being generated; null between pages.
    TRGCanvas *Canvas() const;
    // Closes the current page; count: the items it received (0 or less:
    // nothing is sent to the printer).
    void NewPage(int count);
    int GetAlignmentOffset() const;
    void DrawPageBackground();
    // Writes the page, or the slice area of it, as a PNG file next to the
    // page-image name, "_F%2.2dP%3.3d.png" added. A bitmap that cannot be
    // built is tried again at two thirds of its size, four times, then the
    // failure is raised.
    void WritePageImage(int width, int height, const QRect &area);
    void ClearImageSlices();
    // Builds the bitmap of a page image; a null image is a failure (tests
    // make it fail). Unset: a QImage of that size.
    std::function<QImage(const QSize &size)> ImageAllocator;
    const std::array<TRGDataImagStructure, 5> &ImageSlices() const { return m_imageSlices; }
    // The display format of a style: 0 the report's default for the type,
    // then the host's styles; empty outside the list or for a blank style.
    void GetDisplayFormatStyle(TRGDataType dataType, int styleIndex, QString &format) override;
    // Applies the field's display-format style before it is drawn.
    void ManageDisplayFormat(TRGField *field);

    // --- generation services ------------------------------------------------
    // Makes the next occurrence of the iteration current; false when none.
    bool NextOccurrence(TRGIteration *iteration);
    // source: the iteration, group or (rgrField) total field; null for
    // rgrNewPage.
    void ResetTotals(TRGReset kind, TComponent *source);
    void UpdateTotals(TRGUpdate update, TComponent *source, bool force);
    // True when state is, when the condition is empty or conditions are
    // ignored; then every condition shape holding control's top-left
    // corner must hold as well.
    bool EvaluateCondition(bool state, TRGParser *condition, const TControl *control = nullptr);
    void ResetGenerationState(TWinControl *container, bool resetExport);
    void ResetStructure(TRGStructure *structure);
    void PrepareFields();
    void SetCurrentY(int y);
    // The width of text in font, design pixels, as a field sized to it.
    int MeasureTitle(const QString &text, const TFont &font);
    bool IsPDFOutput() const { return PDFOutput && m_runMode == 1; }
    // The PDF bookmark of an exported field, at x, y printer pixels; at most
    // one per field until its export state is reset.
    void AddPrintBookmark(TControl *control, int x, int y);
    // The sorted condition shapes of the report form; empty before the
    // first reset.
    const std::vector<TRGConditionShape *> &ConditionShapes() const { return m_conditionShapes; }

    // --- output files split at groups and array geometry ---------------------
    // Records an output-file change at a group with GenerateNewFile (export,
    // or a PDF print). lookAhead: the footer's next name is only computed and
    // kept until the footer prints. A name with a ".." component or a
    // control character raises ERGReportError; the drive of an absolute
    // name is mapped.
    void CheckGroupFile(TRGGroup *group, bool lookAhead);
    // The name computed ahead for a footer, empty when none.
    QString NextFileName(const TRGGroup *group) const { return m_nextFileNames.value(group); }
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

    // --- word-processing bodies ---------------------------------------------
    void BuildWordProcessingLists();
    void FreeWordProcessingLists();
    // The first component of that exact name in list; null when none.
    static TComponent *FindByName(const QString &name, const std::vector<TComponent *> &list);
    void GetWPFieldText(const QString &name, QString &text);
    void GetWPIterationFieldText(const QString &name, bool &isIterationField, QString &text);
    void WPNextOccurrence(const QString &name, bool &hasOccurrence, quint32 &counter);
    void WPResetIteration(const QString &name);
    bool WPEvaluateCondition(const QString &name, bool &result);
    bool WPIsBlankIteration(const QString &name, bool &result);
    void SetConditionsState(quint8 value);
    void SetNewPagesState(quint8 value);
    const std::vector<TComponent *> &WPFields() const { return m_wpFields; }
    const std::vector<TComponent *> &WPIterations() const { return m_wpIterations; }
    const std::vector<TComponent *> &WPConditions() const { return m_wpConditions; }
    const std::vector<TComponent *> &WPNewPages() const { return m_wpNewPages; }

    // --- charts (TRGPrintCharts.cpp) ----------------------------------------
    // Fills every series of the chart's control with points from its value
    // sources, asking the host through the report's generation interface.
    // An iterative series gets one copy per occurrence of its base
    // iteration, added to the control after the series there; the template
    // is left inactive. The copies stay until RemoveChartCopies. Raise
    // ERGException for sources that the series' kind cannot take; the host's
    // exceptions pass. Nothing for a chart without control.
    void FeedChart(TRGChart *chart);
    // Removes and frees the series of the chart's control beyond count (the
    // copies FeedChart added); their template gets back the function the
    // first copy took and its former Active.
    void RemoveChartCopies(TRGChart *chart, int count);
    // Asks occurrence occurrenceNumber (from 1) of the source's iteration
    // and the value of each of its fields into values (one per field).
    // Calculated and total fields are computed here from the iterate fields
    // they read, each asked once per occurrence. False when the host has no
    // such occurrence (values untouched): the calculated fields get their
    // value back.
    bool FetchChartOccurrence(TRGChartFeed &feed, TRGChartSource &source, std::uint32_t occurrenceNumber,
                              std::vector<TRGChartFieldValue> &values);
    // Feeds one axis (rgcsX, rgcsY, rgcsLabel) from its iteration, or from
    // its calculated or total field; count: the occurrences given. Raise
    // ERGException "X's value cannot be null." (Y's, Label's) without such
    // source, and "The list of value for X would be void." when X finds
    // values already there.
    void FeedFromIteration(TRGChartFeed &feed, int source, int &count);
    // X and Y from two nested iterations: a point per inner occurrence of
    // every outer one.
    void FeedCrossedIterations(TRGChartFeed &feed, int &xCount, int &yCount);
    void FeedXFromList(TRGChartFeed &feed);
    void FeedYFromList(TRGChartFeed &feed);
    void FeedLabelsFromList(TRGChartFeed &feed);
    // 1 to 6 (TRGSeriesFeedKind); the first rule that applies.
    static int GetSeriesFeedKind(const TChartSeries *series);
    // "Chart_Series_n" (n: 1 X, 2 Y, 0 label).
    static QString GetChartRequestName(const QString &chartName, const QString &seriesName, int n);
    // "Chart_Series_IBase_Iteration".
    static QString GetChartBaseRequestName(const QString &chartName, const QString &seriesName,
                                           const QString &iterationName);
    // The context lines of an iteration's occurrence, CR LF joined: alias,
    // description, name, occurrence number, and name (a component's or a
    // request's).
    static QString GetChartIterationContext(const TRGInterfaceIteration &iteration, std::uint32_t occurrence,
                                            const QString &name);
    // context "#Toeot" name, or name alone without context.
    static QString GetChartIterationId(const QString &context, const QString &name);
    // Control characters removed: the label on one line.
    static QString CleanChartLabel(const QString &label);
    // Numbers and dates as numbers (NaN and null as 0), amounts converted
    // to the series' currency; anything else 0.
    double DataAsFloat(const TRGChartFeed &feed, const TRGChartFieldValue &value) const;
    // A report field's value the same way, a calculated field calculated
    // first; 0 for none.
    double FieldAsFloat(const TRGChartFeed &feed, TRGCustomField *field);
    // The text of an alphanumeric value or field, empty otherwise.
    static QString DataAsText(const TRGData &data);
    static QString FieldAsText(const TRGCustomField *field);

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
    // Pending output-file change: 0 none, 1 from a high group, 2 from a low
    // group.
    quint8 FileChange = 0;
    QString CurrentFileName;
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
    TRGPrinter &printer() const;
    // The run that loaded the report; null without one.
    TRGRun *run() const;
    bool isMultiReportRun() const;
    int previousReportsPages() const;
    int runReportNumber() const;
    bool isXMLExport() const;
    void computePageGeometry();
    void createPageCanvas();
    void startPageInfo();
    void discardPage();
    int layOutStructure(TRGStructure *structure, int &y, quint8 atPageEnd);
    void markDone(TRGStructure *structure);
    bool lowDocumentFits(int y, bool hasLowPage) const;
    void layOutTopOfPage(int &y, int &result, bool &hasLowPage);
    void layOutBottomOfPage(int &y, int &result, int &bodyResult, bool &hasLowPage);
    void writePageImages();
    void writeImage(const QString &baseName, int width, int height, const QRect &area);
    void appendHostDisplayFormatStyles(TRGDataType dataType, QStringList &styles);
    void recordImageSlice(int items, int startY, int y, const QString &nextFile);
    void printPage(int count);
    void raiseNoOccurrence();
    QStringList &displayFormatStyles(TRGDataType dataType);
    void buildConditionShapes();
    std::vector<class TRGIterateField *> iterateFieldsOf(TRGIteration *iteration) const;
    void takeHistoryBack(const std::vector<class TRGIterateField *> &fields);
    void returnArrayValues(TRGIteration *iteration, const std::vector<class TRGIterateField *> &fields);

    TRGReport *m_report;
    quint8 m_inputGridMode;
    quint8 m_runMode = 0;
    // Set by a print or export run that marked the report as shown for its
    // time, so that its fields give their values; cleared on release.
    bool m_showsReport = false;
    TRGPageGeometry m_geometry;
    std::shared_ptr<const TextMeasurer> m_referenceMeasurer;
    TRGPageInfos m_pageInfos;
    TRGPageInfoLink m_pageInfoLink;
    // The preview page being generated, until it joins the list.
    std::unique_ptr<TRGPageInfo> m_pendingPage;
    // Where finished preview pages keep their drawing, out of memory; made
    // at the first page.
    std::shared_ptr<TRGPageStore> m_pageStore;
    // The printed page while its images are written.
    std::unique_ptr<PageRecord> m_printedRecord;
    std::unique_ptr<TRGPageCanvas> m_pageCanvas;
    std::unique_ptr<IRGLayoutControls> m_layout;
    IRGPreviewPageControl *m_previewControl = nullptr;
    std::array<TRGDataImagStructure, 5> m_imageSlices;
    QString m_imageFileName;
    std::uint32_t m_detailLineNumber = 0;
    QString m_detailWording;
    std::uint32_t m_detailSumFromLine = 0;
    int m_traceArrayLeft = -1;
    TRGCustomFieldExportControl *m_currentArrayColumn = nullptr;
    TRGField *m_currentDetailField = nullptr;
    std::array<std::unique_ptr<QStringList>, 7> m_displayFormatStyles;
    std::vector<TRGConditionShape *> m_conditionShapes;
    bool m_conditionShapesBuilt = false;
    bool m_layingOutPage = false;
    // The form's totals, iterate, array and calculated fields and shapes,
    // looked up for every field and occurrence.
    mutable TRGPrintComponentIndex m_formComponents;
    QSet<const TControl *> m_bookmarked;
    std::vector<TComponent *> m_wpFields;
    std::vector<TComponent *> m_wpIterations;
    std::vector<TComponent *> m_wpConditions;
    std::vector<TComponent *> m_wpNewPages;
    bool m_wpListsBuilt = false;
    QHash<const TRGGroup *, QString> m_nextFileNames;
    std::shared_ptr<struct TRGLayoutArrays> m_arrays;

    // Charts: the steps of FeedChart.
    void prepareChartSources(TRGChartFeed &feed, const QString &seriesName);
    void feedChartSeries(TRGChartFeed &feed);
    void feedIterativeSeries(TRGChartFeed &feed);
    void addChartPoints(TRGChartFeed &feed, bool exchange);
    // Labels from the label source's list or iteration.
    void feedChartLabels(TRGChartFeed &feed);
    // The local calculated or total field of a source's field description.
    TRGCustomField *findChartLocalField(const TRGInterfaceField &field) const;
    // The value of a calculated or total field for the occurrence asked.
    TRGChartFieldValue chartLocalValue(TRGChartFeed &feed, TRGChartSource &source, TRGCustomField *field,
                                       std::uint32_t occurrenceNumber, std::vector<TRGChartFieldValue> &fetched,
                                       QHash<TRGCustomField *, TRGData> &asked);
    // Installs, for each iterate field that field reads from the source's
    // iteration, its value for the occurrence (from fetched, else asked and
    // kept in asked); the former values go into exchanged.
    void FetchReferencedIterateFields(TRGChartFeed &feed, TRGChartSource &source, TRGCustomField *field,
                                      const std::vector<TRGChartFieldValue> &fetched,
                                      QHash<TRGCustomField *, TRGData> &asked,
                                      std::vector<std::pair<TRGCustomField *, TRGData>> &exchanged);
    // The field's value and data swap places.
    static void ExchangeIterateValue(TRGCustomField *field, TRGData &data);
    // Gives the saved calculated values back.
    static void restoreChartValues(TRGChartFeed &feed);
    // The template of each copy FeedChart added, and each template's Active
    // before it was fed.
    QHash<const TChartSeries *, TChartSeries *> m_chartCopies;
    QHash<const TChartSeries *, bool> m_chartTemplates;
};

// Registers the engine's page generator with the report model.
void rgInstallPrintFactory();
