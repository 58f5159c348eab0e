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

private:
    void layOutTopOfPage(int &y, int &result, bool &hasLowPage);
    void layOutBottomOfPage(int &y, int &result, int &bodyResult, bool &hasLowPage);
    void raiseNoOccurrence();

    // Set by a print or export run that marked the report as shown for its
    // time, so that its fields give their values; cleared on release.
    bool m_showsReport = false;
    std::unique_ptr<IRGLayoutControls> m_layout;
    TRGPrintExports m_exports{*this};
    TRGPrintBookmarks m_bookmarks{*this, m_exports};
    TRGPageOutput m_pageOutput{*this, m_exports};
    TRGPrintServices m_services{*this, m_bookmarks};

    // The kinds' states, by their type.
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_kindStates;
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
