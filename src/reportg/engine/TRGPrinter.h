#pragma once
// The report generator's printer object: the printer list and selection,
// the selected printer's device mode, one print job at a time, PDF output
// of page records (QPdfWriter, with the report's bookmarks added as an
// outline once the document is closed), and the test switches read from
// the command line when it is made. There is one per process, reached
// through rgPrinter (the model's view); rgInstallPrinter makes it.
//
// A job prints on CanvasOfPrinter's canvases, one job per copy printed as
// its own job. A paper source changed between pages ends the jobs there and
// goes on in new jobs of the same title (a queue takes its source per job).
// Printing to a port and printing to a file outside PDF mode are not
// offered.
#include "TRGCanvasOfPrinter.h"
#include "TRGPageBookmarks.h"
#include "platform/print/PdfOutline.h"
#include "platform/print/PrintJobDevice.h"
#include "platform/print/PrinterBackend.h"
#include "reportg/model/printer/IRGPrinterDevice.h"
#include "reportg/model/printer/RGPrinter.h"
#include "reportg/model/printer/TRGPrinterSwitches.h"

#include <QPainter>
#include <QRect>

#include <memory>
#include <optional>

class PageRecord;
class PdfDocumentFile;

// Names with their numbers (paper sources, papers), in the printer's order.
using TRGNamedNumbers = QList<QPair<QString, int>>;

class TRGPrinter : public IRGPrinter, public IRGPrinterDevice
{
public:
    // backend: where the printers come from (the program's: CUPS and the
    // built-in PDF printer). arguments: the command line without the
    // program's name. programFolder: for the trace folder (the program's own
    // when empty). Installs the PDF printer's file-name question, answered
    // through the report's user interface.
    TRGPrinter(std::unique_ptr<PrinterBackend> backend, const QStringList &arguments,
               const QString &programFolder = QString());
    // Ends an open job.
    ~TRGPrinter() override;
    TRGPrinter(const TRGPrinter &) = delete;
    TRGPrinter &operator=(const TRGPrinter &) = delete;

    // IRGPrinter
    int OutputMode() const override { return m_outputMode; }
    int EventLogMode() const override { return m_switches.EventLogMode; }
    QString GetEventLogFolder() const override { return m_switches.eventLogFolderOrTemp(); }
    QString GetImageFolder() const override { return m_switches.imageFolderOrTemp(); }
    const QStringList &GetPrinters() override;
    bool Monochrome() const override { return m_monochrome; }
    void SetMonochrome(bool value) { m_monochrome = value; }

    // IRGPrinterDevice
    TRGPrinterNames SelectedPrinter() override;
    std::optional<TRGDeviceMode> DeviceMode() override;
    QList<int> PaperSources() override;
    QList<int> PaperSizes() override;
    TRGDeviceMode *EditDeviceMode() override;
    void ApplyDeviceMode() override;
    void ClearAppliedDeviceMode() override;
    void ReleaseDeviceContexts() override;
    bool IsPrinting() const override { return m_printing; }
    // Ignored while printing (the open jobs keep their number).
    void SetCanvasCount(int count) override;

    // Selection. The index selects the default printer first when none is
    // selected: ERGNoDefaultPrinterError "Aucune imprimante par défaut
    // sélectionnée" when the list holds no default.
    int GetPrinterIndex();
    // -1 selects the default printer; ERGPrinter "Indice imprimante hors
    // limites" for an index outside the list, "Impression en cours" while
    // printing.
    void SetPrinterIndex(int index);
    // Selects the printer named device, with mode as its device mode (the
    // printer's default mode when none). A name the list lacks is refused
    // with ERGPrinter "Imprimante sélectionnée incorrecte".
    void SetPrinter(const QString &device, const std::optional<TRGDeviceMode> &mode = std::nullopt);
    // The selected printer's resolution and sheet with its device mode.
    PrinterInfo GetInfo();
    // The printable area, device pixels.
    int PageWidth();
    int PageHeight();
    // ERGPrinter "Opération non supportée par l'imprimante sélectionnée"
    // without a device mode.
    bool IsLandscape();
    // The paper sources and paper names of the printer at index, each name
    // with its number; none for an index outside the list or above 255, or
    // when the printer lists none.
    std::optional<TRGNamedNumbers> GetBinNames(int index);
    std::optional<TRGNamedNumbers> GetPaperNames(int index);
    TRGCanvasOfPrinter &CanvasOfPrinter() { return m_canvasOfPrinter; }
    int CanvasCount() const { return m_canvasOfPrinter.CanvasCount(); }
    bool IsPDFPrinterSelected();
    // The selected printer's setup as pages keep it, and a kept setup made
    // the printer's device mode again (applied to the job's device).
    PageSetup CurrentPageSetup() const { return currentSetup(); }
    void SetPageSetup(const PageSetup &setup);

