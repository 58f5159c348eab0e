/*
 * Draws a straight line and holds its box to its kind and pen. The constructor, SetLine and
 * StyleChanged all size the control through SetBounds, which replaces a horizontal line's height
 * or a vertical line's width with PenThickness. While csLoading is set the streamed box is taken
 * as it is. Draw borrows the canvas pen and gives it back unchanged.
 */
#include "TRGLine.h"
#include "platform/graphics/TPen.h"
#include "platform/graphics/TBrush.h"

#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/base/RGOfClass.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int rglScreenPixelsPerInch = 96;

bool rglIsOblique(TRGLineType type)
{
    return type == rgltDownOblique || type == rgltUpOblique;
}

} // namespace

void TRGLine::PublishProperties(TPropertyPublisher<TRGLine> &p)
{
    p.enumeration("Line", &TRGLine::Line, &TRGLine::SetLine,
                  {"rgltHorizontal", "rgltVertical", "rgltDownOblique", "rgltUpOblique"})
        .byDefault(rgltHorizontal);
}

TRGLine::TRGLine(TComponent *owner) : TRGCustomShape(owner)
{
    SetBounds(Left(), Top(), 100, 1);
}

int TRGLine::PenThickness() const
{
    const TRGPen *pen = Pen();
    if (pen->Units() == rguPixels)
        return pen->Width();
    // 96 / 2.54 rounds to 38 pixels per centimetre. A width of 10 hundredths gives 3.8, so 4
    // pixels; a width of 1 gives 0.38, which rounds to 0 and is raised to 1.
    const long double pixelsPerCentimetre = std::nearbyint(rglScreenPixelsPerInch / 2.54L);
    return std::max(int(std::llround(pen->Width() / 100.0L * pixelsPerCentimetre)), 1);
}

void TRGLine::SetBounds(int left, int top, int width, int height)
{
    if (!ComponentState().testFlag(csLoading)) {
        if (m_line == rgltHorizontal)
            height = PenThickness();
        else if (m_line == rgltVertical)
            width = PenThickness();
    }
    TRGCustomShape::SetBounds(left, top, width, height);
}

void TRGLine::SetLine(TRGLineType value)
{
    if (value == m_line)
        return;
    const TRGLineType old = m_line;
    // Set before the box changes, because SetBounds reads m_line to decide which side the pen
    // governs.
    m_line = value;
    if (!ComponentState().testFlag(csLoading)) {
        const int width = Width();
        const int height = Height();
        if (rglIsOblique(old) && rglIsOblique(value)) {
            // the box stays
        } else if (rglIsOblique(old)) {
            // SetBounds cuts the side across the line: a 100 x 80 box turned horizontal with a 1
            // pixel pen becomes 100 x 1.
            SetBounds(Left(), Top(), width, height);
        } else if (rglIsOblique(value)) {
            // The length of the straight line becomes the side: horizontal 100 x 1 gives 100 x
            // 100, vertical 1 x 80 gives 80 x 80.
            const int side = old == rgltHorizontal ? width : height;
            SetBounds(Left(), Top(), side, side);
        } else {
            // Swapping keeps the length: horizontal 100 x 1 becomes vertical 1 x 100.
            SetBounds(Left(), Top(), height, width);
        }
    }
    Invalidate();
}

void TRGLine::StyleChanged()
{
    // Passing the current size is not idle: SetBounds puts the new pen thickness in place of the
    // old one.
    SetBounds(Left(), Top(), Width(), Height());
    TRGCustomShape::StyleChanged();
}

void TRGLine::SetGraphicStyleId(const QString &value)
{
    setGraphicStyleIdValue(value);
}

void TRGLine::Draw(TRGCustomCanvas *canvas, const TControl *, int left, int top, int width, int height,
                   long double zoom)
{
    TPen savedPen;
    savedPen.Assign(canvas->Pen());

    canvas->Pen()->Assign(Pen());
    // The occurrence style overrides only what it has assigned; the rest stays as the line's own
    // pen set it.
    if (std::unique_ptr<TRGGraphicStyle> style = GetOccurrenceGraphicStyle()) {
        if (style->isLineStyleAssigned())
            canvas->Pen()->SetStyle(style->LineStyle());
        if (style->isLineColorAssigned())
            canvas->Pen()->SetColor(style->LineColor());
    }
    // Has to follow the Assign above, which would overwrite the width.
    applyPenWidth(canvas, zoom);

    switch (m_line) {
    case rgltDownOblique:
        canvas->MoveTo(left, top);
        canvas->LineTo(left + width, top + height);
        break;
    case rgltUpOblique:
        canvas->MoveTo(left + width, top);
        canvas->LineTo(left, top + height);
        break;
    case rgltHorizontal: {
        // The pen is centred in the box: top 10 and height 5 give y = 12. A line whose centre lies
        // above the canvas is skipped, and its ends are clamped to x = 0.
        const int y = top + height / 2;
        if (y >= 0) {
            canvas->MoveTo(std::max(left, 0), y);
            canvas->LineTo(std::max(left + width, 0), y);
        }
        break;
    }
    case rgltVertical: {
        // Here a centre left of the canvas is moved to x = 0 and still drawn.
        const int x = std::max(left + width / 2, 0);
        canvas->MoveTo(x, std::max(top, 0));
        canvas->LineTo(x, std::max(top + height, 0));
        break;
    }
    }
    canvas->Pen()->Assign(&savedPen);
}

void TRGLine::AssignPublishedProperties(const TRGGraphicControl *source)
{
    const auto *line = rgOfClass<TRGLine>(source);
    if (!line) {
        Assign(source);
        return;
    }
    // The kind goes first: SetLine reshapes the box, and bounds set afterwards are held to the new
    // kind.
    SetLine(line->Line());
    TRGCustomShape::AssignPublishedProperties(source);
}

bool TRGLine::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *line = rgOfClass<TRGLine>(other);
    if (!line)
        RaiseNotSameClass();
    return TRGCustomShape::IsEqualPublishedProperties(other) && m_line == line->Line();
}
