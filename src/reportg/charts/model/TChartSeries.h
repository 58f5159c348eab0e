#pragma once
// The chart platform's series: a component of the form whose points (X, Y,
// an optional label and colour each) a chart shows. The series lists
// itself in its parent chart; a stream writes it as a child of the chart's
// record. The chart does not own its series: the form does.
//
// Its points come from code (AddXY, FillSampleValues) or from other series
// through a function (TTeeFunction) over its data sources; a source that
// would lead back to the series itself is refused.
//
// Colours: clTeeColor (536870912) as a point's colour stands for the
// series' colour.
#include "ChartTypes.h"
#include "ChartValueChange.h"
#include "TChartValueList.h"
#include "TSeriesMarks.h"
#include "platform/component/Component.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TPen.h"
#include "platform/rtl/Color.h"

#include <QFlags>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TCustomBarSeries;
class TCustomChart;
class TCustomSeries;
class TFastLineSeries;
class TPieSeries;
class TTeeFunction;

enum TSeriesRecalcOption { rOnDelete = 0x1, rOnModify = 0x2, rOnInsert = 0x4, rOnClear = 0x8 };
Q_DECLARE_FLAGS(TSeriesRecalcOptions, TSeriesRecalcOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSeriesRecalcOptions)

class TChartSeries : public TComponent
{
    DECLARE_CLASS(TChartSeries, TComponent)
public:
    // Active, ColorEachPoint, Cursor, HorizAxis, Marks, PercentFormat,
    // SeriesColor, ShowInLegend, Title, ValueFormat, VertAxis, XValues,
    // YValues, the entry DataSources (names of the source series) and the
    // recalculation options.
    static void PublishProperties(TPropertyPublisher<TChartSeries> &p);

    explicit TChartSeries(TComponent *owner);
    // Leaves its chart and its dependants; frees its function.
    ~TChartSeries() override;

    // --- chart --------------------------------------------------------------
    TCustomChart *ParentChart() const { return m_parentChart; }
    // Leaves the former chart's list and joins the end of the new one's.
    void SetParentChart(TCustomChart *chart);
    // Position in the chart's list (its Z order), -1 without chart.
    int ZOrder() const;

    // --- points -------------------------------------------------------------
    int Count() const { return m_xValues->Count(); }
    // Adds a point and answers its index: at the end, or at its place by X
    // when the X list is ordered.
    int AddXY(double x, double y, const QString &label = QString(), TColor color = clTeeColor);
    // A point whose X is its index.
    int Add(double y, const QString &label = QString(), TColor color = clTeeColor);
    // Raise EListError out of range.
    void Delete(int index);
    void Clear();
    double XValue(int index) const { return m_xValues->Value(index); }
    double YValue(int index) const { return m_yValues->Value(index); }
    // Empty when the point has none.
    QString XLabel(int index) const;
    // The point's colour; the series' colour where it has none.
    TColor ValueColor(int index) const;
    // count points of sample values, for a design view.
    void FillSampleValues(int count);
    // Copies the points of source (values, labels, colours).
    void AssignValues(const TChartSeries &source);

    TChartValueList *XValues() const { return m_xValues.get(); }
    void SetXValues(const TChartValueList *value) { m_xValues->Assign(value); }
    TChartValueList *YValues() const { return m_yValues.get(); }
    void SetYValues(const TChartValueList *value) { m_yValues->Assign(value); }
    // The value lists in order: X, Y, then those a series type adds.
    virtual int ValueListCount() const { return 2; }
    virtual TChartValueList *ValueList(int index) const;
    // False for a series whose values lie along X (horizontal bars).
    virtual bool YMandatory() const { return true; }
    // Extremes of the points' values; 0 without points.
    double MinXValue() const { return m_xValues->MinValue(); }
    double MaxXValue() const { return m_xValues->MaxValue(); }
    double MinYValue() const { return m_yValues->MinValue(); }
    double MaxYValue() const { return m_yValues->MaxValue(); }
    double MinZValue() const { return ZOrder(); }
    double MaxZValue() const { return ZOrder(); }

    // --- data sources and function -------------------------------------------
    const QList<TChartSeries *> &DataSources() const { return m_dataSources; }
    // Raise EChartException for the series itself or a series computed,
    // at any depth, from this one; nothing changes then.
    void AddDataSource(TChartSeries *source);
    void RemoveDataSource(TChartSeries *source);
    void ClearDataSources();
    // Puts replacement in source's place among the sources, without
    // computing again; nothing when source is not one of them.
    void ReplaceDataSource(TChartSeries *source, TChartSeries *replacement);
    // The series computed from this one.
    const QList<TChartSeries *> &Dependants() const { return m_dependants; }
    // True when this series is computed from series at any depth.
    bool DependsOn(const TChartSeries *series) const;
    // Owned through the form; null without one.
    TTeeFunction *FunctionType() const { return m_function; }
    // Takes function (leaving its former series) and frees the former one.
    void SetFunctionType(TTeeFunction *function);
    // Hands the function to another series without freeing it.
    void MoveFunctionTo(TChartSeries *dest);
    // Computes the points again through the function from the sources.
    void CheckDataSource();

