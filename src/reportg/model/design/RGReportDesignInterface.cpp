// The report's members that know the design interface's class. The report's
// room stands below the design room, so they are defined here.
#include "TRGInterfaceDesigning.h"
#include "platform/component/PropertyPublisher.h"
#include "reportg/model/core/TRGReport.h"

void TRGReport::publishInterfaceDesigning(TPropertyPublisher<TRGReport> &p)
{
    p.object("InterfaceDesigning", &TRGReport::InterfaceDesigning, &TRGReport::SetInterfaceDesigning);
}

IRGInterfaceLookup *TRGReport::InterfaceLookup() const
{
    return m_interfaceDesigning;
}

void TRGReport::SetInterfaceDesigning(TRGInterfaceDesigning *value)
{
    m_interfaceDesigning = value;
    if (value)
        value->FreeNotification(this);
}

void TRGReport::forgetInterfaceDesigning(const TComponent *component)
{
    if (component == m_interfaceDesigning)
        m_interfaceDesigning = nullptr;
}
