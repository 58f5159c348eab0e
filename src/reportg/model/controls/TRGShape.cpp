/*
 * Draws a rectangle, square or rounded, whose look can change with each occurrence. Draw layers
 * its sources: the shape's own pen and brush, then outside design time the occurrence style or,
 * failing that, the colour field, and last the generator's no-fill setting. Outside loading, a
 * corner curve is accepted only once the shape is rounded, so the shape must be set first. The
 * colour field joins the references the base class reports, counts and replaces.
 */
#include "TRGShape.h"
#include "platform/graphics/TPen.h"
#include "platform/graphics/TBrush.h"

#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/base/TRGGraphicStyle.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/base/RGOfClass.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A colour read from a field, kept inside the range of a colour value.
TColor rgsColorOfNumber(long double value)
{
    const long double rounded = std::nearbyint(value);
    // The negated test also catches NaN, which fails every comparison and so ends up at the
    // minimum. Both limits are checked before the cast, as converting an out-of-range value to int
    // is undefined.
    if (!(rounded >= std::numeric_limits<int>::min()))
        return TColor(std::numeric_limits<int>::min());
    if (rounded > std::numeric_limits<int>::max())
        return TColor(std::numeric_limits<int>::max());
    return TColor(int(rounded));
}

} // namespace

void TRGShape::PublishProperties(TPropertyPublisher<TRGShape> &p)
{
    p.object("Brush", &TRGShape::Brush, [](TRGShape *s, const TBrush *v) { s->SetBrush(v); });
    p.object("ColorField", &TRGShape::ColorField, &TRGShape::SetColorField);
    p.integer("CornerCurve", [](const TRGShape *s) { return qint64(s->CornerCurve()); },
              [](TRGShape *s, qint64 v) { s->SetCornerCurve(unsigned(v)); })
        .byDefault(20);
    p.enumeration("Shape", &TRGShape::Shape, &TRGShape::SetShape, {"rgstRectangle", "rgstRoundRect"})
        .byDefault(rgstRectangle);
}

TRGShape::TRGShape(TComponent *owner) : TRGCustomShape(owner)
{
    SetBounds(Left(), Top(), 65, 65);
}

TRGShape::~TRGShape() = default;

void TRGShape::SetShape(TRGShapeType value)
{
    if (value == m_shape)
        return;
    m_shape = value;
    // The curve does not survive a change to rectangle: a rounded shape with 35 that becomes a
    // rectangle and then rounded again has 20.
    if (value == rgstRectangle)
        m_cornerCurve = 20;
    StyleChanged();
}

void TRGShape::SetCornerCurve(unsigned value)
{
    // CornerCurve is published ahead of Shape, so while loading the shape may still be a rectangle
    // when its curve arrives. The test below would then drop the value.
    if (ComponentState().testFlag(csLoading)) {
        m_cornerCurve = value;
        return;
    }
    if (m_shape != rgstRoundRect || value == m_cornerCurve)
        return;
    m_cornerCurve = value;
    StyleChanged();
}

void TRGShape::SetColorField(TRGCustomField *value)
{
    m_colorField.Set(value);
}

void TRGShape::SetGraphicStyleId(const QString &value)
{
    setGraphicStyleIdValue(value);
}

