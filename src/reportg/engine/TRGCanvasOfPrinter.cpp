#include "TRGCanvasOfPrinter.h"

#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecord.h"
#include "platform/print/PrinterBackend.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/printer/RGPrinter.h"
#include "platform/graphics/TFont.h"
#include "platform/print/TCanvas.h"

#include <QPainter>

namespace {

const QString WrongPrinter = QStringLiteral("Imprimante sélectionnée incorrecte");

} // namespace

void TRGCanvasOfPrinter::SetCanvasCount(int count)
{
    m_canvasCount = std::max(1, count);
}

TRGCanvasOfPrinter::TState TRGCanvasOfPrinter::State() const
{
    if (!m_jobs.empty())
        return DeviceContext;
    return m_info ? InformationContext : NoContext;
}

void TRGCanvasOfPrinter::SetState(TState state, const PageSetup &setup)
{
    switch (state) {
    case NoContext:
        if (IsOpen())
            throw ERGPrinter(QStringLiteral("Impression en cours"));
        m_info.reset();
        break;
    case InformationContext:
        if (!IsOpen() && !m_info)
            m_info = m_backend.printerInfo(setup);
        break;
    case DeviceContext: {
        if (IsOpen())
            break;
        std::vector<Job> jobs;
        for (int i = 0; i < m_canvasCount; ++i) {
            Job job;
            job.Device = m_backend.createJob(setup);
            if (!job.Device)
                throw ERGPrinter(WrongPrinter);
            jobs.push_back(std::move(job));
        }
        m_jobs = std::move(jobs);
        break;
    }
    }
}

PrinterInfo TRGCanvasOfPrinter::Info(const PageSetup &setup)
{
    if (PrintJobDevice *job = FirstJob())
        return job->info();
    SetState(InformationContext, setup);
    return *m_info;
}

void TRGCanvasOfPrinter::StartDoc(const PageSetup &setup, const QString &title)
{
    AbortDoc();
    SetState(DeviceContext, setup);
    for (std::size_t i = 0; i < m_jobs.size(); ++i) {
        PrintJobDevice &device = *m_jobs[i].Device;
        if (device.beginDocument(title)) {
            const PrinterInfo info = device.info();
            m_jobs[i].Canvas = std::make_unique<TRGPrinterCanvas>(&device.painter(), info.DpiX, info.DpiY);
            continue;
        }
        const QString error = device.errorString();
        // The jobs after this one were never started: they are dropped with
        // the rest, which aborting an unstarted job does without a trace.
        m_jobs.resize(i + 1);
        AbortDoc();
        if (i == 0 && error.isEmpty())
            throw ERGPrintingAborted(QStringLiteral("Impression abandonnée par l'utilisateur"));
        if (i == 0)
            throw ERGPDFGenerateError(error);
        throw ERGPrinter(WrongPrinter);
    }
    UpdateFonts();
}

void TRGCanvasOfPrinter::StartPage()
{
    for (Job &job : m_jobs)
        job.Device->beginPage();
}

void TRGCanvasOfPrinter::EndPage()
{
    for (Job &job : m_jobs)
        job.Device->endPage();
}

bool TRGCanvasOfPrinter::EndDoc(QString &error)
{
    bool ended = true;
    for (Job &job : m_jobs) {
        job.Canvas.reset();
        if (!job.Device->endDocument() && ended) {
            ended = false;
            error = job.Device->errorString();
        }
    }
    m_jobs.clear();
    return ended;
}

void TRGCanvasOfPrinter::AbortDoc()
{
    for (Job &job : m_jobs) {
        job.Canvas.reset();
        job.Device->abortDocument();
    }
    m_jobs.clear();
}

void TRGCanvasOfPrinter::Release()
{
    m_jobs.clear();
    m_info.reset();
}

void TRGCanvasOfPrinter::ResetDCs(const PageSetup &setup, const QString &title)
{
    m_info.reset();
    if (!IsOpen())
        return;
    QString error;
    if (!EndDoc(error))
        throw ERGPDFGenerateError(error.isEmpty() ? QStringLiteral("Impression abandonnée par l'utilisateur") : error);
    StartDoc(setup, title);
}

void TRGCanvasOfPrinter::UpdateFonts()
{
    for (Job &job : m_jobs)
        if (job.Canvas)
            job.Canvas->UpdateFont();
}

void TRGCanvasOfPrinter::DrawMetafile(int x, int y, const PageRecord &page)
{
    for (Job &job : m_jobs) {
        QPainter &painter = job.Device->painter();
        if (!painter.isActive())
            continue;
        const PrinterInfo info = job.Device->info();
        PagePlayer::play(page, painter, PagePlayer::scaleFor(page.header().DpiX, info.DpiX),
                         PagePlayer::scaleFor(page.header().DpiY, info.DpiY), QPointF(x, y));
    }
}

void TRGCanvasOfPrinter::SetOutline(const std::vector<PdfOutlineItem> &outline)
{
    for (Job &job : m_jobs)
        job.Device->setOutline(outline);
}

QPainter *TRGCanvasOfPrinter::FirstPainter() const
{
    return m_jobs.empty() ? nullptr : &m_jobs.front().Device->painter();
}

TRGPrinterCanvas *TRGCanvasOfPrinter::FirstCanvas()
{
    if (m_jobs.empty() || !m_jobs.front().Canvas)
        return nullptr;
    TRGPrinterCanvas *canvas = m_jobs.front().Canvas.get();
    canvas->UpdateFont();
    return canvas;
}

TRGPrinterCanvas::TRGPrinterCanvas(QPainter *painter, int dpiX, int dpiY)
    : TRGCanvas(new TCanvas(painter, dpiX, dpiY), true), m_printerDpiY(dpiY > 0 ? dpiY : 96)
{
}

void TRGPrinterCanvas::UpdateFont()
{
    TFont *font = Font();
    if (font->PixelsPerInch() == m_printerDpiY)
        return;
    const int size = font->Size();
    font->SetPixelsPerInch(m_printerDpiY);
    font->SetSize(size);
}