    // --- appearance -----------------------------------------------------------
    bool Active() const { return m_active; }
    void SetActive(bool value) { change(m_active, value); }
    bool ColorEachPoint() const { return m_colorEachPoint; }
    void SetColorEachPoint(bool value) { change(m_colorEachPoint, value); }
    int Cursor() const { return m_cursor; }
    void SetCursor(int value) { m_cursor = value; }
    THorizAxis HorizAxis() const { return m_horizAxis; }
    void SetHorizAxis(THorizAxis value) { change(m_horizAxis, value); }
    TVertAxis VertAxis() const { return m_vertAxis; }
    void SetVertAxis(TVertAxis value) { change(m_vertAxis, value); }
    TSeriesMarks *Marks() const { return m_marks.get(); }
    void SetMarks(const TSeriesMarks *value) { m_marks->Assign(value); }
    const QString &PercentFormat() const { return m_percentFormat; }
    void SetPercentFormat(const QString &value) { change(m_percentFormat, value); }
    const QString &ValueFormat() const { return m_valueFormat; }
    void SetValueFormat(const QString &value) { change(m_valueFormat, value); }
    TColor SeriesColor() const { return m_seriesColor; }
    virtual void SetSeriesColor(TColor value) { change(m_seriesColor, value); }
    bool ShowInLegend() const { return m_showInLegend; }
    void SetShowInLegend(bool value) { change(m_showInLegend, value); }
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &value) { change(m_title, value); }
    TSeriesRecalcOptions RecalcOptions() const { return m_recalcOptions; }
    void SetRecalcOptions(TSeriesRecalcOptions value) { m_recalcOptions = value; }

    // The class name of the form that edits this type; empty for none.
    virtual QString EditorClassName() const { return QString(); }

    // From another series: every display setting above and those of the
    // series type; not the points, sources, function or chart.
    void Assign(const TPersistent *source) override;

    // What a series of another class that replaces this one takes over
    // besides Assign (ChangeSeriesType); the base: nothing.
    virtual void TakeOverFrom(const TChartSeries &) {}

    // The face of the series' kind that drawing and editing code works with,
    // null for the other kinds: each kind answers for itself, so that code
    // asks the series instead of testing its class.
    virtual const TPieSeries *AsPie() const { return nullptr; }
    virtual const TCustomBarSeries *AsBars() const { return nullptr; }
    // Line, point and area series.
    virtual const TCustomSeries *AsLineFamily() const { return nullptr; }
    virtual const TFastLineSeries *AsFastLine() const { return nullptr; }

    // The pattern that tells the series apart on a black and white page:
    // Index is the series' place in its chart, ChartColor the chart's
    // background. The base: none.
    virtual void SetMonochromeStyle(int /*Index*/, TColor /*ChartColor*/) {}

    // Called after each change of the series, its points or its parts.
    std::function<void(TChartSeries *sender)> OnChange;

    // Streams: the chart is the parent; the function a child.
    bool HasParent() const override { return true; }
    TComponent *GetParentComponent() const override;
    void SetParentComponent(TComponent *parent) override;
    void GetChildren(const TGetChildProc &proc, TComponent *root) const override;
    void Loaded() override;

protected:
    void Notification(TComponent *component, TOperation operation) override;
    void Changed();
    template <class V>
    void change(V &member, const V &value)
    {
        if (storeIfChanged(member, value))
            Changed();
    }
    // The hatch and the dashes of the series at Index on a black and white
    // page: six hatches and four dash styles in turn.
    static TBrushStyle MonochromeHatch(int Index) { return TBrushStyle(Index % 6 + 2); }
    static TPenStyle MonochromeDashes(int Index) { return TPenStyle(Index % 4 + 1); }
    // A series type's settings, for Assign; the base has none.
    virtual void AssignTypeSettings(const TChartSeries &) {}

private:
    friend class TTeeFunction;
    friend class TCustomChart;

    void insertPoint(size_t at, double x, double y, const QString &label, TColor color);
    void recalcDependants();

    TCustomChart *m_parentChart = nullptr;
    std::unique_ptr<TChartValueList> m_xValues;
    std::unique_ptr<TChartValueList> m_yValues;
    // Grown only once a point has a label (a colour), then kept as long as
    // the values.
    std::vector<QString> m_labels;
    std::vector<TColor> m_colors;
    QList<TChartSeries *> m_dataSources;
    // The series computed from this one; not owned.
    QList<TChartSeries *> m_dependants;
    // Names read from a stream, resolved in Loaded.
    QStringList m_dataSourceNames;
    TTeeFunction *m_function = nullptr;
    std::unique_ptr<TSeriesMarks> m_marks;
    bool m_active = true;
    bool m_colorEachPoint = false;
    int m_cursor = 0;
    THorizAxis m_horizAxis = aBottomAxis;
    TVertAxis m_vertAxis = aLeftAxis;
    QString m_percentFormat = QStringLiteral("##0.## %");
    QString m_valueFormat = QStringLiteral("#,##0.###");
    TColor m_seriesColor = clTeeColor;
    bool m_showInLegend = true;
    QString m_title;
    TSeriesRecalcOptions m_recalcOptions = rOnDelete | rOnModify | rOnInsert | rOnClear;
};
