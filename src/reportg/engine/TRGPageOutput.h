#pragma once
// The page side of a generation: the geometry worked out at the start, the
// canvas of the page being made with its background pictures, the page list
// and the current page, the closing of a page into the list, onto the
// printer or into page images, and the display-format styles fields take
// from the host.
//
// Ownership: the engine owns it and outlives it; it owns the engine's own
// page list, the canvas of the page being made, the preview page until it
// joins the list, and the style lists. The run's page list is the run's.
#include "RGPageGeometry.h"
#include "TRGPageInfo.h"
#include "reportg/model/base/RGDataType.h"

#include <QImage>
#include <QRect>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class PageRecord;
class TextMeasurer;
class TRGCanvas;
class TRGField;
class TRGPageCanvas;
class TRGPrintExports;
class TRGPrintState;

// A horizontal slice of a page written as its own page image.
struct TRGDataImagStructure
{
    quint8 Used = 0;
    // Design pixels from the top of the physical page.
    int Top = 0;
    int Bottom = 0;
    QString FileName;
};

class TRGPageOutput
{
public:
    // exports: where a page end applies a pending output-file change.
    TRGPageOutput(TRGPrintState &print, TRGPrintExports &exports);
    ~TRGPageOutput();
    TRGPageOutput(const TRGPageOutput &) = delete;
    TRGPageOutput &operator=(const TRGPageOutput &) = delete;

    // --- geometry and the page being made -----------------------------------
    const TRGPageGeometry &Geometry() const { return m_geometry; }
    // Navigation back to a listed page takes that page's sizes.
    void TakePageSizes(const TRGPageInfo &page);
    // From the printer object and the report's margins and label sheet; also
    // names the printer's document outside a multi-report run.
    void ComputePageGeometry();
    // Text measured at the printer's resolution; null before the start.
    const std::shared_ptr<const TextMeasurer> &ReferenceMeasurer() const { return m_referenceMeasurer; }
    // The canvas of the page being generated; null between pages.
    TRGCanvas *Canvas() const;
    bool HasPageCanvas() const { return m_pageCanvas != nullptr; }
    void ReleasePageCanvas();
    // A canvas over a new page record, its background drawn.
    void CreatePageCanvas();
    void DrawPageBackground();
    // Device pixels that right-align or centre the page content.
    int GetAlignmentOffset() const;

    // --- the page list ----------------------------------------------------------
    // The run's list in a multi-report run, else the engine's own.
    TRGPageInfos *GetPageInfos();
    TRGPageInfo *GetCurrentPageInfo() const { return m_pageInfoLink.PageInfo(); }
    // Releases the editors of the page left; the preview frees them at once
    // unless it is inside its key handling.
    void SetCurrentPageInfo(TRGPageInfo *pageInfo);
    // Null before the first page.
    const TRGPageStore *PageStore() const { return m_pageStore.get(); }
    // A preview page outside the list until it is closed.
    void StartPageInfo();
    // The page being made goes, with its canvas; the last listed page
    // becomes current.
    void DiscardPage();
    // Before a print or export: one page in the list, current, with its
    // canvas.
    void StartListedPage();
    // Closes the current page; count: the items it received (0 or less:
    // nothing is sent to the printer).
    void NewPage(int count);

    // --- page images ------------------------------------------------------------
    // Writes the page, or the slice area of it, as a PNG file next to the
    // page-image name, "_F%2.2dP%3.3d.png" added. A bitmap that cannot be
    // built is tried again at two thirds of its size, four times, then the
    // failure is raised.
    void WritePageImage(int width, int height, const QRect &area);
    void ClearImageSlices();
    // The slice a structure laid out from startY to y (design pixels) fills;
    // nextFile: the image name the host gave after it.
    void RecordImageSlice(int items, int startY, int y, const QString &nextFile);
    const std::array<TRGDataImagStructure, 5> &ImageSlices() const { return m_imageSlices; }
    // Builds the bitmap of a page image; a null image is a failure (tests
    // make it fail). Unset: a QImage of that size.
    std::function<QImage(const QSize &size)> ImageAllocator;

    // --- display formats --------------------------------------------------------
    // The display format of a style: 0 the report's default for the type,
    // then the host's styles; empty outside the list or for a blank style.
    void GetDisplayFormatStyle(TRGDataType dataType, int styleIndex, QString &format);
    // Applies the field's display-format style before it is drawn.
    void ManageDisplayFormat(TRGField *field);

private:
    void printPage(int count);
    void writePageImages();
    void writeImage(const QString &baseName, int width, int height, const QRect &area);
    QStringList &displayFormatStyles(TRGDataType dataType);
    void appendHostDisplayFormatStyles(TRGDataType dataType, QStringList &styles);

    TRGPrintState &m_print;
    TRGPrintExports &m_exports;
    TRGPageGeometry m_geometry;
    std::shared_ptr<const TextMeasurer> m_referenceMeasurer;
    TRGPageInfos m_pageInfos;
    TRGPageInfoLink m_pageInfoLink;
    // The preview page being generated, until it joins the list.
    std::unique_ptr<TRGPageInfo> m_pendingPage;
    // Where finished preview pages keep their drawing, out of memory; made
    // at the first page.
    std::shared_ptr<TRGPageStore> m_pageStore;
    // The printed page while its images are written.
    std::unique_ptr<PageRecord> m_printedRecord;
    std::unique_ptr<TRGPageCanvas> m_pageCanvas;
    std::array<TRGDataImagStructure, 5> m_imageSlices;
    std::array<std::unique_ptr<QStringList>, 7> m_displayFormatStyles;
};
