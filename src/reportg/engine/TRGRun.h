#pragma once
// The entry point of report generation. The application gives the run a
// report form as a component stream (ReportStream, not owned), handlers for
// the generation interface's data requests, and printer settings; Generate
// reads the stream into a fresh headless form, links its report to the run,
// copies the run's events into the report and its generation interface,
// and generates into a preview (a new standard preview when none is given).
//
// A run can chain several reports into one preview (MultiReport), generate
// twice so that page totals are known (TwoPass), keeps the pages of a
// multi-report run and collects the host's graphic styles before each pass.
//
// Ownership: the run owns its printer settings, page list, graphic styles
// and the form it read last (kept while the preview shows it, until the
// next generation or the run's destruction).
#include "TRGNextReportParams.h"
#include "TRGPageInfo.h"
#include "platform/component/Component.h"
#include "reportg/model/core/IRGRun.h"
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/core/TRGGenerateParams.h"
#include "reportg/model/base/TRGIGAParams.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class IRGRunInterop;
class TRGCanvas;
class TRGData;
class TRGGraphicStyle;
class TRGGraphicStyleList;
class TRGPreview;
class IRGPrint;
class TRGPrinterSettings;
class TRGReport;
class TStream;
class THeadlessForm;
struct TRGInterfaceField;
struct TRGInterfaceIteration;

class TRGRun : public TComponent, public IRGRun
{
    DECLARE_CLASS(TRGRun, TComponent)
public:
    // MultiReport, MultiReportPrinterTitle, PrinterSettings and the events.
    static void PublishProperties(TPropertyPublisher<TRGRun> &p);

    // Marker of a page whose document's count is still open.
    static constexpr int OpenPageCount = int(0x80000000);

    // Event types. Sender is the run.
    using ReportChainEvent =
        std::function<bool(TRGRun *sender, TRGGenerateParams &params, QString &pageBackgroundPath)>;
    using NeedEditReportEvent =
        std::function<bool(TRGRun *sender, int reportNumber, TRGGenerateParams &params, QString &pageBackgroundPath)>;
    using SynchronizeReportEvent = std::function<void(TRGRun *sender, int reportNumber)>;
    using ReportLoadedEvent = std::function<void(THeadlessForm *form, TRGReport *report)>;
    using NotifyEvent = std::function<void(TObject *sender)>;
    // The generation interface's own event types: the run's handlers are
    // copied into it as they are (Sender is the interface).
    using FieldEditAssistanceEvent = TRGIGANeedFieldEditAssistanceEvent;
    using FieldHelpEvent = TRGIGANotifyFieldHelpEvent;
    using FormNotGeneratedEvent = TRGIGANotifyFormNotGeneratedEvent;
    using FormAddTitleBookMarkEvent = TRGIGANotifyFormAddTitleBookMarkEvent;
    using NeedArrayEvent = TRGIGANeedArrayOccurrenceEvent;
    using NeedBackGroundEvent = TRGIGANeedBackGroundEvent;
    using NeedDetailEvent = TRGIGANeedDetailOccurrenceEvent;
    using NeedDisplayFormatStyleEvent = TRGNeedDisplayFormatStyleEvent;
    using NeedGraphicStyleEvent = TRGNeedGraphicStyleEvent;
    using FileNameEvent = TRGIGANeedFileNameEvent;
    using FieldDataEvent = TRGIGAFieldDataEvent;
    using IterationOccurrenceEvent = TRGIGAIterationOccurrenceEvent;
    using ListBoxDataEvent = TRGIGANeedEditListBoxDataEvent;
    using FieldGeneratedEvent = TRGIGANotifyFieldGeneratedEvent;
    using StructureGeneratedEvent = TRGIGANotifyStructureGeneratedEvent;
    using ProvideArrayEvent = TRGIGAProvideArrayOccurrenceEvent;
    using PageNumberEvent = TRGIGANotifyPageNumberEvent;

    // Creates the run's printer settings and its empty page list.
    explicit TRGRun(TComponent *owner);
    // Resets the run, which frees the form it read last.
    ~TRGRun() override;

    // Published.
    bool MultiReport() const { return m_multiReport; }
    void SetMultiReport(bool value) { m_multiReport = value; }
    // Stored with the run; nothing reads it.
    const QString &MultiReportPrinterTitle() const { return m_multiReportPrinterTitle; }
    void SetMultiReportPrinterTitle(const QString &value) { m_multiReportPrinterTitle = value; }
    // Owned by the run; the setter copies value into it.
    TRGPrinterSettings *PrinterSettings() const { return m_printerSettings.get(); }
    void SetPrinterSettings(const TRGPrinterSettings *value);

