// The engine object, the start of a generation and the page cycle: which
// structures are laid out on a page, in which order, and when a page is
// complete.
#include "TRGPrint.h"

#include "TRGPrinter.h"
#include "TRGRun.h"
#include "platform/controls/TControl.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/printer/TRGPrinterSettings.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/controls/TRGCanvas.h"
#include "reportg/model/core/TRGStructure.h"

#include <QPainter>
#include <QScopedValueRollback>
#include "platform/rtl/SysUtils.h"

namespace {

const QString conditionRefusedText =
    QStringLiteral("La condition de génération de la forme ne permet pas sa génération.");
const QString nothingGeneratedText = QStringLiteral("Aucun objet n'a été généré, la forme n'est pas générée.");
const QString noOccurrenceText =
    QStringLiteral("Aucune occurrence d'itération n'a été généré, la forme n'est pas générée.");

// A missing structure counts as not done, so callers test for its presence before they wait on it.
bool isDone(const TRGStructure *structure)
{
    return structure && structure->GenerationState() == rgsGenerated;
}

int heightOf(const TRGStructure *structure)
{
    return structure ? structure->Height() : 0;
}

void markDone(TRGStructure *structure)
{
    if (structure)
        structure->SetGenerationState(rgsGenerated);
}

// A missing structure adds 0 items and leaves y alone, which lets the page cycle sum up optional
// structures without testing each one.
int layOutStructure(TRGPrint &print, TRGStructure *structure, int &y, quint8 atPageEnd)
{
    return structure ? print.GenerateStructure(structure, y, atPageEnd) : 0;
}

// The low document goes on this page: nothing above it is left and it
// fits, with the low page when there is one.
bool lowDocumentFits(const TRGReport *report, int pageHeight, bool xmlExport, int y, bool hasLowPage)
{
    const TRGStructure *lowDocument = report->LowDocument();
    if (!lowDocument)
        return false;
    // Heights are reserved before anything is drawn. With a page height of 1000, y at 800 and a
    // low document of 120, 80 remain; a low page of 100 brings that to -20 and the low document
    // waits for another page.
    int room = pageHeight - y - lowDocument->Height();
    if (hasLowPage)
        room -= heightOf(report->LowPage());
    const TRGStructure *highDocument = report->HighDocument();
    const TRGStructure *highPage = report->HighPage();
    if ((highDocument && !isDone(highDocument)) || (highPage && !isDone(highPage)))
        return false;
    // An unfinished body holds the low document back, unless that document prints on all pages and
    // the run is not an XML export.
    const TRGStructure *body = report->Body();
    if (body && !isDone(body) && !(lowDocument->PrintToAllPage() && !xmlExport))
        return false;
    return room >= 0;
}

int previousReportsPages(const TRGReport *report)
{
    return rgIsMultiReportRun(report) ? rgRunOf(report)->GetPreviousReportsPageCount() : 0;
}

} // namespace

TRGPrint::TRGPrint(TRGReport *report, const TRGGenerateParams &params, quint8 inputGridMode)
    : TRGPrintState(report, inputGridMode), m_layout(rgCreateLayoutControls())
{
    DataOnly = params.DataOnly;
    ExpandDetails = params.ExpandDetails;
    IgnoreConditions = params.IgnoreConditions;
    UseCurrentSettings = quint8(params.UseCurrentSettings);
    PDFOutput = params.PDFParams.Enabled;
    Draft = params.Draft;
    NoFill = params.NoFill;
    SkippedLabels = params.SkippedLabels;
    ForceAutoSize = params.ForceAutoSize;
    StartSide = quint8(params.StartSide);
    ForceDataOnly = params.ForceDataOnly;
    NoFileSplit = params.NoFileSplit;
    AutoValidate = params.AutoValidate;
    // Ignoring the conditions takes precedence: it switches detail expansion off even when the
    // parameters ask for both.
    if (IgnoreConditions)
        ExpandDetails = false;
    if (ForceDataOnly)
        DataOnly = true;
    if (TRGInterfaceGenerating *host = m_report->InterfaceGenerating()) {
        host->BeginEventLog();
        host->NeedImageFileName(this, m_imageFileName);
        FieldHelpWanted = bool(host->OnNotifyFieldHelp);
    }
    // When the report belongs to a run, the run's handler decides alone: this overwrites the
    // answer taken from the interface above, even with false.
    if (TRGRun *owner = rgRunOf(m_report))
        FieldHelpWanted = bool(owner->OnNotifyFieldHelp);
}

