#include "RTMeasuring.h"

#include "RTTexts.h"

#include "reportg/model/core/RGDesignCanvas.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int rtDesignPixelsPerInch = 96;

} // namespace

QSize rtTextExtent(const QString &text, const TFont &font)
{
    const std::shared_ptr<const TextMeasurer> measurer = rgDesignTextMeasurer();
    return QSize(measurer->textWidth(font, text), measurer->textHeight(font, text));
}

QSize rtCharsExtent(int n, const TFont &font)
{
    return rtTextExtent(QString(n > 0 ? n : 0, QLatin1Char('A')), font);
}

int rtCmToPixels(long double cm)
{
    // Round to nearest with ties to even, as the platform's Round does;
    // lengths beyond what an int holds stop at its limits.
    const double pixels = std::nearbyint(double(cm * rtDesignPixelsPerInch / 2.54L));
    if (std::isnan(pixels))
        return 0;
    return int(std::clamp(pixels, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

QString rtFitText(const QString &text, const TFont &font, int n)
{
    if (n <= 0)
        return QStringLiteral(" ");
    const int room = rtCharsExtent(n, font).width();
    QString fitted = text;
    while (!fitted.isEmpty() && rtTextExtent(fitted, font).width() + 6 > room)
        fitted.chop(1);
    if (fitted.isEmpty())
        return text.left(1);
    return fitted;
}

std::unique_ptr<TFont> rtCreateDefaultFont()
{
    auto font = std::make_unique<TFont>();
    font->SetName(rtDefaultFontName());
    font->SetCharset(rtDefaultCharset());
    return font;
}
