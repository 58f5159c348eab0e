/*
 * Selects a printer and drives one job at a time, onto printer canvases, into a PDF document, or
 * both. Selection fills m_deviceMode, which currentSetup turns into the page setup handed to the
 * canvases. A job runs BeginDoc, then NewPage, StartPage, the drawing and EndPage for a printed
 * page or WritePDFPage for a PDF page, then EndDoc; m_printing guards that order through
 * checkPrinting. Bookmarks gather in m_bookmarks, move into the flat m_outline when their page is
 * written, and are nested only when the document ends. EndDoc and Abort clear the job's state but
 * keep the selection.
 */
#include "TRGPrinter.h"

#include "kordan/app/EKDAppli.h"
#include "platform/print/CupsPrinterBackend.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PaperNumbers.h"
#include "platform/print/PageRecord.h"
#include "platform/print/PdfDocumentFile.h"
#include "platform/print/PdfFileNameRequest.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/RGFileTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

#include <algorithm>

namespace {

const QString NoDefaultPrinter = QStringLiteral("Aucune imprimante par défaut sélectionnée");
const QString CannotWriteFile = QStringLiteral("Impossible d'écrire dans le fichier '%1'");

// The counterpart of currentSetup: a field added to one belongs in the other and in SetPageSetup,
// or its value is lost on the way.
TRGDeviceMode deviceModeOfSetup(const PageSetup &setup)
{
    TRGDeviceMode mode;
    mode.PaperSource = setup.PaperSource;
    mode.Collate = setup.Collate;
    mode.Color = setup.Color;
    mode.Copies = setup.Copies;
    mode.Duplex = setup.Duplex;
    mode.Orientation = setup.Orientation;
    mode.PaperLength = setup.PaperLength;
    mode.PaperSize = setup.PaperSize;
    mode.PaperWidth = setup.PaperWidth;
    mode.PrintQuality = setup.PrintQuality;
    mode.DriverExtra = setup.DriverBytes;
    mode.DeviceName = setup.PrinterName.left(32);
    return mode;
}

// A page size in points, portrait with a landscape orientation for a wide
// page, so that no matching of standard sizes turns it.
QPageLayout pdfPageLayout(int width, int height, int dpiX, int dpiY)
{
    // 3508 x 2480 pixels at 300 dpi give 841.92 x 595.2 points: wide, so the size is stored as
    // 595.2 x 841.92 and marked landscape. Both resolutions must be above zero.
    const QSizeF points(width * 72.0 / dpiX, height * 72.0 / dpiY);
    const bool wide = points.width() > points.height();
    const QPageSize size(wide ? points.transposed() : points, QPageSize::Point);
    return QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// The int of an entry is its parent's position + 1, with 0 for the top level, and a parent must
// stand before its children. Parents 0, 1, 1, 0 give two top items, the first holding the second
// and third entries.
std::vector<PdfOutlineItem> nestedOutline(const std::vector<std::pair<int, PdfOutlineItem>> &flat)
{
    // Children are written after their parents: fill from the last item
    // back, so every item is complete before it moves into its parent.
    std::vector<PdfOutlineItem> items;
    items.reserve(flat.size());
    for (const auto &entry : flat)
        items.push_back(entry.second);
    std::vector<std::vector<PdfOutlineItem>> children(flat.size());
    std::vector<PdfOutlineItem> top;
    for (size_t i = flat.size(); i-- > 0;) {
        // The backward walk collected these children last to first, so reading them in reverse
        // restores the order of the flat list. The top level is reversed after the loop for the
        // same reason.
        items[i].children.assign(std::make_move_iterator(children[i].rbegin()),
                                 std::make_move_iterator(children[i].rend()));
        const int parent = flat[i].first;
        if (parent > 0)
            children[size_t(parent - 1)].push_back(std::move(items[i]));
        else
            top.push_back(std::move(items[i]));
    }
    std::reverse(top.begin(), top.end());
    return top;
}

} // namespace

// The initialisers read m_switches for m_outputMode and *m_backend for m_canvasOfPrinter, so the
// class must go on declaring the members that are read first.
TRGPrinter::TRGPrinter(std::unique_ptr<PrinterBackend> backend, const QStringList &arguments,
                       const QString &programFolder)
    : m_backend(std::move(backend)), m_switches(TRGPrinterSwitches::fromArguments(arguments, programFolder)),
      m_outputMode(m_switches.OutputMode), m_canvasOfPrinter(*m_backend)
{
    setPdfFileNameRequest([](const QString &title, QString &fileName) {
        TRGSaveFileDialog dialog;
        dialog.Title = title;
        dialog.Filter = QStringLiteral("Fichiers PDF (*.pdf)|*.pdf");
        dialog.DefaultExtension = QStringLiteral("pdf");
        // No folder of its own: the dialog opens where the user saved last.
        return rgUserInterface().ChooseSaveFileName(dialog, fileName);
    });
}

TRGPrinter::~TRGPrinter()
{
    // The job is ended before the file-name question is withdrawn below, and while the members it
    // uses still exist.
    if (m_printing) {
        try {
            EndDoc();
        } catch (...) {
            // Nothing may leave a destructor; the partial file is gone anyway.
        }
    }
    setPdfFileNameRequest(nullptr);
}

const QStringList &TRGPrinter::GetPrinters()
{
    // Asked of the backend once and then kept, so m_printerIndex goes on meaning the same printer
    // for the life of this object.
    if (!m_printers)
        m_printers = backend().printerNames();
    return *m_printers;
}

void TRGPrinter::checkPrinting(bool wanted) const
{
    // Output mode 1 passes both checks, whatever the state. Callers therefore can't take an open
    // job for granted after this call; StartPage, for one, tests IsOpen itself.
    if (m_outputMode == 1 || m_printing == wanted)
        return;
    throw ERGPrinter(wanted ? QStringLiteral("L'imprimante n'imprime pas pour l'instant")
                            : QStringLiteral("Impression en cours"));
}

// Selection ---------------------------------------------------------------

void TRGPrinter::selectDefault()
{
    const QString name = backend().defaultPrinterName();
    const QStringList &printers = GetPrinters();
    // An empty default name matches nothing, and a default missing from the list ends in the
    // exception with the earlier selection untouched.
    for (int i = 0; i < printers.size(); ++i)
        if (!name.isEmpty() && printers.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            select(i, std::nullopt);
            return;
        }
    throw ERGNoDefaultPrinterError(NoDefaultPrinter);
}

// The index must lie within the list, which the callers check first. Without a mode the printer's
// default setup is used, so a device mode is present after each successful selection.
void TRGPrinter::select(int index, const std::optional<TRGDeviceMode> &mode)
{
    m_printerIndex = index;
    const QString name = GetPrinters().at(index);
    m_deviceMode = mode ? *mode : deviceModeOfSetup(backend().defaultSetup(name));
    m_deviceMode->DeviceName = name.left(32);
    // What was applied belonged to the previous printer; kept, it could make ApplyDeviceMode take
    // the new printer's mode for one already in force.
    m_appliedDeviceMode.reset();
    m_canvasOfPrinter.SetState(TRGCanvasOfPrinter::NoContext, PageSetup());
}

int TRGPrinter::GetPrinterIndex()
{
    if (m_printerIndex == -1)
        selectDefault();
    return m_printerIndex;
}

void TRGPrinter::SetPrinterIndex(int index)
{
    checkPrinting(false);
    // An empty list also goes to selectDefault, so the caller gets the missing default printer
    // error rather than the one about the index.
    if (index == -1 || GetPrinters().isEmpty()) {
        selectDefault();
    } else {
        if (index < 0 || index >= GetPrinters().size())
            throw ERGPrinter(QStringLiteral("Indice imprimante hors limites"));
        select(index, std::nullopt);
    }
    m_canvasOfPrinter.SetState(TRGCanvasOfPrinter::NoContext, PageSetup());
}

void TRGPrinter::SetPrinter(const QString &device, const std::optional<TRGDeviceMode> &mode)
{
    checkPrinting(false);
    const int index = int(GetPrinters().indexOf(device));
    if (index < 0)
        throw ERGPrinter(QStringLiteral("Imprimante sélectionnée incorrecte"));
    select(index, mode);
}

TRGPrinterNames TRGPrinter::SelectedPrinter()
{
    const QString name = GetPrinters().value(GetPrinterIndex());
    return {name, IsPDFPrinterSelected() ? QStringLiteral("PDF") : QStringLiteral("CUPS"), QString()};
}

bool TRGPrinter::IsPDFPrinterSelected()
{
    const auto *program = dynamic_cast<const ProgramPrinterBackend *>(m_backend.get());
    // With another kind of backend the answer is false before GetPrinterIndex runs, so no default
    // printer is selected and no exception about one is raised.
    return program && program->listing().isPdfPrinter(GetPrinters().value(GetPrinterIndex()));
}

std::optional<TRGDeviceMode> TRGPrinter::DeviceMode()
{
    GetPrinterIndex();
    return m_deviceMode;
}

TRGDeviceMode *TRGPrinter::EditDeviceMode()
{
    // Selecting first makes sure there is a mode to edit. Changes made through the pointer reach
    // open device contexts only with ApplyDeviceMode, though the next job reads them anyway
    // through currentSetup.
    GetPrinterIndex();
    return m_deviceMode ? &*m_deviceMode : nullptr;
}

QList<int> TRGPrinter::PaperSources()
{
    QList<int> numbers;
    for (const PaperSource &source : backend().paperSources(GetPrinters().value(GetPrinterIndex())))
        numbers.append(source.Number);
    return numbers;
}

QList<int> TRGPrinter::PaperSizes()
{
    return backend().paperSizes(GetPrinters().value(GetPrinterIndex()));
}

std::optional<TRGNamedNumbers> TRGPrinter::GetBinNames(int index)
{
    if (index < 0 || index >= GetPrinters().size() || index >= 256)
        return std::nullopt;
    TRGNamedNumbers names;
    // Sources without a name or with number 0 are left out, so this list can be shorter than the
    // one from PaperSources.
    for (const PaperSource &source : backend().paperSources(GetPrinters().at(index)))
        if (!source.Name.isEmpty() && source.Number != 0)
            names.append({source.Name, source.Number});
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

std::optional<TRGNamedNumbers> TRGPrinter::GetPaperNames(int index)
{
    if (index < 0 || index >= GetPrinters().size() || index >= 256)
        return std::nullopt;
    TRGNamedNumbers names;
    // A paper number that PaperNumbers can't turn into a valid page size has no name to show and
    // is skipped.
    for (const int number : backend().paperSizes(GetPrinters().at(index)))
        if (const QPageSize size = PaperNumbers::pageSize(number); size.isValid() && number != 0)
            names.append({size.name(), number});
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

void TRGPrinter::SetCanvasCount(int count)
{
    if (!m_printing)
        m_canvasOfPrinter.SetCanvasCount(count);
}

PageSetup TRGPrinter::currentSetup() const
{
    PageSetup setup;
    // Being const, this neither loads the list nor selects a printer: before a selection the name
    // stays empty, as value(-1) gives an empty string. Methods that need a real printer call
    // GetPrinterIndex first.
    setup.PrinterName = m_printers ? m_printers->value(m_printerIndex) : QString();
    if (m_deviceMode) {
        const TRGDeviceMode &mode = *m_deviceMode;
        setup.Orientation = mode.Orientation;
        setup.PaperSize = mode.PaperSize;
        setup.PaperLength = mode.PaperLength;
        setup.PaperWidth = mode.PaperWidth;
        setup.PaperSource = mode.PaperSource;
        setup.Copies = mode.Copies;
        setup.Collate = mode.Collate;
        setup.Color = mode.Color;
        setup.Duplex = mode.Duplex;
        setup.PrintQuality = mode.PrintQuality;
        setup.DriverBytes = mode.DriverExtra;
    }
    return setup;
}

PrinterInfo TRGPrinter::GetInfo()
{
    GetPrinterIndex();
    return m_canvasOfPrinter.Info(currentSetup());
}

int TRGPrinter::PageWidth()
{
    return GetInfo().PrintableSize.width();
}

int TRGPrinter::PageHeight()
{
    return GetInfo().PrintableSize.height();
}

bool TRGPrinter::IsLandscape()
{
    GetPrinterIndex();
    if (!m_deviceMode)
        throw ERGPrinter(QStringLiteral("Opération non supportée par l'imprimante sélectionnée"));
    // Any orientation other than 1 counts as landscape.
    return m_deviceMode->Orientation != 1;
}

void TRGPrinter::ApplyDeviceMode()
{
    // Without a context there is nothing to reset, and m_requestedBin stays as it is; the next job
    // takes the whole mode in beginPrinterJob.
    if (m_canvasOfPrinter.State() == TRGCanvasOfPrinter::NoContext)
        return;
    if (rgSameDeviceMode(m_deviceMode, m_appliedDeviceMode))
        return;
    // A job's device keeps its sheet until the job ends; only the paper
    // source request is followed within a job, by new jobs from the next
    // page on (StartPage).
    if (!m_canvasOfPrinter.IsOpen())
        m_canvasOfPrinter.ResetDCs(currentSetup(), Title);
    // Within a job this is what makes BinUnchanged false and lets StartPage split the job. The
    // mode is then recorded as applied even though the open device was not reset.
    m_requestedBin = m_deviceMode ? m_deviceMode->PaperSource : -1;
    m_appliedDeviceMode = rgCopyDeviceMode(m_deviceMode);
}

void TRGPrinter::SetPageSetup(const PageSetup &setup)
{
    // The setup's PrinterName is not used: the values go to the printer selected now, whichever
    // printer the setup came from.
    TRGDeviceMode *mode = EditDeviceMode();
    if (!mode)
        return;
    mode->Orientation = setup.Orientation;
    mode->PaperSize = setup.PaperSize;
    mode->PaperLength = setup.PaperLength;
    mode->PaperWidth = setup.PaperWidth;
    mode->PaperSource = setup.PaperSource;
    mode->Copies = setup.Copies;
    mode->Collate = setup.Collate;
    mode->Color = setup.Color;
    mode->Duplex = setup.Duplex;
    mode->PrintQuality = setup.PrintQuality;
    // Only a setup of the same size carries the driver's own bytes.
    if (setup.DriverBytes.size() == mode->DriverExtra.size())
        mode->DriverExtra = setup.DriverBytes;
    ApplyDeviceMode();
}

void TRGPrinter::ClearAppliedDeviceMode()
{
    m_appliedDeviceMode.reset();
}

void TRGPrinter::ReleaseDeviceContexts()
{
    if (!m_printing)
        m_canvasOfPrinter.SetState(TRGCanvasOfPrinter::NoContext, PageSetup());
}

void TRGPrinter::SetOutputMode(int mode)
{
    if (!m_printing)
        m_outputMode = mode;
}

// Job ----------------------------------------------------------------------

void TRGPrinter::BeginDoc()
{
    m_aborted = false;
    // In output mode 1 with an image folder other than the temporary one, no printer job is
    // opened. m_printing can then stay false, and the page calls still pass because checkPrinting
    // lets mode 1 through.
    const bool imagesOnly = m_outputMode == 1 && m_switches.ImageFolder != rgGetTempPath();
    if (!imagesOnly && (!m_pdfMode || PrintToo))
        beginPrinterJob();
    if (m_pdfMode) {
        try {
            beginPdfDocument();
        } catch (...) {
            // The printer job may already be open when the PDF file fails. It is aborted and
            // m_printing cleared here, so that a later BeginDoc is not refused as already
            // printing.
            m_canvasOfPrinter.AbortDoc();
            m_printing = false;
            throw;
        }
    }
}

void TRGPrinter::beginPrinterJob()
{
    checkPrinting(false);
    GetPrinterIndex();
    m_canvasOfPrinter.StartDoc(currentSetup(), Title);
    m_printing = true;
    m_currentSide = 1;
    // All three sources start out equal, with -1 standing for no device mode, so the first page
    // causes no split.
    m_currentBin = m_requestedBin = m_deviceMode ? m_deviceMode->PaperSource : -1;
    m_jobBin = m_currentBin;
    m_jobPages = 0;
    // StartDoc has just used this mode, so an ApplyDeviceMode without changes has nothing to do.
    m_appliedDeviceMode = rgCopyDeviceMode(m_deviceMode);
}

QString TRGPrinter::pdfFileName() const
{
    if (OutputFileName.isEmpty())
        return QString();
    const qsizetype dot = OutputFileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = OutputFileName.lastIndexOf(QLatin1Char('/'));
    // Only a dot after the last slash starts an extension: "/out/a.txt" becomes "/out/a.pdf",
    // while "/out.d/a" becomes "/out.d/a.pdf". With neither dot nor slash both positions are -1
    // and the suffix is simply added.
    return (dot > slash ? OutputFileName.left(dot) : OutputFileName) + QStringLiteral(".pdf");
}

void TRGPrinter::beginPdfDocument()
{
    const QString fileName = pdfFileName();
    if (QFileInfo::exists(fileName) && !QFileInfo(fileName).isDir()) {
        // Opened for writing without truncating: a locked file is refused
        // before anything is written.
        QFile existing(fileName);
        if (!existing.open(QIODevice::WriteOnly | QIODevice::Append))
            throw EKDWarning(CannotWriteFile.arg(fileName));
    }
    auto pdf = std::make_unique<PdfDocumentFile>(fileName);
    if (!pdf->open())
        throw ERGPDFGenerateError(CannotWriteFile.arg(fileName));
    pdf->writer().setTitle(Title);
    // The member is set only once the file is open, so a failure above leaves no half-opened
    // document for EndDoc to commit.
    m_pdf = std::move(pdf);
    m_pdfPages = 0;
    m_outline.clear();
    m_printing = true;
}

void TRGPrinter::NewPage()
{
    checkPrinting(true);
    // EndPage takes this number less one as the page index of bookmarks, and EndDoc aborts a
    // printer job whose number is still 0, so NewPage has to come before the page is ended.
    ++m_pageNumber;
}

void TRGPrinter::StartPage()
{
    checkPrinting(true);
    if (!m_canvasOfPrinter.IsOpen())
        return;
    // The split must come before the page starts, or the page would land in the old job. A job
    // made for source 4 that holds two pages is split when source 7 is requested; one without
    // pages is kept.
    if (m_jobPages > 0 && m_jobBin != m_requestedBin)
        splitJobForSource();
    m_canvasOfPrinter.StartPage();
    ++m_jobPages;
}

void TRGPrinter::splitJobForSource()
{
    m_canvasOfPrinter.ResetDCs(currentSetup(), Title);
    m_jobBin = m_currentBin = m_requestedBin;
    m_jobPages = 0;
    // The new job starts on a front side.
    m_currentSide = 1;
}

void TRGPrinter::EndPage()
{
    checkPrinting(true);
    // Only outside PDF mode: with PrintToo the bookmarks belong to WritePDFPage, and taking them
    // here would prune them before it runs.
    if (PrintJobDevice *job = m_canvasOfPrinter.FirstJob(); job && !m_pdfMode && m_pageNumber > 0 && !m_bookmarks.isEmpty()) {
        // The job's own PDF (the built-in printer) takes the page's bookmarks.
        const PrinterInfo info = job->info();
        outlineBookmarks(m_pageNumber - 1, info.PrintableOffset + m_jobPageOffset, std::max(info.DpiX, 1),
                         std::max(info.DpiY, 1));
    }
    m_canvasOfPrinter.EndPage();
    // m_jobBin is left alone here, so the next StartPage still sees the difference and splits the
    // job.
    if (m_currentBin != m_requestedBin) {
        // Another paper source starts a new sheet.
        m_currentBin = m_requestedBin;
        m_currentSide = 1;
    } else if (!m_deviceMode || m_deviceMode->Duplex <= 1) {
        m_currentSide = 1;
    } else {
        // Turns 1 into 2 and 2 into 1.
        m_currentSide = 3 - m_currentSide;
    }
}

QPainter *TRGPrinter::Canvas()
{
    return m_canvasOfPrinter.FirstPainter();
}

TRGPrinterCanvas *TRGPrinter::PrinterCanvas()
{
    return m_canvasOfPrinter.FirstCanvas();
}

void TRGPrinter::DrawMetafile(int x, int y, const PageRecord &page)
{
    // Kept for EndPage, which adds it to the bookmark positions; with several records on a page
    // the last offset counts.
    m_jobPageOffset = QPoint(x, y);
    m_canvasOfPrinter.DrawMetafile(x, y, page);
}

void TRGPrinter::EndDoc()
{
    checkPrinting(true);
    // Clears the job's state on each way out, the exceptions below included. It is set up after
    // checkPrinting, so a refused call changes nothing. A destructor must not throw, so
    // endJobState must not either.
    struct StateReset
    {
        TRGPrinter *printer;
        ~StateReset() { printer->endJobState(); }
    } reset{this};

    if (m_pdf) {
        // The painter writes to the document's writer and has to end before the file is committed
        // or discarded.
        if (m_pdfPainter.isActive())
            m_pdfPainter.end();
        if (m_aborted) {
            m_pdf->discard();
        } else if (!m_pdf->commit(nestedOutline(m_outline))) {
            // The name is copied first because the document that holds it is dropped on the next
            // line.
            const QString fileName = m_pdf->target();
            m_pdf.reset();
            m_canvasOfPrinter.AbortDoc();
            throw ERGPDFGenerateError(CannotWriteFile.arg(fileName));
        }
        m_pdf.reset();
    }
    if (m_canvasOfPrinter.IsOpen() && !m_aborted) {
        QString error;
        // The outline has to be handed over before EndDoc finishes the job; in PDF mode it went
        // into the separate document above.
        if (!m_pdfMode)
            m_canvasOfPrinter.SetOutline(nestedOutline(m_outline));
        // No page was counted, so the job is aborted rather than sent empty.
        if (m_pageNumber <= 0) {
            m_canvasOfPrinter.AbortDoc();
        } else if (!m_canvasOfPrinter.EndDoc(error)) {
            throw ERGPDFGenerateError(error.isEmpty() ? QStringLiteral("Impression abandonnée par l'utilisateur")
                                                      : error);
        }
    }
    dropJob();
}

// Runs twice when a job ends normally, from EndDoc and again from endJobState, so it must stay
// harmless to repeat.
void TRGPrinter::dropJob()
{
    m_canvasOfPrinter.Release();
    m_jobPages = 0;
    m_jobBin = -1;
}

void TRGPrinter::endJobState()
{
    dropJob();
    m_pdf.reset();
    m_appliedDeviceMode.reset();
    m_printing = false;
    m_aborted = false;
    m_pageNumber = 0;
    // Emptied so that the next PDF job doesn't write over this one's file; Title, PrintToo and the
    // PDF mode carry over.
    OutputFileName.clear();
    m_currentBin = -1;
    m_bookmarks = TRGPageBookmarks();
    m_outline.clear();
}

void TRGPrinter::Abort()
{
    checkPrinting(true);
    m_canvasOfPrinter.AbortDoc();
    if (m_pdfPainter.isActive())
        m_pdfPainter.end();
    if (m_pdf)
        m_pdf->discard();
    // Makes EndDoc discard instead of commit and pass over the printer job, leaving it only the
    // clean-up. It discards the document a second time.
    m_aborted = true;
    EndDoc();
}

// PDF ------------------------------------------------------------------------

void TRGPrinter::SetPDFMode(bool value)
{
    checkPrinting(false);
    m_pdfMode = value;
}

void TRGPrinter::WritePDFPage(const PageRecord &page, const QRect &rect, int width, int height, bool noBookmarks)
{
    if (!m_pdf)
        throw ERGPrinter(QStringLiteral("L'imprimante n'imprime pas pour l'instant"));
    const PrinterInfo info = GetInfo();
    QPdfWriter &writer = m_pdf->writer();
    // An inactive painter marks the first page. Resolution and layout must be set before begin,
    // which opens that page, so only later pages call newPage.
    if (!m_pdfPainter.isActive()) {
        // The document keeps the resolution of its first page.
        m_pdfDpiX = info.DpiX > 0 ? info.DpiX : 96;
        m_pdfDpiY = info.DpiY > 0 ? info.DpiY : m_pdfDpiX;
        writer.setResolution(m_pdfDpiX);
        writer.setPageLayout(pdfPageLayout(width, height, m_pdfDpiX, m_pdfDpiY));
        if (!m_pdfPainter.begin(&writer))
            throw ERGPDFGenerateError(CannotWriteFile.arg(m_pdf->target()));
        // Qt's PDF engine stores pictures as JPEG at its one quality unless
        // told to keep them lossless: 1 to 5 allow JPEG, any other value not.
        m_pdfPainter.setRenderHint(QPainter::LosslessImageRendering, JPEGQuality < 1 || JPEGQuality > 5);
    } else {
        // The layout is set before newPage so that it holds for the page about to start; pages may
        // differ in size.
        writer.setPageLayout(pdfPageLayout(width, height, m_pdfDpiX, m_pdfDpiY));
        writer.newPage();
    }
    // The writer has one resolution, the horizontal one, so vertical pixels are rescaled. At 600 x
    // 300 dpi sy is 2, and a rect with top 100 and height 400 is drawn at 200 with height 800.
    const double sy = double(m_pdfDpiX) / m_pdfDpiY;
    PagePlayer::playInto(page, m_pdfPainter, QRectF(rect.left(), rect.top() * sy, rect.width(), rect.height() * sy));

    // The unscaled origin goes with the vertical resolution here, as the result is in points. With
    // noBookmarks the bookmarks stay pending for a later page.
    if (!noBookmarks)
        outlineBookmarks(m_pdfPages, rect.topLeft(), m_pdfDpiX, m_pdfDpiY);
    ++m_pdfPages;
}

void TRGPrinter::outlineBookmarks(int pageIndex, const QPoint &origin, int dpiX, int dpiY)
{
    m_bookmarks.WriteAndPrune([&](const TRGPageBookmark &bookmark, int parentId) {
        PdfOutlineItem item;
        item.title = bookmark.Text;
        item.pageIndex = pageIndex;
        // An origin of 50 and an X of 250 at 300 dpi give 300 * 72 / 300 = 72 points.
        item.x = (origin.x() + bookmark.X) * 72.0 / dpiX;
        item.y = (origin.y() + bookmark.Y) * 72.0 / dpiY;
        m_outline.emplace_back(parentId, std::move(item));
        // The size after adding is the item's position + 1, the id its children carry as parentId:
        // the first item returns 1, and nestedOutline finds its children under index 0.
        return int(m_outline.size());
    });
}

void TRGPrinter::AddBookmark(const QString &text, int x, int y, bool opensLevel, const QString &levelKey)
{
    m_bookmarks.AddBookmark(text, x, y, opensLevel, levelKey);
}

void TRGPrinter::CloseBookmarkLevel(const QString &levelKey)
{
    m_bookmarks.CloseBookmarkLevel(levelKey);
}

void rgInstallPrinter()
{
    // The command line is read when the factory runs, not when it is installed. The program's name
    // is dropped because the switches expect arguments alone.
    rgSetPrinterFactory([] {
        QStringList arguments = QCoreApplication::arguments();
        if (!arguments.isEmpty())
            arguments.removeFirst();
        return std::make_unique<TRGPrinter>(
            std::make_unique<ProgramPrinterBackend>(std::make_unique<CupsPrinterBackend>(), true), arguments);
    });
}

TRGPrinter &rgEnginePrinter()
{
    // rgPrinter gives the model's view; the cast reaches the engine's own methods and yields null
    // when another kind of printer object is in place.
    auto *device = dynamic_cast<TRGPrinter *>(&rgPrinter());
    if (!device)
        throw ERGPrinter(QStringLiteral("Imprimante sélectionnée incorrecte"));
    return *device;
}
