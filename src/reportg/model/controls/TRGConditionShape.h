#pragma once
// A condition frame: a strip of the report form marked with a condition,
// drawn at design time only. Drawn close to the form's right edge it snaps
// to a full-width strip that the layout ignores.
#include "TRGCustomShape.h"

class TRGConditionShape : public TRGCustomShape
{
    DECLARE_CLASS(TRGConditionShape, TRGCustomShape)
public:
    // ConditionResult (written when rgcrIgnore), Left and Width again with
    // the snapping setters.
    static void PublishProperties(TPropertyPublisher<TRGConditionShape> &p);

    // Left 65, width 200, height 30, frame only, a red solid pen.
    explicit TRGConditionShape(TComponent *owner);

    TRGConditionResult ConditionResult() const { return m_conditionResult; }
    void SetConditionResult(TRGConditionResult value) { m_conditionResult = value; }
    // The platform's setter, then the snapping rule (UpdateConditionResult).
    void SetLeft(int value);
    void SetWidth(int value);
    // With R the width of the form being generated (else of the report's
    // form, else the shape's own): frame only while left + width + 11 < R,
    // otherwise a strip at left 0, R wide, ignoring. Nothing without a
    // report.
    void UpdateConditionResult();
    // An ignoring strip narrower than the structure widens to it.
    void FollowStructureWidth(int width) override;

    // The frame's pen and brush cannot be replaced as whole objects.
    void SetPen(const TRGPen *) override {}
    void SetBrush(const TBrush *) override {}

    // Nothing in a preview or without a report; otherwise the frame,
    // clipped to the canvas.
    void Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
              long double zoom) override;

    void Assign(const TPersistent *source) override;
    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

private:
    TRGConditionResult m_conditionResult = rgcrFrameOnly;
};
