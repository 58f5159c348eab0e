/*
 * Generates reports in one or two passes. A pass resets the run, collects graphic styles, sets up
 * the printer, then loads a form from ReportStream, wires the run's events into its report and
 * hands the report to a preview. In a multi-report run, a report that is skipped makes the pass
 * ask for the next one and load again. The first of two passes records page counts in
 * m_pageCounts, which outlives the reset between passes so that the second can read the totals.
 * Requests made during generation come back through the dispatchers, which try the host exchange
 * before the run's own events.
 */
#include "TRGRun.h"

#include "IRGRunInterop.h"
#include "RGReleasedControls.h"
#include "TRGPrinter.h"
#include "platform/component/PropertyPublisher.h"
#include "platform/component/Reader.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/TFileStream.h"
#include "platform/rtl/TStream.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/base/TRGGraphicStyleList.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGPreview.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/export/RGXMLNames.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGDisplayFormatOverload.h"
#include "reportg/model/printer/RGPrinter.h"
#include "reportg/model/printer/TRGPrinterSettings.h"

namespace {

const QString RunBadConfiguration =
    QStringLiteral("Mauvais paramétrage des propriétés et événements du composant TRGRun.");
const QString RunFormWithoutReport = QStringLiteral("La forme ne possède pas de composant TRGReport");
const QString RunGenerationCaption = QStringLiteral("Génération d'un état");

// The printer object's own face, for the PDF settings; null when the
// process runs on another kind (a program without printing).
TRGPrinter *runReportPrinter()
{
    return dynamic_cast<TRGPrinter *>(&rgPrinter());
}

// Recurses through nested containers, so a field inside a panel of a panel is reached too. Fields
// without a custom field are passed over, because the match needs their field kind.
void runApplyOverloads(TWinControl *container, const QList<TRGDisplayFormatOverload *> &overloads)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl *control = container->Controls(i);
        if (auto *field = dynamic_cast<TRGField *>(control)) {
            if (const TRGCustomField *custom = field->CustomField()) {
                // The loop does not stop at a match: when two overloads fit the same field both
                // are set in list order, and the later one is what remains.
                for (const TRGDisplayFormatOverload *overload : overloads)
                    if (overload->matches(field->GetDataType(), custom->FieldKind()))
                        field->SetDisplayFormat(overload->DisplayFormat);
            }
        }
        if (auto *child = dynamic_cast<TWinControl *>(control))
            runApplyOverloads(child, overloads);
    }
}

} // namespace

void TRGRun::PublishProperties(TPropertyPublisher<TRGRun> &p)
{
    p.boolean("MultiReport", &TRGRun::MultiReport, &TRGRun::SetMultiReport).byDefault(false);
    p.string("MultiReportPrinterTitle", &TRGRun::MultiReportPrinterTitle, &TRGRun::SetMultiReportPrinterTitle);
    p.object("PrinterSettings", &TRGRun::PrinterSettings, &TRGRun::SetPrinterSettings);
    // Events are published by name alone, with no accessor. OnGenerationPassChange is not in the
    // list, so it has to be assigned in code.
    for (const char *event : {"OnAddCustomPage",
                              "OnAfterGenerate",
                              "OnAfterPrintReportInPreview",
                              "OnBeforeGenerate",
                              "OnBeforeGenerateReport",
                              "OnChooseEditReport",
                              "OnNeedFieldEditAssistance",
                              "OnNotifyFieldHelp",
                              "OnFormNotGenerated",
                              "OnFormAddTitleBookMark",
                              "OnNeedArray",
                              "OnNeedBackGround",
                              "OnNeedDetail",
                              "OnNeedDisplayFormatStyle",
                              "OnNeedGraphicStyle",
                              "OnNeedEditReport",
                              "OnSynchronizeReport",
                              "OnNeedEventLogFileName",
                              "OnNeedFieldData",
                              "OnNeedGenerateFileName",
                              "OnNeedImageFileName",
                              "OnNeedIteration",
                              "OnNeedListBoxData",
                              "OnNextReport",
                              "OnNotifyFieldGenerated",
                              "OnNotifyStructureGenerated",
                              "OnPaintToPage",
                              "OnPreviousEditReport",
                              "OnProvideIteration",
                              "OnProvideArray",
                              "OnProvideArrayForReturnValue",
                              "OnProvideFieldData",
                              "OnProvidePageNumber",
                              "OnReportLoaded"})
        p.event(QString::fromLatin1(event));
}

