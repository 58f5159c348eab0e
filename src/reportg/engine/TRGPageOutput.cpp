/*
 * Records each report page through a painter, then closes it into the page list, onto the printer
 * or PDF, or into PNG files, depending on the run mode and the device. ComputePageGeometry has to
 * run first, because the canvas, the offsets and the image sizes are all worked out from
 * m_geometry. A page is then started, drawn on through Canvas and closed by NewPage, which also
 * resets the drawn extents and the image slices for the next one. Display formats are a separate
 * service: style lists are built on first use and kept.
 */
#include "TRGPageOutput.h"

#include "RGBackgroundPicture.h"
#include "RGReleasedControls.h"
#include "TRGPrintExports.h"
#include "TRGPrintState.h"
#include "TRGPrinter.h"
#include "TRGRun.h"
#include "platform/graphics/EInvalidGraphic.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TPicture.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecord.h"
#include "platform/print/PageRecordHeader.h"
#include "platform/print/QtTextMeasurer.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/TCanvas.h"
#include "platform/rtl/MulDiv.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/controls/TRGCanvas.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGImage.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGLabelLayout.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/fields/TRGCustomField.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <memory>

// The canvas of one page being generated: a report canvas over a painter
// that records into a page record at the printer's resolution. Finishing
// the page draws the deferred lines, ends the painter and hands the record
// over.
class TRGPageCanvas
{
public:
    explicit TRGPageCanvas(const PageRecordHeader &header);
    // Ends the painter; what was drawn is dropped unless Finish took it.
    ~TRGPageCanvas();
    TRGPageCanvas(const TRGPageCanvas &) = delete;
    TRGPageCanvas &operator=(const TRGPageCanvas &) = delete;

    TRGCanvas &Canvas() { return *m_canvas; }
    // Call it once: it destroys the canvas, so neither Canvas nor Finish may be used afterwards.
    std::unique_ptr<PageRecord> Finish();

private:
    // Declared in the order they are built; the canvas goes first.
    std::unique_ptr<RecordingPaintDevice> m_device;
    QPainter m_painter;
    std::unique_ptr<TRGCanvas> m_canvas;
};

namespace {

// The name without its last extension, as the platform's ChangeFileExt
// with an empty extension.
QString withoutExtension(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // "a.b.png" gives "a.b". A name ending in a dot has an empty suffix but still loses the dot,
    // so "page." gives "page"; a name with no dot comes back whole.
    return suffix.isEmpty() && !fileName.endsWith(QLatin1Char('.')) ? fileName
                                                                      : fileName.left(fileName.size() - suffix.size() - 1);
}

} // namespace

TRGPageOutput::TRGPageOutput(TRGPrintState &print, TRGPrintExports &exports)
    : m_print(print), m_exports(exports)
{
    ClearImageSlices();
}

TRGPageOutput::~TRGPageOutput()
{
    m_pageCanvas.reset();
    m_pageInfoLink.SetPageInfo(nullptr);
}

TRGCanvas *TRGPageOutput::Canvas() const
{
    return m_pageCanvas ? &m_pageCanvas->Canvas() : nullptr;
}

void TRGPageOutput::ReleasePageCanvas()
{
    m_pageCanvas.reset();
}

void TRGPageOutput::TakePageSizes(const TRGPageInfo &page)
{
    // Only the sizes and margins are taken over; resolution and scale stay those of the last
    // ComputePageGeometry.
    m_geometry.PageHeight = page.PageHeight;
    m_geometry.PageWidth = page.PageWidth;
    m_geometry.LeftWaste = page.LeftWaste;
    m_geometry.TopWaste = page.TopWaste;
}

