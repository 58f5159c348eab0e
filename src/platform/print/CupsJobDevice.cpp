#include "CupsJobDevice.h"

#include "CupsQueue.h"
#include "platform/rtl/PrivateTempFolder.h"

#include <QPdfWriter>
#include <QTemporaryFile>

namespace {

// The printer's sheet in points, its unprintable margins as the layout's
// margins, so that the painter's origin is the printable area's corner as
// on the printer.
QPageLayout jobPageLayout(const PrinterInfo &info)
{
    const double toPointsX = 72.0 / info.DpiX;
    const double toPointsY = 72.0 / info.DpiY;
    QSizeF sheet(info.PhysicalSize.width() * toPointsX, info.PhysicalSize.height() * toPointsY);
    const bool wide = sheet.width() > sheet.height();
    const QPageSize size(wide ? sheet.transposed() : sheet, QPageSize::Point);
    const QPoint offset = info.PrintableOffset;
    const QSize rest = info.PhysicalSize - info.PrintableSize - QSize(offset.x(), offset.y());
    const QMarginsF margins(offset.x() * toPointsX, offset.y() * toPointsY, std::max(0, rest.width()) * toPointsX,
                            std::max(0, rest.height()) * toPointsY);
    QPageLayout layout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Point);
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(margins);
    layout.setMode(QPageLayout::StandardMode);
    return layout;
}

} // namespace

CupsJobDevice::CupsJobDevice(const QString &queue, const PrinterInfo &info, const QList<CupsOption> &options)
    : m_queue(queue), m_info(info), m_options(options)
{
}

CupsJobDevice::~CupsJobDevice()
{
    dropDocument();
}

QString CupsJobDevice::documentFileName() const
{
    return m_file ? m_file->fileName() : QString();
}

bool CupsJobDevice::beginDocument(const QString &title)
{
    m_title = title;
    m_error.clear();
    if (!m_info.isValid()) {
        m_error = QStringLiteral("L'imprimante %1 n'est pas disponible").arg(m_queue);
        return false;
    }
    try {
        const QString folder = PrivateTempFolder::forCurrentUser().path();
        m_file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/travail-XXXXXX.pdf"));
    } catch (const EPrivateFolderError &e) {
        m_error = e.Message();
        return false;
    }
    if (!m_file->open()) {
        m_error = QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(m_file->fileTemplate());
        m_file.reset();
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setTitle(title);
    m_writer->setResolution(m_info.DpiX);
    m_writer->setPageLayout(jobPageLayout(m_info));
    m_pageStarted = false;
    return true;
}

void CupsJobDevice::beginPage()
{
    if (!m_writer)
        return;
    if (!m_painter.isActive())
        m_painter.begin(m_writer.get());
    else
        m_writer->newPage();
    m_pageStarted = true;
}

bool CupsJobDevice::endDocument()
{
    if (!m_writer)
        return false;
    if (!m_painter.isActive())
        m_painter.begin(m_writer.get()); // a document without a page still has one sheet
    m_painter.end();
    m_writer.reset();
    m_file->flush();
    m_error = cupsSubmitPdf(m_queue, m_title, m_file->fileName(), m_options);
    dropDocument();
    return m_error.isEmpty();
}

void CupsJobDevice::abortDocument()
{
    dropDocument();
}

void CupsJobDevice::dropDocument()
{
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    m_file.reset(); // removes the file
    m_pageStarted = false;
}
