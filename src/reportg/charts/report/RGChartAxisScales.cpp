/*
 * Widens the scale of axes whose data have no spread, and undoes it from a list of text lines.
 * SaveAxisScales changes the axes as it records them, so it must run before the drawing and
 * RestoreAxisScales after it, on the same chart. Lines and axes are matched by position in kOrder
 * alone, which both routines walk.
 */
#include "RGChartAxisScales.h"

#include "reportg/charts/model/TChartAxis.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/render/ChartAxisRange.h"
#include "reportg/model/text/RGTextTools.h"

namespace {

// Cannot be mistaken for a saved line, which has four bars with numbers between them.
const QString kUntouched = QStringLiteral("|||||");
constexpr TChartAxisKind kOrder[] = {akLeft, akRight, akTop, akBottom, akDepth};

// The C form with every significant digit: the list stays in memory and
// must give back the very limits it took.
QString exactNumber(double value)
{
    // 17 digits bring any finite double back: 0.1 is written as 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

double numberOr0(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

bool flag(const QString &text)
{
    // Any nonzero integer counts as true; empty or unreadable text is false.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value != 0;
}

QString saveAxisScale(const TCustomChart &chart, TChartAxis &axis)
{
    if (!axis.Visible())
        return kUntouched;
    const double max = GetAxisDataRange(chart, axis, false, axis.Horizontal());
    const double min = GetAxisDataRange(chart, axis, true, axis.Horizontal());
    // Equality is exact, so data spread by even a tiny amount keep their scale.
    if (max != min)
        return kUntouched;
    // Recorded before the setters below overwrite these values.
    const QString line = QStringLiteral("%1|%2|%3|%4|%5")
                             .arg(exactNumber(axis.Maximum()), exactNumber(axis.Minimum()))
                             .arg(int(axis.Automatic()))
                             .arg(int(axis.AutomaticMaximum()))
                             .arg(int(axis.AutomaticMinimum()));
    // Data all at 5 give limits 4 and 6; automatic scaling is then switched off.
    axis.SetLimitsUnchecked(min - 1, max + 1);
    axis.SetAutomatic(false);
    axis.SetAutomaticMaximum(false);
    axis.SetAutomaticMinimum(false);
    return line;
}

void restoreAxisScale(TChartAxis &axis, const QString &line)
{
    if (!axis.Visible() || line == kUntouched)
        return;
    // A working copy, since taking tokens uses up the text; they come in the order written,
    // maximum first.
    QString rest = line;
    const double max = numberOr0(rgNextToken(rest, QLatin1Char('|')));
    const double min = numberOr0(rgNextToken(rest, QLatin1Char('|')));
    const bool automatic = flag(rgNextToken(rest, QLatin1Char('|')));
    const bool automaticMaximum = flag(rgNextToken(rest, QLatin1Char('|')));
    const bool automaticMinimum = flag(rgNextToken(rest, QLatin1Char('|')));
    axis.SetLimitsUnchecked(min, max);
    axis.SetAutomatic(automatic);
    axis.SetAutomaticMaximum(automaticMaximum);
    axis.SetAutomaticMinimum(automaticMinimum);
}

} // namespace

QStringList SaveAxisScales(TCustomChart &chart)
{
    QStringList scales;
    for (TChartAxisKind kind : kOrder)
        if (TChartAxis *axis = chart.Axis(kind))
            scales << saveAxisScale(chart, *axis);
    return scales;
}

void RestoreAxisScales(TCustomChart &chart, const QStringList &scales)
{
    // The size must equal the length of kOrder, as k indexes both.
    if (scales.size() != 5)
        return;
    for (int k = 0; k < 5; ++k)
        if (TChartAxis *axis = chart.Axis(kOrder[k]))
            restoreAxisScale(*axis, scales.at(k));
}