void TRGPageOutput::ComputePageGeometry()
{
    TRGReport *const report = m_print.Report();
    TRGPrinter &device = rgEnginePrinter();
    std::optional<TRGLabelSheet> labels;
    // Other report kinds, and label reports without a layout, pass no label sheet to the geometry.
    if (report->Kind() == rgrkLabel && report->LabelLayout()) {
        const TRGLabelLayout &layout = *report->LabelLayout();
        labels = TRGLabelSheet{layout.Width(),          layout.Height(),        layout.HorizontalNumber(),
                               layout.VerticalNumber(), layout.HorizontalGap(), layout.VerticalGap()};
    }
    m_geometry = rgComputePageGeometry(device.GetInfo(), report->MarginLeft(), report->MarginTop(), labels);
    // Needs the geometry just computed, as the measurer works at the vertical device resolution.
    m_referenceMeasurer = QtTextMeasurer::forResolution(m_geometry.DeviceDpiY);
    if (!rgIsMultiReportRun(report))
        device.Title = report->Title().isEmpty() ? report->Name() : report->Title();
}

void TRGPageOutput::CreatePageCanvas()
{
    TRGReport *const report = m_print.Report();
    TRGPrinter &device = rgEnginePrinter();
    const PrinterInfo info = device.GetInfo();
    PageRecordHeader header;
    // The record takes its resolution from the geometry and its paper sizes from the printer, so
    // both must describe the same printer setup.
    header.DpiX = m_geometry.DeviceDpiX;
    header.DpiY = m_geometry.DeviceDpiY;
    header.PageSize = info.PhysicalSize;
    header.PrintableRect = info.printableRect();
    header.Setup = device.CurrentPageSetup();
    // A canvas still open here is destroyed and its drawing lost, so a page worth keeping has to
    // be finished first.
    m_pageCanvas = std::make_unique<TRGPageCanvas>(header);
    TRGCanvas &canvas = m_pageCanvas->Canvas();
    canvas.SetCompressLines(report->CompressLines());
    canvas.SetScaleFactor(m_geometry.ScaleY);
    // The host is asked once; the names stay with the report for later pages.
    report->LoadBackgroundImages();
    DrawPageBackground();
}

void TRGPageOutput::DrawPageBackground()
{
    TRGReport *const report = m_print.Report();
    const int runMode = m_print.RunMode();
    TRGCanvas *canvas = Canvas();
    if (!canvas)
        return;
    // Picture 0 is drawn first, so picture 1 covers it where they overlap. An index without a
    // picture is skipped.
    for (int index = 0; index < 2; ++index) {
        TRGIGABackGroundImage background;
        report->GetBackgroundImage(index, background);
        const std::unique_ptr<TPicture> picture = rgLoadBackgroundPicture(background.FileName);
        if (!picture)
            continue;
        TRGImage image(nullptr);
        image.SetCenter(true);
        image.SetAutoSize(false);
        // Stretching is asked for only when the picture exceeds the printable page in at least one
        // direction; a smaller one is just centred.
        image.SetProportionalStretch(picture->Width() > m_geometry.PageWidth
                                     || picture->Height() > m_geometry.PageHeight);
        image.SetPicture(picture.get());
        QRect area(0, 0, m_geometry.PageWidth, m_geometry.PageHeight);
        if (report->MarginLeft() >= 0) {
            // A margin of zero or more shifts the area; a negative one leaves it alone. With a
            // page width of 700, a margin of 50 and a waste of 20, the shift is 30: run mode 1
            // moves the left edge and keeps the right one, giving 30 to 699, while other modes
            // keep the left edge at 0 and widen the area to 730.
            const int shift = report->MarginLeft() - m_geometry.LeftWaste;
            if (runMode == 1)
                area.setLeft(shift);
            else
                area.setWidth(area.width() + shift);
        }
        if (report->MarginTop() >= 0) {
            // The same rule as for the left margin, applied to the top edge or the height.
            const int shift = report->MarginTop() - m_geometry.TopWaste;
            if (runMode == 1)
                area.setTop(shift);
            else
                area.setHeight(area.height() + shift);
        }
        try {
            image.Draw(canvas, nullptr, m_geometry.XToDevice(area.left()), m_geometry.YToDevice(area.top()),
                       m_geometry.XToDevice(area.width()), m_geometry.YToDevice(area.height()), m_geometry.ScaleY);
        } catch (const EInvalidGraphic &) {
            // A picture that cannot be drawn leaves the page without it.
        }
    }
}