TRGPrint::~TRGPrint()
{
    if (OnProvideUniqueFields) {
        try {
            OnProvideUniqueFields();
        } catch (...) {
            // A refusal of the host may not stop the engine's release.
        }
    }
    if (!m_report->Run() && m_report->OnAfterGenerate) {
        try {
            m_report->OnAfterGenerate();
        } catch (...) {
            // The host's handler may not stop the engine's release.
        }
    }
    // Who closes the job depends on the run. A preview has only its control to tell, a report in a
    // multi-report run passes its Aborted flag to the run and leaves the job open for it, and a
    // single printed or exported report ends or aborts the job itself.
    if (m_runMode == 0) {
        if (IRGPreviewPageControl *control = m_previewControl) {
            control->NotifyPageAdded(nullptr);
            control->PrintFreed(this);
        }
        m_previewControl = nullptr;
    } else if (rgIsMultiReportRun(m_report)) {
        rgRunOf(m_report)->SetAborted(Aborted);
    } else {
        try {
            TRGPrinter &device = rgEnginePrinter();
            if (device.Printing()) {
                if (Aborted) {
                    device.Abort();
                } else if (PDFOutput && !device.PDFMode()) {
                    // The PDF is made from the finished document afterwards,
                    // under the name the job was started with.
                    const QString outputFileName = device.OutputFileName;
                    // The destructor puts the name back even if EndDoc throws. It refers to
                    // outputFileName, which is declared before it and so outlives it.
                    struct NameRestore
                    {
                        TRGPrinter &device;
                        const QString &name;
                        ~NameRestore() { device.OutputFileName = name; }
                    } restore{device, outputFileName};
                    device.EndDoc();
                } else {
                    device.EndDoc();
                }
            }
        } catch (...) {
            // A destructor reports nothing; the job's failure was the
            // printer object's to show.
        }
        m_exports.EndExport();
    }
    m_pageOutput.ReleasePageCanvas();
    if (TRGInterfaceGenerating *host = m_report->InterfaceGenerating())
        host->SetEventLogMode(rgelmOff);
    // Undoes only what Start switched on; a report that was already shown in a preview keeps its
    // state.
    if (m_showsReport)
        m_report->SetShownInPreview(false);
}

// --- the model's view ---------------------------------------------------------

int TRGPrint::FormWidth() const
{
    const TWinControl *form = rgGetOwnerForm(m_report);
    return form ? form->Width() : 0;
}

TRGReportCurrency TRGPrint::OccurrenceCurrency() const
{
    return CurrentIteration ? CurrentIteration->GetOccurrenceCurrency() : rgrcNone;
}

// The currency of the current occurrence wins; rgrcNone there means that the report's own currency
// applies.
TRGReportCurrency TRGPrint::GetCurrency() const
{
    const TRGReportCurrency occurrence = OccurrenceCurrency();
    return occurrence != rgrcNone ? occurrence : m_report->GetCurrency();
}

int TRGPrint::GetPageCount() const
{
    const TRGRun *owner = rgRunOf(m_report);
    return owner ? owner->GetPageCount(GetAbsolutePageNumber()) : 0;
}

// Takes the first iteration of the form whose name matches, whatever the case. When it returns
// false the two counts are left as the caller set them, so they must not be read.
bool TRGPrint::GetIterationCounts(const QString &iterationName, int &generatedOccurrences,
                                  int &maxOccurrencesPerPage) const
{
    const TWinControl *form = rgGetOwnerForm(m_report);
    if (!form)
        return false;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto *iteration = dynamic_cast<TRGIteration *>(form->Components(i));
        if (iteration && iteration->Name().compare(iterationName, Qt::CaseInsensitive) == 0) {
            generatedOccurrences = int(iteration->RunState().OccurrenceNumber);
            maxOccurrencesPerPage = iteration->GetMaxOccurrencesPerPage();
            return true;
        }
    }
    return false;
}

