/*
 * Publishes, validates and copies the settings of a chart axis. Setters store through change,
 * while the font, pens and title report their own edits through callbacks set in the constructor,
 * so both end in the axis's notification. The limits depend on each other: the single setters
 * check the new value against the other limit, SetMinMax checks the pair, and SetLimitsUnchecked
 * stores it as given. The chart's loading state lifts the checks of the single setters and of
 * SetLogarithmic.
 */
#include "TChartAxis.h"

#include "ChartIdentNames.h"
#include "EChartException.h"
#include "platform/component/Component.h"
#include "reportg/model/base/RGOfClass.h"

#include <cmath>

namespace {

// Must equal the initial value of m_axisValuesFormat in the header, since a pattern equal to this
// one is not stored.
const QString DefaultValuesFormat = QStringLiteral("#,##0.###");

} // namespace

void TChartAxis::PublishProperties(TPropertyPublisher<TChartAxis> &p)
{
    using A = TChartAxis;
    // The defaults given here must match the member initialisers: a value left out of a stream
    // because it is the default comes back as whatever the constructor set.
    p.boolean("Automatic", &A::Automatic, &A::SetAutomatic).byDefault(true);
    p.boolean("AutomaticMaximum", &A::AutomaticMaximum, &A::SetAutomaticMaximum).byDefault(true);
    p.boolean("AutomaticMinimum", &A::AutomaticMinimum, &A::SetAutomaticMinimum).byDefault(true);
    p.object("Axis", &A::Axis, &A::SetAxis);
    // An empty pattern differs from the default, so it has to be written; otherwise reading would
    // bring the default pattern back.
    p.string("AxisValuesFormat", &A::AxisValuesFormat, &A::SetAxisValuesFormat)
        .storedWhen([](const A *a) { return a->m_axisValuesFormat != DefaultValuesFormat; })
        .writtenWhenEmpty();
    p.string("DateTimeFormat", &A::DateTimeFormat, &A::SetDateTimeFormat);
    p.boolean("ExactDateTime", &A::ExactDateTime, &A::SetExactDateTime).byDefault(true);
    p.object("Grid", &A::Grid, &A::SetGrid);
    p.boolean("GridCentered", &A::GridCentered, &A::SetGridCentered).byDefault(false);
    p.floating("Increment", &A::Increment, &A::SetIncrement, TFloatType::Double);
    p.boolean("Inverted", &A::Inverted, &A::SetInverted).byDefault(false);
    p.boolean("Labels", &A::Labels, &A::SetLabels).byDefault(true);
    p.integer("LabelsAngle", &A::LabelsAngle, &A::SetLabelsAngle).byDefault(0);
    p.object("LabelsFont", &A::LabelsFont, &A::SetLabelsFont);
    p.boolean("LabelsMultiLine", &A::LabelsMultiLine, &A::SetLabelsMultiLine).byDefault(false);
    p.boolean("LabelsOnAxis", &A::LabelsOnAxis, &A::SetLabelsOnAxis).byDefault(true);
    p.integer("LabelsSeparation", &A::LabelsSeparation, &A::SetLabelsSeparation).byDefault(10);
    p.integer("LabelsSize", &A::LabelsSize, &A::SetLabelsSize).byDefault(0);
    p.enumeration("LabelStyle", &A::LabelStyle, &A::SetLabelStyle, ChartIdentNames::AxisLabelStyle())
        .byDefault(talAuto);
    p.boolean("Logarithmic", &A::Logarithmic, &A::SetLogarithmic).byDefault(false);
    // Maximum comes before Minimum, so a loading axis can be out of order for a moment. For limits
    // -10 and -5, the maximum -5 arrives while the minimum is still 0, which only the loading
    // state allows.
    p.floating("Maximum", &A::Maximum, &A::SetMaximum, TFloatType::Double);
    p.floating("Minimum", &A::Minimum, &A::SetMinimum, TFloatType::Double);
    p.integer("MinorTickCount", &A::MinorTickCount, &A::SetMinorTickCount).byDefault(3);
    p.integer("MinorTickLength", &A::MinorTickLength, &A::SetMinorTickLength).byDefault(2);
    p.object("MinorTicks", &A::MinorTicks, &A::SetMinorTicks);
    p.boolean("RoundFirstLabel", &A::RoundFirstLabel, &A::SetRoundFirstLabel).byDefault(true);
    p.integer("TickInnerLength", &A::TickInnerLength, &A::SetTickInnerLength).byDefault(0);
    p.integer("TickLength", &A::TickLength, &A::SetTickLength).byDefault(4);
    p.object("Ticks", &A::Ticks, &A::SetTicks);
    p.object("TicksInner", &A::TicksInner, &A::SetTicksInner);
    p.boolean("TickOnLabelsOnly", &A::TickOnLabelsOnly, &A::SetTickOnLabelsOnly).byDefault(true);
    p.object("Title", &A::Title, &A::SetTitle);
    p.integer("TitleSize", &A::TitleSize, &A::SetTitleSize).byDefault(0);
    p.boolean("Visible", &A::Visible, &A::SetVisible).byDefault(true);
}

