#pragma once
// The printer object's print jobs and the report canvas over each.
#include "platform/print/PageSetup.h"
#include "platform/print/PrintJobDevice.h"
#include "platform/print/PrinterInfo.h"
#include "reportg/model/controls/TRGCanvas.h"

#include <memory>
#include <optional>
#include <vector>

class PageRecord;
class PrinterBackend;
class QPainter;

// The report canvas of a print job: a report canvas over a platform canvas
// on the job's painter, at the printer's resolution. Text is sized for the
// printer: a font set at another resolution keeps its point size and takes
// the printer's (UpdateFont, run whenever the printer object hands the
// canvas out).
class TRGPrinterCanvas : public TRGCanvas
{
public:
    // painter: the job's, not owned; dpiY: the printer's vertical resolution.
    TRGPrinterCanvas(QPainter *painter, int dpiX, int dpiY);

    void UpdateFont();

private:
    int m_printerDpiY;
};

// The printer object's jobs and canvases: CanvasCount pairs of a job device
// and a report canvas over it, one per copy printed as its own job (1 at
// creation), and the selected printer's information while no job is open.
// Every operation walks the jobs in order; a page record is drawn on each.
// The jobs exist only while a document is open.
class TRGCanvasOfPrinter
{
public:
    // What is held: nothing, the selected printer's information (what
    // measuring needs), or the jobs of an open document.
    enum TState { NoContext = 0, InformationContext = 1, DeviceContext = 2 };

    // backend: where the printer's information and jobs come from; it
    // outlives this object.
    explicit TRGCanvasOfPrinter(PrinterBackend &backend) : m_backend(backend) {}

    int CanvasCount() const { return m_canvasCount; }
    // At least 1; the jobs of an open document keep their number.
    void SetCanvasCount(int count);

    TState State() const;
    // NoContext: the information is dropped (read again when next asked);
    // ERGPrinter "Impression en cours" while jobs are open.
    // InformationContext: the printer's information for setup is read,
    // unless it is held or jobs are open.
    // DeviceContext: CanvasCount jobs are made for setup, none started yet;
    // when one cannot be made, none is kept and ERGPrinter "Imprimante
    // sélectionnée incorrecte" is raised. Jobs already made are kept.
    void SetState(TState state, const PageSetup &setup);
    // The first job's resolution and sheet; without jobs, the information
    // context's (read for setup when not held).
    PrinterInfo Info(const PageSetup &setup);

    // The jobs made for setup (DeviceContext), then each started with title
    // and given its canvas, fonts sized for the printer. When one does not
    // start, every job is aborted and dropped, then: for the first job, the
    // user's cancel raises ERGPrintingAborted "Impression abandonnée par
    // l'utilisateur" and its own failure ERGPDFGenerateError with its
    // reason; a further one that does not start, ERGPrinter "Imprimante
    // sélectionnée incorrecte".
    void StartDoc(const PageSetup &setup, const QString &title);
    bool IsOpen() const { return !m_jobs.empty(); }
    void StartPage();
    void EndPage();
    // Ends every job and drops them; false with the first failure's reason
    // (the other jobs are ended all the same).
    bool EndDoc(QString &error);
    // Drops every job's document: nothing printed, no file left.
    void AbortDoc();
    // Drops the jobs and the information without a word (after EndDoc or
    // AbortDoc, or on the way out of a failure).
    void Release();
    // A new setup for what is held. A queue takes its setup per job: open
    // jobs are ended as they stand and new ones of title are started with
    // setup (EndDoc's failure raises ERGPDFGenerateError with its reason,
    // "Impression abandonnée par l'utilisateur" when it gives none; the
    // start fails as StartDoc does). Without jobs, the information is read
    // again when next asked.
    void ResetDCs(const PageSetup &setup, const QString &title);
    // Each canvas's font keeps its point size and takes the printer's
    // resolution.
    void UpdateFonts();
    // Draws the record at x, y (device pixels) on every job's page.
    void DrawMetafile(int x, int y, const PageRecord &page);
    // The outline every job's document is written with (the built-in PDF
    // printer's files; other jobs have none).
    void SetOutline(const std::vector<PdfOutlineItem> &outline);

    // The first job and its canvas; null when no document is open.
    PrintJobDevice *FirstJob() const { return m_jobs.empty() ? nullptr : m_jobs.front().Device.get(); }
    QPainter *FirstPainter() const;
    // Its font sized for the printer.
    TRGPrinterCanvas *FirstCanvas();

private:
    struct Job
    {
        std::unique_ptr<PrintJobDevice> Device;
        // Over Device's painter, made once the document is started:
        // declared after it, so freed before it.
        std::unique_ptr<TRGPrinterCanvas> Canvas;
    };

    PrinterBackend &m_backend;
    int m_canvasCount = 1;
    std::vector<Job> m_jobs;
    std::optional<PrinterInfo> m_info;
};