// --- the run --------------------------------------------------------------------

int TRGPrint::GetGenerationPass() const
{
    const TRGRun *owner = rgRunOf(m_report);
    return owner ? owner->GenerationPass() : 0;
}

// Counts from the first page of the whole run: with 12 pages in the preceding reports, page 3 of
// this one is 15. In input grid mode the report's own number is returned as it is.
int TRGPrint::GetAbsolutePageNumber() const
{
    if (m_inputGridMode == 0)
        return CurrentPage + previousReportsPages(m_report);
    return CurrentPage;
}

QString TRGPrint::GetWaitMessage() const
{
    return rgGenerationWaitMessage(GetGenerationPass());
}

bool TRGPrint::IsLookingAhead(const TRGIteration *iteration) const
{
    return iteration && iteration->RunState().LookAheadFetched;
}

// --- start ----------------------------------------------------------------------

void TRGPrint::Start(quint8 runMode)
{
    // The report's settings must reach the printer before BeginDoc below, so that the job opens
    // with them.
    if (UseCurrentSettings == 0 && m_report->PrinterSettings())
        m_report->PrinterSettings()->ApplyToPrinter(Draft);
    m_runMode = runMode;
    // No preview shows a printed or exported report, yet its fields must
    // give their values, not their design texts, for the run's time.
    if (m_runMode != 0 && !m_report->IsShownInPreview()) {
        m_report->SetShownInPreview(true);
        m_showsReport = true;
    }

    TRGPrinter &device = rgEnginePrinter();
    // A device that is already printing is left alone, which lets a later report of a multi-report
    // run continue the job opened by an earlier one. The first of several passes opens no job at
    // all.
    if (m_runMode == 1 && device.OutputMode() != 1 && !device.Printing() && GetGenerationPass() != 1) {
        if (!rgIsMultiReportRun(m_report))
            device.Title = m_report->Title().isEmpty() ? m_report->Name() : m_report->Title();
        device.BeginDoc();
    }

    m_pageOutput.ComputePageGeometry();
    if (m_runMode != 0)
        m_pageOutput.StartListedPage();

    // The host's fields are linked by now: the texts that named one unknown
    // at load compile, or the generation stops naming them.
    if (const TWinControl *form = rgGetOwnerForm(m_report))
        TRGParser::CompileWaitingTexts(form);
    m_services.PrepareFields();

    // Evaluated only after the waiting texts are compiled and the fields prepared, since the
    // condition may use them. A refusal shows its message only outside a multi-report run, but the
    // host is told and the exception raised in both cases, so neither the export nor the reset
    // below is started.
    if (!EvaluateCondition(false, m_report->Condition())) {
        if (!rgIsMultiReportRun(m_report))
            rgUserInterface().ShowMessage(conditionRefusedText, QString(), TRGMessageKind::Information);
        if (TRGInterfaceGenerating *host = m_report->InterfaceGenerating(); host && host->OnFormNotGenerated)
            host->OnFormNotGenerated(host, this, rgCFNGCondition);
        throw ERGFormGenerationCondition(conditionRefusedText);
    }

    // Counts the blank pages needed to start a duplex job on the wanted side. With the bin
    // unchanged both tests can add one: CurrentSide 2 and StartSide 2 give two blanks. Otherwise
    // one is added at most, when a StartSide is asked for and differs from the current side.
    // PageNumber moves by the same count, and raiseNoOccurrence takes it off again.
    if (m_runMode == 1 && CurrentPage == 0 && device.DeviceMode() && device.DeviceMode()->Duplex > 1
        && !(PDFOutput && !device.PrintToo)) {
        if (device.BinUnchanged()) {
            if (device.CurrentSide() == 2)
                ++BlankPagesAdded;
            if (StartSide == 2)
                ++BlankPagesAdded;
        } else if (StartSide != 0 && StartSide != device.CurrentSide()) {
            ++BlankPagesAdded;
        }
        PageNumber += BlankPagesAdded;
    }

    if (TRGInterfaceGenerating *host = m_report->InterfaceGenerating(); host && host->OnProvidePageNumber)
        host->OnProvidePageNumber(this, PageNumber);

    m_exports.BeginExport();

    if (TWinControl *form = rgGetOwnerForm(m_report))
        m_services.ResetGenerationState(form, true);
}

