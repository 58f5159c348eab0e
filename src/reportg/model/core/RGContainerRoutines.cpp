/*
 * Answers questions about a report container by walking its direct children, and about a control
 * by walking up its parents. Custom and graphic report controls are recognised through their class
 * records, and platform controls that are neither are passed over. The search for a continuing
 * control goes down through nested custom controls, while the XML context is built upwards, each
 * level putting its part in front until the report's own context is reached.
 */
#include "RGContainerRoutines.h"

#include "RGGeometry.h"
#include "TRGReport.h"
#include "reportg/model/core/TRGCustomControl.h"
#include "reportg/model/core/TRGGraphicControl.h"
#include "reportg/model/export/IRGXMLContextSource.h"
#include "reportg/model/export/RGXMLNames.h"
#include "reportg/model/export/TRGExport.h"

namespace {

// The flag is needed because a plain platform control also yields rgsNotGenerated; without it, a
// caller could not tell one from a report control still waiting to be generated.
TRGGenerationState generationStateOf(const TControl *control, bool &isReportControl)
{
    isReportControl = true;
    if (control->InheritsFrom(TRGCustomControl::StaticClass()))
        return static_cast<const TRGCustomControl *>(control)->GenerationState();
    if (control->InheritsFrom(TRGGraphicControl::StaticClass()))
        return static_cast<const TRGGraphicControl *>(control)->GenerationState();
    isReportControl = false;
    return rgsNotGenerated;
}

TRGReport *reportOf(const TControl *control)
{
    if (!control)
        return nullptr;
    if (control->InheritsFrom(TRGCustomControl::StaticClass()))
        return static_cast<const TRGCustomControl *>(control)->ParentReport();
    if (control->InheritsFrom(TRGGraphicControl::StaticClass()))
        return static_cast<const TRGGraphicControl *>(control)->ParentReport();
    return nullptr;
}

} // namespace

QRect rgControlFormRect(const TControl *control)
{
    // QRect takes a width and height, so the result is inclusive: a control 100 wide whose left
    // edge falls at 10 in the form spans 10 to 109.
    return rgClientRectToForm(control, QRect(0, 0, control->Width(), control->Height()));
}

bool rgAllControlsGenerated(const TWinControl *container)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        bool isReportControl = false;
        const TRGGenerationState state = generationStateOf(container->Controls(i), isReportControl);
        // A plain control never holds its container back. Children of a nested container are not
        // looked at, as that container's own state stands for them.
        if (isReportControl && state != rgsGenerated)
            return false;
    }
    return true;
}

bool rgHasContinuingControl(const TWinControl *container)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        const TControl *control = container->Controls(i);
        if (!control->InheritsFrom(TRGCustomControl::StaticClass()))
            continue;
        const auto *custom = static_cast<const TRGCustomControl *>(control);
        // The control's own state is tested before its children, so the descent stops at the first
        // one found. The container first passed in is not tested itself, and graphic controls do
        // not count.
        if (custom->GenerationState() == rgsContinues || rgHasContinuingControl(custom))
            return true;
    }
    return false;
}

int rgCustomControlBottom(const TControl *control)
{
    return control->Top() + control->Height() - 1;
}

int rgGraphicControlBottom(const TControl *control)
{
    return control->Top() + control->Height() - 1;
}

void rgInvalidateControlsInRect(const TWinControl *container, const QRect &rect)
{
    // QRect would take four zero coordinates as one pixel at the origin; here they mean an empty
    // rectangle, so nothing is repainted.
    const bool allZero = rect.left() == 0 && rect.top() == 0 && rect.right() == 0 && rect.bottom() == 0;
    if (!container || allZero || rect.right() < rect.left() || rect.bottom() < rect.top())
        return;
    for (int i = 0; i < container->ControlCount(); ++i)
        if (auto *custom = dynamic_cast<TRGCustomControl *>(container->Controls(i)))
            if (rgControlFormRect(custom).intersects(rect))
                custom->Invalidate();
}

bool rgGetXMLContext(const TControl *control, QString &context)
{
    const auto *source = dynamic_cast<const IRGXMLContextSource *>(control);
    if (!source || !source->XMLIsExported())
        return false;
    // The context is extended before the parent is asked, so a false answer from higher up leaves
    // it already changed; callers should use it only after true. Starting from x, a control C
    // inside a container B gives C then x, then B, C, x, and last the form's context in front.
    context = rgJoinXMLPath(source->XMLRelativeContextInForce(), context);
    if (const auto *parent = dynamic_cast<const TRGCustomControl *>(control->Parent()))
        return rgGetXMLContext(parent, context);
    // Reached only at the outermost report control, so the report's context is added once. Without
    // a report the path stays relative.
    if (TRGReport *report = reportOf(control))
        context = rgJoinXMLPath(report->Export()->XMLContextForm(), context);
    return true;
}