TChartAxis::TChartAxis(const TComponent *chart, TChartAxisKind kind)
    : m_chart(chart), m_kind(kind), m_labelsFont(std::make_unique<TFont>()), m_axis(std::make_unique<TChartPen>()),
      m_grid(std::make_unique<TChartPen>(clGray)), m_ticks(std::make_unique<TChartPen>(clGray)),
      m_ticksInner(std::make_unique<TChartPen>()), m_minorTicks(std::make_unique<TChartPen>(clGray)),
      m_title(std::make_unique<TChartAxisTitle>(kind == akLeft ? 90 : kind == akRight ? 270 : 0))
{
    // Width and style are set before the callbacks are attached, so these initial values announce
    // nothing.
    m_axis->SetWidth(2);
    m_grid->SetStyle(psDot);
    // Capturing this is sound because the axis owns the objects that hold the callback.
    const auto changed = [this](TGraphicsObject *) { Changed(); };
    m_labelsFont->OnChange = changed;
    m_axis->OnChange = changed;
    m_grid->OnChange = changed;
    m_ticks->OnChange = changed;
    m_ticksInner->OnChange = changed;
    m_minorTicks->OnChange = changed;
    m_title->OnChange = [this] { Changed(); };
}

TChartAxis::~TChartAxis() = default;

// An axis without a chart counts as not loading, so its limits are checked.
bool TChartAxis::chartLoading() const
{
    return m_chart && m_chart->ComponentState().testFlag(csLoading);
}

// Equal limits are accepted: with a minimum of 10, a maximum of 10 passes and 9 is refused.
void TChartAxis::SetMaximum(double value)
{
    if (!chartLoading() && value < m_minimum)
        throw EChartException(
            QStringLiteral("Le maximum de l'axe (%1) ne peut pas être inférieur à son minimum (%2)").arg(value).arg(m_minimum));
    change(m_maximum, value);
}

void TChartAxis::SetMinimum(double value)
{
    if (!chartLoading() && value > m_maximum)
        throw EChartException(
            QStringLiteral("Le minimum de l'axe (%1) ne peut pas être supérieur à son maximum (%2)").arg(value).arg(m_maximum));
    change(m_minimum, value);
}

// Moves both limits in one step, where single setters may need the right order. From 0..10 to
// 20..30, SetMinimum(20) alone would fail against the old maximum 10. Unlike the single setters,
// it checks the order even while the chart loads.
void TChartAxis::SetMinMax(double min, double max)
{
    if (min > max)
        throw EChartException(
            QStringLiteral("Le minimum de l'axe (%1) ne peut pas être supérieur à son maximum (%2)").arg(min).arg(max));
    SetLimitsUnchecked(min, max);
}

// Stores both limits before the single Changed(), so a listener does not see one new limit beside
// an old one. An identical pair announces nothing.
void TChartAxis::SetLimitsUnchecked(double min, double max)
{
    if (m_minimum == min && m_maximum == max)
        return;
    m_minimum = min;
    m_maximum = max;
    Changed();
}

void TChartAxis::SetIncrement(double value)
{
    if (!std::isfinite(value) || value < 0)
        throw EChartException(QStringLiteral("Le pas d'un axe doit être un nombre positif ou nul"));
    change(m_increment, value);
}

// Only a limit whose own automatic flag is off counts: a minimum of -5 is refused when
// AutomaticMinimum is false and ignored when it is true. Zero passes, and switching the scale back
// to linear is not checked.
void TChartAxis::SetLogarithmic(bool value)
{
    if (value && !chartLoading()
        && ((!m_automaticMinimum && m_minimum < 0) || (!m_automaticMaximum && m_maximum < 0)))
        throw EChartException(QStringLiteral("Un axe logarithmique ne peut pas avoir de limite négative"));
    change(m_logarithmic, value);
}

void TChartAxis::Assign(const TPersistent *source)
{
    const auto *a = rgOfClass<TChartAxis>(source);
    if (!a) {
        TChartPersistent::Assign(source);
        return;
    }
    SetAutomatic(a->m_automatic);
    SetAutomaticMaximum(a->m_automaticMaximum);
    SetAutomaticMinimum(a->m_automaticMinimum);
    // Copied as a pair without the order check, since setting them one by one could clash with
    // this axis's old limits.
    SetLimitsUnchecked(a->m_minimum, a->m_maximum);
    SetIncrement(a->m_increment);
    SetExactDateTime(a->m_exactDateTime);
    // Bypasses SetLogarithmic, so the copy takes the source's flag without the check on negative
    // limits.
    change(m_logarithmic, a->m_logarithmic);
    SetInverted(a->m_inverted);
    SetLabels(a->m_labels);
    SetLabelsAngle(a->m_labelsAngle);
    m_labelsFont->Assign(a->m_labelsFont.get());
    SetLabelsMultiLine(a->m_labelsMultiLine);
    SetLabelsOnAxis(a->m_labelsOnAxis);
    SetLabelsSeparation(a->m_labelsSeparation);
    SetLabelsSize(a->m_labelsSize);
    SetLabelStyle(a->m_labelStyle);
    SetRoundFirstLabel(a->m_roundFirstLabel);
    SetAxisValuesFormat(a->m_axisValuesFormat);
    SetDateTimeFormat(a->m_dateTimeFormat);
    // Pens, font and title are copied by content into the axis's own objects, so pointers obtained
    // from the getters stay valid.
    m_axis->Assign(a->m_axis.get());
    m_grid->Assign(a->m_grid.get());
    SetGridCentered(a->m_gridCentered);
    m_ticks->Assign(a->m_ticks.get());
    m_ticksInner->Assign(a->m_ticksInner.get());
    m_minorTicks->Assign(a->m_minorTicks.get());
    SetTickLength(a->m_tickLength);
    SetTickInnerLength(a->m_tickInnerLength);
    SetMinorTickCount(a->m_minorTickCount);
    SetMinorTickLength(a->m_minorTickLength);
    SetTickOnLabelsOnly(a->m_tickOnLabelsOnly);
    m_title->Assign(a->m_title.get());
    SetTitleSize(a->m_titleSize);
    SetVisible(a->m_visible);
}
