/*
 * Holds the points of a chart series in parallel columns and recomputes the series derived from
 * it. AddXY finds a point's place and insertPoint puts it into the columns; Delete and Clear
 * shrink them, and all three report through Changed, then recompute the dependants if the matching
 * option is set. Sources and dependants are mirrored lists of raw pointers, which the linking
 * methods change together. Cycles are refused when a link is made, which lets DependsOn come to an
 * end. While a stream loads, source names wait until Loaded turns them into links.
 */
#include "TChartSeries.h"

#include "ChartIdentNames.h"
#include "ChartStringListEntry.h"
#include "EChartException.h"
#include "TCustomChart.h"
#include "TTeeFunction.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/base/RGOfClass.h"

#include <algorithm>
#include <functional>

namespace {

// The names follow the bits of TSeriesRecalcOption from the lowest up, so 0x5 is rOnDelete and
// rOnInsert. Keep both in the same order.
const QStringList RecalcOptionNames = {"rOnDelete", "rOnModify", "rOnInsert", "rOnClear"};

[[noreturn]] void raisePointIndex(int index)
{
    throw EListError(QStringLiteral("Indice de point hors limites (%1)").arg(index));
}

} // namespace

void TChartSeries::PublishProperties(TPropertyPublisher<TChartSeries> &p)
{
    using S = TChartSeries;
    p.boolean("Active", &S::Active, &S::SetActive).byDefault(true);
    p.boolean("ColorEachPoint", &S::ColorEachPoint, &S::SetColorEachPoint).byDefault(false);
    p.integer("Cursor", &S::Cursor, &S::SetCursor).byDefault(0).writtenByName(CursorIdents());
    p.enumeration("HorizAxis", &S::HorizAxis, &S::SetHorizAxis, ChartIdentNames::HorizAxis()).byDefault(aBottomAxis);
    p.object("Marks", &S::Marks, &S::SetMarks);
    // The formats in these tests repeat the member initialisers in the class and must stay equal
    // to them. An empty format differs from the default, so it has to be written, or reading would
    // bring the default back.
    p.string("PercentFormat", &S::PercentFormat, &S::SetPercentFormat)
        .storedWhen([](const S *s) { return s->m_percentFormat != QStringLiteral("##0.## %"); })
        .writtenWhenEmpty();
    p.set("RecalcOptions", &S::RecalcOptions, &S::SetRecalcOptions, RecalcOptionNames)
        .byDefault(rOnDelete | rOnModify | rOnInsert | rOnClear);
    p.integer("SeriesColor", &S::SeriesColor, &S::SetSeriesColor).byDefault(clTeeColor).writtenByName(ColorIdents());
    p.boolean("ShowInLegend", &S::ShowInLegend, &S::SetShowInLegend).byDefault(true);
    p.string("Title", &S::Title, &S::SetTitle);
    p.string("ValueFormat", &S::ValueFormat, &S::SetValueFormat)
        .storedWhen([](const S *s) { return s->m_valueFormat != QStringLiteral("#,##0.###"); })
        .writtenWhenEmpty();
    p.enumeration("VertAxis", &S::VertAxis, &S::SetVertAxis, ChartIdentNames::VertAxis()).byDefault(aLeftAxis);
    p.object("XValues", &S::XValues, &S::SetXValues);
    p.object("YValues", &S::YValues, &S::SetYValues);
    // Reading only keeps the names, because a source may come later in the stream than this
    // series; writing takes them from the live links.
    p.entry(
        "DataSources", [](S *s, TReader &reader) { s->m_dataSourceNames = ReadStringListEntry(reader); },
        [](const S *s, TWriter &writer) {
            QStringList names;
            for (const TChartSeries *source : s->m_dataSources)
                names << source->Name();
            WriteStringListEntry(writer, names);
        },
        [](const S *s) { return !s->m_dataSources.isEmpty(); });
}

TChartSeries::TChartSeries(TComponent *owner)
    : TComponent(owner), m_xValues(std::make_unique<TChartValueList>(QStringLiteral("X"), loAscending)),
      m_yValues(std::make_unique<TChartValueList>(QStringLiteral("Y"), loNone)),
      m_marks(std::make_unique<TSeriesMarks>())
{
    m_xValues->OnChange = [this] { Changed(); };
    m_yValues->OnChange = [this] { Changed(); };
    m_marks->OnChange = [this] { Changed(); };
}

