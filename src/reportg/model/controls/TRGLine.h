#pragma once
// A straight line of the report: horizontal, vertical or oblique across its
// box. A horizontal line is as high as its pen is thick, a vertical one as
// wide; an oblique line runs corner to corner.
#include "TRGCustomShape.h"

enum TRGLineType { rgltHorizontal, rgltVertical, rgltDownOblique, rgltUpOblique };

class TRGLine : public TRGCustomShape
{
    DECLARE_CLASS(TRGLine, TRGCustomShape)
public:
    // Line (default rgltHorizontal).
    static void PublishProperties(TPropertyPublisher<TRGLine> &p);

    // 100 x 1.
    explicit TRGLine(TComponent *owner);

    TRGLineType Line() const { return m_line; }
    // Outside stream reading the box follows the kind: horizontal and
    // vertical swap width and height; from horizontal (vertical) to oblique
    // the box becomes a square of the old width (height); oblique to oblique
    // keeps it; oblique to horizontal or vertical takes the pen thickness.
    void SetLine(TRGLineType value);

    // Outside loading, a horizontal line takes the pen thickness as height,
    // a vertical one as width.
    void SetBounds(int left, int top, int width, int height) override;
    // The thickness follows the pen, then the repaint.
    void StyleChanged() override;
    void SetGraphicStyleId(const QString &value) override;

    // The pen, the occurrence style's line style and colour, the pen width
    // rule; the canvas pen is restored afterwards.
    void Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
              long double zoom) override;

    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

    // The thickness of the pen on the screen, in design pixels: its width in
    // pixels, or max(round(width / 100 x round(96 / 2.54)), 1) in hundredths
    // of a centimetre.
    int PenThickness() const;

private:
    TRGLineType m_line = rgltHorizontal;
};