// The style list exists from construction, so GraphicStyles() has something to return before the
// first pass fills it.
TRGRun::TRGRun(TComponent *owner)
    : TComponent(owner), m_printerSettings(std::make_unique<TRGPrinterSettings>(this)),
      m_graphicStyles(std::make_unique<TRGGraphicStyleList>())
{}

// Reset needs the loaded form to close its event logs, so it runs here while the members still
// exist. ReportStream is cleared when it points to the stream the run opened itself; a stream
// given by the application is left to its owner.
TRGRun::~TRGRun()
{
    Reset();
    if (ReportStream == m_hostReportStream.get())
        ReportStream = nullptr;
}

// Copies into the existing object instead of replacing it, so a pointer obtained earlier from
// PrinterSettings() stays valid. Null is ignored and leaves the settings as they were.
void TRGRun::SetPrinterSettings(const TRGPrinterSettings *value)
{
    if (value)
        m_printerSettings->Assign(value);
}

// Hands out the oldest replaced form first and passes its ownership to the caller; null means none
// is waiting. If A and B were replaced in that order, the first call returns A and the second B.
std::unique_ptr<THeadlessForm> TRGRun::TakePreviousForm()
{
    if (m_previousForms.empty())
        return nullptr;
    std::unique_ptr<THeadlessForm> form = std::move(m_previousForms.front());
    m_previousForms.erase(m_previousForms.begin());
    return form;
}

void TRGRun::PutBackPreviousForm(std::unique_ptr<THeadlessForm> previous)
{
    // Without a form from the caller, the newest kept one is taken, since that is the form the
    // last load replaced. With A and B kept and C loaded, a null argument makes B current again
    // and leaves A in the list.
    if (!previous && !m_previousForms.empty()) {
        previous = std::move(m_previousForms.back());
        m_previousForms.pop_back();
    }
    // Nothing to go back to: the current form stays, so a failed undo does not leave the run
    // without a form.
    if (!previous)
        return;
    // The assignment frees the form read last, so pointers to it or to its report are invalid from
    // here on.
    m_form = std::move(previous);
}

// Dispatchers: each request goes to the host exchange first, when there is
// one, and to the run's event only when the exchange refuses it; an
// unassigned event leaves the arguments as they came.

void TRGRun::DispatchNeedArray(TRGInterfaceGenerating *sender, IRGPrint *print, quint32 occurrenceNumber, bool &result)
{
    // GetInteropObject may create the exchange during this very call, and it returns null when
    // there is none, hence the pointer test before the request. The other dispatchers follow the
    // same pattern.
    if (IRGRunInterop *interop = GetInteropObject(); interop && interop->NeedArray(sender, print, occurrenceNumber, result))
        return;
    if (OnNeedArray)
        OnNeedArray(sender, print, occurrenceNumber, result);
}

void TRGRun::DispatchNeedBackGround(TRGInterfaceGenerating *sender, int imageNumber, TRGIGABackGroundImage &result)
{
    if (IRGRunInterop *interop = GetInteropObject(); interop && interop->NeedBackGround(sender, imageNumber, result))
        return;
    if (OnNeedBackGround)
        OnNeedBackGround(sender, imageNumber, result);
}

void TRGRun::DispatchNeedDetail(TRGInterfaceGenerating *sender, IRGPrint *print, quint32 occurrenceNumber,
                                QString &wording, bool &result)
{
    if (IRGRunInterop *interop = GetInteropObject();
        interop && interop->NeedDetail(sender, print, occurrenceNumber, wording, result))
        return;
    if (OnNeedDetail)
        OnNeedDetail(sender, print, occurrenceNumber, wording, result);
}

