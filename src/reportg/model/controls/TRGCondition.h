#pragma once
// A condition band: a report control whose content is produced only when its
// condition holds. It spans its parent's width.
#include "reportg/model/core/TRGCustomControl.h"
#include "reportg/model/core/IRGUniqueNamePrefix.h"

class TRGCondition : public TRGCustomControl, public IRGUniqueNamePrefix
{
    DECLARE_CLASS(TRGCondition, TRGCustomControl)
public:
    // ConditionResult (written when rgcrFrameOnly), KeepTogether.
    static void PublishProperties(TPropertyPublisher<TRGCondition> &p);

    // Width: the owner's width - 8.
    explicit TRGCondition(TComponent *owner);

    QString UniqueNamePrefix() const override { return QStringLiteral("C"); }

    TRGConditionResult ConditionResult() const { return m_conditionResult; }
    void SetConditionResult(TRGConditionResult value) { m_conditionResult = value; }
    bool KeepTogether() const { return m_keepTogether; }
    void SetKeepTogether(bool value) { m_keepTogether = value; }

    // Unless loading: left 0, and the parent's width (less 8 on a form).
    void SetBounds(int left, int top, int width, int height) override;
    bool FollowsParentWidth() const override { return true; }

    void Assign(const TPersistent *source) override;
    void AssignPublishedProperties(const TRGCustomControl *source) override;
    bool IsEqualPublishedProperties(const TRGCustomControl *other) const override;

private:
    TRGConditionResult m_conditionResult = rgcrIgnore;
    bool m_keepTogether = false;
};
