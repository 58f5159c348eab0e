/*
 * Builds miniature charts, lays them out on a grid and keeps one of them selected. CreateChart
 * places a miniature at once from its Tag, so Rows and Cols must be set first; after a later
 * change ResizeCharts moves the charts. Clicks, keys and FindSelected all end in SelectChart,
 * which highlights the new selection through ShowSelected and then returns the old one to its
 * plain look. Choosing a miniature selects it first and then tells OnSelectedChart.
 */
#include "TTeeGalleryPanel.h"

#include "TRGGalleryChart.h"
#include "platform/component/Class.h"
#include "platform/ui/VirtualKeys.h"
#include "reportg/charts/model/ChartSeriesRegistry.h"
#include "reportg/charts/model/ChartSeriesTools.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TSeriesMarks.h"
#include "reportg/charts/model/TTeeFunction.h"
#include "reportg/charts/report/TRGLineSeries.h"

#include <algorithm>

namespace {

// The miniatures' title size, as the resource gives it.
constexpr int rgGalleryTitleSize = 8;
constexpr TColor selectedGradientStart = 0x80FFFF;
// Points in a miniature's sample values.
constexpr int gallerySamplePoints = 5;

void setTitleFont(TCustomChart &chart, bool bold, TColor color, int size)
{
    TFont *font = chart.Title()->Font();
    font->SetStyle(bold ? FontStyleBit(fsBold) : TFontStyles(0));
    font->SetColor(color);
    font->SetSize(size);
}

// Point clipping is the opposite of the 3D view, so the two are set together.
void setFlatOr3D(TCustomChart &chart, bool view3D)
{
    chart.SetView3D(view3D);
    chart.SetClipPoints(!view3D);
}

void clearMargins(TCustomChart &chart)
{
    chart.SetMarginTop(0);
    chart.SetMarginLeft(0);
    chart.SetMarginBottom(0);
    chart.SetMarginRight(0);
}

// A series' look in the gallery: a few sample points, no marks.
void prepareGalleryLook(TChartSeries &series)
{
    series.FillSampleValues(gallerySamplePoints);
    series.Marks()->SetVisible(false);
}

} // namespace

TTeeGalleryPanel::TTeeGalleryPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
}

TTeeGalleryPanel::~TTeeGalleryPanel()
{
    FreeCharts();
}

TRGGalleryChart *TTeeGalleryPanel::CreateChart(const TTeeSeriesType &Type, int Index)
{
    // A type without a series class is shown with a line series.
    const TClass *seriesClass = Type.SeriesClass ? Type.SeriesClass : TRGLineSeries::StaticClass();
    auto *view = new TRGGalleryChart(this);
    m_charts << view;
    // Set before placeChart, which works out the cell from the Tag.
    view->Tag = Index;
    view->setObjectName(QStringLiteral("TeeGalleryChart%1").arg(Index));
    placeChart(view);

    TCustomChart &chart = *view->Chart();
    chart.Legend()->SetVisible(false);
    chart.LeftAxis()->SetLabels(false);
    chart.BottomAxis()->SetLabels(false);
    chart.Title()->Text()->SetText(Type.Description);
    setTitleFont(chart, false, clNavy, rgGalleryTitleSize);
    chart.SetAnimatedZoom(true);
    chart.View3DOptions()->SetOrthogonal(false);
    chart.View3DOptions()->SetZoom(70);
    chart.View3DOptions()->SetRotation(335);
    chart.View3DOptions()->SetElevation(345);
    chart.SetChart3DPercent(100);
    chart.SetClipPoints(false);
    chart.Frame()->SetVisible(false);
    chart.SetBevelWidth(2);
    chart.SetBevelOuter(bvNone);
    for (TChartWall *wall : {chart.LeftWall(), chart.BottomWall()}) {
        wall->SetSize(4);
        wall->SetColor(clWhite);
    }

    const TColor colors[] = {clRed, clBlue};
    // At least one series is made, even when GallerySeries is 0. The first is red and the second
    // blue; from the third on, the colour is left as created.
    for (int i = 0; i < std::max(1, Type.GallerySeries); ++i) {
        TChartSeries *series = CreateNewSeries(&chart, &chart, seriesClass, Type.FunctionClass);
        if (i < 2)
            series->SetSeriesColor(colors[i]);
    }

    // Selecting the current miniature again does nothing, so OnChangeChart is not repeated.
    view->OnSelect = [this](TRGGalleryChart *chosen) {
        if (chosen != m_selected)
            SelectChart(chosen);
    };
    view->OnChoose = [this](TRGGalleryChart *chosen) { ChooseChart(chosen); };

    setFlatOr3D(chart, Gallery3D);
    for (TChartSeries *series : chart.SeriesList())
        prepareGalleryLook(*series);
    clearMargins(chart);
    updateAxisLabels(view);
    // A child added to a panel that is already visible stays hidden until it is shown.
    view->show();
    return view;
}

