/*
 * Builds a series' points from the points of its source series. Calculate clears the destination,
 * gathers source values into groups and passes each group to the virtual Combine, which the
 * subclasses implement as a fold or a search over the list. The link between function and series
 * is held at both ends, so code that breaks it has to clear the series' pointer as well as the
 * function's.
 */
#include "TTeeFunction.h"

#include "EChartException.h"
#include "TChartSeries.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void TTeeFunction::PublishProperties(TPropertyPublisher<TTeeFunction> &p)
{
    p.floating("Period", &TTeeFunction::Period, &TTeeFunction::SetPeriod, TFloatType::Double);
}

TTeeFunction::TTeeFunction(TComponent *owner) : TComponent(owner) {}

TTeeFunction::~TTeeFunction()
{
    // The series outlives this link, so its pointer is cleared here; otherwise it would keep the
    // address of a destroyed function.
    if (m_parentSeries)
        m_parentSeries->m_function = nullptr;
}

void TTeeFunction::SetParentSeries(TChartSeries *series)
{
    // Attaching goes through the series, a friend that can reach m_parentSeries; this method
    // writes the link itself only when detaching.
    if (series)
        series->SetFunctionType(this);
    else if (m_parentSeries) {
        m_parentSeries->m_function = nullptr;
        m_parentSeries = nullptr;
    }
}

void TTeeFunction::SetPeriod(double value)
{
    // NaN fails every comparison, so the finite test is needed beside the sign test.
    if (!std::isfinite(value) || value < 0)
        throw EChartException(
            QStringLiteral("La période d'une fonction doit être un nombre de points positif ou nul (%1)").arg(value));
    if (m_period == value)
        return;
    m_period = value;
    if (m_parentSeries)
        m_parentSeries->CheckDataSource();
}

TComponent *TTeeFunction::GetParentComponent() const
{
    return m_parentSeries;
}

void TTeeFunction::SetParentComponent(TComponent *parent)
{
    // A null parent or one that is not a series fails the cast, and the present link stays as it
    // was.
    if (auto *series = dynamic_cast<TChartSeries *>(parent))
        series->SetFunctionType(this);
}

void TTeeFunction::Calculate(TChartSeries &dest) const
{
    const QList<TChartSeries *> &sources = dest.DataSources();
    dest.Clear();
    if (sources.isEmpty())
        return;
    const TChartSeries &first = *sources.front();
    std::vector<double> values;
    if (CopiesPoints() || sources.size() > 1) {
        int count = first.Count();
        // The shortest source sets the number of points: sources of 5, 3 and 4 points give 3.
        for (const TChartSeries *source : sources)
            count = std::min(count, source->Count());
        for (int i = 0; i < count; ++i) {
            values.clear();
            for (const TChartSeries *source : sources)
                values.push_back(source->YValue(i));
            dest.AddXY(first.XValue(i), Combine(values), first.XLabel(i));
        }
        return;
    }
    const int count = first.Count();
    // A period below 1 takes all points as one group, others are rounded. The cap at count is
    // applied before the cast, so a huge period cannot overflow int. With 7 points and a period of
    // 3, groups start at 0, 3 and 6, and the last holds one point.
    const int period = m_period >= 1 ? int(std::min(std::round(m_period), double(count))) : count;
    for (int start = 0; start < count; start += std::max(period, 1)) {
        values.clear();
        const int end = std::min(count, start + std::max(period, 1));
        for (int i = start; i < end; ++i)
            values.push_back(first.YValue(i));
        dest.AddXY(first.XValue(start), Combine(values), first.XLabel(start));
    }
}

double TAddTeeFunction::Combine(const std::vector<double> &values) const
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

double TSubtractTeeFunction::Combine(const std::vector<double> &values) const
{
    // The fold starts from the first value and runs over the rest, so it relies on the list not
    // being empty.
    return std::accumulate(values.begin() + 1, values.end(), values.front(), std::minus<double>());
}

double TMultiplyTeeFunction::Combine(const std::vector<double> &values) const
{
    return std::accumulate(values.begin(), values.end(), 1.0, std::multiplies<double>());
}

double TDivideTeeFunction::Combine(const std::vector<double> &values) const
{
    double result = values.front();
    for (size_t i = 1; i < values.size(); ++i) {
        if (values[i] == 0)
            return 0;
        result /= values[i];
    }
    return result;
}

double THighTeeFunction::Combine(const std::vector<double> &values) const
{
    return *std::max_element(values.begin(), values.end());
}

double TLowTeeFunction::Combine(const std::vector<double> &values) const
{
    return *std::min_element(values.begin(), values.end());
}

double TAverageTeeFunction::Combine(const std::vector<double> &values) const
{
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}
