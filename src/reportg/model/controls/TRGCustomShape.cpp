/*
 * Keeps a pen and a brush for shapes laid on the report form, moves each shape to that form, draws
 * its frame and finds the style of the current occurrence. A change of pen or brush reaches
 * StyleChanged through the OnChange handlers and repaints the controls the shape overlaps.
 * drawFrame lends both to the canvas and scales the pen; drawFrameRect then works out the
 * rectangle from the pen width found on the canvas, so these steps must keep their order.
 */
#include "TRGCustomShape.h"
#include "platform/graphics/TPen.h"
#include "platform/graphics/TBrush.h"

#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/IRGRun.h"
#include "platform/controls/TWinControl.h"
#include "reportg/model/base/RGOfClass.h"

#include <algorithm>
#include <cmath>

void TRGCustomShape::PublishProperties(TPropertyPublisher<TRGCustomShape> &p)
{
    p.object("Pen", &TRGCustomShape::Pen, [](TRGCustomShape *s, const TRGPen *v) { s->SetPen(v); });
    p.string("GraphicStyleId", &TRGCustomShape::GraphicStyleId,
             [](TRGCustomShape *s, const QString &v) { s->SetGraphicStyleId(v); });
}

TRGCustomShape::TRGCustomShape(TComponent *owner)
    : TRGGraphicControl(owner), m_pen(std::make_unique<TRGPen>()), m_brush(std::make_unique<TBrush>())
{
    // The handlers are tied to these two objects, which is why SetPen and SetBrush copy into them
    // instead of replacing them.
    m_pen->OnChange = [this](TGraphicsObject *) { StyleChanged(); };
    m_brush->OnChange = [this](TGraphicsObject *) { StyleChanged(); };
    if (!owner || !owner->ComponentState().testFlag(csLoading))
        m_brush->SetStyle(bsClear);
}

TRGCustomShape::~TRGCustomShape()
{
    // Cut before the members go, so that a late change cannot call StyleChanged on a
    // half-destroyed shape.
    m_pen->OnChange = nullptr;
    m_brush->OnChange = nullptr;
}

void TRGCustomShape::SetPen(const TRGPen *value)
{
    m_pen->Assign(value);
}

void TRGCustomShape::SetBrush(const TBrush *value)
{
    m_brush->Assign(value);
}

void TRGCustomShape::SetGraphicStyleId(const QString &)
{
    m_graphicStyleId.clear();
}

void TRGCustomShape::StyleChanged()
{
    if (TWinControl *form = rgGetParentForm(this))
        rgInvalidateControlsInRect(form, rgControlFormRect(this));
}

void TRGCustomShape::SetParent(TWinControl *parent)
{
    if (!parent) {
        TRGGraphicControl::SetParent(nullptr);
        return;
    }
    TWinControl *form = rgGetParentForm(parent);
    if (!form || form == parent) {
        TRGGraphicControl::SetParent(parent);
        return;
    }
    // Read before the parent changes, while the position still counts from the intended parent. A
    // shape at (5, 7) in a band at (0, 120) lands on the form at (5, 127).
    const QRect parentOnForm = rgControlFormRect(parent);
    const int left = Left() + parentOnForm.left();
    const int top = Top() + parentOnForm.top();
    TRGGraphicControl::SetParent(form);
    SetBounds(left, top, Width(), Height());
}

void TRGCustomShape::AssignPublishedProperties(const TRGGraphicControl *source)
{
    TRGGraphicControl::AssignPublishedProperties(source);
    if (const auto *shape = rgOfClass<TRGCustomShape>(source)) {
        m_pen->Assign(shape->Pen());
        // Goes through the virtual setter, so the class of this shape decides whether an id is
        // kept.
        SetGraphicStyleId(shape->GraphicStyleId());
    }
}

bool TRGCustomShape::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *shape = rgOfClass<TRGCustomShape>(other);
    if (!shape || !TRGGraphicControl::IsEqualPublishedProperties(other))
        return false;
    const TRGPen *a = Pen();
    const TRGPen *b = shape->Pen();
    return a->Color() == b->Color() && a->Mode() == b->Mode() && a->Style() == b->Style()
           && a->Width() == b->Width() && a->Units() == b->Units()
           && GraphicStyleId().compare(shape->GraphicStyleId(), Qt::CaseInsensitive) == 0;
}

