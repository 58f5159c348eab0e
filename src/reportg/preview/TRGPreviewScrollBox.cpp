/*
 * Shows the current page of a print and generates further pages on demand, across the reports of a
 * run. Navigation either jumps to a page already made or opens a generation dialog that calls
 * PrivateNextPage step by step. When a report has no more pages, PrivateNextPage hands over to
 * switchReports, which puts the next report's print in place and calls it back. The step mode
 * tells both what kind of move is under way; callers set it first and return it to 0, also on an
 * exception. An application-wide filter brings the owner window's keys, wheel and close requests
 * here.
 */
#include "TRGPreviewScrollBox.h"

#include "TRGPreviewEditors.h"

#include "RGFieldHelpOpener.h"
#include "TRGFormEditNextPage.h"
#include "TRGPreviewLink.h"
#include "TRGPreviewPageControl.h"
#include "TRGPreviewPrinting.h"
#include "TRGPrintDlg.h"
#include "reportg/engine/RGReleasedControls.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGPrinter.h"
#include "platform/controls/THeadlessForm.h"
#include "reportg/engine/TRGRun.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/printer/TRGPrinterSettings.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/design/ui/RGMenuItems.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/MulDiv.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <climits>

namespace {

// A page number no print reaches: asking for it makes the generation run until no page is left.
constexpr int MaxPage = INT_MAX;

const QString FirstPageRefused =
    QStringLiteral("L'accès à la première page d'un état est interdit dans une grille de saisie.");
const QString LastPageRefused =
    QStringLiteral("L'accès à la dernière page d'un état est interdit dans une grille de saisie.");
const QString ReportPageRefused = QStringLiteral("La page ne peut pas être générée (une condition n'est pas respectée)");
const QString NoHelp = QStringLiteral("Pas d'aide disponible");

// The owner form's view for a preview hosted in a plain window.
class PlainPreviewForm : public TRGPreviewForm
{
public:
    explicit PlainPreviewForm(QWidget *window) : m_window(window) {}
    bool IsStandardPreview() const override { return false; }
    void HideZoomButtons() override {}
    void HidePDFButtons() override {}
    void SetCaption(const QString &caption) override
    {
        if (m_window)
            m_window->setWindowTitle(caption);
    }
    void Show() override
    {
        if (m_window)
            m_window->show();
    }
    void ShowModal() override
    {
        if (!m_window)
            return;
        // Modality must be set before the window is shown to take effect. This returns at once,
        // without a loop of its own.
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->show();
    }

private:
    // Becomes null when the window is destroyed, hence the tests in the methods above.
    QPointer<QWidget> m_window;
};

// Brackets BeginUpdate / EndUpdate, also when an exception passes.
class UpdateBracket
{
public:
    explicit UpdateBracket(TRGPreviewScrollBox &preview) : m_preview(preview) { m_preview.BeginUpdate(); }
    ~UpdateBracket() { m_preview.EndUpdate(); }
    UpdateBracket(const UpdateBracket &) = delete;
    UpdateBracket &operator=(const UpdateBracket &) = delete;

private:
    TRGPreviewScrollBox &m_preview;
};

// Carries the options of the print in force over to the next report of the run; switchReports
// starts from them for each report it loads.
TRGGenerateParams paramsOf(const TRGPrint &print)
{
    TRGGenerateParams params;
    params.DataOnly = print.DataOnly;
    params.ExpandDetails = print.ExpandDetails;
    params.IgnoreConditions = print.IgnoreConditions;
    params.UseCurrentSettings = print.UseCurrentSettings;
    params.Draft = print.Draft;
    params.NoFill = print.NoFill;
    params.SkippedLabels = print.SkippedLabels;
    params.ForceAutoSize = print.ForceAutoSize;
    params.StartSide = print.StartSide;
    params.ForceDataOnly = print.ForceDataOnly;
    params.NoFileSplit = print.NoFileSplit;
    params.AutoValidate = print.AutoValidate;
    // The PDF part, the output file name and the two-pass flag stay empty.
    params.PDFParams = TRGPDFParams();
    params.PDFParams.Enabled = false;
    return params;
}

} // namespace

TRGPreviewScrollBox::TRGPreviewScrollBox(QWidget *ownerForm, TRGPreviewForm *form)
    : QScrollArea(ownerForm), m_owner(ownerForm ? ownerForm->window() : nullptr), m_form(form),
      m_pageControl(new TRGPreviewPageControl(this))
{
    // With no form given, a plain one stands in, so m_form can be used without a null test.
    if (!m_form) {
        m_plainForm = std::make_unique<PlainPreviewForm>(m_owner);
        m_form = m_plainForm.get();
    }
    setWidget(m_pageControl);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    setFocusPolicy(Qt::StrongFocus);
    // The owner form sees its keys and wheel before its controls do: the
    // filter is on the application and keeps to the owner's window.
    QCoreApplication::instance()->installEventFilter(this);
    // The "Aide" items of the page's editors and grids reach the preview
    // that holds them.
    rgSetFieldHelpHook([](QWidget *control) {
        // Captures no preview: the one to serve is found from the control, so it does not matter
        // which preview set the hook last.
        if (TRGPreviewScrollBox *preview = HoldingPreview(control))
            preview->FieldHelp(control);
    });
}

TRGPreviewScrollBox::~TRGPreviewScrollBox()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // Kept aside because detaching clears m_print, and endGeneration still needs the print
    // afterwards.
    TRGPrint *print = m_print;
    m_pageControl->DetachAll();
    if (print)
        endGeneration(print);
    // Relies on SetPreview(nullptr) taking the link out of m_links through removeLink; without
    // that the loop would not end.
    while (!m_links.empty())
        m_links.back()->SetPreview(nullptr);
}

void TRGPreviewScrollBox::endGeneration(TRGPrint *print)
{
    TRGReport *report = print->Report();
    if (TRGRun *owner = rgRunOf(report)) {
        owner->PageInfos().Clear();
        // OnAfterGenerate is skipped when the end of the generation was already recorded, for
        // instance by switchReports after the last report.
        if (!m_generationEnded) {
            m_generationEnded = true;
            owner->SetPageNumber(print->PageNumber);
            if (owner->OnAfterGenerate)
                owner->OnAfterGenerate();
        }
    }
    if (report)
        report->SetShownInPreview(false);
}

