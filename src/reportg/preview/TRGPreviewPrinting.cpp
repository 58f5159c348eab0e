/*
 * Replays the preview's stored page records on the printer object, on paper, into PDF or both.
 * PrintPDF sets up the PDF output and then goes through the preview's own print calls, which lead
 * back to PrintPage or PrintAllPages; the latter opens a dialog whose work is PrintPages. Both
 * routes apply the page's setup, open the job, compute a placement, turn it into offsets and hand
 * the page to printOnePage. Scope objects put the job settings back, so early returns and
 * exceptions need no cleanup of their own. The Tab functions move the focus between the page's
 * editors and on to neighbouring pages.
 */
#include "TRGPreviewPrinting.h"

#include "TRGPreviewEditors.h"
#include "TRGPreviewPageControl.h"
#include "TRGPreviewPrintDlg.h"
#include "TRGPreviewScrollBox.h"
#include "kordan/grid/kdGrid.h"
#include "platform/print/RecordingPaintDevice.h"
#include "reportg/engine/TRGComponentInfos.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/engine/TRGCanvasOfPrinter.h"
#include "reportg/engine/TRGRun.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/TRGReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QtMath>

namespace {

const QString PrintingText = QStringLiteral("Veuillez patienter, impression de la page %d en cours ...");

// Under the default rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
int roundedHalfEven(double value)
{
    return int(std::nearbyint(value));
}

// Keeps the printer object's job settings and puts them back when the
// scope ends, whatever happens.
class PrinterSettingsKeeper
{
public:
    explicit PrinterSettingsKeeper(TRGPrinter &printer)
        : m_printer(printer), m_outputMode(printer.OutputMode()), m_pdfMode(printer.PDFMode()),
          m_fileName(printer.OutputFileName), m_printToo(printer.PrintToo)
    {
    }
    ~PrinterSettingsKeeper()
    {
        // Still printing here means an exception left the job between BeginDoc and EndDoc. It is
        // aborted before the settings change under it.
        if (m_printer.Printing())
            m_printer.Abort();
        if (m_printer.PDFMode() != m_pdfMode)
            m_printer.SetPDFMode(m_pdfMode);
        m_printer.OutputFileName = m_fileName;
        m_printer.PrintToo = m_printToo;
        if (m_printer.OutputMode() != m_outputMode)
            m_printer.SetOutputMode(m_outputMode);
    }
    PrinterSettingsKeeper(const PrinterSettingsKeeper &) = delete;
    PrinterSettingsKeeper &operator=(const PrinterSettingsKeeper &) = delete;

private:
    TRGPrinter &m_printer;
    int m_outputMode;
    bool m_pdfMode;
    QString m_fileName;
    bool m_printToo;
};

// The reference cast throws std::bad_cast when the printer in force is of another class, so
// callers need no null test.
TRGPrinter &printerObject()
{
    return dynamic_cast<TRGPrinter &>(rgPrinter());
}

// The page record at x0, y0 on the job's page (or its PDF page, with the
// page's own waste and sheet).
// Edit mode: what the page's input grids hold is drawn over the page, whose
// record shows blanks under them.
using TRGPageOverlay = std::function<void(TRGCustomCanvas *canvas, int x)>;

// Returns an empty function outside edit mode, which printOnePage tests before use. The result
// holds the page by reference and the editors by pointer, so it must be used while both exist.
TRGPageOverlay inputGridOverlay(TRGPreviewScrollBox &preview, TRGPageInfo &page)
{
    TRGPrint *print = preview.CurrentPrint();
    TRGPreviewEditors *editors =
        print && print->InputGridMode() ? preview.PageControl()->Editors(print) : nullptr;
    if (!editors)
        return {};
    return [editors, &page](TRGCustomCanvas *canvas, int x) {
        for (int i = 0; i < page.ComponentInfos().Count(); ++i)
            if (page.ComponentInfos().Items(i)->DataObject)
                editors->DrawInputGrid(i, canvas, x, &page);
    };
}

// The page and, drawn over it, what the overlay draws, as one record: the PDF
// file is written from records, not through a canvas. x 0: the overlay is
// placed on the record, which the file places on its page.
std::unique_ptr<PageRecord> overlaidRecord(const PageRecord &record, const TRGPageOverlay &overlay)
{
    const PageRecordHeader &header = record.header();
    RecordingPaintDevice device(header);
    // The new device takes the header of the old record, so page size and resolution stay the
    // same. The record itself is copied because the device wants shared ownership and the caller
    // only lends it.
    device.appendRecord(QRectF(QPointF(0, 0), QSizeF(header.PageSize)), std::make_shared<PageRecord>(record));
    {
        // The inner scope ends the painter before takeRecord, so that the drawing is finished when
        // the record is taken.
        QPainter painter(&device);
        TRGPrinterCanvas canvas(&painter, header.DpiX, header.DpiY);
        overlay(&canvas, 0);
    }
    return device.takeRecord();
}

void printOnePage(TRGPrinter &printer, TRGPageInfo &page, const QPoint &offset, double scaleX, double scaleY,
                  const TRGPageOverlay &overlay)
{
    const PageRecord &record = page.GetMetafile();
    if (printer.PDFMode()) {
        const std::unique_ptr<PageRecord> overlaid = overlay ? overlaidRecord(record, overlay) : nullptr;
        // The offsets count from the printer's printable corner, but a PDF page is the whole
        // sheet, so the waste is added back. With a margin of 50, a waste of 20 and a scale of 2,
        // the offset is 60, the waste adds 40, and the page starts at 100, the full margin.
        const QRect rect(roundedHalfEven(page.LeftWaste * scaleX) + offset.x(),
                         roundedHalfEven(page.TopWaste * scaleY) + offset.y(), record.header().PageSize.width(),
                         record.header().PageSize.height());
        printer.WritePDFPage(overlaid ? *overlaid : record, rect, roundedHalfEven(page.TotalPageWidth * scaleX),
                             roundedHalfEven(page.TotalPageHeight * scaleY), false);
    }
    // A PDF job reaches paper as well when PrintToo is set; without PDF mode the page goes this
    // way in any case.
    if (!printer.PDFMode() || printer.PrintToo) {
        printer.NewPage();
        printer.StartPage();
        try {
            printer.DrawMetafile(offset.x(), offset.y(), record);
            // The overlay comes after the record, as it fills in the places the record leaves
            // blank.
            if (overlay && printer.PrinterCanvas())
                overlay(printer.PrinterCanvas(), offset.x());
        } catch (...) {
            // Closes the started page before the exception goes on, so StartPage and EndPage stay
            // paired.
            printer.EndPage();
            throw;
        }
        printer.EndPage();
    }
}

double scaleOf(int dpi, double fallback)
{
    // A record without a resolution takes the scale of the print's geometry instead.
    return dpi > 0 ? double(dpi) / TRGPageGeometry::ScreenDpi : fallback;
}

} // namespace