int TRGPageOutput::GetAlignmentOffset() const
{
    const TRGReport *report = m_print.Report();
    // In run mode 0 the extents come from the page itself, where NewPage saved them, because the
    // running MinDrawnX and MaxDrawnX are reset after each page. The other modes use the running
    // values, so the offset must be asked for before that reset.
    if (m_print.RunMode() == 0) {
        const TRGPageInfo *page = GetCurrentPageInfo();
        if (!page)
            return 0;
        return rgAlignmentOffset(m_geometry, report->Alignment(), page->PageWidth, page->ContentLeft,
                                 page->ContentRight);
    }
    return rgAlignmentOffset(m_geometry, report->Alignment(), m_geometry.PageWidth, m_print.MinDrawnX,
                             m_print.MaxDrawnX);
}

// --- the page list ----------------------------------------------------------------

TRGPageInfos *TRGPageOutput::GetPageInfos()
{
    TRGRun *run = rgRunOf(m_print.Report());
    return run && run->MultiReport() ? &run->PageInfos() : &m_pageInfos;
}

void TRGPageOutput::SetCurrentPageInfo(TRGPageInfo *pageInfo)
{
    TRGPageInfo *current = GetCurrentPageInfo();
    // Selecting the same page again must not release its editors, so nothing happens.
    if (current == pageInfo)
        return;
    // Done while the link still leads to the page being left; after SetPageInfo it could no longer
    // be reached from here.
    if (current)
        current->ComponentInfos().ReleaseControls();
    m_pageInfoLink.SetPageInfo(pageInfo);
    // Without a preview control, or during its key handling, the released controls are not freed
    // here.
    if (const IRGPreviewPageControl *control = m_print.PreviewControl(); control && !control->IsInKeyDown())
        rgFreeReleasedControls();
}

void TRGPageOutput::StartPageInfo()
{
    // A pending page left from before is destroyed here, and its destructor clears the link, so
    // GetCurrentPageInfo returns null until the new page is set.
    m_pendingPage = std::make_unique<TRGPageInfo>();
    m_pendingPage->PageNumberInReport = m_print.PageNumber;
    SetCurrentPageInfo(m_pendingPage.get());
    CreatePageCanvas();
}

void TRGPageOutput::StartListedPage()
{
    m_pageCanvas.reset();
    // The page is in the list from the start and is not m_pendingPage, so NewPage does not add it
    // a second time.
    SetCurrentPageInfo(GetPageInfos()->Add());
    CreatePageCanvas();
}

void TRGPageOutput::DiscardPage()
{
    m_pageCanvas.reset();
    TRGPageInfo *page = GetCurrentPageInfo();
    // Detached directly, which skips the release of controls that SetCurrentPageInfo would do; the
    // page's own destructor clears its field areas.
    m_pageInfoLink.SetPageInfo(nullptr);
    if (page) {
        TRGPageInfos *pages = GetPageInfos();
        bool listed = false;
        // The page is looked up by address, since it may be listed or still pending. Delete
        // destroys it, so the loop stops at once and the pointer is only compared from then on.
        for (int i = 0; i < pages->Count(); ++i) {
            if (pages->Items(i) == page) {
                pages->Delete(i);
                listed = true;
                break;
            }
        }
        if (!listed && m_pendingPage.get() == page)
            m_pendingPage.reset();
    }
    TRGPageInfos *pages = GetPageInfos();
    // The link is already empty, so this only attaches; an empty list leaves no current page.
    SetCurrentPageInfo(pages->Count() > 0 ? pages->Items(pages->Count() - 1) : nullptr);
}

