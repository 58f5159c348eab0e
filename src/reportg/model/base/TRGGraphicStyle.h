#pragma once
// A named set of line and fill attributes that the host supplies for an
// occurrence and that shapes apply. Each element is optional: its setter
// stores the value and marks it assigned; Clear forgets the marks and keeps
// the values.
#include "platform/component/Component.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TPen.h"

#include <memory>

class TRGGraphicStyle : public TComponent
{
    DECLARE_CLASS(TRGGraphicStyle, TComponent)
public:
    explicit TRGGraphicStyle(TComponent *owner);
    ~TRGGraphicStyle() override;

    const QString &Id() const { return m_id; }
    // Once: raise Exception "Identifiant non modifiable" when the style
    // already has a non-empty identifier.
    void SetId(const QString &id);
    // The wording shown for the style.
    const QString &Label() const { return m_label; }
    void SetLabel(const QString &value) { m_label = value; }

    TPenStyle LineStyle() const { return m_lineStyle; }
    void SetLineStyle(TPenStyle value);
    bool isLineStyleAssigned() const { return m_lineStyleAssigned; }
    TColor LineColor() const { return m_lineColor; }
    void SetLineColor(TColor value);
    bool isLineColorAssigned() const { return m_lineColorAssigned; }
    TBrushStyle ShapeStyle() const { return m_shapeStyle; }
    void SetShapeStyle(TBrushStyle value);
    bool isShapeStyleAssigned() const { return m_shapeStyleAssigned; }
    TColor ShapeColor() const { return m_shapeColor; }
    void SetShapeColor(TColor value);
    bool isShapeColorAssigned() const { return m_shapeColorAssigned; }
    int ShapeCornerCurve() const { return m_shapeCornerCurve; }
    void SetShapeCornerCurve(int value);
    bool isShapeCornerCurveAssigned() const { return m_shapeCornerCurveAssigned; }
    // Owned, created with the style; SetFont copies value into it.
    TFont *Font() const { return m_font.get(); }
    void SetFont(const TFont *value);
    bool isFontAssigned() const { return m_fontAssigned; }

    virtual void Clear();
    // Clear, then copy each element assigned in source (null: none). The
    // identifier stays.
    virtual void AssignStyle(const TRGGraphicStyle *source);

private:
    QString m_id;
    QString m_label;
    TPenStyle m_lineStyle = psSolid;
    TColor m_lineColor = clBlack;
    TBrushStyle m_shapeStyle = bsSolid;
    TColor m_shapeColor = clWhite;
    int m_shapeCornerCurve = 0;
    std::unique_ptr<TFont> m_font;
    bool m_lineStyleAssigned = false;
    bool m_lineColorAssigned = false;
    bool m_shapeStyleAssigned = false;
    bool m_shapeColorAssigned = false;
    bool m_shapeCornerCurveAssigned = false;
    bool m_fontAssigned = false;
};
