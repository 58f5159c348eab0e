#include "TFont.h"

#include "platform/rtl/MulDiv.h"

#include <cmath>

namespace {

const TIdentMapEntry charsetIdents[] = {
    {0, "ANSI_CHARSET"},        {1, "DEFAULT_CHARSET"},   {2, "SYMBOL_CHARSET"},  {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"},  {129, "HANGEUL_CHARSET"}, {130, "JOHAB_CHARSET"}, {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"}, {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},    {178, "ARABIC_CHARSET"},  {186, "BALTIC_CHARSET"}, {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"},      {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

} // namespace

void TFont::PublishProperties(TPropertyPublisher<TFont> &p)
{
    p.integer("Charset", &TFont::Charset, &TFont::SetCharset).writtenByName(charsetIdents);
    p.integer("Color", &TFont::Color, &TFont::SetColor).writtenByName(ColorIdents());
    p.integer("Height", &TFont::Height, &TFont::SetHeight);
    p.string("Name", &TFont::Name, &TFont::SetName);
    p.enumeration("Pitch", &TFont::Pitch, &TFont::SetPitch, {"fpDefault", "fpVariable", "fpFixed"})
        .byDefault(fpDefault);
    p.integer("Size", &TFont::Size, &TFont::SetSize).neverStored();
    p.set("Style", &TFont::Style, &TFont::SetStyle, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
}

TFont::TFont()
    : m_name(QStringLiteral("MS Sans Serif")), m_height(-MulDiv(8, 96, 72))
{
}

void TFont::Assign(const TPersistent *source)
{
    const auto *font = dynamic_cast<const TFont *>(source);
    if (!font) {
        TGraphicsObject::Assign(source);
        return;
    }
    // A font of another resolution keeps its size in points, as the platform's does.
    const int height = font->m_pixelsPerInch == m_pixelsPerInch ? font->m_height
                                                                 : -MulDiv(font->Size(), m_pixelsPerInch, 72);
    if (isSameAs(*font) && height == m_height)
        return;
    m_name = font->m_name;
    m_height = height;
    m_color = font->m_color;
    m_style = font->m_style;
    m_charset = font->m_charset;
    m_pitch = font->m_pitch;
    Changed();
}

bool TFont::isSameAs(const TFont &other) const
{
    return m_name == other.m_name && m_height == other.m_height && m_color == other.m_color
           && m_style == other.m_style && m_charset == other.m_charset && m_pitch == other.m_pitch;
}

void TFont::SetName(const QString &value)
{
    // An empty name keeps the current one, as the platform does.
    if (value.isEmpty() || value == m_name)
        return;
    m_name = value;
    Changed();
}

void TFont::SetHeight(int value)
{
    if (value == m_height)
        return;
    m_height = value;
    Changed();
}

void TFont::SetPixelsPerInch(int value)
{
    if (value > 0)
        m_pixelsPerInch = value;
}

int TFont::Size() const
{
    return -MulDiv(m_height, 72, m_pixelsPerInch);
}

void TFont::SetSize(int value)
{
    SetHeight(-MulDiv(value, m_pixelsPerInch, 72));
}

void TFont::SetColor(TColor value)
{
    if (value == m_color)
        return;
    m_color = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value)
{
    if (value == m_style)
        return;
    m_style = value;
    Changed();
}

void TFont::SetCharset(TFontCharset value)
{
    if (value == m_charset)
        return;
    m_charset = value;
    Changed();
}

void TFont::SetPitch(TFontPitch value)
{
    if (value == m_pitch)
        return;
    m_pitch = value;
    Changed();
}