TRGPreviewForm *TRGPreviewScrollBox::Form()
{
    return m_form;
}

void TRGPreviewScrollBox::LinkPrint(IRGPrint *print)
{
    // A print of another class is ignored without a message.
    auto *engine = dynamic_cast<TRGPrint *>(print);
    if (!engine)
        return;
    // A print follows one page control at a time.
    m_pageControl->AttachPrint(engine);
}

// --- links ------------------------------------------------------------------

void TRGPreviewScrollBox::addLink(TRGPreviewLink *link)
{
    m_links.push_back(link);
}

void TRGPreviewScrollBox::removeLink(TRGPreviewLink *link)
{
    std::erase(m_links, link);
}

void TRGPreviewScrollBox::notifyLinks(quint8 event, TRGPageInfo *page)
{
    // Notices sent during an update are dropped, not queued. Links hear of the outcome through the
    // one rgpeUpdateEnded that EndUpdate sends.
    if (m_updateCount > 0)
        return;
    // A link may leave while it is told: walk a copy.
    const std::vector<TRGPreviewLink *> links = m_links;
    // The pointer is looked up in the live list before use, since a link that left during the walk
    // may already be destroyed.
    for (TRGPreviewLink *link : links)
        if (std::find(m_links.begin(), m_links.end(), link) != m_links.end())
            link->Notify(event, page);
}

void TRGPreviewScrollBox::NotifyPageAdded(TRGPageInfo *page)
{
    notifyLinks(rgpePageAdded, page);
}

void TRGPreviewScrollBox::BeginUpdate()
{
    ++m_updateCount;
}

void TRGPreviewScrollBox::EndUpdate()
{
    // Updates nest, and the outermost end sends the notice. A surplus EndUpdate does nothing, so
    // the count cannot go below 0.
    if (m_updateCount > 0 && --m_updateCount == 0)
        notifyLinks(rgpeUpdateEnded);
}

void TRGPreviewScrollBox::Quit()
{
    // Inside an update the links miss this notice, but OnQuit is called all the same.
    notifyLinks(rgpeQuit);
    if (OnQuit)
        OnQuit();
}

// --- state read from the print and the run --------------------------------------

TRGRun *TRGPreviewScrollBox::run() const
{
    return m_print ? rgRunOf(m_print->Report()) : nullptr;
}

bool TRGPreviewScrollBox::isInputGridMode() const
{
    return m_print && m_print->InputGridMode();
}

bool TRGPreviewScrollBox::isMultiReportRun() const
{
    const TRGRun *owner = run();
    return owner && owner->MultiReport();
}

bool TRGPreviewScrollBox::pageHasChanges() const
{
    // CommitEdits(false) serves as the question whether edits are pending; ConfirmSaveEdits calls
    // it with true to save them. Outside edit mode it is not called.
    return isInputGridMode() && m_print->GetCurrentPageInfo() && CommitEdits && CommitEdits(false);
}

TRGPageInfos *TRGPreviewScrollBox::PageInfos() const
{
    return m_print ? m_print->GetPageInfos() : nullptr;
}

int TRGPreviewScrollBox::AbsolutePage() const
{
    return m_print ? m_print->GetAbsolutePageNumber() : 0;
}

// The result tells the caller whether it may leave the page: true after a successful save or after
// dropping the edits, false when the save failed or the user gave neither answer. With
// AutoValidate the edits are saved without a question.
bool TRGPreviewScrollBox::ConfirmSaveEdits()
{
    if (m_print && m_print->AutoValidate)
        return CommitEdits ? CommitEdits(true) : true;
    // AskSaveEdits, when set, takes the place of the built-in question.
    const int answer = AskSaveEdits ? AskSaveEdits() : TRGFormEditNextPage::Ask(this);
    if (answer == TRGFormEditNextPage::Yes)
        return CommitEdits ? CommitEdits(true) : true;
    if (answer == TRGFormEditNextPage::No) {
        if (CancelEdits)
            CancelEdits();
        return true;
    }
    return false;
}

// --- size, layout and zoom --------------------------------------------------------

QSize TRGPreviewScrollBox::PageSize() const
{
    TRGPrinter *printer = dynamic_cast<TRGPrinter *>(&rgPrinter());
    if (printer && printer->OutputMode() != 1 && !printer->GetPrinters().isEmpty()) {
        const PrinterInfo info = printer->GetInfo();
        if (info.DpiX > 0 && info.DpiY > 0) {
            // Converts printer pixels to design pixels. With a ScreenDpi of 96, a sheet 4960
            // pixels wide at 600 dpi comes out at about 794.
            int w = MulDiv(info.PhysicalSize.width(), TRGPageGeometry::ScreenDpi, info.DpiX);
            int h = MulDiv(info.PhysicalSize.height(), TRGPageGeometry::ScreenDpi, info.DpiY);
            const TRGPageInfo *page = m_print ? m_print->GetCurrentPageInfo() : nullptr;
            if (page && page->DeviceMode()) {
                // The page may have been set up in another orientation than the printer has now.
                // The sides are swapped just when they disagree with it: 794 x 1123 becomes 1123 x
                // 794 for a landscape page and stays as it is for an upright one.
                const bool landscape = page->DeviceMode()->isLandscape();
                if ((landscape && w < h) || (!landscape && h < w))
                    std::swap(w, h);
            }
            return QSize(w, h);
        }
    }
    // Without a usable printer the print's own geometry gives the size, and without a print a
    // fixed square keeps the layout from working with zero.
    if (m_print)
        return QSize(m_print->Geometry().TotalPageWidth, m_print->Geometry().TotalPageHeight);
    return QSize(100, 100);
}