// --- the page cycle -------------------------------------------------------------

int TRGPrint::GeneratePage()
{
    // The sign of result carries the outcome: above 0 counts the items laid out, -1 means a step
    // forward without new items, and 0 means the generation is over. The caller gets 1, -1 or 0.
    int result = 0;
    MinDrawnX = Geometry().PageWidth;
    MaxDrawnX = 0;
    MaxY = 0;
    try {
        // The current page is not the last one made, so nothing is laid out: on page 3 of 5 the
        // method asks GotoPage for page 4, leaves PageNumber alone and returns -1.
        if (CurrentPage != PageCount) {
            result = -1;
        } else {
            // The end is tested only once a page exists. The first page is therefore attempted
            // even for a report with nothing to give, which can then reach the exception below
            // instead of ending silently with 0.
            if (PageCount > 0 && IsGenerationDone())
                return 0;
            // The flag returns to its former value when this block is left, also by an exception.
            const QScopedValueRollback<bool> layingOut(m_layingOutPage, true);
            if (m_runMode == 0)
                m_pageOutput.StartPageInfo();

            // The title is stored back in the report, so each page derives its own from the one
            // before: "Facture", then "Facture - 2", then "Facture - 3".
            const QString title = rgPageTitle(m_report->FirstPageTitle(), PageCount);
            m_report->SetFirstPageTitle(title);
            if (TRGPageInfo *page = GetCurrentPageInfo())
                page->PageTitle = title;

            const TRGPageGeometry &geometry = Geometry();
            // Positions count from the printable area, so the unprintable strip comes off the
            // margin: a MarginTop of 60 with a TopWaste of 15 starts at 45. A negative margin, or
            // a preview, starts at 0.
            int y = (m_runMode != 0 && m_report->MarginTop() >= 0) ? m_report->MarginTop() - geometry.TopWaste : 0;
            OffsetX =
                (m_runMode != 0 && m_report->MarginLeft() >= 0) ? m_report->MarginLeft() - geometry.LeftWaste : 0;

            m_services.ResetTotals(rgrNewPage, nullptr);

            // IsGenerationDone may already have obtained a custom page; asking the report again
            // here would request a second one.
            if (!CustomPagePending)
                CustomPagePending = m_report->DoAddCustomPage();
            // -1: the body was not laid out on this page.
            int bodyResult = -1;
            if (CustomPagePending) {
                // A custom page counts as one item, so it is kept and numbered although no
                // structure is laid out on it.
                result = 1;
            } else {
                bool hasLowPage = false;
                layOutTopOfPage(y, result, hasLowPage);
                layOutBottomOfPage(y, result, bodyResult, hasLowPage);
            }

            // An empty page does not end the run while structures are still to come. Only a report
            // that is finished without a single item on this page falls through to the exception.
            if (result == 0 && !m_report->GetReportGenerated())
                result = -1;
            if (result == 0) {
                m_pageOutput.DiscardPage();
                throw ERGFormNoOccurrence(nothingGeneratedText);
            }
            // When the body was laid out without giving items and FileChange is set, NewPage
            // receives 0 instead of the total of the page. A body that was not laid out leaves
            // bodyResult at -1 and does not trigger this.
            m_pageOutput.NewPage(bodyResult == 0 && m_exports.FileChange != 0 ? bodyResult : result);
        }
        if (result != 0) {
            GotoPage(CurrentPage + 1);
            if (result > 0)
                ++PageNumber;
        }
    } catch (const ERGFormNoOccurrence &) {
        // Passed on without setting Aborted: both places that raise it have already discarded the
        // page.
        throw;
    } catch (...) {
        // The destructor reads this flag to abort the print job instead of ending it, or to inform
        // the multi-report run. It also makes IsGenerationDone see the report as finished.
        Aborted = true;
        // The page being built goes; the pages made so far stay.
        if (m_runMode == 0 && m_pageOutput.HasPageCanvas())
            m_pageOutput.DiscardPage();
        throw;
    }
    // The items laid out counted the page; callers learn only that it was made.
    return result > 0 ? 1 : result;
}

