/*
 * Keeps a condition frame in one of two states, a free frame or a full-width ignoring strip, and
 * draws it outside previews. Setting Left or Width stores the value and then runs
 * UpdateConditionResult, which picks the state from the room left at the right edge.
 * SetConditionResult and SetBounds do not run that rule here, which lets the code below set a
 * state or a size directly.
 */
#include "TRGConditionShape.h"

#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/base/RGOfClass.h"

void TRGConditionShape::PublishProperties(TPropertyPublisher<TRGConditionShape> &p)
{
    p.enumeration("ConditionResult", &TRGConditionShape::ConditionResult, &TRGConditionShape::SetConditionResult,
                  {"rgcrIgnore", "rgcrFrameOnly"})
        .byDefault(rgcrFrameOnly);
    // Names this class's own setters, so that setting either property through the publisher also
    // runs the snapping rule.
    p.integer("Left", &TRGConditionShape::Left, &TRGConditionShape::SetLeft);
    p.integer("Width", &TRGConditionShape::Width, &TRGConditionShape::SetWidth);
}

TRGConditionShape::TRGConditionShape(TComponent *owner) : TRGCustomShape(owner)
{
    SetBounds(65, Top(), 200, 30);
    penObject()->SetColor(clRed);
    penObject()->SetStyle(psSolid);
}

void TRGConditionShape::SetLeft(int value)
{
    TRGCustomShape::SetLeft(value);
    UpdateConditionResult();
}

void TRGConditionShape::SetWidth(int value)
{
    TRGCustomShape::SetWidth(value);
    UpdateConditionResult();
}

void TRGConditionShape::UpdateConditionResult()
{
    const TRGReport *report = ParentReport();
    if (!report)
        return;
    int reference = Width();
    if (report->Print())
        reference = report->Print()->FormWidth();
    else if (const auto *form = dynamic_cast<const TControl *>(report->Owner()))
        reference = form->Width();
    // With a reference of 600, left 65 and width 200 give 276, a free frame; left 400 and width
    // 189 give exactly 600, which already snaps.
    if (Left() + Width() + 11 < reference) {
        m_conditionResult = rgcrFrameOnly;
        return;
    }
    m_conditionResult = rgcrIgnore;
    // Uses SetBounds because SetLeft and SetWidth would call back into this method. The result is
    // stable: a strip as wide as the reference fails the test above again.
    SetBounds(0, Top(), reference, Height());
}

void TRGConditionShape::FollowStructureWidth(int width)
{
    // Only widens: a strip of 600 grows to a structure of 700 but stays as it is for one of 500.
    if (m_conditionResult == rgcrIgnore && Width() < width)
        SetBounds(Left(), Top(), width, Height());
}

void TRGConditionShape::Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width,
                             int height, long double zoom)
{
    const TRGReport *report = ParentReport();
    if (!report || report->IsShownInPreview())
        return;
    drawFrame(canvas, reserved, left, top, width, height, zoom);
}

void TRGConditionShape::Assign(const TPersistent *source)
{
    if (const auto *shape = rgOfClass<TRGConditionShape>(source)) {
        AssignPublishedProperties(shape);
        return;
    }
    TRGCustomShape::Assign(source);
}

void TRGConditionShape::AssignPublishedProperties(const TRGGraphicControl *source)
{
    const auto *shape = rgOfClass<TRGConditionShape>(source);
    if (!shape) {
        TPersistent::Assign(source);
        return;
    }
    TRGCustomShape::AssignPublishedProperties(source);
    // Copied last, so the source's state stands whatever the inherited copy did to the bounds.
    SetConditionResult(shape->ConditionResult());
}

bool TRGConditionShape::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *shape = rgOfClass<TRGConditionShape>(other);
    if (!shape || other->ClassType() != ClassType())
        RaiseNotSameClass();
    return TRGCustomShape::IsEqualPublishedProperties(other) && ConditionResult() == shape->ConditionResult();
}
