#pragma once
// Printing from the preview: the stored page records are played again on
// the printer object, into a PDF file, or both, without generating the
// pages again. Every printer setting a job changes (output mode, PDF
// switch, PDF file name, print-too) is put back afterwards, also when an
// exception passes.
#include "platform/controls/TAlignment.h"

#include <QPoint>
#include <functional>

class QWidget;
class TRGPageInfo;
class TRGPreviewScrollBox;

// Where a page lands on the device, device pixels: the report's margins
// beyond the printer's own, and the alignment of what was drawn.
struct TRGPrintPlacement
{
    // The report's margins, design pixels; -1: the printer's own.
    int MarginLeft = -1;
    int MarginTop = -1;
    // The page's geometry, design pixels.
    int LeftWaste = 0;
    int TopWaste = 0;
    int PageWidth = 0;
    // Printer pixels per design pixel.
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    TAlignment Alignment = taLeftJustify;
    // The largest right edge drawn, printer pixels.
    int ContentRight = 0;
};
QPoint rgPrintOffsets(const TRGPrintPlacement &placement);

// The steps of printing all pages, for the printing dialog: Starting(i)
// before page i, Printed(i) after it, false to cancel the job.
struct TRGPreviewPrintSteps
{
    std::function<void(int pageIndex)> Starting;
    std::function<bool(int pageIndex)> Printed;
};

class TRGPreviewPrinting
{
public:
    // The current page, on paper unless keepPrinterOutput keeps the
    // printer object's PDF setting.
    static void PrintPage(TRGPreviewScrollBox &preview, bool keepPrinterOutput);
    // All pages of the page list in force under the printing dialog; the
    // caller generated them first.
    static void PrintAllPages(TRGPreviewScrollBox &preview, bool keepPrinterOutput);
    // The printing dialog's work: each page with its own geometry, in one
    // job; a cancelled job is aborted.
    static void PrintPages(TRGPreviewScrollBox &preview, const TRGPreviewPrintSteps &steps);
    // The current page or all pages into the PDF file the page names,
    // asking for the name first when the printer object wants it. A write
    // error is shown and swallowed.
    static void PrintPDF(TRGPreviewScrollBox &preview, bool allPages);

    // Tab steps between the page's editors. Forward: true without a page;
    // true and a move to the next page from the last editor. Backward:
    // false without a page; from the first editor the previous page.
    static bool TabForward(TRGPreviewScrollBox &preview, QWidget *control);
    static bool TabBackward(TRGPreviewScrollBox &preview, QWidget *control);
    // Within the page: the focus goes from the editor holding control to the
    // next (previous) editor of the page's areas, in their order. False when
    // control is in no editor, or in an input grid (Tab moves between its
    // cells), or no editor follows (precedes) it.
    static bool TabToEditor(TRGPreviewScrollBox &preview, QWidget *control, bool forward);

    // The placement of page as printed by the preview's print.
    static TRGPrintPlacement placementOf(const TRGPreviewScrollBox &preview, TRGPageInfo &page);
};