void TRGPreviewScrollBox::layoutPage()
{
    const QSize page = PageSize();
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    // The scroll positions are read before the resize, which can change the range of the bars, and
    // put back after it.
    const int x = h->value();
    const int y = v->value();
    // The 4 pixels are added after scaling and do not grow with the zoom: a width of 794 at 50
    // percent gives 397 + 4 = 401.
    const int width = MulDiv(page.width(), m_zoom, 100) + 4;
    const int height = MulDiv(page.height(), m_zoom, 100) + 4;
    m_pageControl->resize(width, height);
    const QSize client = viewport()->size();
    // QScrollArea places its widget itself; the page is centred through the
    // widget's margins when it is smaller than the viewport.
    setAlignment((width < client.width() ? Qt::AlignHCenter : Qt::AlignLeft)
                 | (height < client.height() ? Qt::AlignVCenter : Qt::AlignTop));
    h->setValue(x);
    v->setValue(y);
    // A previous zoom other than 0 means that the editors still stand where the old zoom put them.
    // It is cleared once they have moved, so a plain layout leaves them alone. The busy flag keeps
    // a layout caused by the move itself from starting it again.
    if (m_previousZoom != 0 && isInputGridMode() && m_print->GetComponentInfos() && !m_rescaleBusy) {
        m_rescaleBusy = true;
        // The page's editors go straight to their places at the new zoom;
        // editors of another kind are scaled.
        if (TRGPreviewEditors *editors = m_pageControl->Editors(m_print))
            editors->PlaceEditors();
        else
            m_print->GetComponentInfos()->ScaleControls(m_zoom, m_previousZoom);
        m_previousZoom = 0;
        m_rescaleBusy = false;
    }
}

void TRGPreviewScrollBox::zoomChanged()
{
    layoutPage();
    // layoutPage keeps the scroll position, which means little at another zoom, so the view goes
    // back to the top left corner.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    notifyLinks(rgpeZoomChanged);
}

void TRGPreviewScrollBox::SetZoom(int value)
{
    m_previousZoom = m_zoom;
    // During loading the zoom is held at 100. Otherwise it is at least 1, since page positions are
    // divided by it.
    m_zoom = m_loading ? 100 : qMax(1, value);
    m_zoomMode = 1;
    zoomChanged();
}

void TRGPreviewScrollBox::fitPage()
{
    const QSize page = PageSize();
    const QSize client = viewport()->size();
    // The zoom that fits the tighter side into 92 percent of the viewport. For a viewport of 920 x
    // 600 and a page of 800 x 1100, the width would allow about 106 and the height about 50, so 50
    // is taken.
    m_zoom = qMax(1, qMin(MulDiv(92, client.width(), qMax(1, page.width())),
                          MulDiv(92, client.height(), qMax(1, page.height()))));
    m_zoomMode = 0;
    zoomChanged();
}

void TRGPreviewScrollBox::fitWidth()
{
    const QSize page = PageSize();
    // The height is left out, so a tall page may need vertical scrolling.
    m_zoom = qMax(1, MulDiv(92, viewport()->width(), qMax(1, page.width())));
    m_zoomMode = 2;
    zoomChanged();
}

void TRGPreviewScrollBox::SetZoomMode(quint8 mode)
{
    // Asking for the mode in force changes nothing: after SetZoom(150), which sets mode 1,
    // SetZoomMode(1) keeps 150.
    if (mode == m_zoomMode)
        return;
    // fitPage and fitWidth do not record the old zoom themselves, and without it layoutPage would
    // not move the editors.
    m_previousZoom = m_zoom;
    if (mode == 0)
        fitPage();
    else if (mode == 2)
        fitWidth();
    else
        SetZoom(100);
}

void TRGPreviewScrollBox::Resized()
{
    // The two fitting modes work out a new zoom for the new size; a fixed zoom stays, but the page
    // may need centring again.
    if (m_zoomMode == 0)
        fitPage();
    else if (m_zoomMode == 2)
        fitWidth();
    else
        zoomChanged();
}

void TRGPreviewScrollBox::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    Resized();
}

void TRGPreviewScrollBox::repaintPage()
{
    m_pageControl->update();
}

// --- page changes ---------------------------------------------------------------

void TRGPreviewScrollBox::pageChanged()
{
    // Inside an update the links miss this notice, while OnPageChanged and the caption are still
    // served.
    notifyLinks(rgpePageChanged);
    if (OnPageChanged)
        OnPageChanged();
    if (const TRGPageInfo *page = m_print ? m_print->GetCurrentPageInfo() : nullptr) {
        QString title = page->Title;
        if (OnNeedPreviewFormTitle)
            OnNeedPreviewFormTitle(title, page->ReportNumber, page->PageNumber());
        m_form->SetCaption(title);
    }
    // Editors the page change released go once the current event is over.
    QTimer::singleShot(0, this, [this] {
        // The timer can fire in a nested loop, such as a dialog opened by a key handler, while the
        // control that got the key is still in use. Nothing is freed then.
        if (!IsInKeyDown())
            rgFreeReleasedControls();
    });
}

void TRGPreviewScrollBox::synchronizeRun()
{
    if (TRGRun *owner = run())
        owner->SynchronizeReportNumber();
}

void TRGPreviewScrollBox::makeLastPageCurrent()
{
    // Absolute page numbers start at 1, so the count is also the number of the last page.
    if (TRGPageInfos *pages = PageInfos(); pages && pages->Count() > 0)
        m_print->GotoAbsolutePage(pages->Count());
}

// The check passed in does the work: the callers generate a page in it and return false to stop.
// The dialog is handed to OnGenerationDialog after it is filled in and before it runs.
void TRGPreviewScrollBox::runGenerationDialog(int targetReport, const std::function<bool()> &check)
{
    TRGPrintDlg dialog(this);
    const TRGReport *report = m_print ? m_print->Report() : nullptr;
    if (report)
        dialog.setWindowTitle(report->Title().isEmpty() ? report->Name() : report->Title());
    dialog.FormatText = m_print ? m_print->GetWaitMessage() : QString();
    dialog.TargetReport = targetReport;
    dialog.Preview = this;
    dialog.Print = m_print;
    dialog.ContinueCheck = check;
    if (OnGenerationDialog)
        OnGenerationDialog(dialog);
    dialog.Run();
}

