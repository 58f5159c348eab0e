/*
 * Keeps a condition band as wide as its parent and carries its two settings through copying and
 * comparing. Placement requests all end in SetBounds, which overrides the horizontal part once
 * there is a parent; Assign hands a source of this class to AssignPublishedProperties.
 */
#include "TRGCondition.h"

#include "platform/controls/THeadlessForm.h"
#include "reportg/model/base/RGOfClass.h"

void TRGCondition::PublishProperties(TPropertyPublisher<TRGCondition> &p)
{
    p.enumeration("ConditionResult", &TRGCondition::ConditionResult, &TRGCondition::SetConditionResult,
                  {"rgcrIgnore", "rgcrFrameOnly"})
        .byDefault(rgcrIgnore);
    p.boolean("KeepTogether", &TRGCondition::KeepTogether, &TRGCondition::SetKeepTogether).byDefault(false);
}

TRGCondition::TRGCondition(TComponent *owner) : TRGCustomControl(owner)
{
    if (const auto *control = dynamic_cast<const TControl *>(owner))
        SetWidth(control->Width() - 8);
}

void TRGCondition::SetBounds(int left, int top, int width, int height)
{
    const TWinControl *parent = Parent();
    // While loading, the given values are taken as they are. Otherwise only top and height are the
    // caller's: on a form 800 wide the band becomes 792 wide at left 0, in any other parent of
    // that width 800.
    if (parent && !ComponentState().testFlag(csLoading)) {
        left = 0;
        width = parent->InheritsFrom(THeadlessForm::StaticClass()) ? parent->Width() - 8 : parent->Width();
    }
    TRGCustomControl::SetBounds(left, top, width, height);
}

void TRGCondition::Assign(const TPersistent *source)
{
    if (const auto *condition = rgOfClass<TRGCondition>(source)) {
        AssignPublishedProperties(condition);
        return;
    }
    TRGCustomControl::Assign(source);
}

void TRGCondition::AssignPublishedProperties(const TRGCustomControl *source)
{
    const auto *condition = rgOfClass<TRGCondition>(source);
    if (!condition) {
        TPersistent::Assign(source);
        return;
    }
    TRGCustomControl::AssignPublishedProperties(source);
    SetConditionResult(condition->ConditionResult());
    SetKeepTogether(condition->KeepTogether());
}

bool TRGCondition::IsEqualPublishedProperties(const TRGCustomControl *other) const
{
    const auto *condition = rgOfClass<TRGCondition>(other);
    // The classes must match exactly, so a derived condition is refused too. RaiseNotSameClass has
    // to leave by an exception, as condition is dereferenced next.
    if (!condition || other->ClassType() != ClassType())
        RaiseNotSameClass();
    return TRGCustomControl::IsEqualPublishedProperties(other) && ConditionResult() == condition->ConditionResult()
           && KeepTogether() == condition->KeepTogether();
}
