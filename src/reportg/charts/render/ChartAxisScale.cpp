/*
 * Converts axis values to pixels and chooses the values to label. The constructor derives the base
 * limits from the data, the bars and the limits set on the axis, and makes sure they form a usable
 * range. SetPixels then stores the pixel ends and may widen the limits by a margin; it has to run
 * before ToPixel, IncrementFor and Labels, which work from those ends. Labels measures texts
 * through a callback, so the scale itself needs no font.
 */
#include "ChartAxisScale.h"

#include "ChartAxisRange.h"
#include "reportg/charts/model/ChartDateTimeSteps.h"
#include "reportg/charts/model/TChartAxis.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TCustomBarSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// More labels than this on one axis help nobody and cost time.
constexpr int kMaxLabels = 400;

bool isDateTimeAxis(const TCustomChart &chart, const TChartAxis &axis)
{
    const TChartSeries *master = AxisMasterSeries(chart, axis);
    if (!master || axis.IsDepthAxis())
        return false;
    // True when the axis carries the X values: the horizontal one for a series with YMandatory,
    // the vertical one otherwise.
    const bool alongX = axis.Horizontal() == master->YMandatory();
    return (alongX ? master->XValues() : master->YValues())->DateTime();
}

// Bars stand on their origin and take half a slot each side of their
// first and last points.
void widenForBars(const TCustomChart &chart, const TChartAxis &axis, double &min, double &max)
{
    for (const TChartSeries *series : chart.SeriesList()) {
        const auto *bar = series->AsBars();
        if (!bar || !bar->Active() || bar->Count() == 0 || !SeriesUsesAxis(*bar, axis))
            continue;
        // The axis the bars grow along; the other one carries their positions and gets the side
        // margins further down.
        const bool valueAxis = axis.Horizontal() != bar->YMandatory();
        if (valueAxis && bar->MultiBar() == mbStacked100) {
            min = std::min(min, 0.0);
            max = std::max(max, 100.0);
        } else if (valueAxis && bar->MultiBar() == mbStacked) {
            // Stacked bars reach the sum of the chart's bars at a point.
            for (int i = 0; i < bar->Count(); ++i) {
                // Active bars of the same orientation are added up at this index, with values that
                // are not finite counted as 0: bars of 3 and 4 push the maximum to at least 7.
                double sum = 0;
                for (const TChartSeries *other : chart.SeriesList())
                    if (const auto *b = other->AsBars();
                        b && b->Active() && b->YMandatory() == bar->YMandatory() && i < b->Count()) {
                        const double v = b->YMandatory() ? b->YValue(i) : b->XValue(i);
                        sum += std::isfinite(v) ? v : 0;
                    }
                min = std::min(min, sum);
                max = std::max(max, sum);
            }
            min = std::min(min, 0.0);
        } else if (valueAxis) {
            if (bar->UseYOrigin()) {
                min = std::min(min, bar->YOrigin());
                max = std::max(max, bar->YOrigin());
            }
        } else if (bar->SideMargins()) {
            const ChartPageSpan span = ChartPagePoints(chart, bar->Count());
            const int shown = std::max(1, span.Last - span.First + 1);
            // Half the average distance between points: five points from 0 to 4 give 4 / 4 / 2 =
            // 0.5, so the axis runs from -0.5 to 4.5. A single point has no distance and takes
            // 0.5.
            const double half = shown > 1 ? (max - min) / (shown - 1) / 2 : 0.5;
            min -= half;
            max += half;
        }
    }
}

// The smallest of 1, 2, 5 times a power of ten not below step.
double niceStep(double step)
{
    // Written as a negation so that NaN is caught along with 0 and negative steps.
    if (!(step > 0) || !std::isfinite(step))
        return 1;
    // A step of 30 has the power 10, and 10 and 20 are too small, so the result is 50. The small
    // tolerance below keeps a step that rounding has put just above 20 from jumping to 50.
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= step * (1 - 1e-9))
            return m * power;
    return 10 * power;
}

} // namespace