bool TRGPreviewScrollBox::ShowPage(int page)
{
    if (!m_print)
        return false;
    // Already on the page: there is nothing to draw and no one to tell.
    if (page == AbsolutePage())
        return true;
    // Once the whole output exists, the last page is shown without opening the dialog.
    if (page == MaxPage && m_allPagesReached) {
        makeLastPageCurrent();
    } else if (PageInfos()->Count() < page) {
        m_stepMode = 1;
        {
            // Holds back the links while pages are made, so they get one notice at the end instead
            // of one for each page.
            UpdateBracket bracket(*this);
            m_targetPage = page;
            try {
                runGenerationDialog(-1, [this] {
                    // A mode left pending by a report switch must not steer the next step.
                    m_pendingMode = 0;
                    // Stops when no page came or the target is reached. From page 3 with target 5,
                    // the call that makes page 4 returns true and the one that makes page 5
                    // returns false.
                    return PrivateNextPage() != 0 && AbsolutePage() < m_targetPage;
                });
            } catch (...) {
                m_targetPage = 0;
                m_stepMode = 0;
                throw;
            }
            m_targetPage = 0;
            m_stepMode = 0;
        }
        if (m_print->Aborted) {
            // The user stopped the generation: the last page made is shown.
            if (TRGRun *owner = run())
                owner->SetAborted(true);
            // The stop is passed on to the run, where PrintReport looks for it. The print's own
            // flag must be cleared, or PrivateNextPage would refuse to generate from then on.
            m_print->Aborted = false;
            makeLastPageCurrent();
            pageChanged();
        } else {
            m_print->GotoAbsolutePage(page);
            // Getting here for MaxPage without a stop means the generation ran to its end.
            m_allPagesReached = page == MaxPage;
        }
    } else {
        m_print->GotoAbsolutePage(page);
    }
    // No real page number equals MaxPage, so for that request the flag gives the answer.
    const bool result = m_allPagesReached || AbsolutePage() == page;
    if (result) {
        layoutPage();
        repaintPage();
        pageChanged();
    } else {
        synchronizeRun();
    }
    return result;
}

// One step of the generation: a result other than 0 means a page was made. The step mode may come
// out changed, because a report switch turns modes 3 and 4 into 2.
int TRGPreviewScrollBox::PrivateNextPage()
{
    UpdateBracket bracket(*this);
    // The caller has to choose the kind of step first; mode 0 means that none is under way.
    if (m_stepMode == 0)
        throw Exception(QStringLiteral("TRGPreview.PrivateNextPage error"));
    bool proceed = true;
    // Modes 3 and 4 are not asked about here, as PreviousPage, GotoPage and GotoReport settle
    // unsaved edits before they start such a move.
    if (m_stepMode == 1 && isInputGridMode() && AbsolutePage() > 0 && pageHasChanges())
        proceed = ConfirmSaveEdits();
    int result = 0;
    if (m_print && !m_print->Aborted && proceed) {
        if (m_stepMode == 1 || m_stepMode == 2) {
            try {
                result = m_print->GeneratePage();
            } catch (const ERGFormNoOccurrence &) {
                result = 0;
                // Chooses how to go on after a report without data. A forward step (mode 1) stays
                // at 1 and tries the next report. After a move back, the pending mode is 4 and
                // stays 4, so the search goes further back. After a move to one wanted report, the
                // pending mode is 3 and the step mode 2, which gives 0: no other report is tried.
                if (isMultiReportRun())
                    m_pendingMode = (m_pendingMode == 2 || m_pendingMode == 4) ? 4 : (m_stepMode != 2 ? 1 : 0);
            }
        }
        if (result != 0) {
            repaintPage();
        } else {
            // The current print gave nothing, so the kind of move that led to it comes back in
            // force and may carry on to another report.
            if (m_pendingMode != 0) {
                m_stepMode = m_pendingMode;
                m_pendingMode = 0;
            }
            // Mode 2 generates from the print in place and does not leave it. Modes 3 and 4 come
            // straight here, without a call to GeneratePage.
            if ((m_stepMode == 1 || m_stepMode == 3 || m_stepMode == 4) && run())
                result = switchReports();
        }
    }
    repaintPage();
    return result;
}

