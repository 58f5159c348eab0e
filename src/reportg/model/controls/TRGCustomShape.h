#pragma once
// Base of lines, rectangles and condition frames. A shape is always a child
// of the report form itself, so that it can cross several bands; each band
// draws the shapes that overlap it.
#include "reportg/model/core/TRGGraphicControl.h"
#include "platform/graphics/TBrush.h"
#include "reportg/model/core/TRGPen.h"

#include <memory>

class TRGGraphicStyle;

class TRGCustomShape : public TRGGraphicControl
{
    DECLARE_CLASS(TRGCustomShape, TRGGraphicControl)
public:
    // Pen (owned), GraphicStyleId (written when not empty).
    static void PublishProperties(TPropertyPublisher<TRGCustomShape> &p);

    // The brush is clear unless the owner is being loaded (the stream then
    // says).
    explicit TRGCustomShape(TComponent *owner);
    ~TRGCustomShape() override;

    TRGPen *Pen() const { return m_pen.get(); }
    virtual void SetPen(const TRGPen *value);
    TBrush *Brush() const { return m_brush.get(); }
    virtual void SetBrush(const TBrush *value);
    const QString &GraphicStyleId() const { return m_graphicStyleId; }
    // The base clears it whatever the value: a plain custom shape has none.
    virtual void SetGraphicStyleId(const QString &value);
    // Repaints the report controls the shape overlaps.
    virtual void StyleChanged();

    // The occurrence style cache: empty at first, "-" when there is no
    // iteration style. The layout engine clears it.
    const QString &CachedOccurrenceStyleId() const { return m_cachedStyleId; }
    void SetCachedOccurrenceStyleId(const QString &value) { m_cachedStyleId = value; }

    // The line and fill style the host supplies for the current occurrence
    // of the shape's iteration, owned by the caller. Null outside a preview
    // generation with a run and a generation interface, and when the own
    // GraphicStyleId is not supplied; an empty style when neither applies.
    std::unique_ptr<TRGGraphicStyle> GetOccurrenceGraphicStyle();

    // With a parent, the shape moves to the form holding it, its position
    // converted to the form's coordinates.
    void SetParent(TWinControl *parent) override;

    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

protected:
    // Applies pen and brush, scales the pen, and draws the frame rectangle
    // clipped to the canvas (conditions frames and rectangles).
    void drawFrame(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
                   long double zoom);
    // The pen width rule on the canvas pen already applied (its style
    // decides whether it is drawn 1 wide); answers the width set.
    int applyPenWidth(TRGCustomCanvas *canvas, long double zoom) const;
    // The frame inside (left, top, width, height) with the canvas's pen and
    // brush: inset by half the pen width, nothing when its bottom is above
    // the canvas, a rounded rectangle when cornerCurve is above 0.
    void drawFrameRect(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
                       long double zoom, int cornerCurve);

    void setGraphicStyleIdValue(const QString &value) { m_graphicStyleId = value; }
    // The shape's own pen and brush, bypassing the virtual setters.
    TRGPen *penObject() const { return m_pen.get(); }

private:
    std::unique_ptr<TRGPen> m_pen;
    std::unique_ptr<TBrush> m_brush;
    QString m_graphicStyleId;
    QString m_cachedStyleId;
};