void TRGPrint::layOutTopOfPage(int &y, int &result, bool &hasLowPage)
{
    TRGStructure *highDocument = m_report->HighDocument();
    TRGStructure *highPage = m_report->HighPage();
    TRGStructure *lowPage = m_report->LowPage();

    // The low page was finished on the previous page; its state is cleared so that it can be
    // printed again on this one.
    if (lowPage && isDone(lowPage)) {
        m_services.ResetStructure(lowPage);
        lowPage->SetGenerationState(rgsNotGenerated);
    }
    hasLowPage = lowPage != nullptr;
    if (NewPageInLowDocument)
        return;

    // After the first page, the high document is out of the way when there is none or when it is
    // finished and does not repeat. An XML export treats a repeating one the same way, and repeats
    // no high page either.
    const bool repeatedTop =
        PageCount > 0
        && (!highDocument || (isDone(highDocument) && !highDocument->PrintToAllPage())
            || (isDone(highDocument) && highDocument->PrintToAllPage() && m_exports.IsXMLExport()));
    if (repeatedTop) {
        if (!m_exports.IsXMLExport())
            result += layOutStructure(*this, highPage, y, 0);
        return;
    }

    // On the first page the high page appears only if its Option is set. When it is skipped it
    // must still be marked done, because lowDocumentFits refuses the low document as long as a
    // high page is pending.
    const bool printHighPage = PageCount > 0 || (highPage && highPage->Option());
    // Option on the high document places it above the high page; otherwise the high page comes
    // first. In the first order, a page break requested in the high document keeps the high page
    // off this page.
    if (highDocument && highDocument->Option()) {
        result += layOutStructure(*this, highDocument, y, 0);
        if (!NewPageInHighDocument) {
            if (printHighPage)
                result += layOutStructure(*this, highPage, y, 0);
            else
                markDone(highPage);
        }
    } else {
        if (printHighPage)
            result += layOutStructure(*this, highPage, y, 0);
        else
            markDone(highPage);
        result += layOutStructure(*this, highDocument, y, 0);
    }
}

void TRGPrint::layOutBottomOfPage(int &y, int &result, int &bodyResult, bool &hasLowPage)
{
    TRGStructure *highDocument = m_report->HighDocument();
    TRGStructure *body = m_report->Body();
    TRGStructure *lowPage = m_report->LowPage();
    TRGStructure *lowDocument = m_report->LowDocument();

    // A break requested in the high document ends the page here when that document is the upper
    // one. When it lies under the high page, only the body is skipped further down and the low
    // structures still get their place.
    if (NewPageInHighDocument && (!highDocument || highDocument->Option())) {
        NewPageInHighDocument = false;
        return;
    }
    // This page was opened for the rest of the low document: layOutTopOfPage printed no heading,
    // the body is passed over and the low page is left out.
    if (NewPageInLowDocument) {
        NewPageInLowDocument = false;
        hasLowPage = false;
    } else {
        if (!NewPageInHighDocument) {
            if (body && !isDone(body)) {
                bodyResult = layOutStructure(*this, body, y, 0);
                result += bodyResult;
            }
        } else {
            NewPageInHighDocument = false;
        }
        hasLowPage = m_exports.IsXMLExport() ? false : hasLowPage && (PageCount > 0 || (lowPage && lowPage->Option()));
    }

    // Must follow the body: the test needs the y it reached and whether it is finished.
    if (lowDocumentFits(m_report, Geometry().PageHeight, m_exports.IsXMLExport(), y, hasLowPage)) {
        // Option puts the low document at the very bottom with the low page above it; otherwise
        // they swap. The upper one is laid out first with atPageEnd set to 1, which makes
        // GenerateStructure leave room for the other.
        if (lowDocument->Option()) {
            if (hasLowPage)
                result += layOutStructure(*this, lowPage, y, 1);
            else
                markDone(lowPage);
            result += layOutStructure(*this, lowDocument, y, 0);
        } else {
            result += layOutStructure(*this, lowDocument, y, 1);
            if (hasLowPage)
                result += layOutStructure(*this, lowPage, y, 0);
            else
                markDone(lowPage);
            // In this order a break requested by the low document is dropped. In the other order
            // it stays set and the next page takes it up.
            NewPageInLowDocument = false;
        }
    } else if (hasLowPage) {
        result += layOutStructure(*this, lowPage, y, 0);
    } else {
        markDone(lowPage);
    }
}