// Loads the run's next (previous, wanted) report into a print of its own
// and shows its first page; a report that yields no page puts the previous
// one back.
int TRGPreviewScrollBox::switchReports()
{
    TRGRun *owner = run();
    // Read before the loop, because m_print changes with the reports tried.
    const TRGGenerateParams base = paramsOf(*m_print);
    int result = 0;
    bool retry = true;
    while (retry) {
        retry = false;
        TRGPrint *oldPrint = m_print;
        TRGReport *oldReport = oldPrint->Report();
        // The report being left is closed first: the run takes over its page number, so the next
        // report can continue the numbering.
        if (!m_generationEnded) {
            owner->SetPageNumber(oldPrint->PageNumber);
            if (owner->OnAfterGenerate)
                owner->OnAfterGenerate();
        }
        // A fresh copy for each attempt, so that what the run changes for one report does not
        // reach the next.
        TRGGenerateParams params = base;
        QString background;
        bool hasReport = false;
        // Mode 1 takes the next report of a multi-report run, mode 3 the wanted one, mode 4 the
        // one before. In mode 3 a reload count above 0 goes on even when the run answers no, which
        // allows the same report to be loaded again.
        if (m_stepMode == 1)
            hasReport = owner->MultiReport() && owner->NextReport(params, background);
        else if (m_stepMode == 3)
            hasReport = owner->NeedEditReport(m_targetReport, params, background) || m_reloadCount > 0;
        else if (m_stepMode == 4) {
            hasReport = owner->PreviousEditReport(params, background);
            // The number is known only after the run has moved; ShowReport reads it later to find
            // the report's page.
            if (hasReport)
                m_targetReport = owner->ReportNumber();
        }
        if (!hasReport) {
            // Running out of reports ends the generation in the forward direction only.
            m_generationEnded = m_generationEnded || m_stepMode == 1;
            break;
        }
        const int oldReportNumber = oldReport ? oldReport->ReportNumber() : 0;
        const quint8 inputGridMode = oldPrint->InputGridMode() ? 1 : 0;
        TRGReport *newReport = owner->LoadReport(params);
        // The old form is kept until the new report has produced a page; until then the old report
        // can still be put back.
        std::unique_ptr<THeadlessForm> oldForm = owner->TakePreviousForm();
        try {
            // The new report owns its print, so newPrint is a plain pointer that lives as long as
            // that report keeps it.
            newReport->SetPrint(std::make_unique<TRGPrint>(newReport, params, inputGridMode));
            auto *newPrint = static_cast<TRGPrint *>(newReport->Print());
            m_pageControl->DetachPrint(oldPrint);
            LinkPrint(newPrint);
            if (newReport->OnBeforeGenerate)
                newReport->OnBeforeGenerate();
            newReport->SetShownInPreview(true);
            // In edit mode the numbering starts again at 1 for the report; otherwise it continues
            // from the run's number.
            newPrint->PageNumber = inputGridMode ? 1 : owner->PageNumber();
            try {
                newPrint->Start(0);
            } catch (const ERGFormGenerationCondition &) {
                // The report's condition is false: take the next one.
                retry = true;
            }
            if (!retry) {
                // The wanted report is loaded now, so mode 2 makes pages from it. The original
                // mode waits in m_pendingMode in case it gives none.
                if (m_stepMode == 3 || m_stepMode == 4) {
                    m_pendingMode = m_stepMode;
                    m_stepMode = 2;
                }
                // This may lead back into switchReports when the new report is empty, so m_print
                // can be yet another print afterwards.
                result = PrivateNextPage();
            }
        } catch (...) {
            result = 0;
            // Detaches m_print and not newPrint, since the nested call may have replaced it. The
            // old form goes back before its print is linked again, and then the exception goes on.
            m_pageControl->DetachPrint(m_print);
            owner->PutBackPreviousForm(std::move(oldForm));
            LinkPrint(oldPrint);
            makeLastPageCurrent();
            throw;
        }
        if (result != 0) {
            // The new report has a page, so the old form is no longer needed. In edit mode the
            // run's page list is also cut down to that last page.
            oldForm.reset();
            if (inputGridMode)
                owner->PageInfos().KeepLastOnly();
        } else {
            m_pageControl->DetachPrint(m_print);
            owner->PutBackPreviousForm(std::move(oldForm));
            LinkPrint(oldPrint);
            makeLastPageCurrent();
            // Modes 1 and 4 go on to a further report. Mode 3 wanted a single one, so the loop
            // ends and the run is asked for the old number again, to match the report on screen.
            retry = m_stepMode != 3;
            if (m_stepMode == 3)
                owner->NeedEditReport(oldReportNumber, params, background);
        }
    }
    return result;
}

// --- navigation -------------------------------------------------------------

int TRGPreviewScrollBox::NextPage()
{
    if (!m_print)
        return 0;
    // The report is complete, but its page has unsaved changes. A move to the current page makes
    // GotoPage settle them and generate the report again up to this page, before the step forward.
    if (isInputGridMode() && m_print->Report()->DontKeepNextPagesInEdit() && rgIsReportComplete(*m_print)
        && pageHasChanges())
        GotoPage(AbsolutePage());
    // Must come after GotoPage, whose own moves leave the step mode at 0.
    m_stepMode = 1;
    m_pendingMode = 0;
    int result = 0;
    try {
        result = PrivateNextPage();
    } catch (...) {
        m_stepMode = 0;
        throw;
    }
    m_stepMode = 0;
    if (run() && !m_allPagesReached) {
        const int count = PageInfos()->Count();
        if (count < AbsolutePage())
            m_print->GotoPage(count - AbsolutePage());
        if (result == 0 && !m_print->Report()->GenerateIfNoOccurrence()) {
            if (run()->GetPreviousReportsPageCount() < AbsolutePage())
                m_print->GotoPage(count);
            else
                m_print->GotoPage(0);
        }
    }
    // Done also when no page came, because a report switch that failed has put another print back.
    layoutPage();
    repaintPage();
    pageChanged();
    synchronizeRun();
    return result;
}

bool TRGPreviewScrollBox::PreviousPage()
{
    if (!m_print)
        return false;
    // Asked before the page is looked at, so a refusal leaves page and report as they are.
    if (pageHasChanges() && !ConfirmSaveEdits())
        return false;
    bool result = false;
    const int page = AbsolutePage();
    if (page >= 2) {
        result = GotoPage(page - 1);
    } else if (page == 1 && isInputGridMode() && isMultiReportRun()) {
        // The first page of a report in edit mode: the report before it has to be loaded again. A
        // reload count of 1 lets the check in ShowReport generate; afterwards the last page made
        // is shown, so the user moves back by one page.
        m_reloadCount = 1;
        result = ShowReport(4, -1);
        if (result)
            makeLastPageCurrent();
        m_reloadCount = 0;
    }
    if (result) {
        layoutPage();
        repaintPage();
    } else {
        synchronizeRun();
    }
    pageChanged();
    return result;
}

void TRGPreviewScrollBox::FirstPage()
{
    if (isInputGridMode()) {
        rgUserInterface().ShowMessage(FirstPageRefused, QString(), TRGMessageKind::Information);
        return;
    }
    ShowPage(1);
}

bool TRGPreviewScrollBox::LastPage()
{
    if (!m_print)
        return false;
    // The user may not skip pages of an input grid; the first pass of a
    // two-pass run goes through all of them to count them.
    if (isInputGridMode() && m_print->GetGenerationPass() != 1) {
        rgUserInterface().ShowMessage(LastPageRefused, QString(), TRGMessageKind::Information);
        return false;
    }
    // Generates whatever is still missing and then shows the last page.
    const bool result = ShowPage(MaxPage);
    if (m_print && m_print->GetGenerationPass() == 1) {
        // The second pass generates again.
        m_allPagesReached = false;
        m_generationEnded = false;
    }
    return result;
}

