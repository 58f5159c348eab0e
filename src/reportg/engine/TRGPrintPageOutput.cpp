// The engine's page output: the geometry worked out at the start, the
// canvas of each page with its background pictures, the closing of a page
// into the page list, onto the printer or the export, page images, and the
// display-format styles fields take from the host.
#include "TRGPrint.h"

#include "RGBackgroundPicture.h"
#include "platform/graphics/EInvalidGraphic.h"
#include "platform/graphics/TPicture.h"
#include "reportg/model/controls/TRGImage.h"
#include "RGPageCanvas.h"
#include "TRGPrinter.h"
#include "TRGRun.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecord.h"
#include "platform/print/QtTextMeasurer.h"
#include "platform/rtl/MulDiv.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/controls/TRGCanvas.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGLabelLayout.h"
#include "reportg/model/core/TRGReport.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace {

// The name without its last extension, as the platform's ChangeFileExt
// with an empty extension.
QString withoutExtension(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // A trailing dot has an empty suffix but is still cut: "page.tmp" and "page." both give
    // "page", and "page" stays as it is.
    return suffix.isEmpty() && !fileName.endsWith(QLatin1Char('.')) ? fileName
                                                                      : fileName.left(fileName.size() - suffix.size() - 1);
}

} // namespace

TRGCanvas *TRGPrint::Canvas() const
{
    return m_pageCanvas ? &m_pageCanvas->Canvas() : nullptr;
}

// Reads the printer's settings into m_geometry, which the page canvas, the alignment and the page
// images use, so it must run before the first createPageCanvas.
void TRGPrint::computePageGeometry()
{
    TRGPrinter &device = printer();
    std::optional<TRGLabelSheet> labels;
    if (m_report->Kind() == rgrkLabel && m_report->LabelLayout()) {
        const TRGLabelLayout &layout = *m_report->LabelLayout();
        labels = TRGLabelSheet{layout.Width(),          layout.Height(),        layout.HorizontalNumber(),
                               layout.VerticalNumber(), layout.HorizontalGap(), layout.VerticalGap()};
    }
    m_geometry = rgComputePageGeometry(device.GetInfo(), m_report->MarginLeft(), m_report->MarginTop(), labels);
    m_referenceMeasurer = QtTextMeasurer::forResolution(m_geometry.DeviceDpiY);
    if (!isMultiReportRun())
        device.Title = m_report->Title().isEmpty() ? m_report->Name() : m_report->Title();
}

// Starts the record the page is drawn into. The header carries the device resolution, paper size
// and current page setup with the record, and the background is drawn first so that the page's
// content lies over it.
void TRGPrint::createPageCanvas()
{
    TRGPrinter &device = printer();
    const PrinterInfo info = device.GetInfo();
    PageRecordHeader header;
    header.DpiX = m_geometry.DeviceDpiX;
    header.DpiY = m_geometry.DeviceDpiY;
    header.PageSize = info.PhysicalSize;
    header.PrintableRect = info.printableRect();
    header.Setup = device.CurrentPageSetup();
    m_pageCanvas = std::make_unique<TRGPageCanvas>(header);
    TRGCanvas &canvas = m_pageCanvas->Canvas();
    canvas.SetCompressLines(m_report->CompressLines());
    canvas.SetScaleFactor(m_geometry.ScaleY);
    // The host is asked once; the names stay with the report for later pages.
    m_report->LoadBackgroundImages();
    DrawPageBackground();
}

// Draws up to two background pictures, index 0 then 1, so the second lies over the first. A name
// that gives no picture is skipped.
void TRGPrint::DrawPageBackground()
{
    TRGCanvas *canvas = Canvas();
    if (!canvas)
        return;
    for (int index = 0; index < 2; ++index) {
        TRGIGABackGroundImage background;
        m_report->GetBackgroundImage(index, background);
        const std::unique_ptr<TPicture> picture = rgLoadBackgroundPicture(background.FileName);
        if (!picture)
            continue;
        TRGImage image(nullptr);
        image.SetCenter(true);
        image.SetAutoSize(false);
        image.SetProportionalStretch(picture->Width() > m_geometry.PageWidth
                                     || picture->Height() > m_geometry.PageHeight);
        image.SetPicture(picture.get());
        QRect area(0, 0, m_geometry.PageWidth, m_geometry.PageHeight);
        // A negative margin leaves the area at the full page. Otherwise a direct print moves the
        // left edge and keeps the right one, while the other modes keep the left edge and change
        // the width. A margin of 50 and a waste of 20 give a shift of 30, so a page 800 wide gets
        // x 30 to 799, or a width of 830.
        if (m_report->MarginLeft() >= 0) {
            const int shift = m_report->MarginLeft() - m_geometry.LeftWaste;
            if (m_runMode == 1)
                area.setLeft(shift);
            else
                area.setWidth(area.width() + shift);
        }
        if (m_report->MarginTop() >= 0) {
            const int shift = m_report->MarginTop() - m_geometry.TopWaste;
            if (m_runMode == 1)
                area.setTop(shift);
            else
                area.setHeight(area.height() + shift);
        }
        try {
            image.Draw(canvas, nullptr, XToDevice(area.left()), YToDevice(area.top()), XToDevice(area.width()),
                       YToDevice(area.height()), m_geometry.ScaleY);
        } catch (const EInvalidGraphic &) {
            // A picture that cannot be drawn leaves the page without it.
        }
    }
}

