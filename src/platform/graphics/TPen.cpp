#include "TPen.h"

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