void TRGPageOutput::NewPage(int count)
{
    TRGPrintState &print = m_print;
    TRGReport *const report = print.Report();
    const int runMode = print.RunMode();
    // The host may draw on the finished page.
    if (report->OnPaintToPage && Canvas())
        report->OnPaintToPage(&print, Canvas());
    print.CustomPagePending = false;
    TRGPrinter &device = rgEnginePrinter();

    if (runMode == 0) {
        TRGPageInfo *page = GetCurrentPageInfo();
        if (!page) {
            m_pageCanvas.reset();
            throw Exception(QStringLiteral("TRGPrint.NewPage error 1"));
        }
        // Without a canvas the page keeps whatever drawing it already has.
        if (m_pageCanvas)
            page->SetMetafile(m_pageCanvas->Finish());
        m_pageCanvas.reset();
        page->SetUseCurrentSettings(print.UseCurrentSettings, device.CurrentPageSetup());
        page->PageWidth = m_geometry.PageWidth;
        page->PageHeight = m_geometry.PageHeight;
        page->TotalPageWidth = m_geometry.TotalPageWidth;
        page->TotalPageHeight = m_geometry.TotalPageHeight;
        page->TopWaste = m_geometry.TopWaste;
        page->LeftWaste = m_geometry.LeftWaste;
        page->Title = report->Title();
        page->ContentLeft = print.MinDrawnX;
        page->ContentRight = print.MaxDrawnX;
        page->Alignment = report->Alignment();
        page->OutputFileName = device.OutputFileName;
        if (rgIsMultiReportRun(report))
            page->ReportNumber = rgRunReportNumber(report);
        page->SetPageNumber(print.GetAbsolutePageNumber() + 1);
        // Moving the pointer into the list leaves the page at the same address, so both page and
        // the current-page link stay valid.
        if (m_pendingPage.get() == page)
            GetPageInfos()->Add(std::move(m_pendingPage));
        if (!m_pageStore)
            m_pageStore = std::make_shared<TRGPageStore>();
        // Storing comes after the page has joined the list, so when the write fails the page is
        // listed with its drawing still in memory.
        page->StoreMetafile(m_pageStore);
    } else if (runMode == 1) {
        printPage(count);
    }

    // Page numbering restarts when the output file changes. This precedes RecordPageCount below,
    // which is told whether the page number is 0.
    if (runMode != 0 && m_exports.ApplyFileChange())
        print.PageNumber = 0;
    // printPage has used up the canvas, so printing needs a new one for the next page, unless
    // generation is over. In run mode 0 StartPageInfo makes it instead.
    if (runMode == 1 && !m_pageCanvas && !print.IsGenerationDone())
        CreatePageCanvas();

    // Left at the page width and right at 0 mean that nothing is drawn yet. The reset must follow
    // the code above, which saves the old extents in the page or aligns the printed page with
    // them.
    print.MinDrawnX = m_geometry.PageWidth;
    print.MaxDrawnX = 0;
    ++print.PageCount;
    if (TRGRun *owner = rgRunOf(report))
        owner->RecordPageCount(print.PageNumber == 0);
    // Cleared only now, because printPage writes its images from these slices.
    ClearImageSlices();
    if (print.GenerationPass() != 1 && print.PreviewControl())
        print.PreviewControl()->NotifyPageAdded(GetCurrentPageInfo());
}