// The horizontal shift that aligns the drawn content. A preview page is read from its own saved
// extents, because MinDrawnX and MaxDrawnX are reset as soon as a page is closed.
int TRGPrint::GetAlignmentOffset() const
{
    if (m_runMode == 0) {
        const TRGPageInfo *page = GetCurrentPageInfo();
        if (!page)
            return 0;
        return rgAlignmentOffset(m_geometry, m_report->Alignment(), page->PageWidth, page->ContentLeft,
                                 page->ContentRight);
    }
    return rgAlignmentOffset(m_geometry, m_report->Alignment(), m_geometry.PageWidth, MinDrawnX, MaxDrawnX);
}

// Closes the current page: stores it for a preview or prints it, then applies a pending file
// change, opens the next canvas of a direct print and resets what is tracked per page. The host's
// drawing comes first, because the canvas is gone once the record is finished.
void TRGPrint::NewPage(int count)
{
    // The host may draw on the finished page.
    if (m_report->OnPaintToPage && Canvas())
        m_report->OnPaintToPage(this, Canvas());
    CustomPagePending = false;
    TRGPrinter &device = printer();

    if (m_runMode == 0) {
        TRGPageInfo *page = GetCurrentPageInfo();
        if (!page) {
            m_pageCanvas.reset();
            throw Exception(QStringLiteral("TRGPrint.NewPage error 1"));
        }
        if (m_pageCanvas)
            page->SetMetafile(m_pageCanvas->Finish());
        m_pageCanvas.reset();
        page->SetUseCurrentSettings(UseCurrentSettings, device.CurrentPageSetup());
        page->PageWidth = m_geometry.PageWidth;
        page->PageHeight = m_geometry.PageHeight;
        page->TotalPageWidth = m_geometry.TotalPageWidth;
        page->TotalPageHeight = m_geometry.TotalPageHeight;
        page->TopWaste = m_geometry.TopWaste;
        page->LeftWaste = m_geometry.LeftWaste;
        page->Title = m_report->Title();
        page->ContentLeft = MinDrawnX;
        page->ContentRight = MaxDrawnX;
        page->Alignment = m_report->Alignment();
        page->OutputFileName = device.OutputFileName;
        if (isMultiReportRun())
            page->ReportNumber = runReportNumber();
        page->SetPageNumber(GetAbsolutePageNumber() + 1);
        // The engine owns a new page until this point, and a page already in the list is not added
        // twice. The raw pointer is still used after the move, since the list now owns the page.
        if (m_pendingPage.get() == page)
            GetPageInfos()->Add(std::move(m_pendingPage));
        if (!m_pageStore)
            m_pageStore = std::make_shared<TRGPageStore>();
        page->StoreMetafile(m_pageStore);
    } else if (m_runMode == 1) {
        printPage(count);
    }

    // Pass 1 keeps the change pending. Clearing PageNumber restarts the numbering for the new
    // file, and must come before RecordPageCount below, which is told whether it is 0.
    if (m_runMode != 0 && FileChange != 0 && GetGenerationPass() != 1) {
        if (m_runMode == 2 && m_report->Export())
            m_report->Export()->ChangeFile(CurrentFileName, FileChange == 2);
        FileChange = 0;
        PageNumber = 0;
    }
    // printPage has released the canvas, so the next page of a direct print starts here, unless
    // nothing is left to generate.
    if (m_runMode == 1 && !m_pageCanvas && !IsGenerationDone())
        createPageCanvas();

    // An empty extent: the minimum starts at the right edge and the maximum at 0, so the first
    // item drawn can set both.
    MinDrawnX = m_geometry.PageWidth;
    MaxDrawnX = 0;
    ++PageCount;
    if (TRGRun *owner = run())
        owner->RecordPageCount(PageNumber == 0);
    ClearImageSlices();
    // The preview is not told of pages made in the first of two passes.
    if (GetGenerationPass() != 1 && m_previewControl)
        m_previewControl->NotifyPageAdded(GetCurrentPageInfo());
}