bool TRGPreviewScrollBox::GotoPage(int page)
{
    if (pageHasChanges() && !ConfirmSaveEdits())
        return false;
    // Such a report does not keep its later pages, so going back, or staying on the same page,
    // loads it again and generates up to the target.
    if (run() && page <= AbsolutePage() && isInputGridMode() && m_print->Report()->DontKeepNextPagesInEdit()) {
        m_reloadCount = 1;
        m_reloadTargetPage = page;
        // ShowReport ends on the first page of the report, so ShowPage then makes the move to the
        // page asked for.
        const bool result = ShowReport(3, run()->ReportNumber()) && ShowPage(m_reloadTargetPage);
        m_reloadTargetPage = -1;
        m_reloadCount = 0;
        return result;
    }
    return ShowPage(page);
}

bool TRGPreviewScrollBox::GotoReport(int reportNumber)
{
    if (isInputGridMode() && pageHasChanges() && !ConfirmSaveEdits())
        return false;
    // Mode 3 loads the report anew for editing. Mode 1 steps forward, and only if the report's
    // pages are not there yet.
    return ShowReport(isInputGridMode() ? 3 : 1, reportNumber);
}

bool TRGPreviewScrollBox::ShowReport(quint8 mode, int reportNumber)
{
    if (!m_print)
        return false;
    // Remembered to tell afterwards whether anything moved, and to return to the old page when the
    // report cannot be shown.
    const int oldReport = run() ? run()->ReportNumber() : -1;
    const int oldPage = AbsolutePage();
    TRGPageInfos *pages = PageInfos();
    const int lastReport = pages->Count() > 0 ? pages->Items(pages->Count() - 1)->ReportNumber : -1;
    m_stepMode = mode;
    m_targetReport = reportNumber;
    // Mode 4 always generates, and mode 3 does unless the list already ends with the wanted report
    // and no reload is asked. Mode 1 generates when the wanted report lies beyond the last one
    // listed, or is that one and unfinished. With pages up to a complete report 2, asking for 4
    // generates and asking for 1 or 2 does not.
    const bool generate = (mode == 3 && (reportNumber != lastReport || m_reloadCount >= 1)) || mode == 4
                          || (mode == 1 && (lastReport < reportNumber
                                            || (lastReport == reportNumber && !rgIsReportComplete(*m_print))));
    bool result = false;
    try {
        if (generate) {
            UpdateBracket bracket(*this);
            runGenerationDialog(reportNumber, [this] {
                m_pendingMode = 0;
                TRGRun *owner = run();
                const TRGPageInfos *list = PageInfos();
                const int lastInReport =
                    list->Count() > 0 ? list->Items(list->Count() - 1)->PageNumberInReport : 0;
                // Decides before a page is made. Normally the generation goes on until no page
                // comes. A report that drops its later pages in edit mode stops once the run is at
                // the wanted report, except in a reload: its first page is always made, then pages
                // follow until the target is there. With target 3, a last page 2 goes on and a
                // last page 3 stops. A target of -1 sets no limit.
                bool go = !isInputGridMode() || !m_print->Report()->DontKeepNextPagesInEdit()
                          || (owner && owner->ReportNumber() != m_targetReport) || m_reloadCount == 1
                          || (m_reloadCount > 1 && (m_reloadTargetPage == -1 || lastInReport < m_reloadTargetPage));
                go = go && PrivateNextPage() != 0;
                // A count of 1 means that the reload has not made a page yet; above 1 the target
                // page decides.
                if (go && m_reloadCount > 0)
                    ++m_reloadCount;
                return go;
            });
            // A stopped dialog must not block later moves, since PrivateNextPage makes nothing
            // while this flag is set.
            m_print->Aborted = false;
            if (!m_print->Report()->GenerateIfNoOccurrence()) {
                if (run() && run()->GetPreviousReportsPageCount() < AbsolutePage())
                    m_print->GotoPage(PageInfos()->Count());
                else
                    m_print->GotoPage(0);
            }
        }
        // A move to the previous report aims at the report it reached.
        const int wanted = m_targetReport;
        pages = PageInfos();
        const TRGPageInfo *found = nullptr;
        // Relies on the page list being in ascending order of report numbers. The first page at or
        // above the wanted number is the start of that report, or shows that it has no pages.
        for (int i = 0; i < pages->Count(); ++i) {
            if (pages->Items(i)->ReportNumber >= wanted) {
                found = pages->Items(i);
                break;
            }
        }
        if (found && found->ReportNumber == wanted) {
            m_print->GotoAbsolutePage(found->PageNumber());
            // When report and page are the same as before, listeners are not told and nothing is
            // drawn again.
            const bool same = (run() ? run()->ReportNumber() : -1) == oldReport && AbsolutePage() == oldPage;
            if (!same) {
                pageChanged();
                layoutPage();
                repaintPage();
            }
            result = true;
        } else {
            // The report has no pages: the view goes back to where it was before the user is told.
            if (AbsolutePage() != oldPage)
                m_print->GotoAbsolutePage(oldPage);
            layoutPage();
            repaintPage();
            synchronizeRun();
            rgUserInterface().ShowMessage(ReportPageRefused, QString(), TRGMessageKind::Information);
        }
    } catch (...) {
        m_targetReport = -1;
        m_stepMode = 0;
        throw;
    }
    m_targetReport = -1;
    m_stepMode = 0;
    return result;
}

// --- printing ---------------------------------------------------------------

void TRGPreviewScrollBox::PrintPage(bool keepPrinterOutput)
{
    TRGPreviewPrinting::PrintPage(*this, keepPrinterOutput);
}

