#include "TPen.h"

void TPen::PublishProperties(TPropertyPublisher<TPen> &p)
{
    p.integer("Color", &TPen::Color, &TPen::SetColor).byDefault(clBlack).writtenByName(ColorIdents());
    p.enumeration("Mode", &TPen::Mode, &TPen::SetMode,
                  {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
                   "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor",
                   "pmNotXor"})
        .byDefault(pmCopy);
    p.enumeration("Style", &TPen::Style, &TPen::SetStyle,
                  {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"})
        .byDefault(psSolid);
    p.integer("Width", &TPen::Width, &TPen::SetWidth).byDefault(1);
}

void TPen::Assign(const TPersistent *source)
{
    const auto *pen = dynamic_cast<const TPen *>(source);
    if (!pen) {
        TGraphicsObject::Assign(source);
        return;
    }
    if (m_color == pen->m_color && m_mode == pen->m_mode && m_style == pen->m_style
        && m_width == pen->m_width)
        return;
    m_color = pen->m_color;
    m_mode = pen->m_mode;
    m_style = pen->m_style;
    m_width = pen->m_width;
    Changed();
}

void TPen::SetColor(TColor value)
{
    if (value == m_color)
        return;
    m_color = value;
    Changed();
}

void TPen::SetMode(TPenMode value)
{
    if (value == m_mode)
        return;
    m_mode = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value)
{
    if (value == m_style)
        return;
    m_style = value;
    Changed();
}

void TPen::SetWidth(int value)
{
    if (value == m_width)
        return;
    m_width = value;
    Changed();
}
