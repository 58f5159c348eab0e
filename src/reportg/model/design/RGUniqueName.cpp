/*
 * Gives a component a default name that no other component of its owner bears. A class with its
 * own prefix is numbered from 0 on each call, whereas an "_O" name starts from the counter of the
 * report the component belongs to, or from 0 when there is no report.
 */
#include "RGUniqueName.h"

#include "reportg/model/core/IRGUniqueNamePrefix.h"
#include "reportg/model/core/TRGCustomControl.h"
#include "reportg/model/core/TRGGraphicControl.h"
#include "reportg/model/core/TRGComponent.h"
#include "reportg/model/core/TRGReport.h"

namespace {

// The report whose counter numbers "_O" names: the component's own, else
// the one on its owner.
TRGReport *uniqueNameReport(const TComponent *component)
{
    if (const auto *c = dynamic_cast<const TRGComponent *>(component))
        return c->ParentReport();
    if (const auto *c = dynamic_cast<const TRGCustomControl *>(component))
        return c->ParentReport();
    if (const auto *c = dynamic_cast<const TRGGraphicControl *>(component))
        return c->ParentReport();
    return nullptr;
}

} // namespace

void rgSetUniqueName(TComponent *Component)
{
    if (!Component)
        return;
    const auto *prefixed = dynamic_cast<const IRGUniqueNamePrefix *>(Component);
    TRGReport *report = prefixed ? nullptr : uniqueNameReport(Component);
    const QString prefix = prefixed ? prefixed->UniqueNamePrefix() : QStringLiteral("_O");
    int number = report ? report->UniqueNameCounter() : 0;
    if (const TComponent *owner = Component->Owner())
        while (true) {
            const TComponent *found = owner->FindComponent(prefix + QString::number(number));
            // Finding Component itself ends the search, so it may keep the name it has. With the
            // counter at 4 and siblings _O4 and _O5, the loop stops at 6 and the counter becomes
            // 7.
            if (!found || found == Component)
                break;
            ++number;
        }
    Component->SetName(prefix + QString::number(number));
    if (report)
        report->SetUniqueNameCounter(number + 1);
}
