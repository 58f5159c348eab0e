#pragma once
// The on-screen preview of a report being generated: a scroll area showing
// one page at a time, centred, at a zoom. Pages are generated only when the
// user moves past the last one generated; in a multi-report run the next
// report is loaded when the current one is exhausted. The preview prints
// the stored pages again without generating them (TRGPreviewPrinting).
//
// The owner form's keys, mouse wheel and close requests pass through the
// preview first (an event filter on the form). Frames follow the preview
// through TRGPreviewLink.
//
// Ownership: the preview owns its page control; the prints belong to their
// reports, the links to their frames.
#include "reportg/model/core/TRGPreview.h"
#include "TRGPreviewReports.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class TRGPageInfo;
class TRGPageInfos;
class TRGPreviewLink;
class TRGPreviewPageControl;
class TRGPrint;
class TRGRun;

class TRGPreviewScrollBox : public QScrollArea, public TRGPreview
{
    Q_OBJECT

public:
    // ownerForm: the window holding the preview; its keys, wheel and close
    // go through the preview. form: the report model's view of that window
    // (null: a plain window, not the standard preview).
    explicit TRGPreviewScrollBox(QWidget *ownerForm, TRGPreviewForm *form = nullptr);
    // A print still attached is detached and its generation ended.
    ~TRGPreviewScrollBox() override;

    // Posted to the preview to show the next page (Tab past the page's
    // last editor).
    static constexpr QEvent::Type NextPageEvent = QEvent::Type(QEvent::User + 24);

    // --- the report model's view --------------------------------------------
    TRGPreviewForm *Form() override;
    void LinkPrint(IRGPrint *print) override;
    bool LastPage() override;
    // A field-help handler exists: right clicks on the page control are
    // remembered from now on (HelpPosition).
    void ConnectFieldHelp() override { m_fieldHelpConnected = true; }
    bool FieldHelpConnected() const { return m_fieldHelpConnected; }

    // --- zoom -----------------------------------------------------------------
    // Percent; 100 at creation.
    int Zoom() const { return m_zoom; }
    // Switches to free zoom (mode 1); 100 while loading.
    void SetZoom(int value);
    // 0 fit the whole page, 1 free zoom, 2 fit the page width.
    quint8 ZoomMode() const { return m_zoomMode; }
    void SetZoomMode(quint8 mode);
    // While set, SetZoom gives 100 (the preview is being read from a stream).
    void SetLoading(bool value) { m_loading = value; }
    // The page size in design pixels: the selected printer's sheet (turned
    // for a landscape page) unless page images are written or no printer
    // is listed, else the print's total page, else 100 x 100.
    QSize PageSize() const;
    // Lays the page control out again and refits in modes 0 and 2.
    void Resized();

    // --- pages ----------------------------------------------------------------
    TRGPrint *CurrentPrint() const { return m_print; }
    TRGPreviewPageControl *PageControl() const { return m_pageControl; }
    // The page list in force: the run's in a multi-report run.
    TRGPageInfos *PageInfos() const;
    // The print's absolute page number; 0 without a print.
    int AbsolutePage() const;
    void FirstPage();
    bool PreviousPage();
    // Non-zero when a further page is shown.
    int NextPage();
    bool GotoPage(int page);
    bool GotoReport(int reportNumber);
    bool AllPagesReached() const { return m_allPagesReached; }
    bool GenerationEnded() const { return m_generationEnded; }

    // --- printing (TRGPreviewPrinting) ----------------------------------------
    void PrintPage(bool keepPrinterOutput);
    void PrintReport(bool keepPrinterOutput);
    void PrintPDFPage();
    void PrintPDFReport();
    // Printing of all pages is in progress.
    bool Printing() const { return m_printing; }

    // --- links and frames -----------------------------------------------------
    void NotifyPageAdded(TRGPageInfo *page);
    void BeginUpdate();
    // The last one sends the update-ended event.
    void EndUpdate();
    bool IsInKeyDown() const { return m_keyDepth > 0; }
    const std::vector<TRGPreviewLink *> &Links() const { return m_links; }
    // The report entries the explorer shows as report nodes; owned.
    TRGPreviewReports &Reports() { return m_reports; }
    // Link event 4, then OnQuit.
    void Quit();

