#pragma once
// Base of the report's non-visual objects (the data fields): the link to the
// report and the copy/compare protocol every report object shares.
#include "platform/component/Component.h"

class TRGReport;

class TRGComponent : public TComponent
{
    DECLARE_CLASS(TRGComponent, TComponent)
public:
    // ParentReport, written when set.
    static void PublishProperties(TPropertyPublisher<TRGComponent> &p);

    explicit TRGComponent(TComponent *owner);

    TRGReport *ParentReport() const { return m_parentReport; }
    // Not owned: cleared when the report goes.
    void SetParentReport(TRGReport *value);

    // Descendants extend both and call the base first.
    virtual void AssignPublishedProperties(const TRGComponent *source);
    virtual bool IsEqualPublishedProperties(const TRGComponent *other) const;

    // Raise ERGReportError "L'égalité ne peut s'effectuer que sur deux objets
    // de même classe"; every report class comparing with another class does.
    [[noreturn]] static void RaiseNotSameClass();

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    TRGReport *m_parentReport = nullptr;
};