void TRGPreviewScrollBox::PrintReport(bool keepPrinterOutput)
{
    if (!m_print || !PageInfos() || PageInfos()->Count() == 0)
        return;
    if (isInputGridMode()) {
        rgUserInterface().ShowMessage(
            QStringLiteral("L'impression de toutes les pages d'un état est interdite dans une grille de saisie."),
            QString(), TRGMessageKind::Information);
        return;
    }
    // The flag is lowered on each way out, including the early returns below and an exception.
    struct PrintingFlag
    {
        bool &flag;
        explicit PrintingFlag(bool &f) : flag(f) { flag = true; }
        ~PrintingFlag() { flag = false; }
    } printing(m_printing);
    // Printing replays stored pages, so the missing ones are generated first. LastPage leaves the
    // view at the end, hence the move back to the page the user was on.
    if (!m_allPagesReached) {
        const int page = AbsolutePage();
        if (!LastPage())
            return;
        m_print->GotoAbsolutePage(page);
        layoutPage();
        repaintPage();
        pageChanged();
        // A stopped or failed generation prints nothing.
        if (run() && run()->Aborted())
            return;
    }
    TRGPreviewPrinting::PrintAllPages(*this, keepPrinterOutput);
    // The run is looked up again after printing and not kept from before.
    if (TRGRun *owner = run(); owner && owner->OnAfterPrintReportInPreview)
        owner->OnAfterPrintReportInPreview(owner);
}

void TRGPreviewScrollBox::PrintPDFPage()
{
    TRGPreviewPrinting::PrintPDF(*this, false);
}

void TRGPreviewScrollBox::PrintPDFReport()
{
    TRGPreviewPrinting::PrintPDF(*this, true);
}

// --- keys, wheel, close -------------------------------------------------------

bool TRGPreviewScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The filter sees the events of the whole application, so other types leave at once.
    if (type != QEvent::KeyPress && type != QEvent::Wheel && type != QEvent::Close)
        return QScrollArea::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_owner || widget->window() != m_owner.data())
        return QScrollArea::eventFilter(watched, event);
    if (type == QEvent::Close) {
        // A close request for another widget in the window passes through. For the window itself a
        // refused query both ignores the event and keeps it from arriving.
        if (widget != m_owner.data() || CloseQuery())
            return false;
        event->ignore();
        return true;
    }
    if (type == QEvent::Wheel) {
        // Over the page or around it: one step of the vertical scroll bar
        // per notch.
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if ((widget != viewport() && widget != m_pageControl) || delta == 0)
            return false;
        QScrollBar *bar = verticalScrollBar();
        // Turning the wheel away from the user gives a positive delta and moves the view up. The
        // size of the delta does not count.
        scrollBy(Qt::Vertical, delta > 0 ? -bar->singleStep() : bar->singleStep());
        return true;
    }
    // Taken where it first arrives: the focused control, else the window
    // (an event climbing to the parents is not taken again).
    QWidget *focus = QApplication::focusWidget();
    if (widget != (focus && focus->window() == m_owner.data() ? focus : m_owner.data()))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Tab comes first because Qt would otherwise use it to move the focus. When DialogTab does not
    // take it, the key goes on to handleKey like the others.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        if (DialogTab(key))
            return true;
    }
    // Key events arrive accepted, so the mark is taken off first; afterwards isAccepted tells
    // whether handleKey used the key.
    key->ignore();
    handleKey(key);
    if (key->isAccepted())
        return true;
    // The control the key was meant for gets it as it came.
    key->accept();
    return false;
}

bool TRGPreviewScrollBox::event(QEvent *event)
{
    // Posted by TabForward, so the page changes after the Tab key has been dealt with and not in
    // the middle of it.
    if (event->type() == NextPageEvent) {
        NextPage();
        return true;
    }
    return QScrollArea::event(event);
}

void TRGPreviewScrollBox::scrollBy(Qt::Orientation orientation, int step)
{
    QScrollBar *bar = orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
    bar->setValue(bar->value() + step);
}

void TRGPreviewScrollBox::handleKey(QKeyEvent *event)
{
    // A counter and not a flag, because a handler can open a dialog and keys can arrive again
    // inside it. The destructor counts down on each return and on exceptions.
    ++m_keyDepth;
    struct Depth
    {
        int &depth;
        ~Depth() { --depth; }
    } depth{m_keyDepth};
    if (OnKeyDown) {
        // The hook comes before the built-in keys, and a key it accepts goes no further.
        OnKeyDown(event);
        if (event->isAccepted())
            return;
    }
    if (!m_print)
        return;
    QWidget *active = QApplication::focusWidget();
    // Focus in a part of the window outside the preview keeps its keys. With no focus, or with the
    // window itself holding it, the preview takes them.
    if (active && !active->isWindow() && active != this && !isAncestorOf(active))
        return;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int key = event->key();
    // In edit mode plain arrow keys belong to the editors, so scrolling with them needs Ctrl.
    if (ctrl || !isInputGridMode()) {
        switch (key) {
        case Qt::Key_Left:
            scrollBy(Qt::Horizontal, -horizontalScrollBar()->singleStep());
            event->accept();
            return;
        case Qt::Key_Right:
            scrollBy(Qt::Horizontal, horizontalScrollBar()->singleStep());
            event->accept();
            return;
        case Qt::Key_Up:
            scrollBy(Qt::Vertical, -verticalScrollBar()->singleStep());
            event->accept();
            return;
        case Qt::Key_Down:
            scrollBy(Qt::Vertical, verticalScrollBar()->singleStep());
            event->accept();
            return;
        default:
            break;
        }
    }
    if (ctrl) {
        switch (key) {
        case Qt::Key_End:
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
            event->accept();
            break;
        case Qt::Key_Home:
            verticalScrollBar()->setValue(0);
            event->accept();
            break;
        case Qt::Key_P:
            event->accept();
            PreviousPage();
            break;
        case Qt::Key_S:
            event->accept();
            NextPage();
            break;
        default:
            break;
        }
        // Other Ctrl combinations end here and do not reach the plain keys below: Ctrl+Page Down,
        // for example, does not change the page.
        return;
    }
    if (isInputGridMode()) {
        // The grid holding the active control, if any.
        QAbstractItemView *grid = nullptr;
        // The focus may be in a cell editor inside the grid, so the search climbs from the active
        // control through its parents.
        for (QWidget *w = active; w && !grid; w = w->parentWidget())
            grid = qobject_cast<QAbstractItemView *>(w);
        if (!grid) {
            // Outside a grid these keys scroll by one viewport height instead of changing the
            // page. Inside a grid they are left to the grid.
            if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
                scrollBy(Qt::Vertical, key == Qt::Key_PageUp ? -viewport()->height() : viewport()->height());
                event->accept();
            }
            return;
        }
        // Since a grid keeps Tab for its cells, F6 is the way out of it. Forward from the last
        // editor leads to the next page, otherwise to the next widget in the focus chain.
        if (key == Qt::Key_F6) {
            event->accept();
            if (shift)
                grid->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
            else if (!TRGPreviewPrinting::TabForward(*this, grid))
                grid->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        }
        return;
    }
    // Reached without Ctrl and outside edit mode, where no editor competes for these keys.
    switch (key) {
    case Qt::Key_Escape:
        event->accept();
        Quit();
        break;
    case Qt::Key_PageUp:
        event->accept();
        PreviousPage();
        break;
    case Qt::Key_PageDown:
        event->accept();
        NextPage();
        break;
    case Qt::Key_End:
        event->accept();
        LastPage();
        break;
    case Qt::Key_Home:
        event->accept();
        FirstPage();
        break;
    default:
        break;
    }
}

