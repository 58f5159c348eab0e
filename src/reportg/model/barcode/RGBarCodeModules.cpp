/*
 * Works out how many pixels each module of an encoded string takes. LimitedRatio comes first,
 * because Of uses the ratio it is given; Of then fills the four class widths, and ModuleProps
 * scales one of them by the zoom. TotalWidth adds up the rounded widths of ModuleProps, so it
 * agrees with a drawing made module by module.
 */
#include "RGBarCodeModules.h"

#include <algorithm>
#include <cmath>

namespace {

// Round half to even, as the platform rounds.
qint64 bcmRound(long double value)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return qint64(std::nearbyint(value));
}

} // namespace

RGBarCodeWidths RGBarCodeWidths::Of(int module, double ratio)
{
    RGBarCodeWidths widths;
    long double product = (long double)module * ratio;
    // An infinite or NaN ratio counts as 1.
    if (!std::isfinite(product))
        product = module;
    // A ratio the symbology takes as given may be absurd; widths stay drawable.
    const int w1 = int(bcmRound(std::clamp<long double>(product, 0, 1 << 24)));
    widths.Width[0] = module;
    widths.Width[1] = w1;
    // Integer division drops the half: module 2 at ratio 2.5 gives 2, 5, 7 and 10.
    widths.Width[2] = (w1 * 3) / 2;
    widths.Width[3] = 2 * w1;
    return widths;
}

double RGBarCodeModules::LimitedRatio(TRGBarCodeType type, double ratio)
{
    switch (type) {
    case rgbctCodeMSI:
    case rgbctCodePostNet:
    case rgbctCode93:
    case rgbctCode93Extended:
    case rgbctCode128A:
    case rgbctCode128B:
    case rgbctCode128C:
    case rgbctCodeEAN128A:
    case rgbctCodeEAN128B:
    case rgbctCodeEAN128C: return ratio;
    // NaN is tested first because clamp would return it unchanged.
    case rgbctCode_2_5_matrix: return std::isnan(ratio) ? 2.25 : std::clamp(ratio, 2.25, 3.0);
    default: return std::isnan(ratio) ? 2.0 : std::clamp(ratio, 2.0, 3.0);
    }
}

bool RGBarCodeModules::ModuleProps(QChar module, const RGBarCodeWidths &widths, long double zoom, int &width,
                                   RGBarCodeModuleKind &kind)
{
    const char16_t c = module.unicode();
    int widthClass = 0;
    if (c >= u'0' && c <= u'3') {
        widthClass = c - u'0';
        kind = RGBarCodeModuleKind::Space;
    } else if (c >= u'5' && c <= u'8') {
        widthClass = c - u'5';
        kind = RGBarCodeModuleKind::Bar;
    } else if (c >= u'A' && c <= u'D') {
        widthClass = c - u'A';
        kind = RGBarCodeModuleKind::HalfBar;
    } else {
        return false;
    }
    // Width 3 at zoom 1.5 is 4.5 and becomes 4.
    width = int(std::clamp<qint64>(bcmRound(zoom * widths.Width[widthClass]), 0, 1 << 24));
    return true;
}

qint64 RGBarCodeModules::TotalWidth(const QString &modules, const RGBarCodeWidths &widths, long double zoom)
{
    // Ten modules of width 1 at zoom 1.4 total 10, not 14.
    qint64 total = 0;
    for (QChar module : modules) {
        int width = 0;
        RGBarCodeModuleKind kind;
        if (ModuleProps(module, widths, zoom, width, kind))
            total += width;
    }
    return total;
}
