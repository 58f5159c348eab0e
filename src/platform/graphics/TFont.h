#pragma once
// The platform's font: name, height, colour, style, character set and pitch.
// Size is in points and Height in pixels at PixelsPerInch, the design
// resolution of 96 unless a canvas sets its device's (Height = -Size x
// PixelsPerInch / 72, rounded).
#include "GraphicsObject.h"
#include "platform/rtl/Color.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
// A set of TFontStyle: bit n stands for style n.
using TFontStyles = quint8;
constexpr TFontStyles FontStyleBit(TFontStyle style) { return TFontStyles(1u << style); }

enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = quint8;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;

class TFont : public TGraphicsObject
{
    DECLARE_CLASS(TFont, TGraphicsObject)
public:
    // Charset (by name), Color (by name), Height, Name, Pitch, Style; Size
    // is never stored, Height says it.
    static void PublishProperties(TPropertyPublisher<TFont> &p);

    TFont();

    // Copies every value from another font, with one change notification
    // when anything differs.
    void Assign(const TPersistent *source) override;
    // True when every value equals other's.
    bool isSameAs(const TFont &other) const;

    const QString &Name() const { return m_name; }
    void SetName(const QString &value);
    int Height() const { return m_height; }
    void SetHeight(int value);
    // Points; a positive height is a cell height, so Size comes out negative.
    int Size() const;
    void SetSize(int value);
    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles value);
    TFontCharset Charset() const { return m_charset; }
    void SetCharset(TFontCharset value);
    TFontPitch Pitch() const { return m_pitch; }
    void SetPitch(TFontPitch value);
    int PixelsPerInch() const { return m_pixelsPerInch; }
    // The resolution Height is given at: a canvas sets its device's. Height
    // stays; Size follows. Values below 1 are ignored.
    void SetPixelsPerInch(int value);

private:
    QString m_name;
    int m_height;
    TColor m_color = clWindowText;
    TFontStyles m_style = 0;
    TFontCharset m_charset = DEFAULT_CHARSET;
    TFontPitch m_pitch = fpDefault;
    int m_pixelsPerInch = 96;
};