    // The job. Each call refuses the wrong state with ERGPrinter ("Impression
    // en cours", "L'imprimante n'imprime pas pour l'instant"), except in
    // page-image mode.
    void BeginDoc();
    void NewPage();
    void StartPage();
    void EndPage();
    void EndDoc();
    void Abort();
    bool BinUnchanged() const { return m_currentBin == m_requestedBin; }
    // Draws a page record at x, y (device pixels) on the job's page.
    void DrawMetafile(int x, int y, const PageRecord &page);
    // The job's painter; null when no printer job is open.
    QPainter *Canvas();
    // The job's report canvas, its font sized for the printer; null when no
    // printer job is open.
    TRGPrinterCanvas *PrinterCanvas();
    // Ignored while printing.
    void SetOutputMode(int mode);

    bool Printing() const { return m_printing; }
    bool Aborted() const { return m_aborted; }
    int PageNumber() const { return m_pageNumber; }
    // 1 front, 2 back: the side of the next sheet side.
    int CurrentSide() const { return m_currentSide; }
    int CurrentBin() const { return m_currentBin; }
    int RequestedBin() const { return m_requestedBin; }

    // PDF output. Refused while printing.
    void SetPDFMode(bool value);
    bool PDFMode() const { return m_pdfMode; }
    // A page of width x height device pixels (of the printer's resolution)
    // with the record drawn into rect; the bookmarks added so far are
    // written for it unless noBookmarks.
    void WritePDFPage(const PageRecord &page, const QRect &rect, int width, int height, bool noBookmarks);
    void AddBookmark(const QString &text, int x, int y, bool opensLevel, const QString &levelKey);
    void CloseBookmarkLevel(const QString &levelKey);
    // The bookmarks added since the last page written; written as the
    // outline of the PDF output, or of the built-in "PDF" printer's file.
    const TRGPageBookmarks &Bookmarks() const { return m_bookmarks; }

    QString Title;
    // The PDF file (its extension becomes ".pdf"); emptied by EndDoc.
    QString OutputFileName;
    // In PDF mode, pages go to the printer as well.
    bool PrintToo = false;
    // 1 to 5: pictures may be stored as JPEG, at the one quality Qt's PDF
    // engine has; any other value keeps them lossless.
    int JPEGQuality = 0;
    bool AskPDFFileName = false;

private:
    bool m_monochrome = false;

    void checkPrinting(bool wanted) const;
    PrinterBackend &backend() { return *m_backend; }
    void selectDefault();
    void select(int index, const std::optional<TRGDeviceMode> &mode);
    PageSetup currentSetup() const;
    void beginPrinterJob();
    void beginPdfDocument();
    void endJobState();
    // The jobs, their canvases and the printer's information dropped.
    void dropJob();
    // Ends the jobs after a source change and starts new ones of the same
    // title with the new source.
    void splitJobForSource();
    QString pdfFileName() const;
    // The bookmarks added since the last page, as outline items of page
    // pageIndex whose origin is at origin (device pixels of dpiX x dpiY).
    void outlineBookmarks(int pageIndex, const QPoint &origin, int dpiX, int dpiY);

    std::unique_ptr<PrinterBackend> m_backend;
    TRGPrinterSwitches m_switches;
    int m_outputMode = 0;
    std::optional<QStringList> m_printers;
    int m_printerIndex = -1;
    std::optional<TRGDeviceMode> m_deviceMode;
    std::optional<TRGDeviceMode> m_appliedDeviceMode;

    TRGCanvasOfPrinter m_canvasOfPrinter;
    // The source the open jobs were made with, and the pages they hold.
    int m_jobBin = -1;
    int m_jobPages = 0;
    // Where the last page record was drawn on the job's page.
    QPoint m_jobPageOffset;
    bool m_printing = false;
    bool m_aborted = false;
    int m_pageNumber = 0;
    int m_currentSide = 1;
    int m_currentBin = -1;
    int m_requestedBin = -1;

    bool m_pdfMode = false;
    std::unique_ptr<PdfDocumentFile> m_pdf;
    QPainter m_pdfPainter;
    int m_pdfPages = 0;
    int m_pdfDpiX = 0;
    int m_pdfDpiY = 0;
    TRGPageBookmarks m_bookmarks;
    // The outline written so far, flat: each item with its parent's
    // position + 1 (0 at the top).
    std::vector<std::pair<int, PdfOutlineItem>> m_outline;
};

// Makes the process-wide printer object over the program's printers (CUPS
// and the built-in PDF printer) on the program's command line.
void rgInstallPrinter();

// The printer object as the engine drives it; raises ERGPrinter "Imprimante
// sélectionnée incorrecte" when the process runs on another kind.
TRGPrinter &rgEnginePrinter();
