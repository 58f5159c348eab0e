#pragma once
// The layout engine: one instance generates the pages of one report. It
// runs the generation cycle (the start, the page cycle, one structure laid
// out) over the state it shares with the layout (TRGPrintState, its base).
// Its collaborators do the rest: the page output (geometry, page canvas,
// page list, page close, page images, display formats), the services the
// layout asks (occurrences, totals, conditions, resets), the exports and
// output files split at groups, and the PDF bookmarks. They hold the state
// and the sibling they need, never the cycle.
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
#include "TRGPageOutput.h"
#include "TRGPrintExports.h"
#include "TRGPrintServices.h"
#include "TRGPrintState.h"
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/core/TRGGenerateParams.h"
#include "reportg/model/fields/RGTotalKinds.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <QString>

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
class TRGParser;
class TRGPrinter;
class TRGReport;
class TRGSeriesValue;
class TRGRun;
class TRGStructure;
class TWinControl;

class TRGPrint : public TRGPrintState
{
public:
    // The parameters are copied (IgnoreConditions clears ExpandDetails,
    // ForceDataOnly sets DataOnly). The layout comes from the registered
    // factory; none lays every structure out empty.
    TRGPrint(TRGReport *report, const TRGGenerateParams &params, quint8 inputGridMode = 0);
    ~TRGPrint() override;
    TRGPrint(const TRGPrint &) = delete;
    TRGPrint &operator=(const TRGPrint &) = delete;

    // --- the model's view (the rest is the state's) -------------------------
    void StartPreview() override { Start(0); }
    int GenerationPass() const override { return GetGenerationPass(); }
    int FormWidth() const override;
    TRGReportCurrency OccurrenceCurrency() const override;
    bool IsLookingAhead(const TRGIteration *iteration) const override;

    // --- what expressions and fields read (the rest is the state's) ---------
    int GetAbsolutePageNumber() const override;
    int PageHeight() const override { return m_pageOutput.Geometry().PageHeight; }
    int PageWidth() const override { return m_pageOutput.Geometry().PageWidth; }
    int ScreenPixelsPerInch() const override { return TRGPageGeometry::ScreenDpi; }
    TRGReportCurrency GetCurrency() const override;
    int GetPageCount() const override;
    bool GetIterationCounts(const QString &iterationName, int &generatedOccurrences,
                            int &maxOccurrencesPerPage) const override;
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
    bool IsGenerationDone() override;
    int GetGenerationPass() const;
    // The text shown while a page is generated, %d for its number.
    QString GetWaitMessage() const;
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

private:
    void layOutTopOfPage(int &y, int &result, bool &hasLowPage);
    void layOutBottomOfPage(int &y, int &result, int &bodyResult, bool &hasLowPage);
    void raiseNoOccurrence();

    // Set by a print or export run that marked the report as shown for its
    // time, so that its fields give their values; cleared on release.
    bool m_showsReport = false;
    std::unique_ptr<IRGLayoutControls> m_layout;
    std::vector<TComponent *> m_wpFields;
    std::vector<TComponent *> m_wpIterations;
    std::vector<TComponent *> m_wpConditions;
    std::vector<TComponent *> m_wpNewPages;
    bool m_wpListsBuilt = false;
    TRGPrintExports m_exports{*this};
    TRGPrintBookmarks m_bookmarks{*this, m_exports};
    TRGPageOutput m_pageOutput{*this, m_exports};
    TRGPrintServices m_services{*this, m_bookmarks};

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
