/*
 * Turns TColor values into plain RGB or QColor, and QColor back into TColor. ColorToRGB does the
 * resolving: a system colour is looked up in the palette table first and in the classic values
 * after that. ToQColor resolves before it splits the channels, while FromQColor drops the alpha.
 * The palette is fetched on each call, so a changed palette shows in the next answer.
 */
#include "platform/ui/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct SystemColor {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// An index absent here, such as 0 or 19, gets its classic value even while an application runs.
constexpr SystemColor PaletteColors[] = {
    {5, QPalette::Active, QPalette::Base},              // clWindow
    {8, QPalette::Active, QPalette::Text},              // clWindowText
    {13, QPalette::Active, QPalette::Highlight},        // clHighlight
    {14, QPalette::Active, QPalette::HighlightedText},  // clHighlightText
    {15, QPalette::Active, QPalette::Button},           // clBtnFace
    {16, QPalette::Active, QPalette::Dark},             // clBtnShadow
    {17, QPalette::Disabled, QPalette::Text},           // clGrayText
    {18, QPalette::Active, QPalette::ButtonText},       // clBtnText
    {20, QPalette::Active, QPalette::Light},            // clBtnHighlight
    {21, QPalette::Active, QPalette::Shadow},           // cl3DDkShadow
    {22, QPalette::Active, QPalette::Midlight},         // cl3DLight
    {23, QPalette::Active, QPalette::ToolTipText},      // clInfoText
    {24, QPalette::Active, QPalette::ToolTipBase},      // clInfoBk
};

// The classic desktop's values, by system colour index.
constexpr TColor ClassicColors[25] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(51, 153, 255),  RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(67, 78, 84),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
};

} // namespace

TColor ColorToRGB(TColor color)
{
    if (!IsSystemColor(color))
        return color;
    const int index = color & 0xFF;
    // Without an application object there is no palette to ask, and the classic table answers
    // alone.
    if (qGuiApp) {
        const QPalette palette = QGuiApplication::palette();
        for (const SystemColor &s : PaletteColors)
            if (s.index == index)
                return FromQColor(palette.color(s.group, s.role));
    }
    // The low byte can reach 255 but the table ends at 24; a higher index gives black instead of a
    // read past the end.
    return index < 25 ? ClassicColors[index] : clBlack;
}

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor &color)
{
    const QColor c = color.toRgb();
    return RGB(c.red(), c.green(), c.blue());
}
