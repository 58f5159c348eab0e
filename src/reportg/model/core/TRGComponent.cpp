/*
 * Links a report object to its report without owning it, and drops the link when the report is
 * destroyed.
 */
#include "TRGComponent.h"

#include "reportg/model/base/RGExceptions.h"
#include "TRGReport.h"

void TRGComponent::PublishProperties(TPropertyPublisher<TRGComponent> &p)
{
    p.object("ParentReport", &TRGComponent::ParentReport, &TRGComponent::SetParentReport);
}

TRGComponent::TRGComponent(TComponent *owner) : TComponent(owner) {}

void TRGComponent::SetParentReport(TRGReport *value)
{
    m_parentReport = value;
    // Asks the report to announce its destruction here; without this the pointer would outlive it.
    if (value)
        value->FreeNotification(this);
}

void TRGComponent::AssignPublishedProperties(const TRGComponent *source)
{
    // Goes through the setter so that the copy also asks for that notice.
    SetParentReport(source->ParentReport());
}

bool TRGComponent::IsEqualPublishedProperties(const TRGComponent *other) const
{
    // Compares identity: two distinct reports with equal contents count as different.
    return m_parentReport == other->ParentReport();
}

void TRGComponent::RaiseNotSameClass()
{
    throw ERGReportError(QStringLiteral("L'égalité ne peut s'effectuer que sur deux objets de même classe"));
}

void TRGComponent::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // A notice from a report linked earlier does not match, so the current link stays.
    if (operation == opRemove && component == m_parentReport)
        m_parentReport = nullptr;
}
