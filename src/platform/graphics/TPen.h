#pragma once
// The platform's pen: colour, mix mode, line style and width in pixels.
#include "GraphicsObject.h"
#include "platform/rtl/Color.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

class TPen : public TGraphicsObject
{
    DECLARE_CLASS(TPen, TGraphicsObject)
public:
    // Color (by name), Mode, Style, Width, each with its default.
    static void PublishProperties(TPropertyPublisher<TPen> &p);

    // Copies every value from another pen, with one change notification
    // when anything differs.
    void Assign(const TPersistent *source) override;

    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    TPenMode Mode() const { return m_mode; }
    void SetMode(TPenMode value);
    TPenStyle Style() const { return m_style; }
    void SetStyle(TPenStyle value);
    int Width() const { return m_width; }
    void SetWidth(int value);

private:
    TColor m_color = clBlack;
    TPenMode m_mode = pmCopy;
    TPenStyle m_style = psSolid;
    int m_width = 1;
};
