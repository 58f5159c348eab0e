#pragma once
// The printer object's jobs and canvases: CanvasCount pairs of a job device
// and a report canvas over it, one per copy printed as its own job (1 at
// creation). Every operation walks them in order; a page record is drawn
// on each. The jobs exist only while a document is open.
#include "TRGPrinterCanvas.h"
#include "platform/print/PageSetup.h"
#include "platform/print/PrintJobDevice.h"

#include <memory>
#include <vector>

class PageRecord;
class PrinterBackend;
class QPainter;

class TRGCanvasOfPrinter
{
public:
    int CanvasCount() const { return m_canvasCount; }
    // At least 1; the jobs of an open document keep their number.
    void SetCanvasCount(int count);

    // One job per canvas for setup, each started with title. When one does
    // not start, every job begun is aborted and dropped, then: for the first
    // job, the user's cancel raises ERGPrintingAborted "Impression abandonnée
    // par l'utilisateur" and its own failure ERGPDFGenerateError with its
    // reason; a job that cannot be made, or a further one that does not
    // start, ERGPrinter "Imprimante sélectionnée incorrecte".
    void StartDoc(PrinterBackend &backend, const PageSetup &setup, const QString &title);
    bool IsOpen() const { return !m_jobs.empty(); }
    void StartPage();
    void EndPage();
    // Ends every job and drops them; false with the first failure's reason
    // (the other jobs are ended all the same).
    bool EndDoc(QString &error);
    // Drops every job's document: nothing printed, no file left.
    void AbortDoc();
    // Drops the jobs without a word (after EndDoc or AbortDoc).
    void Release();
    // Draws the record at x, y (device pixels) on every job's page.
    void DrawMetafile(int x, int y, const PageRecord &page);

    // The first job and its canvas; null when no document is open.
    PrintJobDevice *FirstJob() const { return m_jobs.empty() ? nullptr : m_jobs.front().Device.get(); }
    QPainter *FirstPainter() const;
    TRGPrinterCanvas *FirstCanvas();

private:
    struct Job
    {
        std::unique_ptr<PrintJobDevice> Device;
        // Over Device's painter: declared after it, so freed before it.
        std::unique_ptr<TRGPrinterCanvas> Canvas;
    };

    int m_canvasCount = 1;
    std::vector<Job> m_jobs;
};