QPoint rgPrintOffsets(const TRGPrintPlacement &p)
{
    // The printer's own waste already moves the page, so just the rest of the margin is added:
    // margin 50, waste 20 and scale 6.25 give 187.5, rounded to 188. A margin smaller than the
    // waste gives a negative offset, and a negative margin means no offset at all.
    int x = p.MarginLeft >= 0 ? roundedHalfEven((p.MarginLeft - p.LeftWaste) * p.ScaleX) : 0;
    const int y = p.MarginTop >= 0 ? roundedHalfEven((p.MarginTop - p.TopWaste) * p.ScaleY) : 0;
    // The room left to the right of what was drawn. A page 700 wide at scale 2 with content ending
    // at 1000 leaves 400: right alignment moves it by 400, centring by 200. Content wider than the
    // page makes the shift negative.
    const int shift = roundedHalfEven(p.PageWidth * p.ScaleX - p.ContentRight);
    if (p.Alignment == taRightJustify)
        x += shift;
    else if (p.Alignment == taCenter)
        x += shift / 2;
    return QPoint(x, y);
}

TRGPrintPlacement TRGPreviewPrinting::placementOf(const TRGPreviewScrollBox &preview, TRGPageInfo &page)
{
    TRGPrintPlacement placement;
    const TRGPrint *print = preview.CurrentPrint();
    // Without a report both margins stay at -1, which rgPrintOffsets takes as the printer's own.
    if (print && print->Report()) {
        placement.MarginLeft = print->Report()->MarginLeft();
        placement.MarginTop = print->Report()->MarginTop();
    }
    // The page's own geometry: pages of a run may come from other printers
    // and setups than the page shown.
    placement.LeftWaste = page.LeftWaste;
    placement.TopWaste = page.TopWaste;
    placement.PageWidth = page.PageWidth;
    const PageRecordHeader header = page.GetMetafile().header();
    // The resolution comes from the record, since the stored coordinates are in its pixels.
    placement.ScaleX = scaleOf(header.DpiX, print ? print->Geometry().ScaleX : 1.0);
    placement.ScaleY = scaleOf(header.DpiY, print ? print->Geometry().ScaleY : 1.0);
    placement.Alignment = page.Alignment;
    placement.ContentRight = page.ContentRight;
    return placement;
}