void TRGRun::DispatchNeedDisplayFormatStyle(TRGDataType dataType, int index, bool &accept, QString &style,
                                            QString &libelle)
{
    if (IRGRunInterop *interop = GetInteropObject();
        interop && interop->NeedDisplayFormatStyle(dataType, index, accept, style, libelle))
        return;
    if (OnNeedDisplayFormatStyle)
        OnNeedDisplayFormatStyle(dataType, index, accept, style, libelle);
}

// Serves two callers: loadGraphicStyles, which collects the run's list, and the generation
// interface through the lambda set in copyEventsInto. When nobody answers, accept keeps the
// caller's value, and loadGraphicStyles relies on that to stop.
void TRGRun::DispatchNeedGraphicStyle(bool &accept, TRGGraphicStyle *style)
{
    if (IRGRunInterop *interop = GetInteropObject(); interop && interop->NeedGraphicStyle(accept, style))
        return;
    if (OnNeedGraphicStyle)
        OnNeedGraphicStyle(accept, style);
}

void TRGRun::DispatchNeedFieldData(TRGInterfaceGenerating *sender, IRGPrint *print,
                                   const TRGInterfaceIteration &iteration, const TRGInterfaceField &field,
                                   TRGData &data, QString &displayFormat, TRGIGAFieldParams &params)
{
    if (IRGRunInterop *interop = GetInteropObject();
        interop && interop->NeedFieldData(sender, print, iteration, field, data, displayFormat, params))
        return;
    if (OnNeedFieldData)
        OnNeedFieldData(sender, print, iteration, field, data, displayFormat, params);
}

void TRGRun::DispatchNeedIteration(TRGInterfaceGenerating *sender, IRGPrint *print,
                                   const TRGInterfaceIteration &iteration, quint32 occurrenceNumber, bool &result,
                                   TRGIGAIterationParams &params)
{
    if (IRGRunInterop *interop = GetInteropObject();
        interop && interop->NeedIteration(sender, print, iteration, occurrenceNumber, result, params))
        return;
    if (OnNeedIteration)
        OnNeedIteration(sender, print, iteration, occurrenceNumber, result, params);
}

void TRGRun::Generate(TRGPreview *preview, bool modal, const TRGGenerateParams &params)
{
    generate(preview, modal, params, false);
}

void TRGRun::GenerateForEdit(TRGPreview *preview, bool modal, const TRGGenerateParams &params)
{
    generate(preview, modal, params, true);
}

void TRGRun::generate(TRGPreview *preview, bool modal, const TRGGenerateParams &params, bool editMode)
{
    // Counts from an earlier generation must go before the pass is set. Reset does not clear them,
    // which is what lets the second pass read the counts of the first.
    m_pageCounts.clear();
    // A single-pass run uses pass 0, in which RecordPageCount stores nothing and GetPageCount
    // answers 0.
    SetGenerationPass(params.TwoPass ? 1 : 0);
    // A standard preview made by the first pass serves the second.
    generateReports(preview, modal, params, editMode);
    // The test reads the caller's TwoPass: generateReports works on a copy, so a value changed
    // while chaining reports does not alter the number of passes.
    if (!m_aborted && params.TwoPass) {
        SetGenerationPass(2);
        generateReports(preview, modal, params, editMode);
    }
}

// The parameters come by value, so the second pass starts again from the caller's settings and not
// from what NextReport or configurePdfOutput changed in the first. The preview comes by reference,
// so that one created in here is handed back for reuse.
void TRGRun::generateReports(TRGPreview *&preview, bool modal, TRGGenerateParams params, bool editMode)
{
    try {
        runPass(preview, modal, params, editMode);
    } catch (const ERGPrinter &e) {
        rgUserInterface().ShowMessage(e.Message(), RunGenerationCaption, TRGMessageKind::Error);
    }
}