void TTeeGalleryPanel::FreeCharts()
{
    m_selected = nullptr;
    // The selection and the list are emptied before the deletion, so code that runs while the
    // charts are destroyed finds no pointer to a dead one.
    const QList<TRGGalleryChart *> charts = m_charts;
    m_charts.clear();
    qDeleteAll(charts);
}

// The inset is taken off once before dividing, so the last column and row may be cut. For a 410 x
// 310 panel, 3 rows, 4 columns and inset 5, a cell is 101 x 101; index 11 starts at 308, 207 and
// is cut to 97 x 98. An index past the last row gets height 0 rather than a negative one. No rows
// or no columns gives an empty rectangle instead of a division by zero.
QRect TTeeGalleryPanel::CellRect(int Index, int Rows, int Cols, const QSize &PanelSize, int Inset)
{
    if (Rows < 1 || Cols < 1)
        return {};
    const int rowHeight = (PanelSize.height() - Inset) / Rows;
    const int colWidth = (PanelSize.width() - Inset) / Cols;
    const int left = Inset + (Index % Cols) * colWidth;
    const int top = Inset + (Index / Cols) * rowHeight;
    const int width = std::min(colWidth, PanelSize.width() - Inset - left);
    const int height = std::min(rowHeight, PanelSize.height() - Inset - top);
    return QRect(left, top, std::max(0, width), std::max(0, height));
}

int TTeeGalleryPanel::inset() const
{
    return frameWidth();
}

void TTeeGalleryPanel::placeChart(TRGGalleryChart *chart) const
{
    chart->setGeometry(CellRect(chart->Tag, Rows, Cols, size(), inset()));
}

void TTeeGalleryPanel::ResizeCharts()
{
    if (Rows < 1 || Cols < 1)
        return;
    // These are the uncut cell sizes; a chart in the last row or column can be smaller.
    RowHeight = (height() - inset()) / Rows;
    ColWidth = (width() - inset()) / Cols;
    for (TRGGalleryChart *chart : m_charts) {
        placeChart(chart);
        // Maximising or restoring the window resizes the panel, which makes this the place to
        // switch the labels.
        updateAxisLabels(chart);
    }
}

void TTeeGalleryPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    ResizeCharts();
}

// Axis labels only while the dialog is maximised: a cell is too small for them.
void TTeeGalleryPanel::updateAxisLabels(TRGGalleryChart *chart) const
{
    TCustomChart &model = *chart->Chart();
    // A chart that hides its axes is left as it is.
    if (!model.AxisVisible())
        return;
    const bool maximized = window()->isMaximized();
    model.LeftAxis()->SetLabels(maximized);
    model.BottomAxis()->SetLabels(maximized);
}

void TTeeGalleryPanel::Set3D(bool Value)
{
    // Once miniatures exist, change the look through this method: after a direct assignment to
    // Gallery3D, a call with the same value returns here and leaves them untouched.
    if (Value == Gallery3D)
        return;
    Gallery3D = Value;
    for (TRGGalleryChart *chart : m_charts) {
        setFlatOr3D(*chart->Chart(), Value);
        clearMargins(*chart->Chart());
    }
}