void TRGPreviewPrinting::PrintPage(TRGPreviewScrollBox &preview, bool keepPrinterOutput)
{
    TRGPrint *print = preview.CurrentPrint();
    TRGPageInfo *page = print ? print->GetCurrentPageInfo() : nullptr;
    if (!page)
        return;
    // CommitEdits(false) is used as the question whether something is unsaved. When the user then
    // backs out of saving, nothing is printed and no printer setting has been touched yet.
    if (print->InputGridMode() && preview.CommitEdits && preview.CommitEdits(false) && !preview.ConfirmSaveEdits())
        return;
    TRGPrinter &printer = printerObject();
    PrinterSettingsKeeper keeper(printer);
    // Output mode 1 is replaced by 0 for this job; the keeper brings it back.
    if (printer.OutputMode() == 1)
        printer.SetOutputMode(0);
    // A PDF switch left on from elsewhere would send the page to a file, so it goes off unless the
    // caller asked to keep it.
    if (!keepPrinterOutput && printer.PDFMode()) {
        printer.SetPDFMode(false);
        printer.OutputFileName.clear();
    }
    if (page->DeviceMode())
        printer.SetPageSetup(*page->DeviceMode());
    printer.BeginDoc();
    const TRGPrintPlacement placement = placementOf(preview, *page);
    printOnePage(printer, *page, rgPrintOffsets(placement), placement.ScaleX, placement.ScaleY,
                 inputGridOverlay(preview, *page));
    printer.EndDoc();
}

void TRGPreviewPrinting::PrintAllPages(TRGPreviewScrollBox &preview, bool keepPrinterOutput)
{
    TRGPrinter &printer = printerObject();
    const bool pdfMode = printer.PDFMode();
    const QString fileName = printer.OutputFileName;
    struct Restore
    {
        // Covers the PDF switch and the file name, the two job settings changed here and in
        // PrintPages. It is declared before the dialog and so runs after the dialog is gone, also
        // when Run raises an exception.
        TRGPrinter &printer;
        bool pdfMode;
        QString fileName;
        ~Restore()
        {
            if (printer.Printing())
                printer.Abort();
            if (printer.PDFMode() != pdfMode)
                printer.SetPDFMode(pdfMode);
            printer.OutputFileName = fileName;
        }
    } restore{printer, pdfMode, fileName};
    if (!keepPrinterOutput && printer.PDFMode()) {
        printer.SetPDFMode(false);
        printer.OutputFileName.clear();
    }
    TRGPreviewPrintDlg dialog(&preview);
    dialog.FormatText = PrintingText;
    dialog.Preview = &preview;
    // Blocks until the job has ended; the dialog's work calls PrintPages.
    dialog.Run();
}

void TRGPreviewPrinting::PrintPages(TRGPreviewScrollBox &preview, const TRGPreviewPrintSteps &steps)
{
    TRGPrint *print = preview.CurrentPrint();
    TRGPageInfos *pages = preview.PageInfos();
    // With nothing to print, no job is opened, so there is none to end.
    if (!print || !pages || pages->Count() == 0)
        return;
    TRGPrinter &printer = printerObject();
    const TRGPageInfo *shown = print->GetCurrentPageInfo();
    bool cancelled = false;
    bool begun = false;
    for (int i = 0; i < pages->Count() && !cancelled; ++i) {
        if (steps.Starting)
            steps.Starting(i);
        TRGPageInfo *page = pages->Items(i);
        // The printer compares it with the setup it applied last: an equal
        // one is not applied again.
        if (page->DeviceMode())
            printer.SetPageSetup(*page->DeviceMode());
        // The job opens inside the loop because the first page's setup has to be in place before
        // BeginDoc.
        if (!begun) {
            // Every page goes into the one file the page shown names.
            if (printer.PDFMode() && shown && !shown->OutputFileName.isEmpty())
                printer.OutputFileName = shown->OutputFileName;
            printer.BeginDoc();
            begun = true;
        }
        const TRGPrintPlacement placement = placementOf(preview, *page);
        printOnePage(printer, *page, rgPrintOffsets(placement), placement.ScaleX, placement.ScaleY,
                 inputGridOverlay(preview, *page));
        // The question comes after the page is out, so a cancel takes effect between pages, and
        // one given on the last page still aborts the job.
        if (steps.Printed && !steps.Printed(i))
            cancelled = true;
    }
    // An exception from a page skips both calls; the Restore object in PrintAllPages then aborts
    // the job.
    if (cancelled)
        printer.Abort();
    else
        printer.EndDoc();
    if (printer.PDFMode())
        printer.OutputFileName.clear();
}

