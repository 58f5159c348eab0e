// The engine object, the start of a generation and the page cycle: which
// structures are laid out on a page, in which order, and when a page is
// complete.
#include "TRGPrint.h"

#include "RGPageCanvas.h"
#include "RGPageTitle.h"
#include "RGReleasedControls.h"
#include "TRGPrinter.h"
#include "TRGRun.h"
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

namespace {

const QString conditionRefusedText =
    QStringLiteral("La condition de génération de la forme ne permet pas sa génération.");
const QString nothingGeneratedText = QStringLiteral("Aucun objet n'a été généré, la forme n'est pas générée.");
const QString noOccurrenceText =
    QStringLiteral("Aucune occurrence d'itération n'a été généré, la forme n'est pas générée.");

bool isDone(const TRGStructure *structure)
{
    return structure && structure->GenerationState() == rgsGenerated;
}

int heightOf(const TRGStructure *structure)
{
    return structure ? structure->Height() : 0;
}

} // namespace

TRGPrint::TRGPrint(TRGReport *report, const TRGGenerateParams &params, quint8 inputGridMode)
    : m_report(report), m_inputGridMode(inputGridMode), m_layout(rgCreateLayoutControls())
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
    if (IgnoreConditions)
        ExpandDetails = false;
    if (ForceDataOnly)
        DataOnly = true;
    if (TRGInterfaceGenerating *host = m_report->InterfaceGenerating()) {
        host->BeginEventLog();
        host->NeedImageFileName(this, m_imageFileName);
        FieldHelpWanted = bool(host->OnNotifyFieldHelp);
    }
    if (TRGRun *owner = run())
        FieldHelpWanted = bool(owner->OnNotifyFieldHelp);
    ClearImageSlices();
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
    if (m_runMode == 0) {
        if (IRGPreviewPageControl *control = m_previewControl) {
            control->NotifyPageAdded(nullptr);
            control->PrintFreed(this);
        }
        m_previewControl = nullptr;
    } else if (isMultiReportRun()) {
        run()->SetAborted(Aborted);
    } else {
        try {
            TRGPrinter &device = printer();
            if (device.Printing()) {
                if (Aborted) {
                    device.Abort();
                } else if (PDFOutput && !device.PDFMode()) {
                    // The PDF is made from the finished document afterwards,
                    // under the name the job was started with.
                    const QString outputFileName = device.OutputFileName;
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
        if (m_runMode == 2 && m_report->Export()) {
            try {
                m_report->Export()->EndExport();
            } catch (const EAbort &) {
            } catch (const Exception &e) {
                // The file's last write failed: the export is not finished,
                // and a destructor cannot raise it, so the user is told here.
                try {
                    rgUserInterface().ShowMessage(e.Message(), QString(), TRGMessageKind::Error);
                } catch (...) {
                }
            } catch (...) {
            }
        }
    }
    m_pageCanvas.reset();
    m_pageInfoLink.SetPageInfo(nullptr);
    if (TRGInterfaceGenerating *host = m_report->InterfaceGenerating())
        host->SetEventLogMode(rgelmOff);
    if (m_showsReport)
        m_report->SetShownInPreview(false);
}

// --- the model's view ---------------------------------------------------------

void TRGPrint::NotifyPagesReleased()
{
    if (m_previewControl)
        m_previewControl->NotifyPageAdded(nullptr);
}

int TRGPrint::FormWidth() const
{
    const TWinControl *form = rgGetOwnerForm(m_report);
    return form ? form->Width() : 0;
}

TRGReportCurrency TRGPrint::OccurrenceCurrency() const
{
    return CurrentIteration ? CurrentIteration->GetOccurrenceCurrency() : rgrcNone;
}

TRGReportCurrency TRGPrint::GetCurrency() const
{
    const TRGReportCurrency occurrence = OccurrenceCurrency();
    return occurrence != rgrcNone ? occurrence : m_report->GetCurrency();
}

int TRGPrint::GetPageCount() const
{
    const TRGRun *owner = run();
    return owner ? owner->GetPageCount(GetAbsolutePageNumber()) : 0;
}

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

TRGPrinter &TRGPrint::printer() const
{
    auto *device = dynamic_cast<TRGPrinter *>(&rgPrinter());
    if (!device)
        throw ERGPrinter(QStringLiteral("Imprimante sélectionnée incorrecte"));
    return *device;
}

TRGRun *TRGPrint::run() const
{
    return dynamic_cast<TRGRun *>(m_report->Run());
}

bool TRGPrint::isMultiReportRun() const
{
    const TRGRun *owner = run();
    return owner && owner->MultiReport();
}

int TRGPrint::previousReportsPages() const
{
    return isMultiReportRun() ? run()->GetPreviousReportsPageCount() : 0;
}

int TRGPrint::runReportNumber() const
{
    const TRGRun *owner = run();
    return owner ? owner->ReportNumber() : 0;
}

int TRGPrint::GetGenerationPass() const
{
    const TRGRun *owner = run();
    return owner ? owner->GenerationPass() : 0;
}

TRGPageInfos *TRGPrint::GetPageInfos()
{
    return isMultiReportRun() ? &run()->PageInfos() : &m_pageInfos;
}

int TRGPrint::GetAbsolutePageNumber() const
{
    if (m_inputGridMode == 0)
        return CurrentPage + previousReportsPages();
    return CurrentPage;
}

bool TRGPrint::isXMLExport() const
{
    return m_runMode == 2 && m_report->Export() && m_report->Export()->FileType() == rgeftXML;
}

QString TRGPrint::GetWaitMessage() const
{
    return rgGenerationWaitMessage(GetGenerationPass());
}

TWinControl *TRGPrint::GetPreviewParent() const
{
    return m_previewControl ? m_previewControl->PreviewParent() : nullptr;
}

// --- start ----------------------------------------------------------------------

void TRGPrint::Start(quint8 runMode)
{
    if (UseCurrentSettings == 0 && m_report->PrinterSettings())
        m_report->PrinterSettings()->ApplyToPrinter(Draft);
    m_runMode = runMode;
    // No preview shows a printed or exported report, yet its fields must
    // give their values, not their design texts, for the run's time.
    if (m_runMode != 0 && !m_report->IsShownInPreview()) {
        m_report->SetShownInPreview(true);
        m_showsReport = true;
    }

    TRGPrinter &device = printer();
    if (m_runMode == 1 && device.OutputMode() != 1 && !device.Printing() && GetGenerationPass() != 1) {
        if (!isMultiReportRun())
            device.Title = m_report->Title().isEmpty() ? m_report->Name() : m_report->Title();
        device.BeginDoc();
    }

    computePageGeometry();
    if (m_runMode != 0) {
        m_pageCanvas.reset();
        SetCurrentPageInfo(GetPageInfos()->Add());
        createPageCanvas();
    }

    // The host's fields are linked by now: the texts that named one unknown
    // at load compile, or the generation stops naming them.
    if (const TWinControl *form = rgGetOwnerForm(m_report))
        TRGParser::CompileWaitingTexts(form);
    PrepareFields();

    if (!EvaluateCondition(false, m_report->Condition())) {
        if (!isMultiReportRun())
            rgUserInterface().ShowMessage(conditionRefusedText, QString(), TRGMessageKind::Information);
        if (TRGInterfaceGenerating *host = m_report->InterfaceGenerating(); host && host->OnFormNotGenerated)
            host->OnFormNotGenerated(host, this, rgCFNGCondition);
        throw ERGFormGenerationCondition(conditionRefusedText);
    }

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

    if (m_runMode == 2 && m_report->Export())
        m_report->Export()->BeginExport(this);

    if (TWinControl *form = rgGetOwnerForm(m_report))
        ResetGenerationState(form, true);
}

// --- the page cycle -------------------------------------------------------------

int TRGPrint::GeneratePage()
{
    int result = 0;
    MinDrawnX = m_geometry.PageWidth;
    MaxDrawnX = 0;
    MaxY = 0;
    try {
        if (CurrentPage != PageCount) {
            result = -1;
        } else {
            if (PageCount > 0 && IsGenerationDone())
                return 0;
            const QScopedValueRollback<bool> layingOut(m_layingOutPage, true);
            if (m_runMode == 0)
                startPageInfo();

            const QString title = rgPageTitle(m_report->FirstPageTitle(), PageCount);
            m_report->SetFirstPageTitle(title);
            if (TRGPageInfo *page = GetCurrentPageInfo())
                page->PageTitle = title;

            int y = (m_runMode != 0 && m_report->MarginTop() >= 0) ? m_report->MarginTop() - TopWaste() : 0;
            OffsetX = (m_runMode != 0 && m_report->MarginLeft() >= 0) ? m_report->MarginLeft() - LeftWaste() : 0;

            ResetTotals(rgrNewPage, nullptr);

            if (!CustomPagePending)
                CustomPagePending = m_report->DoAddCustomPage();
            // -1: the body was not laid out on this page.
            int bodyResult = -1;
            if (CustomPagePending) {
                result = 1;
            } else {
                bool hasLowPage = false;
                layOutTopOfPage(y, result, hasLowPage);
                layOutBottomOfPage(y, result, bodyResult, hasLowPage);
            }

            if (result == 0 && !m_report->GetReportGenerated())
                result = -1;
            if (result == 0) {
                discardPage();
                throw ERGFormNoOccurrence(nothingGeneratedText);
            }
            NewPage(bodyResult == 0 && FileChange != 0 ? bodyResult : result);
        }
        if (result != 0) {
            GotoPage(CurrentPage + 1);
            if (result > 0)
                ++PageNumber;
        }
    } catch (const ERGFormNoOccurrence &) {
        throw;
    } catch (...) {
        Aborted = true;
        // The page being built goes; the pages made so far stay.
        if (m_runMode == 0 && m_pageCanvas)
            discardPage();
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

    if (lowPage && isDone(lowPage)) {
        ResetStructure(lowPage);
        lowPage->SetGenerationState(rgsNotGenerated);
    }
    hasLowPage = lowPage != nullptr;
    if (NewPageInLowDocument)
        return;

    const bool repeatedTop =
        PageCount > 0
        && (!highDocument || (isDone(highDocument) && !highDocument->PrintToAllPage())
            || (isDone(highDocument) && highDocument->PrintToAllPage() && isXMLExport()));
    if (repeatedTop) {
        if (!isXMLExport())
            result += layOutStructure(highPage, y, 0);
        return;
    }

    const bool printHighPage = PageCount > 0 || (highPage && highPage->Option());
    if (highDocument && highDocument->Option()) {
        result += layOutStructure(highDocument, y, 0);
        if (!NewPageInHighDocument) {
            if (printHighPage)
                result += layOutStructure(highPage, y, 0);
            else
                markDone(highPage);
        }
    } else {
        if (printHighPage)
            result += layOutStructure(highPage, y, 0);
        else
            markDone(highPage);
        result += layOutStructure(highDocument, y, 0);
    }
}

void TRGPrint::layOutBottomOfPage(int &y, int &result, int &bodyResult, bool &hasLowPage)
{
    TRGStructure *highDocument = m_report->HighDocument();
    TRGStructure *body = m_report->Body();
    TRGStructure *lowPage = m_report->LowPage();
    TRGStructure *lowDocument = m_report->LowDocument();

    if (NewPageInHighDocument && (!highDocument || highDocument->Option())) {
        NewPageInHighDocument = false;
        return;
    }
    if (NewPageInLowDocument) {
        NewPageInLowDocument = false;
        hasLowPage = false;
    } else {
        if (!NewPageInHighDocument) {
            if (body && !isDone(body)) {
                bodyResult = layOutStructure(body, y, 0);
                result += bodyResult;
            }
        } else {
            NewPageInHighDocument = false;
        }
        hasLowPage = isXMLExport() ? false : hasLowPage && (PageCount > 0 || (lowPage && lowPage->Option()));
    }

    if (lowDocumentFits(y, hasLowPage)) {
        if (lowDocument->Option()) {
            if (hasLowPage)
                result += layOutStructure(lowPage, y, 1);
            else
                markDone(lowPage);
            result += layOutStructure(lowDocument, y, 0);
        } else {
            result += layOutStructure(lowDocument, y, 1);
            if (hasLowPage)
                result += layOutStructure(lowPage, y, 0);
            else
                markDone(lowPage);
            NewPageInLowDocument = false;
        }
    } else if (hasLowPage) {
        result += layOutStructure(lowPage, y, 0);
    } else {
        markDone(lowPage);
    }
}

int TRGPrint::layOutStructure(TRGStructure *structure, int &y, quint8 atPageEnd)
{
    return structure ? GenerateStructure(structure, y, atPageEnd) : 0;
}

void TRGPrint::markDone(TRGStructure *structure)
{
    if (structure)
        structure->SetGenerationState(rgsGenerated);
}

bool TRGPrint::lowDocumentFits(int y, bool hasLowPage) const
{
    const TRGStructure *lowDocument = m_report->LowDocument();
    if (!lowDocument)
        return false;
    int room = m_geometry.PageHeight - y - lowDocument->Height();
    if (hasLowPage)
        room -= heightOf(m_report->LowPage());
    const TRGStructure *highDocument = m_report->HighDocument();
    const TRGStructure *highPage = m_report->HighPage();
    if ((highDocument && !isDone(highDocument)) || (highPage && !isDone(highPage)))
        return false;
    const TRGStructure *body = m_report->Body();
    if (body && !isDone(body) && !(lowDocument->PrintToAllPage() && !isXMLExport()))
        return false;
    return room >= 0;
}

int TRGPrint::GenerateStructure(TRGStructure *structure, int &y, quint8 atPageEnd)
{
    KeepTogetherOverflow = false;
    if (!structure || structure->ParentReport() != m_report)
        return 0;

    TRGStructure *lowPage = m_report->LowPage();
    TRGStructure *lowDocument = m_report->LowDocument();
    const bool isLowPage = structure == lowPage;
    const bool isLowDocument = structure == lowDocument;
    const bool isHighPage = structure == m_report->HighPage();
    const bool isHighDocument = structure == m_report->HighDocument();

    if ((isLowPage || isLowDocument) && structure->LowMode() != rglmMobile) {
        y = m_geometry.PageHeight - structure->Height();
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
        available = m_geometry.PageHeight;
        if (lowPage && (PageCount > 0 || lowPage->Option()) && !(isLowDocument && structure->Option()))
            available -= lowPage->Height();
        if (lowDocument && !isLowDocument && lowDocument->PrintToAllPage())
            available -= lowDocument->Height();
        available -= y;
    }

    SetCurrentY(y);
    const int startY = y;

    TRGParser *condition = structure->Condition();
    if (condition && condition->HasExprTree() && !IgnoreConditions && !condition->EvaluateAsBoolean(this)) {
        structure->SetGenerationState(rgsGenerated);
        return 0;
    }

    ResetStructure(structure);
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
        if (structure == m_report->Body() && laid.CutAt != 0) {
            structure->SetResumeOffset(laid.CutAt + 1);
            structure->SetGenerationState(rgsContinues);
        } else {
            structure->SetGenerationState(rgsGenerated);
            if (structure->ResetPageNumber())
                PageNumber = 0;
            if (NoOccurrenceYet && !m_report->GenerateIfNoOccurrence() && structure == m_report->Body()
                && CurrentPage == 0) {
                structure->SetGenerationState(rgsNotGenerated);
                raiseNoOccurrence();
            }
        }
    } else {
        if (structure->Height() > available)
            structure->SetPrintedHeight(structure->PrintedHeight() + available);
        structure->SetGenerationState(rgsContinues);
    }

    if (isLowPage)
        y += available;
    else if (isHighPage || (isHighDocument && structure->HeightFixed()))
        y += available - laid.HiddenHeight;
    else
        y += laid.HeightUsed;

    QString nextFile = m_imageFileName;
    if (TRGInterfaceGenerating *host = m_report->InterfaceGenerating(); host && host->OnNotifyStructureGenerated)
        host->OnNotifyStructureGenerated(host, this, structure, YToDevice(TopWaste() + startY) + 1,
                                         YToDevice(TopWaste() + y - 1) + 1, nextFile);
    recordImageSlice(items, startY, y, nextFile);
    return items;
}

void TRGPrint::raiseNoOccurrence()
{
    if (m_runMode == 1 && !isMultiReportRun()) {
        TRGPrinter &device = printer();
        if (device.Printing())
            device.Abort();
    }
    if (TRGInterfaceGenerating *host = m_report->InterfaceGenerating(); host && host->OnFormNotGenerated)
        host->OnFormNotGenerated(host, this, rgCFNGNoOccurrence);
    PageNumber -= BlankPagesAdded;
    BlankPagesAdded = 0;
    discardPage();
    throw ERGFormNoOccurrence(noOccurrenceText);
}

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
    if (isMultiReportRun()) {
        const int previous = previousReportsPages();
        index = pageNumber + previous == pages->Count() + 1 ? pages->Count() - 1 : pageNumber + previous - 1;
    }
    if (m_runMode != 0) {
        CurrentPage = pageNumber;
        return;
    }
    if (index < 0 || index >= pages->Count())
        return;
    CurrentPage = pageNumber;
    TRGPageInfo *page = pages->Items(index);
    SetCurrentPageInfo(page);
    m_geometry.PageHeight = page->PageHeight;
    m_geometry.PageWidth = page->PageWidth;
    m_geometry.LeftWaste = page->LeftWaste;
    m_geometry.TopWaste = page->TopWaste;
    TRGPrinter &device = printer();
    if (device.OutputMode() != 1 && page->DeviceMode())
        device.SetPageSetup(*page->DeviceMode());
}

void TRGPrint::GotoAbsolutePage(int pageNumber)
{
    if (isMultiReportRun())
        pageNumber -= previousReportsPages();
    GotoPage(pageNumber);
}

void TRGPrint::SetCurrentPageInfo(TRGPageInfo *pageInfo)
{
    TRGPageInfo *current = GetCurrentPageInfo();
    if (current == pageInfo)
        return;
    if (current)
        current->ComponentInfos().ReleaseControls();
    m_pageInfoLink.SetPageInfo(pageInfo);
    if (m_previewControl && !m_previewControl->IsInKeyDown())
        rgFreeReleasedControls();
}

TRGComponentInfos *TRGPrint::GetComponentInfos() const
{
    TRGPageInfo *page = GetCurrentPageInfo();
    return page ? &page->ComponentInfos() : nullptr;
}

void TRGPrint::discardPage()
{
    m_pageCanvas.reset();
    TRGPageInfo *page = GetCurrentPageInfo();
    m_pageInfoLink.SetPageInfo(nullptr);
    if (page) {
        TRGPageInfos *pages = GetPageInfos();
        bool listed = false;
        for (int i = 0; i < pages->Count(); ++i) {
            if (pages->Items(i) == page) {
                pages->Delete(i);
                listed = true;
                break;
            }
        }
        if (!listed && m_pendingPage.get() == page)
            m_pendingPage.reset();
    }
    TRGPageInfos *pages = GetPageInfos();
    SetCurrentPageInfo(pages->Count() > 0 ? pages->Items(pages->Count() - 1) : nullptr);
}

void TRGPrint::startPageInfo()
{
    m_pendingPage = std::make_unique<TRGPageInfo>();
    m_pendingPage->PageNumberInReport = PageNumber;
    SetCurrentPageInfo(m_pendingPage.get());
    createPageCanvas();
}

void rgInstallPrintFactory()
{
    rgSetPrintFactory([](TRGReport *report, bool editMode, const TRGGenerateParams &params) -> std::unique_ptr<IRGPrint> {
        return std::make_unique<TRGPrint>(report, params, editMode ? 1 : 0);
    });
}