int TRGPrint::GenerateStructure(TRGStructure *structure, int &y, quint8 atPageEnd)
{
    KeepTogetherOverflow = false;
    // A structure of another report is refused without touching y or the page.
    if (!structure || structure->ParentReport() != m_report)
        return 0;

    TRGStructure *lowPage = m_report->LowPage();
    TRGStructure *lowDocument = m_report->LowDocument();
    const bool isLowPage = structure == lowPage;
    const bool isLowDocument = structure == lowDocument;
    const bool isHighPage = structure == m_report->HighPage();
    const bool isHighDocument = structure == m_report->HighDocument();

    const TRGPageGeometry &geometry = Geometry();
    // Low structures that are not mobile are placed from the bottom, whatever y came in. On a page
    // of 1000 with a low page of 50 and a low document of 120, the low page laid out first starts
    // at 830 and the low document at 880.
    if ((isLowPage || isLowDocument) && structure->LowMode() != rglmMobile) {
        y = geometry.PageHeight - structure->Height();
        if (atPageEnd == 1) {
            if (isLowPage)
                y -= heightOf(lowDocument);
            else
                y -= heightOf(lowPage);
        }
    }

    int available = 0;
    if (isHighPage || isLowPage || (isHighDocument && structure->HeightFixed())) {
        available = structure->Height();
    } else {
        // The room left is what the structures at the bottom do not claim. With a page of 1000, y
        // at 200, a low page of 50 and a low document of 120 that prints on all pages, 630 remain.
        available = geometry.PageHeight;
        if (lowPage && (PageCount > 0 || lowPage->Option()) && !(isLowDocument && structure->Option()))
            available -= lowPage->Height();
        if (lowDocument && !isLowDocument && lowDocument->PrintToAllPage())
            available -= lowDocument->Height();
        available -= y;
    }

    SetCurrentY(y);
    const int startY = y;

    TRGParser *condition = structure->Condition();
    // A false condition finishes the structure with no items and no height used, so that it does
    // not hold back those waiting for it.
    if (condition && condition->HasExprTree() && !IgnoreConditions && !condition->EvaluateAsBoolean(this)) {
        structure->SetGenerationState(rgsGenerated);
        return 0;
    }

    m_services.ResetStructure(structure);
    // Drawing stays within the structure's area; the clip goes whatever
    // happens (the page itself may go meanwhile).
    struct ClipGuard
    {
        const TRGPrint *print;
        ~ClipGuard()
        {
            if (TRGCanvas *canvas = print->Canvas(); canvas && canvas->painter())
                canvas->painter()->setClipping(false);
        }
    } clipGuard{this};
    if (TRGCanvas *canvas = Canvas(); canvas && canvas->painter())
        canvas->painter()->setClipRect(
            QRect(QPoint(0, YToDevice(y)), QPoint(XToDevice(structure->Width()), YToDevice(y + available))));
    TRGStructureLayout laid;
    if (m_layout)
        laid = m_layout->LayoutStructure(*this, *structure, y, available);
    const int items = laid.Items;

    if (laid.Done) {
        // A body cut on the page is not finished even though the layout reports Done. A CutAt of
        // 400 makes it resume at 401 on the next page.
        if (structure == m_report->Body() && laid.CutAt != 0) {
            structure->SetResumeOffset(laid.CutAt + 1);
            structure->SetGenerationState(rgsContinues);
        } else {
            structure->SetGenerationState(rgsGenerated);
            if (structure->ResetPageNumber())
                PageNumber = 0;
            // Checked for the body of the first page only. The state is put back to not generated
            // before the exception, so the body does not pass for finished.
            if (NoOccurrenceYet && !m_report->GenerateIfNoOccurrence() && structure == m_report->Body()
                && CurrentPage == 0) {
                structure->SetGenerationState(rgsNotGenerated);
                raiseNoOccurrence();
            }
        }
    } else {
        // Adds up the part already printed of a structure taller than its room: at 2500 high with
        // 900 available on each page, PrintedHeight goes to 900, then 1800.
        if (structure->Height() > available)
            structure->SetPrintedHeight(structure->PrintedHeight() + available);
        structure->SetGenerationState(rgsContinues);
    }

    // The low page takes its whole area. The high page and a high document of fixed height give
    // back what was hidden, so 100 available with 30 hidden advances y by 70. The others advance
    // by the height they used.
    if (isLowPage)
        y += available;
    else if (isHighPage || (isHighDocument && structure->HeightFixed()))
        y += available - laid.HiddenHeight;
    else
        y += laid.HeightUsed;

    QString nextFile = m_imageFileName;
    // The host receives the first and last lines of the structure in device units, counted from 1
    // and with the top waste included. From 100 to 150 with a TopWaste of 10, it gets
    // YToDevice(110) + 1 and YToDevice(159) + 1.
    if (TRGInterfaceGenerating *host = m_report->InterfaceGenerating(); host && host->OnNotifyStructureGenerated)
        host->OnNotifyStructureGenerated(host, this, structure, YToDevice(geometry.TopWaste + startY) + 1,
                                         YToDevice(geometry.TopWaste + y - 1) + 1, nextFile);
    m_pageOutput.RecordImageSlice(items, startY, y, nextFile);
    return items;
}

