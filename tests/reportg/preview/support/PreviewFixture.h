#pragma once
// What the preview's tests stand on: a report paged through the engine's
// real page cycle by a scripted layout, each page marked with a black box
// whose width tells the page, and a window holding a preview.
#include "reportg/engine/support/EngineFixture.h"
#include "reportg/preview/TRGPreviewScrollBox.h"

#include "platform/graphics/TBrush.h"
#include "platform/graphics/TPen.h"
#include "reportg/model/controls/TRGCanvas.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "support/ScriptedReportUi.h"

#include <QWidget>

#include <memory>

namespace previewtest {

// The mark of page n (from 1), design pixels: left 100, top 100, 20 * n
// wide, 50 high.
inline QRect pageMark(int page)
{
    return QRect(100, 100, 20 * page, 50);
}

// A body that runs over a number of pages; page n draws pageMark(n).
class PagedReport
{
public:
    // inputGridMode 1: the pages are generated for editing.
    explicit PagedReport(int pages, const PrinterInfo &info = VirtualPrinter::a4At600(), quint8 inputGridMode = 0)
        : printer(info)
    {
        builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 100);
        print = std::make_unique<TRGPrint>(&builder.report(), TRGGenerateParams(), inputGridMode);
        auto scripted = pagedLayout(pages);
        layout = scripted.get();
        print->SetLayoutControls(std::move(scripted));
    }

    // The body over that many pages, page n marked and titled "Page n".
    static std::unique_ptr<enginetest::ScriptedLayout> pagedLayout(int pages)
    {
        auto layout = std::make_unique<enginetest::ScriptedLayout>();
        QList<enginetest::LayoutStep> steps;
        for (int page = 1; page <= pages; ++page) {
            enginetest::LayoutStep step;
            step.done = page == pages;
            step.effect = [page](TRGPrint &print) {
                drawMark(print, pageMark(page));
                print.Canvas()->TextOut(print.XToDevice(100), print.YToDevice(300),
                                        QStringLiteral("Page %1").arg(page));
            };
            steps << step;
        }
        layout->steps[QStringLiteral("B")] = steps;
        return layout;
    }

    static void drawMark(TRGPrint &print, const QRect &mark)
    {
        TRGCanvas *canvas = print.Canvas();
        canvas->Brush()->SetColor(clBlack);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Pen()->SetColor(clBlack);
        const int left = print.XToDevice(mark.left());
        const int right = print.XToDevice(mark.left() + mark.width());
        canvas->Rectangle(left, print.YToDevice(mark.top()), right, print.YToDevice(mark.top() + mark.height()));
        print.MinDrawnX = qMin(print.MinDrawnX, left);
        print.MaxDrawnX = qMax(print.MaxDrawnX, right);
    }

    enginetest::EnginePrinter printer;
    rgfixtures::ReportBuilder builder;
    std::unique_ptr<TRGPrint> print;
    enginetest::ScriptedLayout *layout = nullptr;
};

// A window of a given client size holding a preview that fills it.
class PreviewWindow
{
public:
    explicit PreviewWindow(const QSize &size = QSize(800, 600))
    {
        window.resize(size);
        preview = new TRGPreviewScrollBox(&window);
        preview->setGeometry(QRect(QPoint(0, 0), size));
    }
    QWidget window;
    TRGPreviewScrollBox *preview = nullptr;
};

// Answers the report's questions by script while installed.
using ScriptedReportUi = testsupport::ScriptedReportUi;

} // namespace previewtest