void TRGCustomShape::drawFrame(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width,
                               int height, long double zoom)
{
    // The canvas is lent by the caller, so its own pen and brush are put back at the end.
    TPen savedPen;
    savedPen.Assign(canvas->Pen());
    TBrush savedBrush;
    savedBrush.Assign(canvas->Brush());

    canvas->Pen()->Assign(m_pen.get());
    canvas->Brush()->Assign(m_brush.get());
    applyPenWidth(canvas, zoom);
    drawFrameRect(canvas, reserved, left, top, width, height, zoom, 0);

    canvas->Pen()->Assign(&savedPen);
    canvas->Brush()->Assign(&savedBrush);
}

int TRGCustomShape::applyPenWidth(TRGCustomCanvas *canvas, long double zoom) const
{
    const int w = m_pen->WidthOnCanvas(zoom, canvas->pixelsPerInchY(), canvas->Pen()->Style());
    canvas->Pen()->SetWidth(w);
    return w;
}

void TRGCustomShape::drawFrameRect(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width,
                                   int height, long double zoom, int cornerCurve)
{
    const int w = canvas->Pen()->Width();
    // The inset keeps the stroke inside the box. With left 10, width 100 and a pen of 3, h is 1
    // and the edges run at 11 and 108; with a pen of 0 the right edge is pulled back from 110 to
    // 109.
    const int h = w / 2;
    int x1 = left + h;
    int y1 = top + h;
    int x2 = left + h + width - w;
    int y2 = top + h + height - w;
    if (w == 0) {
        --x2;
        --y2;
    }
    // Tested before the clamping below, which would raise the bottom of a frame lying above the
    // canvas to 0 and draw it there.
    if (y2 < 0)
        return;
    x1 = std::max(x1, 0);
    x2 = std::max(x2, 0);
    y2 = std::max(y2, 0);
    // The top may stay up to 20 zoomed units above the canvas, so that the upper edge of a frame
    // begun higher up does not show at the canvas's top.
    y1 = std::max(y1, -int(std::llround(zoom * 20)));
    if (reserved) {
        const QRect onForm = rgControlFormRect(reserved);
        // Shifts the brush pattern to multiples of 8 counted on the form, so that fills drawn by
        // neighbouring controls join. A control at 13 gives 3, since 13 + 3 is 16; one at 16 gives
        // 0.
        canvas->SetBrushOrigin((8 - onForm.left() % 8) % 8, (8 - onForm.top() % 8) % 8);
    }
    if (cornerCurve > 0) {
        const int c = int(std::llround(zoom * cornerCurve));
        canvas->RoundRect(x1, y1, x2 + 1, y2 + 1, c, c);
    } else {
        canvas->Rectangle(x1, y1, x2, y2);
    }
}

std::unique_ptr<TRGGraphicStyle> TRGCustomShape::GetOccurrenceGraphicStyle()
{
    TRGReport *report = ParentReport();
    if (!report || !report->IsShownInPreview() || !report->Run() || !report->InterfaceGenerating())
        return nullptr;
    TRGInterfaceGenerating *generating = report->InterfaceGenerating();
    TRGGraphicStyleList *styles = report->Run()->GraphicStyles();

    auto style = std::make_unique<TRGGraphicStyle>(nullptr);
    // The nearest enclosing iteration decides, even when its id is empty. With an id or "-" in the
    // cache the walk is skipped.
    if (m_cachedStyleId.isEmpty()) {
        for (TControl *container = report->FindShapeContainer(this); container; container = container->Parent()) {
            if (auto *iteration = dynamic_cast<TRGIteration *>(container)) {
                m_cachedStyleId = iteration->OccurrenceGraphicStyleId();
                break;
            }
        }
    }
    if (!m_cachedStyleId.isEmpty() && m_cachedStyleId != QLatin1String("-")
        && generating->NeedGraphicStyle(styles, m_cachedStyleId, style.get()))
        return style;

    // Later calls go straight to the shape's own id until the cache is cleared.
    m_cachedStyleId = QStringLiteral("-");
    if (!m_graphicStyleId.isEmpty() && !generating->NeedGraphicStyle(styles, m_graphicStyleId, style.get()))
        return nullptr;
    return style;
}