    // Events copied into each report loaded.
    std::function<bool(TRGReport *report)> OnAddCustomPage;
    std::function<void()> OnAfterGenerate;
    std::function<void()> OnBeforeGenerate;
    std::function<void(IRGPrint *print, TRGCanvas *canvas)> OnPaintToPage;
    // Fired by the preview after it printed the report.
    NotifyEvent OnAfterPrintReportInPreview;
    // Fired at the start of each pass of a multi-report run.
    NotifyEvent OnBeforeGenerateReport;
    // Report chaining.
    ReportChainEvent OnNextReport;
    ReportChainEvent OnPreviousEditReport;
    // Declared for hosts that choose the report to edit; never fired here.
    ReportChainEvent OnChooseEditReport;
    NeedEditReportEvent OnNeedEditReport;
    SynchronizeReportEvent OnSynchronizeReport;
    ReportLoadedEvent OnReportLoaded;
    // Copied into the report's generation interface.
    FieldEditAssistanceEvent OnNeedFieldEditAssistance;
    FieldHelpEvent OnNotifyFieldHelp;
    FormNotGeneratedEvent OnFormNotGenerated;
    FormAddTitleBookMarkEvent OnFormAddTitleBookMark;
    FileNameEvent OnNeedEventLogFileName;
    FileNameEvent OnNeedGenerateFileName;
    FileNameEvent OnNeedImageFileName;
    ListBoxDataEvent OnNeedListBoxData;
    FieldGeneratedEvent OnNotifyFieldGenerated;
    StructureGeneratedEvent OnNotifyStructureGenerated;
    IterationOccurrenceEvent OnProvideIteration;
    ProvideArrayEvent OnProvideArray;
    ProvideArrayEvent OnProvideArrayForReturnValue;
    FieldDataEvent OnProvideFieldData;
    PageNumberEvent OnProvidePageNumber;
    // Reach the interface through the run's dispatchers below.
    NeedArrayEvent OnNeedArray;
    NeedBackGroundEvent OnNeedBackGround;
    NeedDetailEvent OnNeedDetail;
    NeedDisplayFormatStyleEvent OnNeedDisplayFormatStyle;
    NeedGraphicStyleEvent OnNeedGraphicStyle;
    FieldDataEvent OnNeedFieldData;
    IterationOccurrenceEvent OnNeedIteration;
    // Fired by SetGenerationPass for passes 1 and 2.
    std::function<void(int pass)> OnGenerationPassChange;

    // The dispatchers the generation interface is given. Each offers its
    // request to the host exchange (GetInteropObject) first and calls the
    // run's event when the exchange refuses it or there is none; this
    // program never makes the exchange.
    void DispatchNeedArray(TRGInterfaceGenerating *sender, IRGPrint *print, quint32 occurrenceNumber, bool &result);
    void DispatchNeedBackGround(TRGInterfaceGenerating *sender, int imageNumber, TRGIGABackGroundImage &result);
    void DispatchNeedDetail(TRGInterfaceGenerating *sender, IRGPrint *print, quint32 occurrenceNumber, QString &wording,
                            bool &result);
    void DispatchNeedDisplayFormatStyle(TRGDataType dataType, int index, bool &accept, QString &style,
                                        QString &libelle);
    void DispatchNeedGraphicStyle(bool &accept, TRGGraphicStyle *style);
    void DispatchNeedFieldData(TRGInterfaceGenerating *sender, IRGPrint *print, const TRGInterfaceIteration &iteration,
                               const TRGInterfaceField &field, TRGData &data, QString &displayFormat,
                               TRGIGAFieldParams &params);
    void DispatchNeedIteration(TRGInterfaceGenerating *sender, IRGPrint *print, const TRGInterfaceIteration &iteration,
                               quint32 occurrenceNumber, bool &result, TRGIGAIterationParams &params);

    // The report form to load, read from its start at each load; not owned.
    TStream *ReportStream = nullptr;
    // The form read last; null after a reset.
    THeadlessForm *Form() const { return m_form.get(); }
    // The form a load replaced, for the caller to dispose of once its
    // preview lets go of it; freed by the next reset otherwise.
    std::unique_ptr<THeadlessForm> TakePreviousForm();
    // Undoes the last load: the form it replaced (the one given back by
    // TakePreviousForm, or the last one kept) becomes the run's form again
    // and the form read last is freed.
    void PutBackPreviousForm(std::unique_ptr<THeadlessForm> previous);
    // Of the current report in a multi-report run; 0 after a reset.
    int ReportNumber() const { return m_reportNumber; }
    // The pages of a multi-report run.
    TRGPageInfos &PageInfos() { return m_pageInfos; }
    // 0 single pass, 1 first (counting) pass, 2 second pass.
    int GenerationPass() const { return m_generationPass; }
    // One entry per page of the first pass: the page count of its document,
    // or OpenPageCount.
    const std::vector<int> &PageCounts() const { return m_pageCounts; }
    // Given to the first page of the next report loaded.
    int PageNumber() const { return m_pageNumber; }
    // Cleared at the start of each pass; set by the preview when the user
    // stops the generation and by the layout engine when it was aborted. A
    // set flag prevents the second pass.
    bool Aborted() const { return m_aborted; }
    void SetAborted(bool value) { m_aborted = value; }
    // The host's graphic styles, collected before each pass.
    TRGGraphicStyleList *GraphicStyles() override { return m_graphicStyles.get(); }
    // The PDF file last chosen in the preview's save dialog.
    QString PDFFileName;
    // Where the last XML export ended; an appending export starts there.
    QString LastXMLContext() const override { return m_lastXMLContext; }
    void SetLastXMLContext(const QString &context) override { m_lastXMLContext = context; }
    // The names the managed-host exchange object is made with.
    QString ManagedAssemblyName;
    QString ManagedClassName;