void TRGRun::runPass(TRGPreview *&preview, bool modal, TRGGenerateParams &params, bool editMode)
{
    if (!preview)
        preview = rgCreateStandardPreview();
    // Also brings the report number back to 0, so a multi-report run starts each pass from its
    // first number. It comes before OnBeforeGenerateReport, whose handler therefore sees a run
    // without a form.
    Reset();
    m_aborted = false;
    rgCheckPrinterInstalled();
    if (m_multiReport && OnBeforeGenerateReport)
        OnBeforeGenerateReport(this);
    loadGraphicStyles();
    // With 2, both steps are left out. With 1, the snapshot is taken and then applied with the
    // Draft choice; with 0, it is taken but not applied, and LoadReport restores the printer from
    // the settings of the report being replaced.
    if (params.UseCurrentSettings != 2) {
        m_printerSettings->TakeSnapshot();
        if (params.UseCurrentSettings == 1)
            m_printerSettings->ApplyToPrinter(params.Draft);
    }
    configurePdfOutput(params);

    // Runs again only when a report of a multi-report run is skipped; after
    // a generated report the preview asks for the next one.
    for (;;) {
        QString pageBackgroundPath;
        TRGReport *report = LoadReport(params);
        // Zero and negative numbers are moved up by one, positive ones are used as they are: 0
        // gives page 1, -3 gives -2 and 5 gives 5.
        report->SetPageNumber(m_pageNumber <= 0 ? m_pageNumber + 1 : m_pageNumber);
        try {
            if (editMode)
                report->GenerateForEdit(preview, modal, params);
            else
                report->GenerateForPreview(preview, modal, params);
        } catch (const ERGFormGenerationCondition &) {
            // The skipped form is freed before the next load; otherwise LoadReport would keep it
            // among the previous forms, as if a preview had shown it. The report pointer is
            // invalid after that, and the next turn fetches a new one. In a single-report run the
            // exception just ends the pass without a message.
            if (m_multiReport) {
                m_form.reset();
                if (NextReport(params, pageBackgroundPath))
                    continue;
            }
        } catch (const ERGFormNoOccurrence &) {
            if (m_multiReport) {
                m_form.reset();
                if (NextReport(params, pageBackgroundPath))
                    continue;
            }
        }
        break;
    }
}

// Asks for one style after another until a request is not accepted: a host with three styles is
// asked four times. Starting from a new list matters in a two-pass run, where the host offers the
// same identifiers again and the old list would refuse them.
void TRGRun::loadGraphicStyles()
{
    m_graphicStyles = std::make_unique<TRGGraphicStyleList>();
    for (;;) {
        auto style = std::make_unique<TRGGraphicStyle>(nullptr);
        // Reset for each request, because an unanswered dispatch leaves the flag untouched; a true
        // left over from the previous style would keep the loop going.
        bool accept = false;
        DispatchNeedGraphicStyle(accept, style.get());
        if (!accept)
            return;
        // The list refuses a second style of the same identifier, and the
        // refusal ends the generation; the refused style is still ours.
        if (m_graphicStyles->Add(style.get()))
            style.release();
    }
}

// The file name decides first: when it is empty, PDF output is switched off whatever Enabled says,
// and params is changed so that the report generated next sees it. With a file name but Enabled
// false, PDF mode is off while PrintToo still follows the parameters.
void TRGRun::configurePdfOutput(TRGGenerateParams &params)
{
    TRGPDFParams &pdf = params.PDFParams;
    TRGPrinter *printer = runReportPrinter();
    if (pdf.FileName.isEmpty()) {
        // Without a file the standard preview offers no PDF buttons.
        pdf.Enabled = false;
        if (printer) {
            printer->SetPDFMode(false);
            printer->PrintToo = false;
        }
        return;
    }
    // Another kind of printer object has no PDF settings to fill; the parameters still go to the
    // report unchanged.
    if (!printer)
        return;
    if (pdf.Enabled) {
        printer->OutputFileName = pdf.FileName;
        printer->JPEGQuality = pdf.JPEGQuality;
        printer->AskPDFFileName = pdf.AskFileName;
        printer->SetPDFMode(true);
    } else {
        printer->SetPDFMode(false);
    }
    printer->PrintToo = pdf.PrintToo;
}