void TRGPageOutput::printPage(int count)
{
    TRGPrintState &print = m_print;
    TRGPrinter &device = rgEnginePrinter();
    const bool imageMode = device.OutputMode() == 1;
    // A blank side may be needed before the first page so that a duplex job starts on the wanted
    // side. Image output never gets one, and PDF output only when it is also printed.
    if (print.CurrentPage == 0 && !imageMode && device.Printing() && device.DeviceMode()
        && device.DeviceMode()->Duplex > 1 && (!print.PDFOutput || device.PrintToo)) {
        // With the bin unchanged, only start side 2 asks for a blank page. Otherwise a start side
        // other than 0 must differ from the printer's current side: start side 1 with current side
        // 2 adds a blank page, start side 2 with current side 2 does not.
        const bool blankPage = device.BinUnchanged() ? print.StartSide == 2
                                                     : print.StartSide != 0 && print.StartSide != device.CurrentSide();
        if (blankPage) {
            device.NewPage();
            device.StartPage();
            device.EndPage();
        }
        print.BlankPagesAdded = 0;
    }
    // The recording is ended and the canvas released even when nothing will be sent, as in pass 1
    // or with a count of 0, so that NewPage can open the next canvas. Without a canvas an empty
    // record is output.
    std::unique_ptr<PageRecord> record = m_pageCanvas ? m_pageCanvas->Finish() : std::make_unique<PageRecord>();
    m_pageCanvas.reset();
    if (print.GenerationPass() == 1 || count <= 0)
        return;
    const int offset = GetAlignmentOffset();
    if (device.PDFMode()) {
        const TRGPageGeometry &g = m_geometry;
        // The record is placed at the unprintable margins plus the alignment offset, because its
        // own origin is the printable corner.
        device.WritePDFPage(*record,
                            QRect(g.XToDevice(g.LeftWaste) + offset, g.YToDevice(g.TopWaste),
                                  record->header().PageSize.width(), record->header().PageSize.height()),
                            g.XToDevice(g.TotalPageWidth), g.YToDevice(g.TotalPageHeight), false);
        if (device.PrintToo) {
            device.NewPage();
            device.StartPage();
            device.DrawMetafile(offset, 0, *record);
            device.EndPage();
        }
    } else if (imageMode) {
        // writeImage prefers m_printedRecord to the current page's drawing, so the record is held
        // there just while its images are written.
        m_printedRecord = std::move(record);
        writePageImages();
        m_printedRecord.reset();
    } else {
        device.NewPage();
        device.StartPage();
        device.DrawMetafile(offset, 0, *record);
        device.EndPage();
    }
}

// --- page images ----------------------------------------------------------------

void TRGPageOutput::ClearImageSlices()
{
    m_imageSlices.fill(TRGDataImagStructure());
}

void TRGPageOutput::RecordImageSlice(int items, int startY, int y, const QString &nextFile)
{
    // Takes the first free slice; once all five are used, further calls change nothing.
    for (size_t i = 0; i < m_imageSlices.size(); ++i) {
        TRGDataImagStructure &slice = m_imageSlices[i];
        if (slice.Used)
            continue;
        slice.Used = 1;
        // The first slice starts at the paper's top edge and so includes the unprintable margin.
        // Later ones start at their structure: a top waste of 20 and a startY of 300 give 320.
        slice.Top = i == 0 ? 0 : m_geometry.TopWaste + startY;
        slice.Bottom = m_geometry.TopWaste + y - 1;
        const QString nextName = QFileInfo(nextFile).fileName();
        // The name stays empty when the structure had no items or the name is that of the page
        // image itself; such a slice gets no file of its own.
        slice.FileName =
            items > 0 && nextName != QFileInfo(m_print.ImageFileName()).fileName() ? nextName : QString();
        return;
    }
}

void TRGPageOutput::writePageImages()
{
    const int totalWidth = m_geometry.TotalPageWidth;
    bool anyNamed = false;
    for (size_t i = 0; i < m_imageSlices.size(); ++i) {
        const TRGDataImagStructure &slice = m_imageSlices[i];
        if (slice.FileName.isEmpty())
            continue;
        anyNamed = true;
        // A slice runs down to the top of the next used one, named or not, so no strip is left out
        // between them. With tops 0, 320 and 600 on a page 1100 high, the heights are 320, 280 and
        // 500.
        int bottom = m_geometry.TotalPageHeight;
        for (size_t next = i + 1; next < m_imageSlices.size(); ++next) {
            if (m_imageSlices[next].Used) {
                bottom = m_imageSlices[next].Top;
                break;
            }
        }
        const QString target = QFileInfo(m_print.ImageFileName()).dir().filePath(slice.FileName);
        writeImage(target, totalWidth, bottom - slice.Top, QRect(0, slice.Top, totalWidth, bottom - slice.Top));
    }
    // With no named slice the whole page goes into one image; the empty area means no clipping and
    // no vertical shift.
    if (!anyNamed)
        WritePageImage(totalWidth, m_geometry.TotalPageHeight, QRect());
}

