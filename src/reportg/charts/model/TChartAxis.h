#pragma once
// One of the five axes of a chart. Limits are in axis values (date-times
// as days); Increment is the step between labels (0: automatic), for a
// date-time axis in days. Lengths and sizes are in pixels, angles in
// degrees, LabelsSeparation in percent.
//
// Minimum and Maximum refuse a pair out of order, as the platform's axis
// does, except while the chart loads; SetLimitsUnchecked sets them as they
// come (a drawing widening a flat range).
#include "ChartTypes.h"
#include "TChartAxisTitle.h"
#include "TChartPen.h"
#include "TChartPersistent.h"
#include "platform/graphics/TFont.h"

#include <memory>

class TComponent;

class TChartAxis : public TChartPersistent
{
    DECLARE_CLASS(TChartAxis, TChartPersistent)
public:
    // The platform axis's published properties, Automatic to Visible.
    static void PublishProperties(TPropertyPublisher<TChartAxis> &p);

    // chart: the chart holding the axis (its loading state lifts the order
    // check of the limits); not owned.
    TChartAxis(const TComponent *chart, TChartAxisKind kind);
    ~TChartAxis() override;

    // Every published value; not the kind.
    void Assign(const TPersistent *source) override;

    TChartAxisKind Kind() const { return m_kind; }
    bool Horizontal() const { return m_kind == akTop || m_kind == akBottom; }
    bool IsDepthAxis() const { return m_kind == akDepth; }

    // --- scale --------------------------------------------------------------
    bool Automatic() const { return m_automatic; }
    void SetAutomatic(bool value) { change(m_automatic, value); }
    bool AutomaticMaximum() const { return m_automaticMaximum; }
    void SetAutomaticMaximum(bool value) { change(m_automaticMaximum, value); }
    bool AutomaticMinimum() const { return m_automaticMinimum; }
    void SetAutomaticMinimum(bool value) { change(m_automaticMinimum, value); }
    double Maximum() const { return m_maximum; }
    // Raise EChartException below Minimum, unless the chart is loading.
    void SetMaximum(double value);
    double Minimum() const { return m_minimum; }
    // Raise EChartException above Maximum, unless the chart is loading.
    void SetMinimum(double value);
    // Raise EChartException when min > max; nothing changes then.
    void SetMinMax(double min, double max);
    void SetLimitsUnchecked(double min, double max);
    double Increment() const { return m_increment; }
    // Raise EChartException for a negative or non-finite step.
    void SetIncrement(double value);
    // A date-time increment snaps to the standard step it equals.
    bool ExactDateTime() const { return m_exactDateTime; }
    void SetExactDateTime(bool value) { change(m_exactDateTime, value); }
    bool Logarithmic() const { return m_logarithmic; }
    // Raise EChartException when a fixed limit is negative (no logarithm
    // of it), unless the chart is loading.
    void SetLogarithmic(bool value);
    bool Inverted() const { return m_inverted; }
    void SetInverted(bool value) { change(m_inverted, value); }

    // --- labels -------------------------------------------------------------
    bool Labels() const { return m_labels; }
    void SetLabels(bool value) { change(m_labels, value); }
    int LabelsAngle() const { return m_labelsAngle; }
    void SetLabelsAngle(int value) { change(m_labelsAngle, value); }
    TFont *LabelsFont() const { return m_labelsFont.get(); }
    void SetLabelsFont(const TFont *value) { m_labelsFont->Assign(value); }
    bool LabelsMultiLine() const { return m_labelsMultiLine; }
    void SetLabelsMultiLine(bool value) { change(m_labelsMultiLine, value); }
    bool LabelsOnAxis() const { return m_labelsOnAxis; }
    void SetLabelsOnAxis(bool value) { change(m_labelsOnAxis, value); }
    int LabelsSeparation() const { return m_labelsSeparation; }
    void SetLabelsSeparation(int value) { change(m_labelsSeparation, value); }
    int LabelsSize() const { return m_labelsSize; }
    void SetLabelsSize(int value) { change(m_labelsSize, value); }
    TAxisLabelStyle LabelStyle() const { return m_labelStyle; }
    void SetLabelStyle(TAxisLabelStyle value) { change(m_labelStyle, value); }
    bool RoundFirstLabel() const { return m_roundFirstLabel; }
    void SetRoundFirstLabel(bool value) { change(m_roundFirstLabel, value); }
    // FormatFloat pattern of value labels; date-time labels use
    // DateTimeFormat (empty: the short date format).
    const QString &AxisValuesFormat() const { return m_axisValuesFormat; }
    void SetAxisValuesFormat(const QString &value) { change(m_axisValuesFormat, value); }
    const QString &DateTimeFormat() const { return m_dateTimeFormat; }
    void SetDateTimeFormat(const QString &value) { change(m_dateTimeFormat, value); }