    // Generates the reports of ReportStream into preview, or into a new
    // standard preview when it is null (modal: shown modally). ERGPrinter
    // ends a pass with a box captioned "Génération d'un état"; other errors
    // reach the caller.
    void Generate(TRGPreview *preview, bool modal, const TRGGenerateParams &params);
    // The same in edit mode: fields marked Edit become editors. With
    // TwoPass the first pass counts the pages unseen, as Generate's does.
    void GenerateForEdit(TRGPreview *preview, bool modal, const TRGGenerateParams &params);
    // Reads ReportStream into a new form and links its report to the run.
    // ERGReportError for a bad configuration or a form without report; the
    // reader's errors for a stream it cannot read (the half-read form is
    // freed).
    TRGReport *LoadReport(const TRGGenerateParams &params);
    // Report chaining; true moves to the next (previous, Nth) report.
    bool NextReport(TRGGenerateParams &params, QString &pageBackgroundPath);
    bool PreviousEditReport(TRGGenerateParams &params, QString &pageBackgroundPath);
    bool NeedEditReport(int reportNumber, TRGGenerateParams &params, QString &pageBackgroundPath);
    void SynchronizeReportNumber();
    // Report number 0, event logs of the loaded report closed, page list
    // emptied, form freed.
    void Reset();

    // Page numbering and two-pass page totals.
    void SetPageNumber(int value);
    void SetGenerationPass(int pass);
    // Called by the layout engine for every page it generates; closed when
    // the page ends its document.
    void RecordPageCount(bool closed);
    // In pass 2, the page count of the document holding the page; else 0.
    int GetPageCount(int pageIndex) const;
    // Pages of the reports before the current one in PageInfos.
    int GetPreviousReportsPageCount() const;

    // The managed-host exchange object; null unless both names are set and
    // a host installed the exchange.
    IRGRunInterop *GetInteropObject();
    // The exchange object exists while both names are empty.
    bool IsInteropUnbound() const;

protected:
    // Called after a report was loaded and linked; for descendants.
    virtual void DoReportLoaded(THeadlessForm *form, TRGReport *report);

private:
    void generate(TRGPreview *preview, bool modal, const TRGGenerateParams &params, bool editMode);
    void generateReports(TRGPreview *&preview, bool modal, TRGGenerateParams params, bool editMode);
    void runPass(TRGPreview *&preview, bool modal, TRGGenerateParams &params, bool editMode);
    void loadGraphicStyles();
    void configurePdfOutput(TRGGenerateParams &params);
    void copyEventsInto(TRGReport *report);
    void applyDisplayFormatOverloads(IRGRunInterop &interop);
    void closeEventLogs();
    void closePageCount();
    void checkConfiguration(const TRGGenerateParams &params);

    bool m_multiReport = false;
    QString m_multiReportPrinterTitle;
    std::unique_ptr<TRGPrinterSettings> m_printerSettings;
    std::unique_ptr<THeadlessForm> m_form;
    std::vector<std::unique_ptr<THeadlessForm>> m_previousForms;
    int m_reportNumber = 0;
    TRGPageInfos m_pageInfos;
    int m_generationPass = 0;
    std::vector<int> m_pageCounts;
    int m_pageNumber = 0;
    bool m_aborted = false;
    std::unique_ptr<TRGGraphicStyleList> m_graphicStyles;
    QString m_lastXMLContext;
    std::unique_ptr<IRGRunInterop> m_interop;
    // The report file the host named last, opened read-only.
    std::unique_ptr<TStream> m_hostReportStream;
};

// The run that loaded report; null when it has none or another kind.
TRGRun *rgRunOf(const TRGReport *report);
// The report belongs to a run of several reports.
bool rgIsMultiReportRun(const TRGReport *report);
// The report's number in its run; 0 without one.
int rgRunReportNumber(const TRGReport *report);