TChartSeries::~TChartSeries()
{
    // Links are cut on both sides, since the other series hold plain pointers to this one. The
    // loop asks the dependants for no recalculation.
    for (TChartSeries *dependant : m_dependants)
        dependant->m_dataSources.removeAll(this);
    for (TChartSeries *source : m_dataSources)
        source->m_dependants.removeAll(this);
    if (m_function) {
        // Both pointers between series and function are cleared before the delete, so code run by
        // the function's destruction finds no link in either direction.
        TTeeFunction *function = m_function;
        m_function = nullptr;
        function->m_parentSeries = nullptr;
        delete function;
    }
    if (m_parentChart)
        m_parentChart->removeSeries(this);
}

// --- chart ----------------------------------------------------------------

void TChartSeries::SetParentChart(TCustomChart *chart)
{
    // Without this return, setting the same chart again would move the series to the end of its
    // list. A null chart only leaves the former one.
    if (chart == m_parentChart)
        return;
    if (m_parentChart)
        m_parentChart->removeSeries(this);
    if (chart)
        chart->addSeries(this);
}

int TChartSeries::ZOrder() const
{
    return m_parentChart ? m_parentChart->SeriesIndexOf(this) : -1;
}

TComponent *TChartSeries::GetParentComponent() const
{
    return m_parentChart;
}

void TChartSeries::SetParentComponent(TComponent *parent)
{
    // A parent that is not a chart, or null, is ignored and the series keeps the chart it has.
    if (auto *chart = dynamic_cast<TCustomChart *>(parent))
        SetParentChart(chart);
}

void TChartSeries::GetChildren(const TGetChildProc &proc, TComponent *root) const
{
    // A function owned by another component than root is not reported as a child.
    if (m_function && m_function->Owner() == root)
        proc(m_function);
}

void TChartSeries::Loaded()
{
    TComponent::Loaded();
    // The names are taken out first, so a failed lookup leaves none behind for a later call.
    const QStringList names = std::exchange(m_dataSourceNames, {});
    for (const QString &name : names) {
        auto *source = Owner() ? dynamic_cast<TChartSeries *>(Owner()->FindComponent(name)) : nullptr;
        if (!source)
            throw EChartException(
                QStringLiteral("La série %1 est calculée à partir d'une série inconnue : %2").arg(Name(), name));
        AddDataSource(source);
    }
}

void TChartSeries::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Pointers only: the component is being destroyed.
    const auto isGoing = [component](const TChartSeries *s) { return static_cast<const TComponent *>(s) == component; };
    m_dataSources.removeIf(isGoing);
    m_dependants.removeIf(isGoing);
    if (m_function && static_cast<TComponent *>(m_function) == component)
        m_function = nullptr;
}

void TChartSeries::Changed()
{
    // Values set while a stream loads, or during destruction, raise no notice.
    if (ComponentState().testFlag(csLoading) || ComponentState().testFlag(csDestroying))
        return;
    if (OnChange)
        OnChange(this);
    if (m_parentChart)
        m_parentChart->ChartChanged();
}

// --- points ---------------------------------------------------------------

TChartValueList *TChartSeries::ValueList(int index) const
{
    switch (index) {
    case 0:
        return m_xValues.get();
    case 1:
        return m_yValues.get();
    default:
        throw EListError(QStringLiteral("Indice de liste de valeurs hors limites (%1)").arg(index));
    }
}

void TChartSeries::insertPoint(size_t at, double x, double y, const QString &label, TColor color)
{
    // The count is taken before the values grow; the label and colour columns are compared with it
    // to see whether they are in step.
    const size_t before = m_xValues->values().size();
    std::vector<double> &xs = m_xValues->values();
    std::vector<double> &ys = m_yValues->values();
    if (at == before) {
        xs.push_back(x);
        ys.push_back(y);
    } else {
        xs.insert(xs.begin() + std::ptrdiff_t(at), x);
        ys.insert(ys.begin() + std::ptrdiff_t(at), y);
    }
    // With three unlabelled points, a first label at index 1 pads the column to three empty texts
    // and is then inserted, giving four.
    if (!label.isEmpty() && m_labels.size() < before)
        m_labels.resize(before);
    // An empty column stays empty until a point brings a label.
    if (m_labels.size() == before && (before > 0 || !label.isEmpty()))
        m_labels.insert(m_labels.begin() + std::ptrdiff_t(at), label);
    if (color != clTeeColor && m_colors.size() < before)
        m_colors.resize(before, clTeeColor);
    // Colours follow the labels' rule with clTeeColor as the blank. On an empty series both sizes
    // are 0, so the second test is what keeps a point without its own colour from starting a
    // column.
    if (m_colors.size() == before && (before > 0 || color != clTeeColor))
        m_colors.insert(m_colors.begin() + std::ptrdiff_t(at), color);
}