void TRGPrint::raiseNoOccurrence()
{
    // The job must be aborted here: GeneratePage passes this exception on without setting Aborted,
    // so the destructor would otherwise end the job normally. In a multi-report run the job is
    // left to the run.
    if (m_runMode == 1 && !rgIsMultiReportRun(m_report)) {
        TRGPrinter &device = rgEnginePrinter();
        if (device.Printing())
            device.Abort();
    }
    if (TRGInterfaceGenerating *host = m_report->InterfaceGenerating(); host && host->OnFormNotGenerated)
        host->OnFormNotGenerated(host, this, rgCFNGNoOccurrence);
    // Takes back the blank pages counted by Start; the count is zeroed so that they cannot be
    // taken off twice.
    PageNumber -= BlankPagesAdded;
    BlankPagesAdded = 0;
    m_pageOutput.DiscardPage();
    throw ERGFormNoOccurrence(noOccurrenceText);
}

// More than a query: once the report is finished, it asks for a custom page and keeps the answer
// for the next GeneratePage. The first refusal sets CustomPagesDone and ends the asking, while a
// pending page keeps the result at false, even after an abort.
bool TRGPrint::IsGenerationDone()
{
    bool done = Aborted || m_report->GetReportGenerated();
    if (done && !CustomPagePending && !CustomPagesDone) {
        CustomPagePending = m_report->DoAddCustomPage();
        if (!CustomPagePending)
            CustomPagesDone = true;
    }
    if (CustomPagePending)
        done = false;
    return done;
}

// --- pages ----------------------------------------------------------------------