void TRGPageOutput::WritePageImage(int width, int height, const QRect &area)
{
    writeImage(m_print.ImageFileName(), width, height, area);
}

void TRGPageOutput::writeImage(const QString &baseName, int width, int height, const QRect &area)
{
    // A path without a file name, such as an empty one, means no image is wanted.
    if (QFileInfo(baseName).fileName().isEmpty())
        return;
    const PageRecord *record = m_printedRecord.get();
    // Outside printing the current page's drawing is used, which may be read back from the store
    // here.
    if (!record && GetCurrentPageInfo() && GetCurrentPageInfo()->HasMetafile())
        record = &GetCurrentPageInfo()->GetMetafile();
    if (!record)
        return;

    const TRGPageGeometry &g = m_geometry;
    const QSize full(g.XToDevice(width), g.YToDevice(height));
    QSize size = full;
    QImage bitmap;
    // The first try uses the full size and up to four more shrink it: 3240 x 4050 becomes 2160 x
    // 2700, then 1440 x 1800, 960 x 1200 and 640 x 800. If that last one fails too, the exception
    // is thrown.
    for (int attempt = 0;; ++attempt) {
        bitmap = ImageAllocator ? ImageAllocator(size) : QImage(size, QImage::Format_RGB32);
        if (!bitmap.isNull())
            break;
        if (attempt == 4)
            throw Exception(QStringLiteral("Impossible de créer l'image de la page (%1 x %2)")
                                .arg(size.width())
                                .arg(size.height()));
        size = QSize(MulDiv(size.width(), 2, 3), MulDiv(size.height(), 2, 3));
    }
    // A new QImage has undefined contents, and the record need not cover every pixel.
    bitmap.fill(Qt::white);
    {
        // The enclosing block ends the painter before the bitmap is saved.
        QPainter painter(&bitmap);
        // A smaller bitmap than the page takes the page stretched into it.
        painter.scale(double(size.width()) / qMax(1, full.width()), double(size.height()) / qMax(1, full.height()));
        if (!area.isEmpty())
            painter.setClipRect(QRect(0, 0, full.width(), full.height()));
        // A slice is moved up by its top: with a top waste of 20 and a slice top of 320 the record
        // is played 300 design pixels higher, so what lies at 300 in the record lands on the first
        // row.
        PagePlayer::play(*record, painter, 1.0, 1.0,
                         QPointF(g.XToDevice(g.LeftWaste) + GetAlignmentOffset(),
                                 g.YToDevice(g.TopWaste - (area.isEmpty() ? 0 : area.top()))));
    }
    // Both numbers are counted from 1 and padded with zeros: "out.png" for report 0 and absolute
    // page 0 becomes "out_F01P001.png".
    const QString fileName = withoutExtension(baseName)
                             + QString::asprintf("_F%2.2dP%3.3d", rgRunReportNumber(m_print.Report()) + 1,
                                                 m_print.GetAbsolutePageNumber() + 1)
                             + QStringLiteral(".png");
    // QImage reports a failed save only through its result, so it is turned into an exception
    // here.
    if (!bitmap.save(fileName, "PNG"))
        throw Exception(QStringLiteral("Impossible d'écrire l'image de la page %1").arg(fileName));
}

// --- display formats ------------------------------------------------------------

