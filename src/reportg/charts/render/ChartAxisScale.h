#pragma once
// An axis as drawn: its limits (automatic from the data or fixed), the
// mapping of values to pixels along it (inverted, logarithmic) and the
// values that get a label, with their texts.
#include <QString>

#include <functional>
#include <vector>

class TChartAxis;
class TCustomChart;

struct ChartAxisLabel
{
    double Value = 0;
    QString Text;
};

class ChartAxisScale
{
public:
    // The limits of axis in chart: automatic ones from the data (widened
    // to hold bar origins), a flat or reversed range widened, values that
    // are not finite replaced, a logarithmic axis kept above 0.
    ChartAxisScale(const TCustomChart &chart, const TChartAxis &axis);

    double Minimum() const { return m_min; }
    double Maximum() const { return m_max; }
    bool Logarithmic() const { return m_log; }
    bool Inverted() const { return m_inverted; }
    bool DateTime() const { return m_dateTime; }

    // The pixel span the axis covers: from start (the minimum, unless
    // inverted) to end. margin: pixels kept free at each automatic end, so
    // that pointers at the extremes show whole.
    void SetPixels(double start, double end, double margin = 0);
    double ToPixel(double value) const;

    // The labelled values from the minimum up, one increment apart (powers
    // of ten on a logarithmic axis); textExtent says how many pixels a
    // label takes along the axis, so that labels do not overlap. At most
    // a few hundred values.
    std::vector<ChartAxisLabel> Labels(const std::function<double(const QString &)> &textExtent) const;
    // A value's text: AxisValuesFormat, or DateTimeFormat on a date-time
    // axis (the short date format when empty).
    QString LabelText(double value) const;
    // The increment Labels uses for a pixel extent per label.
    double IncrementFor(double labelExtent) const;

private:
    const TChartAxis &m_axis;
    // The limits before margins.
    double m_baseMin = 0;
    double m_baseMax = 1;
    double m_min = 0;
    double m_max = 1;
    bool m_log = false;
    bool m_inverted = false;
    bool m_dateTime = false;
    double m_start = 0;
    double m_end = 1;
};