void TRGPrint::printPage(int count)
{
    TRGPrinter &device = printer();
    const bool imageMode = device.OutputMode() == 1;
    // Before the first page of a duplex print (Duplex above 1), a blank page may be needed to
    // start on the wanted side; page images and a PDF without a paper copy skip this.
    if (CurrentPage == 0 && !imageMode && device.Printing() && device.DeviceMode()
        && device.DeviceMode()->Duplex > 1 && (!PDFOutput || device.PrintToo)) {
        // With the bin unchanged, StartSide 2 needs the blank. Otherwise StartSide 0 accepts
        // either side, and StartSide 1 with the printer on side 2 adds one.
        const bool blankPage = device.BinUnchanged() ? StartSide == 2
                                                     : StartSide != 0 && StartSide != device.CurrentSide();
        if (blankPage) {
            device.NewPage();
            device.StartPage();
            device.EndPage();
        }
        BlankPagesAdded = 0;
    }
    // The canvas is finished and released even for a page that is not sent, because NewPage opens
    // the next one only when m_pageCanvas is null. A page without a canvas goes out as an empty
    // record.
    std::unique_ptr<PageRecord> record = m_pageCanvas ? m_pageCanvas->Finish() : std::make_unique<PageRecord>();
    m_pageCanvas.reset();
    if (GetGenerationPass() == 1 || count <= 0)
        return;
    const int offset = GetAlignmentOffset();
    if (device.PDFMode()) {
        device.WritePDFPage(*record,
                            QRect(XToDevice(LeftWaste()) + offset, YToDevice(TopWaste()), record->header().PageSize.width(),
                                  record->header().PageSize.height()),
                            XToDevice(TotalPageWidth()), YToDevice(TotalPageHeight()), false);
        if (device.PrintToo) {
            device.NewPage();
            device.StartPage();
            device.DrawMetafile(offset, 0, *record);
            device.EndPage();
        }
    } else if (imageMode) {
        // writeImage looks for the page in m_printedRecord first, so it is set for this call and
        // cleared after it.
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

void TRGPrint::ClearImageSlices()
{
    m_imageSlices.fill(TRGDataImagStructure());
}

// Notes the band from startY to y in the first unused slice; nothing changes when all are used.
void TRGPrint::recordImageSlice(int items, int startY, int y, const QString &nextFile)
{
    for (size_t i = 0; i < m_imageSlices.size(); ++i) {
        TRGDataImagStructure &slice = m_imageSlices[i];
        if (slice.Used)
            continue;
        slice.Used = 1;
        // The first slice starts at the paper's top edge to take in the top waste. With a top
        // waste of 20, a later band from 300 to 500 covers 320 to 519.
        slice.Top = i == 0 ? 0 : TopWaste() + startY;
        slice.Bottom = TopWaste() + y - 1;
        const QString nextName = QFileInfo(nextFile).fileName();
        // The name stays empty for a band without items or one that goes on in the page's own
        // image file, and writePageImages then writes no separate image for it.
        slice.FileName =
            items > 0 && nextName != QFileInfo(m_imageFileName).fileName() ? nextName : QString();
        return;
    }
}

void TRGPrint::writePageImages()
{
    bool anyNamed = false;
    for (size_t i = 0; i < m_imageSlices.size(); ++i) {
        const TRGDataImagStructure &slice = m_imageSlices[i];
        if (slice.FileName.isEmpty())
            continue;
        anyNamed = true;
        // A slice reaches down to the top of the next used one, named or not, and the last one to
        // the page end, so a gap belongs to the slice above it. Tops of 0 and 320 on a page 1100
        // high give heights of 320 and 780.
        int bottom = TotalPageHeight();
        for (size_t next = i + 1; next < m_imageSlices.size(); ++next) {
            if (m_imageSlices[next].Used) {
                bottom = m_imageSlices[next].Top;
                break;
            }
        }
        const QString target = QFileInfo(m_imageFileName).dir().filePath(slice.FileName);
        writeImage(target, TotalPageWidth(), bottom - slice.Top, QRect(0, slice.Top, TotalPageWidth(), bottom - slice.Top));
    }
    // Without a named slice the whole page becomes one image; the empty rectangle means no
    // clipping.
    if (!anyNamed)
        WritePageImage(TotalPageWidth(), TotalPageHeight(), QRect());
}

void TRGPrint::WritePageImage(int width, int height, const QRect &area)
{
    writeImage(m_imageFileName, width, height, area);
}

// Renders the page, or the given band of it, to a PNG named after baseName. Nothing is written
// without a file name or a recorded page.
void TRGPrint::writeImage(const QString &baseName, int width, int height, const QRect &area)
{
    if (QFileInfo(baseName).fileName().isEmpty())
        return;
    const PageRecord *record = m_printedRecord.get();
    if (!record && GetCurrentPageInfo() && GetCurrentPageInfo()->HasMetafile())
        record = &GetCurrentPageInfo()->GetMetafile();
    if (!record)
        return;

    const QSize full(XToDevice(width), YToDevice(height));
    QSize size = full;
    QImage bitmap;
    // When the bitmap cannot be allocated, both sides shrink to two thirds, up to four times: a
    // width of 2400 goes on to 1600, 1067, 711 and 474 before the error is raised.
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
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        // A smaller bitmap than the page takes the page stretched into it.
        painter.scale(double(size.width()) / qMax(1, full.width()), double(size.height()) / qMax(1, full.height()));
        if (!area.isEmpty())
            painter.setClipRect(QRect(0, 0, full.width(), full.height()));
        // Moving the page up by area.top() puts the top of the band on the bitmap's first row; an
        // empty area keeps the page where it is.
        PagePlayer::play(*record, painter, 1.0, 1.0,
                         QPointF(XToDevice(LeftWaste()) + GetAlignmentOffset(),
                                 YToDevice(TopWaste() - (area.isEmpty() ? 0 : area.top()))));
    }
    // Report number 0 and absolute page 4 turn "page.tmp" into "page_F01P005.png".
    const QString fileName = withoutExtension(baseName)
                             + QString::asprintf("_F%2.2dP%3.3d", runReportNumber() + 1, GetAbsolutePageNumber() + 1)
                             + QStringLiteral(".png");
    if (!bitmap.save(fileName, "PNG"))
        throw Exception(QStringLiteral("Impossible d'écrire l'image de la page %1").arg(fileName));
}

// --- display formats ------------------------------------------------------------

QStringList &TRGPrint::displayFormatStyles(TRGDataType dataType)
{
    // A list is filled on first ask and kept. The report's own format is appended first and so
    // takes index 0, ahead of the host's styles.
    std::unique_ptr<QStringList> &styles = m_displayFormatStyles[size_t(dataType) % m_displayFormatStyles.size()];
    if (!styles) {
        styles = std::make_unique<QStringList>();
        switch (dataType) {
        case rgdtAlphanumeric:
            styles->append(m_report->AlphanumDisplayFormat());
            break;
        case rgdtNumeric:
            styles->append(m_report->NumericDisplayFormat());
            break;
        case rgdtDateTime:
            styles->append(m_report->DateTimeDisplayFormat());
            break;
        case rgdtCurrency:
            styles->append(m_report->CurrencyDisplayFormat());
            break;
        default:
            styles->append(QString());
            break;
        }
        appendHostDisplayFormatStyles(dataType, *styles);
    }
    return *styles;
}

// The format ends up empty for an index outside the list or a blank style, which
// ManageDisplayFormat reads as no style to apply.
void TRGPrint::GetDisplayFormatStyle(TRGDataType dataType, int styleIndex, QString &format)
{
    format.clear();
    const QStringList &styles = displayFormatStyles(dataType);
    if (styleIndex >= 0 && styleIndex < styles.size() && !styles.at(styleIndex).trimmed().isEmpty())
        format = styles.at(styleIndex);
}

void TRGPrint::ManageDisplayFormat(TRGField *field)
{
    if (!field)
        throw EAssertionFailed(QStringLiteral("TRGPrint.ManageDisplayFormat : argument 'Field' cannot be null"));
    // Index 0 leaves the field's format alone, and without a custom field there is no data type to
    // look up. A style that comes back empty below also keeps the format the field has.
    if (field->DisplayFormatStyleIndex() == 0 || !field->CustomField())
        return;
    QString format;
    GetDisplayFormatStyle(field->CustomField()->DataType(), field->DisplayFormatStyleIndex(), format);
    if (!format.isEmpty())
        field->SetDisplayFormat(format);
}
