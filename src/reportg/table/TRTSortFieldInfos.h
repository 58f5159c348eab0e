#pragma once
// One sort field the report asks of an iteration: its name and direction.
#include "reportg/model/base/RGValueKinds.h"
#include "platform/component/Component.h"

class TRTSortFieldInfos : public TComponent
{
    DECLARE_CLASS(TRTSortFieldInfos, TComponent)
public:
    static void PublishProperties(TPropertyPublisher<TRTSortFieldInfos> &p);

    using TComponent::TComponent;

    const QString &SortFieldName() const { return m_sortFieldName; }
    void SetSortFieldName(const QString &value) { m_sortFieldName = value; }
    TRGSortFieldKind SortKind() const { return m_sortKind; }
    void SetSortKind(TRGSortFieldKind value) { m_sortKind = value; }

private:
    QString m_sortFieldName;
    TRGSortFieldKind m_sortKind = rgsfkAscending;
};