// A host exchange stands in for both events. Without one, IgnoreConditions lifts the need for
// OnNeedFieldData but not for OnNextReport, so a multi-report run lacking that handler is refused
// even then. A missing stream is refused in every case.
void TRGRun::checkConfiguration(const TRGGenerateParams &params)
{
    const bool interop = GetInteropObject() != nullptr;
    if (!ReportStream || (!interop && !params.IgnoreConditions && !OnNeedFieldData)
        || (!interop && m_multiReport && !OnNextReport))
        throw ERGReportError(RunBadConfiguration);
}

TRGReport *TRGRun::LoadReport(const TRGGenerateParams &params)
{
    // Checked before anything is touched, so a refused configuration leaves the current form and
    // the printer as they were.
    checkConfiguration(params);
    // Has to happen while the outgoing form is still the run's form, because the settings to
    // restore belong to its report.
    if (params.UseCurrentSettings == 0 && m_form) {
        if (const TRGReport *loaded = rgFindReport(m_form.get()); loaded && loaded->PrinterSettings())
            TRGPrinterSettings::RestorePrinter(*loaded->PrinterSettings(), false);
    }

    // The new form stays local until it has been read completely; if the reader throws, m_form and
    // the previous forms are unchanged.
    auto form = std::make_unique<THeadlessForm>(nullptr);
    // The same stream may be read more than once, for example by both passes, and the last read
    // left its position further on.
    ReportStream->SetPosition(0);
    TReader reader(*ReportStream);
    reader.ReadRootComponent(form.get());
    // The replaced form is kept, not freed, because a preview may still be showing it. It waits
    // for TakePreviousForm, PutBackPreviousForm or the next Reset.
    if (m_form)
        m_previousForms.push_back(std::move(m_form));
    m_form = std::move(form);

    TRGReport *report = rgFindReport(m_form.get());
    if (!report)
        throw ERGReportError(RunFormWithoutReport);
    // The link and the report number are set before any handler runs, so OnReportLoaded and
    // DoReportLoaded find a report that already knows its run.
    report->SetRun(this, m_reportNumber);
    report->OnAddCustomPage = OnAddCustomPage;
    report->OnAfterGenerate = OnAfterGenerate;
    report->OnBeforeGenerate = OnBeforeGenerate;
    report->OnPaintToPage = OnPaintToPage;
    copyEventsInto(report);
    // Called after the events were copied, so the handler can still replace them for this report
    // alone.
    if (OnReportLoaded)
        OnReportLoaded(m_form.get(), report);
    // Applied after OnReportLoaded, so the host's display formats win over formats the handler set
    // on matching fields.
    if (IRGRunInterop *interop = GetInteropObject())
        applyDisplayFormatOverloads(*interop);
    DoReportLoaded(m_form.get(), report);
    // Left until after the loading hooks, so a title or context form they set is taken into
    // account. A context form already present is kept; an empty one becomes the title turned into
    // an XML name, or "Form" for an untitled report.
    if (TRGExport *exportSettings = report->Export(); exportSettings && exportSettings->XMLContextForm().isEmpty())
        exportSettings->SetXMLContextForm(report->Title().isEmpty() ? QStringLiteral("Form")
                                                                    : rgToXMLName(report->Title()));
    return report;
}