void TRGShape::Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
                    long double zoom)
{
    TPen savedPen;
    savedPen.Assign(canvas->Pen());
    TBrush savedBrush;
    savedBrush.Assign(canvas->Brush());

    canvas->Pen()->Assign(Pen());
    canvas->Brush()->Assign(Brush());
    if (!IsDesignTime()) {
        std::unique_ptr<TRGGraphicStyle> style = GetOccurrenceGraphicStyle();
        // A style that assigns none of these five elements counts as no style, which lets the
        // colour field decide the fill. Once one is assigned, even only the line colour, the
        // colour field is not read.
        const bool styleAssignsSomething = style
                                           && (style->isLineStyleAssigned() || style->isLineColorAssigned()
                                               || style->isShapeColorAssigned() || style->isShapeStyleAssigned()
                                               || style->isShapeCornerCurveAssigned());
        if (styleAssignsSomething) {
            if (style->isLineStyleAssigned())
                canvas->Pen()->SetStyle(style->LineStyle());
            if (style->isLineColorAssigned())
                canvas->Pen()->SetColor(style->LineColor());
            if (style->isShapeColorAssigned())
                canvas->Brush()->SetColor(style->ShapeColor());
            if (style->isShapeStyleAssigned())
                canvas->Brush()->SetStyle(style->ShapeStyle());
            if (style->isShapeCornerCurveAssigned()) {
                // The style's corner stays on the shape.
                if (style->ShapeCornerCurve() != 0) {
                    // The members are written directly, so StyleChanged is not called in the
                    // middle of drawing. A negative curve becomes 0 instead of wrapping to a huge
                    // unsigned value.
                    m_shape = rgstRoundRect;
                    m_cornerCurve = unsigned(std::max(style->ShapeCornerCurve(), 0));
                } else {
                    m_shape = rgstRectangle;
                }
            }
        } else if (TRGCustomField *field = ColorField()) {
            // A calculated field is brought up to date in the current print context before its
            // number is read.
            if (field->IsCalculated())
                field->Calculate(PrintContext());
            const long double value = field->GetAsNumeric();
            if (value != -1)
                canvas->Brush()->SetColor(rgsColorOfNumber(value));
        }
    }
    // This comes after the style and the colour field so that it overrides any fill style they
    // left on the brush.
    if (const TRGReport *report = ParentReport(); report && report->Print() && report->Print()->DrawsWithoutFill())
        canvas->Brush()->SetStyle(bsClear);

    applyPenWidth(canvas, zoom);
    // A corner of 0 stands for the plain rectangle. The cap of 1048576 keeps the unsigned curve
    // within int when converted.
    drawFrameRect(canvas, reserved, left, top, width, height, zoom,
                  m_shape == rgstRoundRect ? int(std::min<unsigned>(m_cornerCurve, 1u << 20)) : 0);

    canvas->Pen()->Assign(&savedPen);
    canvas->Brush()->Assign(&savedBrush);
}

void TRGShape::AssignPublishedProperties(const TRGGraphicControl *source)
{
    const auto *shape = rgOfClass<TRGShape>(source);
    if (!shape) {
        Assign(source);
        return;
    }
    TRGCustomShape::AssignPublishedProperties(source);
    SetBrush(shape->Brush());
    // The shape goes first because SetCornerCurve ignores its value on a rectangle. In the reverse
    // order, copying a rounded shape with 40 onto a default rectangle would leave 20.
    SetShape(shape->Shape());
    SetCornerCurve(shape->CornerCurve());
}

bool TRGShape::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *shape = rgOfClass<TRGShape>(other);
    if (!shape)
        RaiseNotSameClass();
    return TRGCustomShape::IsEqualPublishedProperties(other) && Brush()->Color() == shape->Brush()->Color()
           && Brush()->Style() == shape->Brush()->Style() && m_shape == shape->Shape()
           && m_cornerCurve == shape->CornerCurve();
}

int TRGShape::CountReferences()
{
    // The base list is asked for explicitly; the override already adds the colour field, which
    // would then be counted twice.
    return TRGCustomShape::GetReferencedFields()->Count() + (ColorField() ? 1 : 0);
}

bool TRGShape::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag)
{
    bool replaced = TRGCustomShape::ReplaceReference(OldField, NewField, Flag);
    // Without the null test, a null OldField would match an unset colour field and report a
    // replacement.
    if (OldField && ColorField() == OldField) {
        SetColorField(NewField);
        replaced = true;
    }
    return replaced;
}

TRGRefCustomFields *TRGShape::GetReferencedFields()
{
    TRGRefCustomFields *list = TRGCustomShape::GetReferencedFields();
    if (ColorField())
        list->Add(ColorField());
    return list;
}
