#include "kdColor.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct Substitute
{
    TColor color;
    TColor substitute;
};

constexpr Substitute kNormalLookSubstitutes[] = {
    {0x000000, 0xA8A8A8}, {0x000080, 0xB699E9}, {0x008000, 0xB3E8B0}, {0x008080, 0x9DFAFF},
    {0x800000, 0xE8E5B0}, {0x800080, 0xE7B2E8}, {0x808000, 0xF5C7AF}, {0x808080, 0xBCCDF8},
    {0xC0C0C0, 0xB0E5E8}, {0x0000FF, 0xA5B3D6}, {0x00FF00, 0xCECECE}, {0x00FFFF, 0xB2DABC},
    {0xFF0000, 0xE8B0B2}, {0xFF00FF, 0xB0CBE8}, {0xFFFF00, 0xCFE3A8}, {0xFFFFFF, 0xB2B2E8},
};

// Half to even, as the platform rounds (the default FPU rounding mode).
int roundEven(double value)
{
    return int(std::nearbyint(value));
}

double channel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (6 * t < 1)
        return p + (q - p) * 6 * t;
    if (2 * t < 1)
        return q;
    if (3 * t < 2)
        return p + (q - p) * (2.0 / 3.0 - t) * 6;
    return p;
}

} // namespace

bool kdIsLowColour()
{
    return !kdLook9x() && kdScreenColorDepth() < 16;
}

void kdRGBToHLS(TColor color, double &h, double &s, double &l)
{
    const int ri = GetRValue(color), gi = GetGValue(color), bi = GetBValue(color);
    const double r = ri / 255.0, g = gi / 255.0, b = bi / 255.0;
    const int maxi = std::max({ri, gi, bi}), mini = std::min({ri, gi, bi});
    const double max = maxi / 255.0, min = mini / 255.0;
    l = (max + min) / 2;
    if (maxi == mini) {
        h = s = 0;
        return;
    }
    const double delta = max - min;
    s = l >= 0.5 ? delta / (2 - max - min) : delta / (max + min);
    if (maxi == ri)
        h = (g - b) / delta;
    else if (maxi == gi)
        h = (b - r) / delta + 2;
    else
        h = (r - g) / delta + 4;
    h /= 6;
    if (h < 0)
        h += 1;
}

void kdRGBToHLS240(TColor color, int &h, int &s, int &l)
{
    double fh, fs, fl;
    kdRGBToHLS(color, fh, fs, fl);
    h = roundEven(fh * 239);
    s = roundEven(fs * 240);
    l = roundEven(fl * 240);
}

TColor kdHLS240ToRGB(int h, int s, int l)
{
    const double fh = h / 239.0, fs = s / 240.0, fl = l / 240.0;
    if (fs == 0) {
        const int grey = roundEven(fl * 255);
        return RGB(grey, grey, grey);
    }
    const double q = fl > 0.5 ? fl + fs - fl * fs : fl * (1 + fs);
    const double p = 2 * fl - q;
    return RGB(roundEven(channel(p, q, fh + 1.0 / 3) * 255), roundEven(channel(p, q, fh) * 255),
               roundEven(channel(p, q, fh - 1.0 / 3) * 255));
}

TColor kdContrastColor(TColor color, TColor defaultColor)
{
    if (IsSystemColor(color))
        return defaultColor;
    if (color == clFuchsia)
        return clBlack;
    int h, s, l;
    kdRGBToHLS240(color, h, s, l);
    if (l > 120 || (l >= 100 && h >= 40 && h <= 120))
        return clBlack;
    return clWhite;
}

TColor kdAdjustColor(TColor color, int lightness, int saturation)
{
    if (!kdNormalLook())
        return color;
    TColor substitute;
    if (kdFindColorSubstitute(color, substitute, 0))
        return substitute;
    int h, s, l;
    kdRGBToHLS240(color, h, s, l);
    const int newL = lightness == 0 ? l : lightness;
    const int newS = (saturation == 0 || h == 0) ? s : saturation;
    if (newS != s || newL != l)
        return kdHLS240ToRGB(h, newS, newL);
    return color;
}

bool kdFindColorSubstitute(TColor color, TColor &out, int table)
{
    out = color;
    if (table != 0)
        return false;
    const auto found = std::find_if(std::begin(kNormalLookSubstitutes), std::end(kNormalLookSubstitutes),
                                    [color](const Substitute &pair) { return pair.color == color; });
    if (found == std::end(kNormalLookSubstitutes))
        return false;
    out = found->substitute;
    return true;
}
