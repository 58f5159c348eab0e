#include "CupsPrinterBackend.h"

#include "CupsJobDevice.h"
#include "CupsQueue.h"
#include "PageSetupLayout.h"
#include "PaperNumbers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

void applySetupToPrinter(QPrinter &printer, const PageSetup &setup)
{
    printer.setPrinterName(setup.PrinterName);
    QPageLayout layout = printer.pageLayout();
    layout.setPageSize(PageSetupLayout::pageSize(setup, layout.pageSize()));
    layout.setOrientation(setup.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageLayout(layout);
    printer.setCopyCount(std::max(1, setup.Copies));
    printer.setCollateCopies(setup.Collate);
    printer.setColorMode(setup.Color == 2 ? QPrinter::Color : QPrinter::GrayScale);
    // The system's duplex numbers: 1 one-sided, 2 long edge, 3 short edge.
    printer.setDuplex(setup.Duplex == 2   ? QPrinter::DuplexLongSide
                      : setup.Duplex == 3 ? QPrinter::DuplexShortSide
                                          : QPrinter::DuplexNone);
}

PrinterInfo infoOfQPrinter(QPrinter &printer)
{
    PrinterInfo info;
    info.Name = printer.printerName();
    info.DpiX = printer.logicalDpiX();
    info.DpiY = printer.logicalDpiY();
    const QRect sheet = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    info.PhysicalSize = sheet.size();
    info.PrintableOffset = printable.topLeft() - sheet.topLeft();
    info.PrintableSize = printable.size();
    return info;
}

} // namespace

QStringList CupsPrinterBackend::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString CupsPrinterBackend::defaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

PageSetup CupsPrinterBackend::defaultSetup(const QString &printer) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    PageSetup setup;
    setup.PrinterName = printer;
    const QPageSize size = info.defaultPageSize();
    if (const int number = PaperNumbers::paperNumber(size)) {
        setup.PaperSize = number;
    } else if (size.isValid()) {
        setup.PaperSize = 0;
    }
    if (size.isValid()) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        setup.PaperWidth = qRound(mm.width() * 10);
        setup.PaperLength = qRound(mm.height() * 10);
    }
    setup.Color = info.defaultColorMode() == QPrinter::Color ? 2 : 1;
    setup.Duplex = info.defaultDuplexMode() == QPrinter::DuplexLongSide    ? 2
                   : info.defaultDuplexMode() == QPrinter::DuplexShortSide ? 3
                                                                         : 1;
    return setup;
}

QList<int> CupsPrinterBackend::paperSizes(const QString &printer) const
{
    QList<int> numbers;
    for (const QPageSize &size : QPrinterInfo::printerInfo(printer).supportedPageSizes())
        if (const int number = PaperNumbers::paperNumber(size); number && !numbers.contains(number))
            numbers.append(number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

PaperSources CupsPrinterBackend::paperSources(const QString &printer) const
{
    return cupsQueueSources(printer).Sources;
}

PrinterInfo CupsPrinterBackend::printerInfo(const PageSetup &setup) const
{
    QPrinter printer(QPrinter::HighResolution);
    applySetupToPrinter(printer, setup);
    return infoOfQPrinter(printer);
}

std::unique_ptr<PrintJobDevice> CupsPrinterBackend::createJob(const PageSetup &setup)
{
    const CupsQueueSources queue = cupsQueueSources(setup.PrinterName);
    QString sourceKeyword;
    for (const PaperSource &source : queue.Sources)
        if (source.Number == setup.PaperSource)
            sourceKeyword = source.Keyword;
    return std::make_unique<CupsJobDevice>(setup.PrinterName, printerInfo(setup),
                                           cupsJobOptions(setup, sourceKeyword, queue.FromPpd));
}