    // --- keys, close and help -------------------------------------------------
    // Tab and Shift+Tab between the page's editors; true when handled.
    bool DialogTab(QKeyEvent *event);
    // The chained close query: edits first, then SavedCloseQuery; when the
    // form may close, the print is let go.
    bool CloseQuery();
    // Field help for an editor, an input grid or the page control.
    void FieldHelp(QWidget *control);
    // A right click on the page control, control pixels.
    void RememberHelpPosition(const QPoint &position);
    // The preview that holds control (the control itself or one of its
    // parents); null when none does.
    static TRGPreviewScrollBox *HoldingPreview(QWidget *control);
    QPoint HelpPosition() const { return QPoint(m_helpX, m_helpY); }

    // Fired first by the owner form's key handler; set accepted to consume.
    std::function<void(QKeyEvent *event)> OnKeyDown;
    std::function<void()> OnPageChanged;
    std::function<void()> OnQuit;
    std::function<void(QString &title, int reportNumber, int pageNumber)> OnNeedPreviewFormTitle;
    // The close query the owner form had before the preview's (the standard
    // form refuses while printing).
    std::function<bool()> SavedCloseQuery;

    // --- edit mode (filled in by the in-page editors) -------------------------
    // True when an editor differs from its generated value (save false), or
    // saves them, true on success (save true). Unset: nothing changed.
    std::function<bool(bool save)> CommitEdits;
    // Puts every editor back to its generated value.
    std::function<void()> CancelEdits;
    // The save question: 6 yes, 7 no, anything else cancel. Unset: the
    // "Validation" dialog.
    std::function<int()> AskSaveEdits;
    bool ConfirmSaveEdits();

    // --- the generation dialog (tests drive it) -------------------------------
    // Runs the generation dialog for the current steps; the check performs
    // one step and tells whether to go on.
    void runGenerationDialog(int targetReport, const std::function<bool()> &check);
    // Called with the generation dialog once it is made (tests press keys
    // in it).
    std::function<void(class TRGPrintDlg &dialog)> OnGenerationDialog;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class TRGPreviewLink;
    friend class TRGPreviewPageControl;
    void addLink(TRGPreviewLink *link);
    void removeLink(TRGPreviewLink *link);
    void setCurrentPrint(TRGPrint *print) { m_print = print; }
    void notifyLinks(quint8 event, TRGPageInfo *page = nullptr);

    TRGRun *run() const;
    bool isInputGridMode() const;
    bool pageHasChanges() const;
    bool isMultiReportRun() const;
    bool ShowPage(int page);
    int PrivateNextPage();
    int switchReports();
    bool ShowReport(quint8 mode, int reportNumber);
    void makeLastPageCurrent();
    void zoomChanged();
    void fitPage();
    void fitWidth();
    void layoutPage();
    void repaintPage();
    void pageChanged();
    void synchronizeRun();
    void endGeneration(TRGPrint *print);
    void handleKey(QKeyEvent *event);
    void scrollBy(Qt::Orientation orientation, int step);
    QWidget *ownerForm() const { return m_owner.data(); }

    QPointer<QWidget> m_owner;
    TRGPreviewForm *m_form;
    std::unique_ptr<TRGPreviewForm> m_plainForm;
    TRGPreviewPageControl *m_pageControl;
    TRGPrint *m_print = nullptr;
    std::vector<TRGPreviewLink *> m_links;
    TRGPreviewReports m_reports;
    int m_zoom = 100;
    quint8 m_zoomMode = 1;
    int m_previousZoom = 0;
    bool m_loading = false;
    int m_updateCount = 0;
    int m_keyDepth = 0;
    bool m_allPagesReached = false;
    bool m_generationEnded = false;
    bool m_printing = false;
    quint8 m_stepMode = 0;
    quint8 m_pendingMode = 0;
    int m_targetReport = -1;
    int m_targetPage = 0;
    int m_reloadCount = 0;
    int m_reloadTargetPage = -1;
    bool m_rescaleBusy = false;
    bool m_fieldHelpConnected = false;
    int m_helpX = -1;
    int m_helpY = -1;
};