// The handlers assigned directly are those the run holds at load time, so changing one on the run
// later affects only reports loaded afterwards. The dispatched ones look up the run's event at
// each request. Empty handlers are copied too and replace whatever the interface held.
void TRGRun::copyEventsInto(TRGReport *report)
{
    TRGInterfaceGenerating *generating = report->InterfaceGenerating();
    if (!generating)
        return;
    generating->OnNeedFieldEditAssistance = OnNeedFieldEditAssistance;
    generating->OnNotifyFieldHelp = OnNotifyFieldHelp;
    generating->OnFormNotGenerated = OnFormNotGenerated;
    generating->OnFormAddTitleBookMark = OnFormAddTitleBookMark;
    generating->OnNeedEventLogFileName = OnNeedEventLogFileName;
    generating->OnNeedGenerateFileName = OnNeedGenerateFileName;
    generating->OnNeedImageFileName = OnNeedImageFileName;
    generating->OnNeedListBoxData = OnNeedListBoxData;
    generating->OnNotifyFieldGenerated = OnNotifyFieldGenerated;
    generating->OnNotifyStructureGenerated = OnNotifyStructureGenerated;
    generating->OnProvideIteration = OnProvideIteration;
    generating->OnProvideArray = OnProvideArray;
    generating->OnProvideArrayForReturnValue = OnProvideArrayForReturnValue;
    generating->OnProvideFieldData = OnProvideFieldData;
    generating->OnProvidePageNumber = OnProvidePageNumber;

    // A dispatcher is installed where someone may answer: the host exchange
    // or the run's event. Left empty otherwise, so that the interface sees
    // the question as not handled, which is what the dispatcher would
    // answer.
    const bool host = GetInteropObject() != nullptr;
    // Cleared first so that, with nobody to answer, no earlier handler stays in place. The lambdas
    // below capture the run, so it must outlive any generation that uses them.
    generating->OnNeedArray = nullptr;
    if (host || OnNeedArray)
        generating->OnNeedArray = [this](TRGInterfaceGenerating *sender, IRGPrint *print, std::uint32_t n,
                                         bool &result) { DispatchNeedArray(sender, print, n, result); };
    generating->OnNeedBackGround = nullptr;
    if (host || OnNeedBackGround)
        generating->OnNeedBackGround = [this](TRGInterfaceGenerating *sender, int n, TRGIGABackGroundImage &result) {
            DispatchNeedBackGround(sender, n, result);
        };
    generating->OnNeedDetail = nullptr;
    if (host || OnNeedDetail)
        generating->OnNeedDetail = [this](TRGInterfaceGenerating *sender, IRGPrint *print, std::uint32_t n,
                                          QString &wording,
                                          bool &result) { DispatchNeedDetail(sender, print, n, wording, result); };
    generating->OnNeedDisplayFormatStyle = nullptr;
    if (host || OnNeedDisplayFormatStyle)
        generating->OnNeedDisplayFormatStyle = [this](TRGDataType type, int index, bool &accept, QString &style,
                                                      QString &libelle) {
            DispatchNeedDisplayFormatStyle(type, index, accept, style, libelle);
        };
    generating->OnNeedGraphicStyle = nullptr;
    if (host || OnNeedGraphicStyle)
        generating->OnNeedGraphicStyle = [this](bool &accept, TRGGraphicStyle *style) {
            DispatchNeedGraphicStyle(accept, style);
        };
    generating->OnNeedFieldData = nullptr;
    if (host || OnNeedFieldData)
        generating->OnNeedFieldData = [this](TRGInterfaceGenerating *sender, IRGPrint *print,
                                             const TRGInterfaceIteration &iteration, const TRGInterfaceField &field,
                                             TRGData &data, QString &displayFormat, TRGIGAFieldParams &params) {
            DispatchNeedFieldData(sender, print, iteration, field, data, displayFormat, params);
        };
    generating->OnNeedIteration = nullptr;
    if (host || OnNeedIteration)
        generating->OnNeedIteration = [this](TRGInterfaceGenerating *sender, IRGPrint *print,
                                             const TRGInterfaceIteration &iteration, std::uint32_t n, bool &result,
                                             TRGIGAIterationParams &params) {
            DispatchNeedIteration(sender, print, iteration, n, result, params);
        };
}

// The overloads received from the exchange are freed here, on the normal path and before an
// exception is passed on. Fields are given the format itself and keep no pointer to an overload.
void TRGRun::applyDisplayFormatOverloads(IRGRunInterop &interop)
{
    const QList<TRGDisplayFormatOverload *> overloads = interop.DisplayFormatOverloads();
    try {
        runApplyOverloads(m_form.get(), overloads);
    } catch (...) {
        qDeleteAll(overloads);
        throw;
    }
    qDeleteAll(overloads);
}