void TTeeGalleryPanel::ShowSelected()
{
    if (!m_selected && !m_charts.isEmpty())
        m_selected = m_charts.first();
    if (m_selected) {
        TCustomChart &chart = *m_selected->Chart();
        TChartGradient *gradient = chart.Gradient();
        gradient->SetDirection(gdFromTopLeft);
        gradient->SetStartColor(selectedGradientStart);
        gradient->SetEndColor(clWhite);
        // The visible gradient is also the mark by which SelectChart recognises a miniature to
        // turn plain again.
        gradient->SetVisible(true);
        chart.View3DOptions()->SetRotation(345);
        setFlatOr3D(chart, Gallery3D);
        setTitleFont(chart, true, clBlack, 10);
        chart.SetBevelOuter(bvRaised);
        m_selected->setFocus();
    }
    // Told even when the panel holds no miniature, so a handler must allow for a null
    // SelectedChart.
    if (OnChangeChart)
        OnChangeChart(this);
}

// Undoes what ShowSelected sets: gradient, bevel, title font and rotation. A new highlight
// property there needs its reset here.
void TTeeGalleryPanel::showPlain(TRGGalleryChart *view) const
{
    TCustomChart &chart = *view->Chart();
    chart.Gradient()->SetVisible(false);
    chart.SetBevelOuter(bvNone);
    setTitleFont(chart, false, clNavy, rgGalleryTitleSize);
    chart.View3DOptions()->SetRotation(335);
    setFlatOr3D(chart, Gallery3D);
}

void TTeeGalleryPanel::SelectChart(TRGGalleryChart *Chart)
{
    m_selected = Chart;
    // Runs before the loop because it replaces a null selection with the first miniature, which
    // the loop must then spare.
    ShowSelected();
    for (TRGGalleryChart *other : m_charts)
        if (other != m_selected && other->Chart()->Gradient()->Visible())
            showPlain(other);
}

void TTeeGalleryPanel::FindSelected()
{
    TRGGalleryChart *found = nullptr;
    if (CurrentSeries)
        for (TRGGalleryChart *chart : m_charts) {
            const TCustomChart &model = *chart->Chart();
            const TChartSeries *first = model.SeriesCount() > 0 ? model.Series(0) : nullptr;
            // The class must match exactly; a derived class does not count. Only the first series
            // of a miniature is compared.
            if (first && first->ClassType() == CurrentSeries->ClassType() && !first->FunctionType()) {
                found = chart;
                break;
            }
        }
    SelectChart(found);
}

void TTeeGalleryPanel::ChooseChart(TRGGalleryChart *Chart)
{
    SelectChart(Chart);
    if (OnSelectedChart)
        OnSelectedChart(this);
}

bool TTeeGalleryPanel::MoveSelection(int Key)
{
    if (!m_selected)
        return false;
    if (Key == VK_RETURN) {
        ChooseChart(m_selected);
        return true;
    }
    // With 4 columns, Tag 6 is column 2, row 1; Down leads to row 2, which is Tag 10. Cols must be
    // at least 1.
    int col = m_selected->Tag % Cols;
    int row = m_selected->Tag / Cols;
    switch (Key) {
    case VK_LEFT:
        if (col > 0)
            --col;
        break;
    case VK_UP:
        if (row > 0)
            --row;
        break;
    case VK_RIGHT:
        if (col < Cols)
            ++col;
        break;
    case VK_DOWN:
        if (row < Rows)
            ++row;
        break;
    default:
        return false;
    }
    // A cell past the grid's edge, or empty, holds no miniature: the
    // selection stays.
    for (TRGGalleryChart *chart : m_charts)
        if (chart->Tag % Cols == col && chart->Tag / Cols == row) {
            if (chart != m_selected)
                SelectChart(chart);
            break;
        }
    // The key counts as handled even when the selection could not move.
    return true;
}
