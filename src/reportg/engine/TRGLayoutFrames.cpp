// Frames (lines and rectangles lying on the form) are not laid out as
// children: they are painted band by band as the walk moves down the page,
// cut where false conditions remove room and stretched where a footer is
// pushed to the bottom of the page.
#include "RGPainterClip.h"
#include "TRGLayoutControls.h"

#include "TRGPrint.h"
#include "reportg/model/controls/TRGCanvas.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/controls/TRGCustomShape.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"

#include "platform/print/TCanvas.h"

#include <QPainter>

#include <algorithm>
#include <optional>
#include <typeinfo>

namespace {

// The frames of the report: shapes lying on the form, condition shapes
// excepted. Every band painted asks for them: they are kept in the pass.
std::shared_ptr<const std::vector<TRGCustomShape *>> framesOfForm(const TRGStructurePass &pass)
{
    const TWinControl *form = pass.Structure.Parent();
    const int count = form ? form->ControlCount() : 0;
    const TControl *last = count > 0 ? form->Controls(count - 1) : nullptr;
    if (pass.Frames && count == pass.FramesControlCount && last == pass.FramesLastControl)
        return pass.Frames;
    auto frames = std::make_shared<std::vector<TRGCustomShape *>>();
    for (int i = 0; i < count; ++i) {
        TControl *control = form->Controls(i);
        if (!control->InheritsFrom(TRGCustomShape::StaticClass())
            || control->InheritsFrom(TRGConditionShape::StaticClass()))
            continue;
        auto *shape = static_cast<TRGCustomShape *>(control);
        if (shape->ParentReport() == pass.Print.Report())
            frames->push_back(shape);
    }
    pass.Frames = std::move(frames);
    pass.FramesControlCount = count;
    pass.FramesLastControl = last;
    return pass.Frames;
}

// The form's vertical ranges removed by false condition shapes that give
// their room away, among those crossing a form rectangle.
std::vector<QRect> removedByConditionShapes(TRGPrint &print, const QRect &formRect)
{
    std::vector<QRect> removed;
    for (TRGConditionShape *shape : print.Services().ConditionShapes()) {
        if (shape->ConditionResult() != rgcrIgnore)
            continue;
        const QRect shapeRect = rgControlFormRect(shape);
        if (!shapeRect.intersects(formRect))
            continue;
        if (print.EvaluateCondition(false, shape->Condition(), nullptr))
            continue;
        removed.push_back(shapeRect);
    }
    std::sort(removed.begin(), removed.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
    return removed;
}

// Draws a shape at device rectangle target, clipped to the device rows
// [clipTop, clipBottom).
// A plain line drawn on a canvas that compresses lines on a painter's
// canvas is only recorded, cut to the canvas's clip box: nothing reaches the
// painter. The box the painter would give once narrowed to clip; none when
// the line needs the painter narrowed.
std::optional<QRect> recordedLineClipBox(TRGCanvas &canvas, TRGCustomShape &shape, const QRect &clip)
{
    QPainter *painter = canvas.painter();
    if (!canvas.CompressLines() || typeid(shape) != typeid(TRGLine) || !painter || !painter->isActive()
        || !canvas.Canvas() || typeid(*canvas.Canvas()) != typeid(TCanvas)
        || painter->combinedTransform().type() != QTransform::TxNone)
        return std::nullopt;
    // As the painter bounds its clips: the rectangles of the clips met, cut
    // by each one intersected.
    const QRect box = (painter->hasClipping() ? painter->clipBoundingRect() & QRectF(clip) : QRectF(clip)).toAlignedRect();
    return QRect(box.topLeft(), QPoint(box.left() + box.width(), box.top() + box.height()));
}

void drawFrameClipped(TRGPrint &print, TRGCustomShape &shape, const QRect &target, int clipTop, int clipBottom,
                      int clipLeft, int clipRight)
{
    TRGCanvas *canvas = print.Canvas();
    if (!canvas || clipBottom <= clipTop)
        return;
    const QRect clip(QPoint(clipLeft, clipTop), QPoint(clipRight, clipBottom - 1));
    const auto draw = [&] {
        shape.Draw(canvas, nullptr, target.left(), target.top(), target.width(), target.height(),
                   print.Geometry().ScaleY);
    };
    if (const std::optional<QRect> box = recordedLineClipBox(*canvas, shape, clip)) {
        canvas->SetClipBoxOverride(box);
        try {
            draw();
        } catch (...) {
            canvas->SetClipBoxOverride(std::nullopt);
            throw;
        }
        canvas->SetClipBoxOverride(std::nullopt);
    } else {
        const RGPainterClip painterClip(canvas->painter(), clip);
        draw();
    }
    print.MinDrawnX = std::min(print.MinDrawnX, target.left());
    print.MaxDrawnX = std::max(print.MaxDrawnX, target.left() + target.width());
}

} // namespace

std::vector<TRGCustomShape *> TRGLayoutControls::FramesOfForm(const TRGStructurePass &pass)
{
    return *framesOfForm(pass);
}

void TRGLayoutControls::PaintBand(TRGStructurePass &pass, const QRect &formBand, int offset, int *outBottom,
                                  bool wholeShapes)
{
    PaintBandExcept(pass, formBand, offset, outBottom, QRect(), wholeShapes);
}

void TRGLayoutControls::PaintBandExcept(TRGStructurePass &pass, const QRect &formBand, int offset, int *outBottom,
                                        const QRect &exclude, bool wholeShapes)
{
    TRGPrint &print = pass.Print;
    QRect band = formBand;
    if (band.bottom() < -1)
        band.setBottom(-1);
    if (band.bottom() < band.top())
        return;
    // Device rows of the band, clipped to what is not painted yet and to the
    // area.
    const int bandTop = print.YToDevice(band.top() + offset);
    const int bandBottom = print.YToDevice(band.bottom() + 1 + offset);
    const int clipTop = std::max(bandTop, pass.ClipRect.top());
    const int clipBottom = std::min(bandBottom, pass.ClipRect.bottom());
    if (clipBottom <= clipTop && !wholeShapes)
        return;
    const int areaBottom = pass.PageTop + pass.AvailableHeight;
    const int structureFormTop = FormTop(&pass.Structure, 0);
    const int savedCurrentY = print.CurrentY;

    const auto frames = framesOfForm(pass);
    for (TRGCustomShape *shape : *frames) {
        const QRect shapeRect = rgControlFormRect(shape);
        const bool selected = wholeShapes ? band.contains(shapeRect)
                                                && !(exclude.isValid() && exclude.contains(shapeRect))
                                          : shapeRect.intersects(band);
        if (!selected
            || !print.EvaluateCondition(shape->GenerationState() != rgsNotGenerated, shape->Condition(), shape))
            continue;
        const int shapePageBottom = shapeRect.bottom() + 1 + offset;
        pass.RaiseUsedHeight(std::min(shapePageBottom, areaBottom) - pass.PageTop);
        if (outBottom && shapePageBottom > areaBottom) {
            const int cut = areaBottom - offset - structureFormTop;
            if (*outBottom == 0 || cut < *outBottom)
                *outBottom = cut;
        }
        if (print.DataOnly)
            continue;
        PaintShapeIn(pass, shape, offset, clipTop, clipBottom);
        pass.CountItem();
    }
    // A frame is never painted twice over the same rows.
    if (print.Report()->Kind() != rgrkLabel && bandBottom > pass.ClipRect.top())
        pass.ClipRect.setTop(bandBottom);
    print.CurrentY = savedCurrentY;
}

void TRGLayoutControls::PaintShapeIn(TRGStructurePass &pass, TRGCustomShape *shape, int offset, int clipTop,
                                     int clipBottom)
{
    TRGPrint &print = pass.Print;
    const QRect shapeRect = rgControlFormRect(shape);
    const int left = print.XToDevice(print.OffsetX + shapeRect.left());
    const int width = print.XToDevice(shapeRect.width());
    const int clipLeft = 0;
    const int clipRight = std::max(print.XToDevice(print.Geometry().TotalPageWidth), left + width);
    auto target = [&](int pageTop, int height) {
        return QRect(left, print.YToDevice(pageTop), width, print.YToDevice(height));
    };
    const std::vector<QRect> removed = print.Services().ConditionShapes().empty()
                                           ? std::vector<QRect>()
                                           : removedByConditionShapes(print, shapeRect);
    if (removed.empty()) {
        drawFrameClipped(print, *shape, target(shapeRect.top() + offset, shapeRect.height()), clipTop, clipBottom,
                         clipLeft, clipRight);
        return;
    }
    // Cut around the removed ranges: each piece keeps its part of the band,
    // the pieces below move up by what was removed above them.
    int pieceTop = shapeRect.top();
    int removedAbove = 0;
    for (const QRect &cut : removed) {
        if (cut.contains(shapeRect.topLeft()))
            return;
        if (cut.bottom() < pieceTop || cut.top() > shapeRect.bottom())
            continue;
        const int devTop = print.YToDevice(pieceTop - removedAbove + offset);
        const int devBottom = print.YToDevice(cut.top() - removedAbove + offset);
        drawFrameClipped(print, *shape, target(shapeRect.top() - removedAbove + offset, shapeRect.height()),
                         std::max(clipTop, devTop), std::min(clipBottom, devBottom), clipLeft, clipRight);
        removedAbove += cut.bottom() + 1 - std::max(cut.top(), pieceTop);
        pieceTop = cut.bottom() + 1;
    }
    if (pieceTop <= shapeRect.bottom()) {
        const int devTop = print.YToDevice(pieceTop - removedAbove + offset);
        drawFrameClipped(print, *shape, target(shapeRect.top() - removedAbove + offset, shapeRect.height()),
                         std::max(clipTop, devTop), clipBottom, clipLeft, clipRight);
    }
}

void TRGLayoutControls::PaintBandDownTo(TRGStructurePass &pass, TWinControl *container, int &paintedTo, int y)
{
    Q_UNUSED(container);
    if (paintedTo >= y)
        return;
    const int structureFormTop = FormTop(&pass.Structure, 0);
    PaintBand(pass, QRect(QPoint(0, structureFormTop + paintedTo), QPoint(pass.Print.Geometry().TotalPageWidth, structureFormTop + y - 1)),
              pass.PageTop + pass.Shift - structureFormTop);
    paintedTo = y;
}

int TRGLayoutControls::PaintGroupShapes(TRGStructurePass &pass, TRGGroup *group, int fromY, int toY)
{
    TRGPrint &print = pass.Print;
    if (print.DataOnly || toY <= fromY)
        return 0;
    const QRect groupRect = rgControlFormRect(group);
    const int stretch = toY - fromY;
    int drawn = 0;
    const auto frames = framesOfForm(pass);
    for (TRGCustomShape *shape : *frames) {
        const QRect shapeRect = rgControlFormRect(shape);
        if (!shapeRect.intersects(groupRect) || groupRect.contains(shapeRect))
            continue;
        if (!print.EvaluateCondition(false, shape->Condition(), shape))
            continue;
        // The part of the frame just above the footer fills the gap.
        const int pageTop = fromY - (groupRect.top() - shapeRect.top());
        const QRect target(print.XToDevice(print.OffsetX + shapeRect.left()), print.YToDevice(pageTop),
                           print.XToDevice(shapeRect.width()), print.YToDevice(shapeRect.height() + stretch));
        drawFrameClipped(print, *shape, target, print.YToDevice(fromY), print.YToDevice(toY),
                         print.XToDevice(print.OffsetX + groupRect.left()),
                         print.XToDevice(print.OffsetX + groupRect.right() + 1));
        ++drawn;
    }
    pass.CountItem(drawn);
    return drawn;
}
