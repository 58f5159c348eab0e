#include "TRGCanvasOfPrinter.h"

#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecord.h"
#include "platform/print/PrinterBackend.h"
#include "reportg/model/core/RGExceptions.h"
#include "reportg/model/printer/RGPrinter.h"

#include <QPainter>

void TRGCanvasOfPrinter::SetCanvasCount(int count)
{
    m_canvasCount = std::max(1, count);
}

void TRGCanvasOfPrinter::StartDoc(PrinterBackend &backend, const PageSetup &setup, const QString &title)
{
    Release();
    for (int i = 0; i < m_canvasCount; ++i) {
        Job job;
        job.Device = backend.createJob(setup);
        if (job.Device && job.Device->beginDocument(title)) {
            m_jobs.push_back(std::move(job));
            continue;
        }
        const bool made = job.Device != nullptr;
        const QString error = made ? job.Device->errorString() : QString();
        if (made)
            job.Device->abortDocument();
        const bool first = m_jobs.empty();
        AbortDoc();
        if (made && first && error.isEmpty())
            throw ERGPrintingAborted(QStringLiteral("Impression abandonnée par l'utilisateur"));
        if (made && first)
            throw ERGPDFGenerateError(error);
        throw ERGPrinter(QStringLiteral("Imprimante sélectionnée incorrecte"));
    }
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
    Release();
    return ended;
}

void TRGCanvasOfPrinter::AbortDoc()
{
    for (Job &job : m_jobs) {
        job.Canvas.reset();
        job.Device->abortDocument();
    }
    Release();
}

void TRGCanvasOfPrinter::Release()
{
    m_jobs.clear();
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

QPainter *TRGCanvasOfPrinter::FirstPainter() const
{
    return m_jobs.empty() ? nullptr : &m_jobs.front().Device->painter();
}

TRGPrinterCanvas *TRGCanvasOfPrinter::FirstCanvas()
{
    if (m_jobs.empty())
        return nullptr;
    Job &job = m_jobs.front();
    if (!job.Canvas) {
        const PrinterInfo info = job.Device->info();
        job.Canvas = std::make_unique<TRGPrinterCanvas>(&job.Device->painter(), info.DpiX, info.DpiY);
    }
    job.Canvas->UpdateFont();
    return job.Canvas.get();
}
