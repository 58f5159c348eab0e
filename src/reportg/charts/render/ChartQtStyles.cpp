/*
 * Converts the chart's pens, brushes, fonts and colours to Qt objects for the painters. Pen, brush
 * and font colours go through ChartColor, which puts a usable colour where the model's has no Qt
 * value. Colours for data are chosen in steps: PointDrawColor may hand over to SeriesDrawColor,
 * and both end in the fixed palette when nothing else is set.
 */
#include "ChartQtStyles.h"

#include "reportg/charts/model/TChartPen.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TPieSeries.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TFont.h"
#include "platform/print/FontFactory.h"
#include "platform/print/QtPenBrushStyles.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kFontDpi = 96;

} // namespace

QColor ChartColor(TColor color, const QColor &fallback)
{
    const QColor c = ColorToQColor(color);
    return c.isValid() ? c : fallback;
}

QPen ChartPen(const TPen &pen, TColor colorOverride)
{
    const int width = std::max(1, pen.Width());
    // The override replaces only clTeeColor, the "no own colour" value; clDefault as override
    // means there is none, and clTeeColor then ends in black.
    const TColor color = pen.Color() == clTeeColor && colorOverride != clDefault ? colorOverride : pen.Color();
    QPen q(ChartColor(color, Qt::black));
    q.setStyle(QtPenStyle(pen.Style(), width));
    q.setWidth(width);
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    return q;
}

QPen ChartPen(const TChartPen &pen)
{
    if (!pen.Visible())
        return QPen(Qt::NoPen);
    // The cast picks the TPen overload; without it this function would call itself for ever.
    return ChartPen(static_cast<const TPen &>(pen));
}

QBrush ChartBrush(const TBrush &brush, TColor colorOverride)
{
    const Qt::BrushStyle style = QtBrushStyle(brush.Style());
    if (style == Qt::NoBrush)
        return QBrush(Qt::NoBrush);
    const TColor color = brush.Color() == clTeeColor && colorOverride != clDefault ? colorOverride : brush.Color();
    return QBrush(ChartColor(color, Qt::white), style);
}

QFont ChartFont(const TFont &font)
{
    try {
        return FontFactory::create(font, kFontDpi);
    } catch (const Exception &) {
        // A pinned family missing here: the chart still draws, in the
        // default family.
        QFont q;
        q.setPixelSize(FontFactory::pixelSize(font, kFontDpi));
        return q;
    }
}

QColor ChartFontColor(const TFont &font)
{
    return ChartColor(font.Color(), Qt::black);
}

QColor ChartPaletteColor(int index)
{
    static const std::array<TColor, 15> palette = {clRed,  clGreen, clYellow, clBlue,  clWhite,
                                                   clGray, clFuchsia, clTeal, clNavy, clMaroon,
                                                   clLime, clOlive, clPurple, clSilver, clAqua};
    // Indexes wrap round the 15 entries and negative ones count as 0: 17 gives entry 2, clYellow,
    // the same as index 2.
    return ChartColor(palette[size_t(std::max(0, index)) % palette.size()], Qt::black);
}

QColor SeriesDrawColor(const TChartSeries &series)
{
    if (series.SeriesColor() != clTeeColor)
        return ChartColor(series.SeriesColor(), Qt::black);
    return ChartPaletteColor(std::max(0, series.ZOrder()));
}

QColor PointDrawColor(const TChartSeries &series, int index)
{
    const TColor own = series.ValueColor(index);
    if (series.ColorEachPoint() || series.AsPie()) {
        // A point that merely repeats the series' colour counts as having none of its own, so that
        // points and slices still differ.
        if (own == clTeeColor || own == series.SeriesColor())
            return ChartPaletteColor(index);
        return ChartColor(own, Qt::black);
    }
    return own == clTeeColor ? SeriesDrawColor(series) : ChartColor(own, Qt::black);
}