void TRGRun::DoReportLoaded(THeadlessForm *, TRGReport *)
{}

// Called before the run moves to another report or frees the form, since the logs are reached
// through the form's report. Without a form or a generation interface there is nothing to close.
void TRGRun::closeEventLogs()
{
    if (!m_form)
        return;
    if (const TRGReport *report = rgFindReport(m_form.get()); report && report->InterfaceGenerating())
        report->InterfaceGenerating()->SetEventLogMode(rgelmOff);
}

// Increments the report number only on success, so the first report is 0 and the one after it 1;
// the next LoadReport passes that number to the report. The parameters are changed in place for
// that load.
bool TRGRun::NextReport(TRGGenerateParams &params, QString &pageBackgroundPath)
{
    closeEventLogs();
    bool result = false;
    TRGNextReportParams answer;
    // Two answers are kept apart: a false return means the exchange declines and the event is
    // tried, while a true return with HasNext false ends the chain without asking the event.
    if (IRGRunInterop *interop = GetInteropObject(); interop && interop->NextReport(answer)) {
        if (!answer.HasNext)
            return false;
        // The run owns the stream it opens for the host; the one it replaces
        // was read already.
        m_hostReportStream = std::make_unique<TFileStream>(answer.ReportFileName, fmOpenRead | fmShareDenyWrite);
        ReportStream = m_hostReportStream.get();
        params.PDFParams.FileName = answer.PDFFileName;
        params.StartSide = answer.StartSide;
        params.NoFileSplit = answer.NoFileSplit;
        params.TwoPass = answer.TwoPass;
        result = true;
    } else if (OnNextReport) {
        result = OnNextReport(this, params, pageBackgroundPath);
    }
    if (result)
        ++m_reportNumber;
    return result;
}

// Goes to the event alone, not to the host exchange. An unassigned event counts as no previous
// report, and the number then stays as it is.
bool TRGRun::PreviousEditReport(TRGGenerateParams &params, QString &pageBackgroundPath)
{
    closeEventLogs();
    const bool result = OnPreviousEditReport && OnPreviousEditReport(this, params, pageBackgroundPath);
    if (result)
        --m_reportNumber;
    return result;
}

bool TRGRun::NeedEditReport(int reportNumber, TRGGenerateParams &params, QString &pageBackgroundPath)
{
    // Without a handler the current report number is kept.
    if (!OnNeedEditReport)
        return false;
    const bool result = OnNeedEditReport(this, reportNumber, params, pageBackgroundPath);
    m_reportNumber = reportNumber;
    return result;
}

// Brings the run's number back in line with the form it now holds, for instance after
// PutBackPreviousForm: with the run at 2 and the restored report at 1, the run goes to 1. The
// event fires only on a difference, after the number is updated.
void TRGRun::SynchronizeReportNumber()
{
    if (!m_form)
        return;
    const TRGReport *report = rgFindReport(m_form.get());
    if (!report || report->ReportNumber() == m_reportNumber)
        return;
    m_reportNumber = report->ReportNumber();
    if (OnSynchronizeReport)
        OnSynchronizeReport(this, m_reportNumber);
}

// Logs are closed before the form is freed, because they are reached through it. Page counts,
// generation pass, page number and graphic styles are left alone; the page counts have to survive
// into the second pass.
void TRGRun::Reset()
{
    m_reportNumber = 0;
    closeEventLogs();
    m_pageInfos.Clear();
    m_form.reset();
    m_previousForms.clear();
}

void TRGRun::SetPageNumber(int value)
{
    m_pageNumber = value;
    // Numbering that starts over at 0 or 1 marks a new document, so the pages recorded so far are
    // closed as the previous one.
    if (value == 0 || value == 1)
        closePageCount();
}

void TRGRun::SetGenerationPass(int pass)
{
    m_generationPass = pass;
    // Entering the second pass ends the last document of the first, whose pages may still be open.
    // This happens before the event, so its handler finds the counts complete.
    if (pass == 2) {
        SetPageNumber(1);
        closePageCount();
    }
    if ((pass == 1 || pass == 2) && OnGenerationPassChange)
        OnGenerationPassChange(pass);
}