ChartAxisScale::ChartAxisScale(const TCustomChart &chart, const TChartAxis &axis)
    : m_axis(axis), m_log(axis.Logarithmic()), m_inverted(axis.Inverted()), m_dateTime(isDateTimeAxis(chart, axis))
{
    // The data range is worked out even for fixed limits, since either end may be automatic by
    // itself.
    double dataMin = GetAxisDataRange(chart, axis, true, axis.Horizontal());
    double dataMax = GetAxisDataRange(chart, axis, false, axis.Horizontal());
    if (!axis.IsDepthAxis())
        widenForBars(chart, axis, dataMin, dataMax);
    const bool autoMin = axis.Automatic() || axis.AutomaticMinimum();
    const bool autoMax = axis.Automatic() || axis.AutomaticMaximum();
    double min = autoMin ? dataMin : axis.Minimum();
    double max = autoMax ? dataMax : axis.Maximum();
    // Infinite or missing numbers would spoil the later divisions, so they are replaced before the
    // limits are put in order.
    if (!std::isfinite(min))
        min = 0;
    if (!std::isfinite(max))
        max = min + 1;
    if (min > max)
        std::swap(min, max);
    if (m_log) {
        // No logarithm of 0 or below: the smallest positive value shown
        // stands in.
        if (!(min > 0)) {
            // Starting from the maximum keeps the search from ending above it. With no positive
            // value the minimum becomes 1, and the step below then makes the maximum 10.
            double smallest = max > 0 ? max : 1;
            for (const TChartSeries *series : chart.SeriesList())
                if (series->Active() && SeriesUsesAxis(*series, axis))
                    for (double v : (axis.Horizontal() ? series->XValues() : series->YValues())->Values())
                        if (v > 0 && std::isfinite(v))
                            smallest = std::min(smallest, v);
            min = smallest;
        }
        if (!(max > min))
            max = min * 10;
    } else if (max - min <= std::abs(max) * 1e-12) {
        // One value: a range around it.
        min -= 1;
        max += 1;
    }
    // The base limits stay as they are from here on; SetPixels widens only the working copies.
    m_min = m_baseMin = min;
    m_max = m_baseMax = max;
}

void ChartAxisScale::SetPixels(double start, double end, double margin)
{
    m_start = start;
    m_end = end;
    // Starting again from the base limits keeps the margins of repeated placings from adding up.
    m_min = m_baseMin;
    m_max = m_baseMax;
    const double length = std::abs(end - start);
    // The margin is dropped when both sides together would take half the length or more, and on a
    // logarithmic scale, where a fixed amount per pixel has no meaning.
    if (m_log || !(margin > 0) || length <= 4 * margin)
        return;
    // The data has to fit into what the margins leave. For 0 to 100 on 220 pixels with a margin of
    // 10, a pixel is worth 100 / 200 = 0.5, so the limits become -5 and 105. A limit fixed on the
    // axis does not move.
    const double perPixel = (m_baseMax - m_baseMin) / (length - 2 * margin);
    if (m_axis.Automatic() || m_axis.AutomaticMinimum())
        m_min -= margin * perPixel;
    if (m_axis.Automatic() || m_axis.AutomaticMaximum())
        m_max += margin * perPixel;
}

double ChartAxisScale::ToPixel(double value) const
{
    // The position as a fraction, 0 at the minimum and 1 at the maximum. On a logarithmic scale
    // values of 0 or below have no place and are put one axis length before the start.
    double t;
    if (m_log)
        t = value > 0 ? (std::log(value) - std::log(m_min)) / (std::log(m_max) - std::log(m_min)) : -1;
    else
        t = (value - m_min) / (m_max - m_min);
    if (!std::isfinite(t))
        t = 0;
    // Far outside values are held near the area, where clipping cuts them.
    t = std::clamp(t, -100.0, 101.0);
    // The bounds -100 and 101 mirror each other under 1 - t, so inverted axes are held within the
    // same range.
    if (m_inverted)
        t = 1 - t;
    return m_start + t * (m_end - m_start);
}

