/*
 * Copies, compares and resizes a report band on top of TRGCustomStructure. Assign hands a
 * structure source to AssignPublishedProperties, which runs the base copy and then carries
 * HeightFixed over; other sources go to the base class. SetBounds passes the new width on to
 * graphic controls when the parent is a THeadlessForm.
 */
#include "TRGStructure.h"

#include "platform/controls/THeadlessForm.h"
#include "reportg/model/core/TRGGraphicControl.h"
#include "reportg/model/base/RGOfClass.h"

void TRGStructure::PublishProperties(TPropertyPublisher<TRGStructure> &p)
{
    p.boolean("HeightFixed", &TRGStructure::HeightFixed, &TRGStructure::SetHeightFixed).byDefault(false);
    p.boolean("PrintToAllPage", &TRGStructure::PrintToAllPage, &TRGStructure::SetPrintToAllPage).byDefault(false);
}

void TRGStructure::SetPrintToAllPage(bool value)
{
    // Switching this off also clears a HeightFixed set earlier on its own, so a caller who wants
    // the two to differ must call SetHeightFixed afterwards.
    m_printToAllPage = value;
    m_heightFixed = value;
}

void TRGStructure::Assign(const TPersistent *source)
{
    if (const auto *structure = rgOfClass<TRGStructure>(source)) {
        AssignPublishedProperties(structure);
        return;
    }
    TRGCustomStructure::Assign(source);
}

void TRGStructure::AssignPublishedProperties(const TRGCustomControl *source)
{
    const auto *structure = rgOfClass<TRGStructure>(source);
    if (!structure) {
        TPersistent::Assign(source);
        return;
    }
    TRGCustomStructure::AssignPublishedProperties(source);
    SetHeightFixed(structure->HeightFixed());
}

bool TRGStructure::IsEqualPublishedProperties(const TRGCustomControl *other) const
{
    const auto *structure = rgOfClass<TRGStructure>(other);
    // The cast alone would let a descendant through, so the exact class is compared as well.
    if (!structure || other->ClassType() != ClassType())
        RaiseNotSameClass();
    return TRGCustomStructure::IsEqualPublishedProperties(other) && HeightFixed() == structure->HeightFixed();
}

void TRGStructure::SetBounds(int left, int top, int width, int height)
{
    TWinControl *parent = Parent();
    if (parent && parent->InheritsFrom(THeadlessForm::StaticClass())) {
        // Runs before the base call, so the graphics are told the new width while this structure
        // still has its old bounds.
        for (int i = 0; i < parent->ComponentCount(); ++i) {
            if (auto *graphic = dynamic_cast<TRGGraphicControl *>(parent->Components(i)))
                graphic->FollowStructureWidth(width);
        }
    }
    TRGCustomStructure::SetBounds(left, top, width, height);
}