int TChartSeries::AddXY(double x, double y, const QString &label, TColor color)
{
    // The points stay sorted by the first ordered list (X, else Y).
    const bool byX = m_xValues->Order() != loNone;
    const TChartValueList &key = byX ? *m_xValues : *m_yValues;
    const std::vector<double> &keys = key.Values();
    const double value = byX ? x : y;
    // Appending is the default, so values arriving in order need no search. upper_bound puts an
    // equal value after those already there: with ascending keys 1, 3, 5 a new 3 goes to index 2
    // and a new 5 to index 3.
    size_t at = keys.size();
    if (key.Order() == loAscending && !keys.empty() && value < keys.back())
        at = size_t(std::upper_bound(keys.begin(), keys.end(), value) - keys.begin());
    else if (key.Order() == loDescending && !keys.empty() && value > keys.back())
        at = size_t(std::upper_bound(keys.begin(), keys.end(), value, std::greater<double>()) - keys.begin());
    insertPoint(at, x, y, label, color);
    // The listener and the chart hear of the point before the dependants are recomputed.
    Changed();
    if (m_recalcOptions.testFlag(rOnInsert))
        recalcDependants();
    return int(at);
}

int TChartSeries::Add(double y, const QString &label, TColor color)
{
    // X is the count before the point is added. In an ascending X list holding 0 and 10, the new
    // point gets X 2 and lands at index 1.
    return AddXY(Count(), y, label, color);
}

void TChartSeries::Delete(int index)
{
    if (index < 0 || index >= Count())
        raisePointIndex(index);
    const auto at = std::ptrdiff_t(index);
    m_xValues->values().erase(m_xValues->values().begin() + at);
    m_yValues->values().erase(m_yValues->values().begin() + at);
    // The label and colour columns may be empty while there are points, so each is checked by its
    // own size.
    if (size_t(index) < m_labels.size())
        m_labels.erase(m_labels.begin() + at);
    if (size_t(index) < m_colors.size())
        m_colors.erase(m_colors.begin() + at);
    Changed();
    if (m_recalcOptions.testFlag(rOnDelete))
        recalcDependants();
}

void TChartSeries::Clear()
{
    m_xValues->values().clear();
    m_yValues->values().clear();
    m_labels.clear();
    m_colors.clear();
    Changed();
    if (m_recalcOptions.testFlag(rOnClear))
        recalcDependants();
}

QString TChartSeries::XLabel(int index) const
{
    if (index < 0 || index >= Count())
        raisePointIndex(index);
    return size_t(index) < m_labels.size() ? m_labels[size_t(index)] : QString();
}

TColor TChartSeries::ValueColor(int index) const
{
    if (index < 0 || index >= Count())
        raisePointIndex(index);
    // Two cases lead to the series' colour: no colour column at all, and a column that holds
    // clTeeColor for this point.
    const TColor color = size_t(index) < m_colors.size() ? m_colors[size_t(index)] : clTeeColor;
    return color == clTeeColor ? m_seriesColor : color;
}

void TChartSeries::FillSampleValues(int count)
{
    Clear();
    // A fixed sequence, so that a design view looks the same each time.
    quint32 seed = 12345;
    double y = 500;
    for (int i = 0; i < count; ++i) {
        // The unsigned seed wraps modulo 2^32. Each step lies between -100 and 100, and y is held
        // within 0 to 1000. The first draw shifts down to 54236, which is 167 modulo 201, so the
        // step is 67 and the first y is 567.
        seed = seed * 1103515245u + 12345u;
        y = std::clamp(y + double(int(seed >> 16) % 201 - 100), 0.0, 1000.0);
        AddXY(i, y);
    }
}

void TChartSeries::AssignValues(const TChartSeries &source)
{
    m_xValues->values() = source.m_xValues->Values();
    m_yValues->values() = source.m_yValues->Values();
    m_labels = source.m_labels;
    m_colors = source.m_colors;
    // The columns are replaced whole, so the copy gives one notice however many points it brings.
    Changed();
}

// --- data sources and function ---------------------------------------------

bool TChartSeries::DependsOn(const TChartSeries *series) const
{
    // Searches the sources depth first. The recursion ends because AddDataSource and
    // ReplaceDataSource refuse any link that would close a loop.
    for (const TChartSeries *source : m_dataSources)
        if (source == series || source->DependsOn(series))
            return true;
    return false;
}

