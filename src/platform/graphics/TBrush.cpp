#include "TBrush.h"

void TBrush::PublishProperties(TPropertyPublisher<TBrush> &p)
{
    p.integer("Color", &TBrush::Color, &TBrush::SetColor).byDefault(clWhite).writtenByName(ColorIdents());
    p.enumeration("Style", &TBrush::Style, &TBrush::SetStyle,
                  {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross",
                   "bsDiagCross"})
        .byDefault(bsSolid);
}

void TBrush::Assign(const TPersistent *source)
{
    const auto *brush = dynamic_cast<const TBrush *>(source);
    if (!brush) {
        TGraphicsObject::Assign(source);
        return;
    }
    if (m_color == brush->m_color && m_style == brush->m_style)
        return;
    m_color = brush->m_color;
    m_style = brush->m_style;
    Changed();
}

void TBrush::SetColor(TColor value)
{
    if (value == m_color && m_style != bsClear)
        return;
    m_color = value;
    if (m_style == bsClear)
        m_style = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value)
{
    if (value == m_style)
        return;
    m_style = value;
    Changed();
}