QStringList &TRGPageOutput::displayFormatStyles(TRGDataType dataType)
{
    const TRGReport *report = m_print.Report();
    // The remainder keeps every data type inside the array. A list is built once and then reused,
    // so later changes to the report's default formats do not reach it.
    std::unique_ptr<QStringList> &styles = m_displayFormatStyles[size_t(dataType) % m_displayFormatStyles.size()];
    if (!styles) {
        styles = std::make_unique<QStringList>();
        switch (dataType) {
        case rgdtAlphanumeric:
            styles->append(report->AlphanumDisplayFormat());
            break;
        case rgdtNumeric:
            styles->append(report->NumericDisplayFormat());
            break;
        case rgdtDateTime:
            styles->append(report->DateTimeDisplayFormat());
            break;
        case rgdtCurrency:
            styles->append(report->CurrencyDisplayFormat());
            break;
        default:
            // The blank entry holds position 0, so that the host's style 1 is still found at index
            // 1.
            styles->append(QString());
            break;
        }
        appendHostDisplayFormatStyles(dataType, *styles);
    }
    return *styles;
}

void TRGPageOutput::GetDisplayFormatStyle(TRGDataType dataType, int styleIndex, QString &format)
{
    format.clear();
    const QStringList &styles = displayFormatStyles(dataType);
    // A style made only of spaces counts as missing, as does an index outside the list; format
    // then stays empty.
    if (styleIndex >= 0 && styleIndex < styles.size() && !styles.at(styleIndex).trimmed().isEmpty())
        format = styles.at(styleIndex);
}

void TRGPageOutput::ManageDisplayFormat(TRGField *field)
{
    if (!field)
        throw EAssertionFailed(QStringLiteral("TRGPrint.ManageDisplayFormat : argument 'Field' cannot be null"));
    // Style 0 leaves the field's own format untouched, and so does a field without a CustomField,
    // which has no data type to look up.
    if (field->DisplayFormatStyleIndex() == 0 || !field->CustomField())
        return;
    QString format;
    GetDisplayFormatStyle(field->CustomField()->DataType(), field->DisplayFormatStyleIndex(), format);
    // An unknown or blank style does not erase the format the field already has.
    if (!format.isEmpty())
        field->SetDisplayFormat(format);
}

void TRGPageOutput::appendHostDisplayFormatStyles(TRGDataType dataType, QStringList &styles)
{
    TRGInterfaceGenerating *host = m_print.Report()->InterfaceGenerating();
    if (!host || !host->OnNeedDisplayFormatStyle)
        return;
    // Numbering starts at 1 because the report's default is already at 0. The loop ends only when
    // the host answers false, and the wording it returns is not kept.
    for (int index = 1;; ++index) {
        QString style;
        QString wording;
        if (!host->NeedDisplayFormatStyle(dataType, index, style, wording))
            break;
        styles.append(style);
    }
}

TRGPageCanvas::TRGPageCanvas(const PageRecordHeader &header)
    : m_device(std::make_unique<RecordingPaintDevice>(header))
{
    // The painter must be active before the canvas is built over it.
    m_painter.begin(m_device.get());
    m_canvas = std::make_unique<TRGCanvas>(new TCanvas(&m_painter, header.DpiX, header.DpiY), true);
    // Text is measured and drawn at the printer's resolution, at the same
    // point size.
    TFont *font = m_canvas->Font();
    // The point size is read before the resolution changes and set again afterwards, so that it is
    // worked out anew for the printer; 96 stands in when the resolution is not positive.
    const int size = font->Size();
    font->SetPixelsPerInch(header.DpiY > 0 ? header.DpiY : 96);
    font->SetSize(size);
}

TRGPageCanvas::~TRGPageCanvas()
{
    // The canvas draws through the painter, so it goes first. After Finish both steps find nothing
    // left to do.
    m_canvas.reset();
    if (m_painter.isActive())
        m_painter.end();
}

std::unique_ptr<PageRecord> TRGPageCanvas::Finish()
{
    // The deferred lines are drawn while the painter is still active, and the painter ends before
    // the record is taken, so the record is complete.
    m_canvas->FlushLines();
    m_canvas.reset();
    if (m_painter.isActive())
        m_painter.end();
    return m_device->takeRecord();
}