void TChartSeries::AddDataSource(TChartSeries *source)
{
    if (!source || m_dataSources.contains(source))
        return;
    // Tested before either list is touched, so a refusal leaves both series as they were. If B is
    // computed from A, adding B as a source of A is refused.
    if (source == this || source->DependsOn(this))
        throw EChartException(
            QStringLiteral("La série %1 ne peut pas être calculée à partir de %2 : le calcul reviendrait sur elle-même")
                .arg(Name(), source->Name()));
    m_dataSources.append(source);
    source->m_dependants.append(this);
    // Asks to be told of the source's destruction; Notification then drops the pointer.
    FreeNotification(source);
    CheckDataSource();
}

void TChartSeries::RemoveDataSource(TChartSeries *source)
{
    // Nothing removed means there was no link, so no recalculation is needed.
    if (!m_dataSources.removeAll(source))
        return;
    source->m_dependants.removeAll(this);
    CheckDataSource();
}

void TChartSeries::ClearDataSources()
{
    // The list is emptied before the loop runs over its former content. No recalculation follows,
    // so the points stay as last computed.
    for (TChartSeries *source : std::exchange(m_dataSources, {}))
        source->m_dependants.removeAll(this);
}

void TChartSeries::ReplaceDataSource(TChartSeries *source, TChartSeries *replacement)
{
    const qsizetype at = m_dataSources.indexOf(source);
    if (at < 0 || !replacement || replacement == source)
        return;
    if (replacement == this || replacement->DependsOn(this))
        throw EChartException(
            QStringLiteral("La série %1 ne peut pas être calculée à partir de %2 : le calcul reviendrait sur elle-même")
                .arg(Name(), replacement->Name()));
    source->m_dependants.removeAll(this);
    // A replacement that is already a source must not be listed twice, so the old entry is dropped
    // and the number of sources falls by one. Otherwise it takes the same index, which keeps the
    // order of the sources.
    if (m_dataSources.contains(replacement))
        m_dataSources.removeAt(at);
    else {
        m_dataSources[at] = replacement;
        replacement->m_dependants.append(this);
        FreeNotification(replacement);
    }
}

void TChartSeries::SetFunctionType(TTeeFunction *function)
{
    if (function == m_function)
        return;
    // The former function is detached before it is freed, as in the destructor. Setting null ends
    // here with no function, and the points are kept.
    if (m_function) {
        TTeeFunction *former = m_function;
        m_function = nullptr;
        former->m_parentSeries = nullptr;
        delete former;
    }
    if (function) {
        // A function serves one series at a time, so the series that had it loses its pointer
        // before this one takes over.
        if (function->m_parentSeries)
            function->m_parentSeries->m_function = nullptr;
        function->m_parentSeries = this;
        m_function = function;
    }
    CheckDataSource();
}

void TChartSeries::MoveFunctionTo(TChartSeries *dest)
{
    if (!m_function || !dest || dest == this)
        return;
    // SetFunctionType clears this series' m_function through the function's m_parentSeries, so
    // nothing is left to reset here. A function dest already had is freed.
    dest->SetFunctionType(m_function);
}

void TChartSeries::CheckDataSource()
{
    // Without a function or without sources the present points are left alone, which protects
    // points added by code.
    if (ComponentState().testFlag(csLoading) || !m_function || m_dataSources.isEmpty())
        return;
    m_function->Calculate(*this);
}

void TChartSeries::recalcDependants()
{
    for (TChartSeries *dependant : m_dependants)
        dependant->CheckDataSource();
}

// --- copying --------------------------------------------------------------

void TChartSeries::Assign(const TPersistent *source)
{
    // Only another series is copied here; other sources go to the base class. The setters report
    // each value that differs, so one copy can give several notices.
    const auto *series = rgOfClass<TChartSeries>(source);
    if (!series) {
        TComponent::Assign(source);
        return;
    }
    SetTag(series->Tag());
    m_marks->Assign(series->m_marks.get());
    SetColorEachPoint(series->m_colorEachPoint);
    SetTitle(series->m_title);
    SetValueFormat(series->m_valueFormat);
    SetPercentFormat(series->m_percentFormat);
    SetActive(series->m_active);
    SetHorizAxis(series->m_horizAxis);
    SetVertAxis(series->m_vertAxis);
    SetRecalcOptions(series->m_recalcOptions);
    SetCursor(series->m_cursor);
    SetShowInLegend(series->m_showInLegend);
    SetSeriesColor(series->m_seriesColor);
    // Series types may have different numbers of value lists; with 2 here and 3 in the source,
    // only the first 2 are copied, and ValueList is not asked for an index out of range.
    const int lists = std::min(ValueListCount(), series->ValueListCount());
    for (int i = 0; i < lists; ++i)
        ValueList(i)->Assign(series->ValueList(i));
    // Runs last, when the common settings are already in place, so a series type's override can
    // build on them.
    AssignTypeSettings(*series);
}