void TRGPrint::GotoPage(int pageNumber)
{
    TRGPageInfos *pages = GetPageInfos();
    int index = pageNumber - 1;
    if (rgIsMultiReportRun(m_report)) {
        const int previous = previousReportsPages(m_report);
        // The list holds the pages of all the reports of the run, so those of the preceding
        // reports are added. With 12 before and 14 in the list, page 2 gives index 13; page 3, one
        // past the end, is brought back to index 13 too.
        index = pageNumber + previous == pages->Count() + 1 ? pages->Count() - 1 : pageNumber + previous - 1;
    }
    // Printing and exporting only move the number. What follows is for a preview, where a page
    // outside the list leaves everything unchanged.
    if (m_runMode != 0) {
        CurrentPage = pageNumber;
        return;
    }
    if (index < 0 || index >= pages->Count())
        return;
    CurrentPage = pageNumber;
    TRGPageInfo *page = pages->Items(index);
    m_pageOutput.SetCurrentPageInfo(page);
    m_pageOutput.TakePageSizes(*page);
    // A page can carry its own device mode, so the printer setup follows the page that becomes
    // current.
    TRGPrinter &device = rgEnginePrinter();
    if (device.OutputMode() != 1 && page->DeviceMode())
        device.SetPageSetup(*page->DeviceMode());
}

void TRGPrint::GotoAbsolutePage(int pageNumber)
{
    // The inverse of GetAbsolutePageNumber in a multi-report run: with 12 pages before, 15 becomes
    // 3, and GotoPage adds the 12 again to find the index.
    if (rgIsMultiReportRun(m_report))
        pageNumber -= previousReportsPages(m_report);
    GotoPage(pageNumber);
}

TRGComponentInfos *TRGPrint::GetComponentInfos() const
{
    // The result points into the current page and must not be kept beyond that page's life; it is
    // null when there is no current page.
    TRGPageInfo *page = GetCurrentPageInfo();
    return page ? &page->ComponentInfos() : nullptr;
}

void rgInstallPrintFactory()
{
    // Edit mode becomes input grid mode 1. Any other engine gets 0, with which absolute page
    // numbers include the preceding reports.
    rgSetPrintFactory([](TRGReport *report, bool editMode, const TRGGenerateParams &params) -> std::unique_ptr<IRGPrint> {
        return std::make_unique<TRGPrint>(report, params, editMode ? 1 : 0);
    });
}

namespace {
const QString titleSeparator = QStringLiteral(" - ");
}

QString rgNextPageTitle(const QString &runningTitle, int pageCount)
{
    QString rest = runningTitle;
    QString prefix;
    int number = 0;
    bool isNumber = false;
    int position = -1;
    // Moves one piece at a time from rest to prefix until what remains is a number. "Lot - A - 3"
    // leaves "A - 3", then "3" with the prefix "Lot - A - ", and so becomes "Lot - A - 4".
    do {
        position = rest.indexOf(titleSeparator);
        if (position >= 0) {
            prefix += rest.left(position + titleSeparator.size());
            rest = rest.mid(position + titleSeparator.size());
        } else {
            prefix += rest;
        }
        isNumber = TryStrToInt(rest, number);
        if (!isNumber)
            number = 0;
    } while (!isNumber && position >= 0);

    if (number > 0)
        return prefix + QString::number(number + 1);
    // When no piece is a number, prefix has collected the whole title: "Lot - A" becomes "Lot - A
    // - 2".
    if (pageCount > 0)
        return prefix + titleSeparator + QStringLiteral("2");
    return prefix;
}

QString rgPageTitle(const QString &runningTitle, int pageCount)
{
    // The first page keeps its title, and an empty title stays empty rather than turning into a
    // bare " - 2".
    if (pageCount <= 0 || runningTitle.isEmpty())
        return runningTitle;
    if (runningTitle.contains(titleSeparator))
        return rgNextPageTitle(runningTitle, pageCount);
    return runningTitle + titleSeparator + QStringLiteral("2");
}

QString rgGenerationWaitMessage(int pass)
{
    // The %d stays in the text for the caller to fill in. A report without a run has pass 0 and
    // gets the message that names no pass.
    switch (pass) {
    case 1:
        return QStringLiteral("Veuillez patienter, génération de la page %d de la première passe en cours ...");
    case 2:
        return QStringLiteral("Veuillez patienter, génération de la page %d de la deuxième passe en cours ...");
    default:
        return QStringLiteral("Veuillez patienter, génération de la page %d en cours ...");
    }
}
