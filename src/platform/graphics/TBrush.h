#pragma once
// The platform's brush: fill colour and hatch style.
#include "GraphicsObject.h"
#include "platform/rtl/Color.h"

enum TBrushStyle {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

class TBrush : public TGraphicsObject
{
    DECLARE_CLASS(TBrush, TGraphicsObject)
public:
    // Color (by name) and Style, each with its default.
    static void PublishProperties(TPropertyPublisher<TBrush> &p);

    // Copies colour and style from another brush, with one change
    // notification when either differs.
    void Assign(const TPersistent *source) override;

    TColor Color() const { return m_color; }
    // A brush given a colour while clear becomes solid, as on the platform.
    void SetColor(TColor value);
    TBrushStyle Style() const { return m_style; }
    void SetStyle(TBrushStyle value);

private:
    TColor m_color = clWhite;
    TBrushStyle m_style = bsSolid;
};