double ChartAxisScale::IncrementFor(double labelExtent) const
{
    const double length = std::max(1.0, std::abs(m_end - m_start));
    // LabelsSeparation is a percentage of the label's extent: 40 pixels with 25 percent need 50,
    // so 500 pixels hold 10 labels.
    const double gap = labelExtent * (1 + m_axis.LabelsSeparation() / 100.0);
    const int fit = std::clamp(int(length / std::max(1.0, gap)), 1, kMaxLabels);
    const double range = m_max - m_min;
    const double wanted = range / fit;
    double step = m_axis.Increment();
    if (m_dateTime) {
        // With ExactDateTime the increment is first replaced by the calendar step it matches, if
        // there is one.
        if (step > 0 && m_axis.ExactDateTime()) {
            const TDateTimeStep exact = FindDateTimeStep(step);
            if (exact != dtNone)
                step = DateTimeStepValue(exact);
        }
        if (!(step >= wanted)) {
            // Takes the first calendar step that is wide enough and not below the increment
            // already set.
            for (int s = 0; s < DateTimeStepCount; ++s) {
                const double v = DateTimeStepValue(TDateTimeStep(s));
                if (v >= wanted && v >= step) {
                    step = v;
                    break;
                }
            }
        }
        // When no calendar step is wide enough, round multiples of 365 days take over: a wanted
        // 1000 gives 1000 / 365 = 2.74, rounded up to 5, so 1825 days.
        if (!(step >= wanted))
            step = 365 * niceStep(wanted / 365);
        return step;
    }
    if (step > 0) {
        // A fixed increment doubles until its labels fit.
        while (step < wanted && std::isfinite(step))
            step *= 2;
        // Doubling can run to infinity; a round step then replaces the fixed one.
        return std::isfinite(step) ? step : niceStep(wanted);
    }
    return niceStep(wanted);
}

std::vector<ChartAxisLabel> ChartAxisScale::Labels(const std::function<double(const QString &)> &textExtent) const
{
    std::vector<ChartAxisLabel> labels;
    if (m_log) {
        const double extent = std::max(textExtent(LabelText(m_min)), textExtent(LabelText(m_max)));
        const double length = std::max(1.0, std::abs(m_end - m_start));
        const int lo = int(std::floor(std::log10(m_min)));
        const int hi = int(std::ceil(std::log10(m_max)));
        const int decades = std::max(1, hi - lo);
        const int fit = std::max(1, int(length / std::max(1.0, extent * 1.5)));
        // Division rounded up, so the labels fit: 7 decades with room for 3 labels give one label
        // every 3 decades.
        const int every = std::max(1, (decades + fit - 1) / fit);
        for (int k = lo; k <= hi && int(labels.size()) < kMaxLabels; k += every) {
            const double v = std::pow(10.0, k);
            // The decades were rounded outwards, so the first and last powers may lie outside the
            // limits and are dropped here.
            if (v >= m_min * (1 - 1e-9) && v <= m_max * (1 + 1e-9))
                labels.push_back({v, LabelText(v)});
        }
        return labels;
    }
    // The increment from the limits' texts, then again from the widest
    // label it gave, until the labels fit.
    double extent = std::max(textExtent(LabelText(m_min)), textExtent(LabelText(m_max)));
    // Labels between the limits can be wider than the limits' own texts, as 2.5 is beside 0 and
    // 10. The extent then grows and the step is chosen again; after eight tries the last list
    // stands.
    for (int attempt = 0; attempt < 8; ++attempt) {
        labels.clear();
        const double step = IncrementFor(extent);
        if (!(step > 0) || !std::isfinite(step))
            return labels;
        // With a minimum of 3 and a step of 5 the first label is 5, or 3 itself when
        // RoundFirstLabel is off. The tolerance keeps a label at the minimum when the division
        // comes out slightly too high.
        double v = m_axis.RoundFirstLabel() ? std::ceil(m_min / step - 1e-9) * step : m_min;
        double widest = 0;
        // Repeated addition gathers rounding errors, so the end test allows a tiny part of a step
        // to keep a label at the maximum.
        for (int i = 0; v <= m_max + step * 1e-9 && i < kMaxLabels; ++i, v += step) {
            // The same errors can leave a tiny remainder where 0 is meant, which would show up in
            // the text.
            const double shown = std::abs(v) < step * 1e-9 ? 0.0 : v;
            labels.push_back({shown, LabelText(shown)});
            widest = std::max(widest, textExtent(labels.back().Text));
        }
        if (widest <= extent)
            break;
        extent = widest;
    }
    return labels;
}

QString ChartAxisScale::LabelText(double value) const
{
    // Beyond the calendar's years a date-time shows as a number.
    if (m_dateTime && std::abs(value) < 2958466) {
        // Without a format on the axis the short date format applies, which shows no time of day.
        const QString format = m_axis.DateTimeFormat().isEmpty() ? FormatSettings().ShortDateFormat
                                                                 : m_axis.DateTimeFormat();
        return FormatDateTime(format, value);
    }
    return FormatFloat(m_axis.AxisValuesFormat(), value);
}