void TRGPreviewPrinting::PrintPDF(TRGPreviewScrollBox &preview, bool allPages)
{
    TRGPrint *print = preview.CurrentPrint();
    TRGPageInfo *page = print ? print->GetCurrentPageInfo() : nullptr;
    if (!page || page->OutputFileName.isEmpty())
        return;
    TRGPrinter &printer = printerObject();
    // Backing out of the file dialog returns before any printer setting has changed.
    if (printer.AskPDFFileName) {
        TRGSaveFileDialog dialog;
        dialog.Filter = QStringLiteral("%1 (*.%2)|*.%2").arg(QStringLiteral("Format PDF"), QStringLiteral("pdf"));
        dialog.DefaultExtension = QStringLiteral("pdf");
        dialog.InitialFolder = QFileInfo(page->OutputFileName).absolutePath();
        QString chosen = page->OutputFileName;
        if (!rgUserInterface().ChooseSaveFileName(dialog, chosen))
            return;
        // The name is stored in the page shown because PrintPages takes the name of the file from
        // there; the run gets it too.
        page->OutputFileName = chosen;
        if (TRGRun *run = rgRunOf(print->Report()))
            run->PDFFileName = chosen;
    }
    PrinterSettingsKeeper keeper(printer);
    // For all pages without a question the name is not set here: PrintPages sets it from the page
    // shown when it opens the job.
    if (!allPages || printer.AskPDFFileName)
        printer.OutputFileName = page->OutputFileName;
    printer.PrintToo = false;
    printer.SetPDFMode(true);
    try {
        // Going through the preview keeps its checks: PrintReport refuses input grids and
        // generates the missing pages first. The argument true stops the print calls from
        // switching PDF off again.
        if (allPages)
            preview.PrintReport(true);
        else
            preview.PrintPage(true);
    } catch (const ERGPDFGenerateError &e) {
        // Other exceptions pass on to the caller, after the keeper has restored the settings.
        rgUserInterface().ShowMessage(e.Message(), QString(), TRGMessageKind::Error);
    }
}

bool TRGPreviewPrinting::TabForward(TRGPreviewScrollBox &preview, QWidget *control)
{
    TRGPrint *print = preview.CurrentPrint();
    TRGComponentInfos *infos = print ? print->GetComponentInfos() : nullptr;
    if (!infos)
        return true;
    // The control with the focus may be a part inside a compound editor, so being an ancestor
    // counts as a match.
    const TRGComponentInfo *last = infos->LastWithControl();
    QWidget *editor = last ? last->GetEditControl() : nullptr;
    if (editor && control && (editor == control || editor->isAncestorOf(control))) {
        // The next page once the key is handled.
        QCoreApplication::postEvent(&preview, new QEvent(TRGPreviewScrollBox::NextPageEvent));
        return true;
    }
    return false;
}

bool TRGPreviewPrinting::TabBackward(TRGPreviewScrollBox &preview, QWidget *control)
{
    TRGPrint *print = preview.CurrentPrint();
    TRGComponentInfos *infos = print ? print->GetComponentInfos() : nullptr;
    if (!infos)
        return false;
    const TRGComponentInfo *first = infos->FirstWithControl();
    QWidget *editor = first ? first->GetEditControl() : nullptr;
    // The page change happens at once here, and its result decides whether the key counts as
    // handled: on a refusal the caller may still try other moves.
    if (editor && control && (editor == control || editor->isAncestorOf(control)))
        return preview.PreviousPage();
    return false;
}

namespace {

// The editor itself, or for a compound editor (a list box and its button)
// its first part that takes the focus by Tab.
bool previewTakeTabFocus(QWidget *editor, Qt::FocusReason reason)
{
    if (!editor->isVisible() || !editor->isEnabled())
        return false;
    if (editor->focusPolicy() & Qt::TabFocus) {
        editor->setFocus(reason);
        return true;
    }
    // The focus chain is a ring, so the walk ends on coming back to the editor or on the first
    // widget outside it.
    for (QWidget *w = editor->nextInFocusChain(); w && w != editor && editor->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(reason);
            return true;
        }
    }
    return false;
}

} // namespace

bool TRGPreviewPrinting::TabToEditor(TRGPreviewScrollBox &preview, QWidget *control, bool forward)
{
    TRGPrint *print = preview.CurrentPrint();
    TRGComponentInfos *infos = print ? print->GetComponentInfos() : nullptr;
    if (!infos || !control)
        return false;
    // Finds the area whose editor is control or contains it; -1 means that the focus is in no
    // editor of this page.
    int from = -1;
    for (int i = 0; i < infos->Count() && from < 0; ++i) {
        QWidget *editor = infos->Items(i)->GetEditControl();
        if (editor && (editor == control || editor->isAncestorOf(control)))
            from = i;
    }
    // An array's area holds its input grid, which keeps Tab for its cells.
    if (from < 0 || infos->Items(from)->DataObject)
        return false;
    const int step = forward ? 1 : -1;
    const Qt::FocusReason reason = forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    // Areas without an editor, or whose editor is hidden, disabled or takes no Tab, are passed
    // over. The search stops at either end and does not wrap round.
    for (int i = from + step; i >= 0 && i < infos->Count(); i += step)
        if (QWidget *editor = infos->Items(i)->GetEditControl(); editor && previewTakeTabFocus(editor, reason))
            return true;
    return false;
}