    // --- lines --------------------------------------------------------------
    TChartPen *Axis() const { return m_axis.get(); }
    void SetAxis(const TChartPen *value) { m_axis->Assign(value); }
    TChartPen *Grid() const { return m_grid.get(); }
    void SetGrid(const TChartPen *value) { m_grid->Assign(value); }
    bool GridCentered() const { return m_gridCentered; }
    void SetGridCentered(bool value) { change(m_gridCentered, value); }
    TChartPen *Ticks() const { return m_ticks.get(); }
    void SetTicks(const TChartPen *value) { m_ticks->Assign(value); }
    TChartPen *TicksInner() const { return m_ticksInner.get(); }
    void SetTicksInner(const TChartPen *value) { m_ticksInner->Assign(value); }
    TChartPen *MinorTicks() const { return m_minorTicks.get(); }
    void SetMinorTicks(const TChartPen *value) { m_minorTicks->Assign(value); }
    int TickLength() const { return m_tickLength; }
    void SetTickLength(int value) { change(m_tickLength, value); }
    int TickInnerLength() const { return m_tickInnerLength; }
    void SetTickInnerLength(int value) { change(m_tickInnerLength, value); }
    int MinorTickCount() const { return m_minorTickCount; }
    void SetMinorTickCount(int value) { change(m_minorTickCount, value); }
    int MinorTickLength() const { return m_minorTickLength; }
    void SetMinorTickLength(int value) { change(m_minorTickLength, value); }
    bool TickOnLabelsOnly() const { return m_tickOnLabelsOnly; }
    void SetTickOnLabelsOnly(bool value) { change(m_tickOnLabelsOnly, value); }

    // --- title and visibility -----------------------------------------------
    TChartAxisTitle *Title() const { return m_title.get(); }
    void SetTitle(const TChartAxisTitle *value) { m_title->Assign(value); }
    int TitleSize() const { return m_titleSize; }
    void SetTitleSize(int value) { change(m_titleSize, value); }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { change(m_visible, value); }

private:
    bool chartLoading() const;

    const TComponent *m_chart;
    TChartAxisKind m_kind;
    bool m_automatic = true;
    bool m_automaticMaximum = true;
    bool m_automaticMinimum = true;
    double m_maximum = 0;
    double m_minimum = 0;
    double m_increment = 0;
    bool m_exactDateTime = true;
    bool m_logarithmic = false;
    bool m_inverted = false;
    bool m_labels = true;
    int m_labelsAngle = 0;
    std::unique_ptr<TFont> m_labelsFont;
    bool m_labelsMultiLine = false;
    bool m_labelsOnAxis = true;
    int m_labelsSeparation = 10;
    int m_labelsSize = 0;
    TAxisLabelStyle m_labelStyle = talAuto;
    bool m_roundFirstLabel = true;
    QString m_axisValuesFormat = QStringLiteral("#,##0.###");
    QString m_dateTimeFormat;
    std::unique_ptr<TChartPen> m_axis;
    std::unique_ptr<TChartPen> m_grid;
    bool m_gridCentered = false;
    std::unique_ptr<TChartPen> m_ticks;
    std::unique_ptr<TChartPen> m_ticksInner;
    std::unique_ptr<TChartPen> m_minorTicks;
    int m_tickLength = 4;
    int m_tickInnerLength = 0;
    int m_minorTickCount = 3;
    int m_minorTickLength = 2;
    bool m_tickOnLabelsOnly = true;
    std::unique_ptr<TChartAxisTitle> m_title;
    int m_titleSize = 0;
    bool m_visible = true;
};