void TRGRun::RecordPageCount(bool closed)
{
    if (m_generationPass != 1)
        return;
    // The page goes in as open first, because closePageCount writes the total into the last entry.
    m_pageCounts.push_back(OpenPageCount);
    if (closed)
        closePageCount();
}

// Writes the document's page count into its last page and leaves the earlier ones open. With two
// open entries before the last, the last becomes 3; the next document stops counting at that 3.
// Closing twice is harmless, because the last entry's own value is not read and the result is the
// same.
void TRGRun::closePageCount()
{
    if (m_pageCounts.empty())
        return;
    int open = 0;
    // Starting one past rbegin() is valid because the list is known not to be empty here.
    for (auto it = m_pageCounts.rbegin() + 1; it != m_pageCounts.rend() && *it == OpenPageCount; ++it)
        ++open;
    m_pageCounts.back() = 1 + open;
}

// Looks forward from the page to the first closed entry, which holds the total of its document.
// For open, open, 3, open, 2, indexes 0 to 2 give 3 and indexes 3 and 4 give 2. The index is
// zero-based over the whole pass; outside the list, or with no closed entry ahead, the answer is
// 0.
int TRGRun::GetPageCount(int pageIndex) const
{
    if (m_generationPass != 2 || pageIndex < 0 || pageIndex >= int(m_pageCounts.size()))
        return 0;
    for (size_t i = size_t(pageIndex); i < m_pageCounts.size(); ++i)
        if (m_pageCounts[i] != OpenPageCount)
            return m_pageCounts[i];
    return 0;
}

int TRGRun::GetPreviousReportsPageCount() const
{
    return m_pageInfos.CountPagesOfOtherReports();
}

// Creates the exchange on first need and then keeps it, so changing the names later does not
// replace it. While creation yields null, the next call tries again.
IRGRunInterop *TRGRun::GetInteropObject()
{
    if (!m_interop && !ManagedAssemblyName.isEmpty() && !ManagedClassName.isEmpty() && rgRunInteropAvailable())
        m_interop = rgCreateRunInterop(this, ManagedAssemblyName, ManagedClassName);
    return m_interop.get();
}

bool TRGRun::IsInteropUnbound() const
{
    return m_interop && ManagedAssemblyName.isEmpty() && ManagedClassName.isEmpty();
}

TRGRun *rgRunOf(const TRGReport *report)
{
    // A report without a run and a run of another class both give null, which the two helpers
    // below turn into false and 0.
    return report ? dynamic_cast<TRGRun *>(report->Run()) : nullptr;
}

bool rgIsMultiReportRun(const TRGReport *report)
{
    const TRGRun *run = rgRunOf(report);
    return run && run->MultiReport();
}

int rgRunReportNumber(const TRGReport *report)
{
    const TRGRun *run = rgRunOf(report);
    return run ? run->ReportNumber() : 0;
}

namespace {

// The bridge installs it; without one a run asks no managed class.
TRGRunInteropFactory &runInteropFactory()
{
    // A local static is built at first use, so the factory can be installed from another file's
    // static initialisation whatever the order.
    static TRGRunInteropFactory factory;
    return factory;
}

} // namespace

void rgSetRunInteropFactory(TRGRunInteropFactory factory)
{
    // An empty factory uninstalls the exchange for later requests; runs that already hold an
    // exchange object keep it.
    runInteropFactory() = std::move(factory);
}

bool rgRunInteropAvailable()
{
    return bool(runInteropFactory());
}

std::unique_ptr<IRGRunInterop> rgCreateRunInterop(TRGRun *run, const QString &assemblyName, const QString &className)
{
    // Tested here as well, since calling an empty std::function would throw and callers need not
    // have asked rgRunInteropAvailable first.
    if (!runInteropFactory())
        return nullptr;
    return runInteropFactory()(run, assemblyName, className);
}