bool TRGPreviewScrollBox::DialogTab(QKeyEvent *event)
{
    // Combinations with Alt or Ctrl are not steps between fields and are left to others.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    QWidget *active = QApplication::focusWidget();
    // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier; both count as backwards.
    const bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    // The edges of the page come first: from the last editor forward or the first one backward,
    // the step changes the page. TabToEditor then covers the moves within it.
    bool handled = backwards ? TRGPreviewPrinting::TabBackward(*this, active)
                             : TRGPreviewPrinting::TabForward(*this, active);
    // What the steps leave moves between the page's editors: the window
    // holding the preview need not be a form that moves the focus itself.
    if (!handled && isInputGridMode())
        handled = TRGPreviewPrinting::TabToEditor(*this, active, !backwards);
    if (handled)
        event->accept();
    return handled;
}

bool TRGPreviewScrollBox::CloseQuery()
{
    // Backing out of the save question keeps the window open, and SavedCloseQuery is not asked.
    if (pageHasChanges() && !ConfirmSaveEdits())
        return false;
    bool canClose = SavedCloseQuery ? SavedCloseQuery() : true;
    if (canClose && m_print && m_print->Report()) {
        // Kept in locals because DetachPrint clears m_print.
        TRGPrint *print = m_print;
        TRGReport *report = print->Report();
        if (TRGRun *owner = rgRunOf(report)) {
            owner->SetPageNumber(0);
            // The printer gets the run's settings back, except for a print that used mode 2 of
            // UseCurrentSettings.
            if (print->UseCurrentSettings != 2 && owner->PrinterSettings())
                TRGPrinterSettings::RestorePrinter(*owner->PrinterSettings(), false);
        }
        // Detached before the report lets go of it, so that the page control does not keep a
        // pointer to a destroyed print.
        m_pageControl->DetachPrint(print);
        // The report lets go of its print only when it owns this one.
        if (report->Print() == print)
            report->SetPrint(nullptr);
    }
    return canClose;
}

// --- field help ---------------------------------------------------------------

void TRGPreviewScrollBox::RememberHelpPosition(const QPoint &position)
{
    // Forgets the last position first, so a click outside the areas cannot bring up the help of an
    // earlier one.
    m_helpX = -1;
    m_helpY = -1;
    if (!m_print || !m_print->GetComponentInfos() || m_zoom <= 0)
        return;
    // Turns a position on the zoomed page into design pixels: 300 at 150 percent gives 200. The
    // product is formed in 64 bits, so it cannot overflow.
    const int x = int(qint64(position.x()) * 100 / m_zoom);
    const int y = int(qint64(position.y()) * 100 / m_zoom);
    if (m_print->GetComponentInfos()->IndexAt(x, y) >= 0) {
        m_helpX = x;
        m_helpY = y;
    }
}

TRGPreviewScrollBox *TRGPreviewScrollBox::HoldingPreview(QWidget *control)
{
    // Starts with the control itself and returns the nearest preview around it.
    for (QWidget *w = control; w; w = w->parentWidget())
        if (auto *preview = qobject_cast<TRGPreviewScrollBox *>(w))
            return preview;
    return nullptr;
}

void TRGPreviewScrollBox::FieldHelp(QWidget *control)
{
    TRGComponentInfos *infos = m_print ? m_print->GetComponentInfos() : nullptr;
    if (!infos) {
        rgUserInterface().ShowMessage(NoHelp, QString(), TRGMessageKind::Information);
        return;
    }
    TRGComponentInfo *info = nullptr;
    // An editor or grid is found by its control. For a click on the bare page, the position kept
    // by RememberHelpPosition picks the area.
    if (int index = infos->IndexOfControl(control); index >= 0)
        info = infos->Items(index);
    else if (control == m_pageControl && m_helpX != -1) {
        if (int at = infos->IndexAt(m_helpX, m_helpY); at >= 0)
            info = infos->Items(at);
    }
    if (!info) {
        rgUserInterface().ShowMessage(NoHelp, QString(), TRGMessageKind::Information);
        return;
    }
    // Starts as true, so the help target opens unless the value comes back false from a hook.
    bool handled = true;
    TRGData data = info->GetData();
    const TRGInterfaceIteration iteration;
    TRGReport *report = m_print->Report();
    // Within a run just the run's hook counts: the report's own is not tried, even when the run
    // has none.
    if (TRGRun *owner = run()) {
        if (owner->OnNotifyFieldHelp)
            owner->OnNotifyFieldHelp(iteration, info->InterfaceField, data, handled);
    } else if (TRGInterfaceGenerating *host = report->InterfaceGenerating(); host && host->OnNotifyFieldHelp) {
        host->OnNotifyFieldHelp(iteration, info->InterfaceField, data, handled);
    }
    // A field without a help target opens nothing here, and what a hook did is then the whole
    // answer.
    if (handled && !info->HelpTarget.isEmpty())
        rgOpenFieldHelpTarget(info->HelpTarget);
}
