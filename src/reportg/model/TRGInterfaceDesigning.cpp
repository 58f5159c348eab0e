#include "TRGInterfaceDesigning.h"

void TRGInterfaceDesigning::PublishProperties(TPropertyPublisher<TRGInterfaceDesigning> &p)
{
    const QStringList kinds{"rgikFile", "rgikEvent"};
    p.string("InterfaceFileName", &TRGInterfaceDesigning::InterfaceFileName,
             &TRGInterfaceDesigning::SetInterfaceFileName);
    p.enumeration("IterateFieldKind", &TRGInterfaceDesigning::IterateFieldKind,
                  &TRGInterfaceDesigning::SetIterateFieldKind, kinds)
        .byDefault(rgikFile);
    p.enumeration("IterationKind", &TRGInterfaceDesigning::IterationKind, &TRGInterfaceDesigning::SetIterationKind,
                  kinds)
        .byDefault(rgikFile);
    p.enumeration("SortFieldKind", &TRGInterfaceDesigning::SortFieldKind, &TRGInterfaceDesigning::SetSortFieldKind,
                  kinds)
        .byDefault(rgikFile);
    p.enumeration("UniqueFieldKind", &TRGInterfaceDesigning::UniqueFieldKind,
                  &TRGInterfaceDesigning::SetUniqueFieldKind, kinds)
        .byDefault(rgikFile);
    p.event("OnChooseField");
    p.event("OnChooseIteration");
    p.event("OnFindField");
    p.event("OnFindHomonymField");
    p.event("OnFindIteration");
}

bool TRGInterfaceDesigning::HasIteration(const QString &) const
{
    return false;
}

bool TRGInterfaceDesigning::FindFieldInIteration(TRGInterfaceIteration &, TRGInterfaceField &, bool)
{
    return false;
}

bool TRGInterfaceDesigning::FindIteration(TRGInterfaceIteration &)
{
    return false;
}
