/*
 * Holds a chart's parts and its list of series, streams them, and gathers their changes into one
 * notice. The constructor creates the titles, walls, axes and other parts and hooks their OnChange
 * to ChartChanged(), which repaints and calls OnChartChange unless the chart is loading or being
 * destroyed. The public AddSeries and RemoveSeries go through the series' SetParentChart, while
 * addSeries and removeSeries do the bookkeeping that keeps m_series and each series' m_parentChart
 * in step.
 */
#include "TCustomChart.h"

#include "ChartIdentNames.h"
#include "EChartException.h"
#include "TChartSeries.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace {

// Colours a new series takes, by its place in the chart.
constexpr std::array<TColor, 16> SeriesPalette = {
    clRed, clGreen, clYellow, clBlue, clWhite, clGray, clFuchsia, clTeal,
    clNavy, clMaroon, clLime, clOlive, clPurple, clSilver, clAqua, clBlack,
};

} // namespace

void TCustomChart::PublishProperties(TPropertyPublisher<TCustomChart> &p)
{
    using C = TCustomChart;
    namespace N = ChartIdentNames;
    p.object("BackImage", &C::BackImage, &C::SetBackImage);
    p.boolean("BackImageInside", &C::BackImageInside, &C::SetBackImageInside).byDefault(false);
    p.enumeration("BackImageMode", &C::BackImageMode, &C::SetBackImageMode, N::BackImageMode()).byDefault(pbmStretch);
    p.object("BackWall", &C::BackWall, &C::SetBackWall);
    p.object("BottomWall", &C::BottomWall, &C::SetBottomWall);
    p.object("Foot", &C::Foot, &C::SetFoot);
    p.object("Gradient", &C::Gradient, &C::SetGradient);
    p.object("LeftWall", &C::LeftWall, &C::SetLeftWall);
    p.integer("MarginBottom", &C::MarginBottom, &C::SetMarginBottom).byDefault(4);
    p.integer("MarginLeft", &C::MarginLeft, &C::SetMarginLeft).byDefault(3);
    p.integer("MarginRight", &C::MarginRight, &C::SetMarginRight).byDefault(3);
    p.integer("MarginTop", &C::MarginTop, &C::SetMarginTop).byDefault(4);
    p.object("Title", &C::Title, &C::SetTitle);
    // Events are published by name alone, with no getter or setter behind them.
    p.event("OnGetLegendPos");
    p.event("OnGetLegendRect");
    p.boolean("AxisVisible", &C::AxisVisible, &C::SetAxisVisible).byDefault(true);
    p.integer("BackColor", &C::BackColor, &C::SetBackColor).byDefault(clTeeColor).writtenByName(ColorIdents());
    p.object("BottomAxis", &C::BottomAxis, &C::SetBottomAxis);
    p.integer("Chart3DPercent", &C::Chart3DPercent, &C::SetChart3DPercent).byDefault(15);
    p.boolean("ClipPoints", &C::ClipPoints, &C::SetClipPoints).byDefault(true);
    p.object("DepthAxis", &C::DepthAxis, &C::SetDepthAxis);
    p.object("Frame", &C::Frame, &C::SetFrame);
    p.object("LeftAxis", &C::LeftAxis, &C::SetLeftAxis);
    p.object("Legend", &C::Legend, &C::SetLegend);
    p.integer("MaxPointsPerPage", &C::MaxPointsPerPage, &C::SetMaxPointsPerPage).byDefault(0);
    p.integer("Page", &C::Page, &C::SetPage).byDefault(1);
    p.object("RightAxis", &C::RightAxis, &C::SetRightAxis);
    p.boolean("ScaleLastPage", &C::ScaleLastPage, &C::SetScaleLastPage).byDefault(true);
    p.object("TopAxis", &C::TopAxis, &C::SetTopAxis);
    p.boolean("View3D", &C::View3D, &C::SetView3D).byDefault(true);
    p.object("View3DOptions", &C::View3DOptions, &C::SetView3DOptions);
    p.boolean("View3DWalls", &C::View3DWalls, &C::SetView3DWalls).byDefault(true);
    for (const char *event : {"OnAfterDraw", "OnBeforeDrawAxes", "OnBeforeDrawSeries", "OnGetAxisLabel",
                              "OnGetLegendText", "OnGetNextAxisLabel", "OnPageChange"})
        p.event(QString::fromLatin1(event));
    p.enumeration("BevelInner", &C::BevelInner, &C::SetBevelInner, N::PanelBevel()).byDefault(bvNone);
    p.integer("BevelWidth", &C::BevelWidth, &C::SetBevelWidth).byDefault(1);
    p.enumeration("BevelOuter", &C::BevelOuter, &C::SetBevelOuter, N::PanelBevel()).byDefault(bvNone);
    p.integer("BorderWidth", &C::BorderWidth, &C::SetBorderWidth).byDefault(0);
    p.enumeration("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, N::BorderStyle()).byDefault(bsNone);
    p.integer("Color", &C::Color, &C::SetColor).byDefault(clWhite).writtenByName(ColorIdents());
    p.integer("DragCursor", &C::DragCursor, &C::SetDragCursor).byDefault(-12).writtenByName(CursorIdents());
    p.enumeration("DragMode", &C::DragMode, &C::SetDragMode, N::DragMode()).byDefault(0);
    p.enumeration("HelpType", &C::HelpType, &C::SetHelpType, QStringList{"htKeyword", "htContext"}).byDefault(1);
    p.string("HelpKeyword", &C::HelpKeyword, &C::SetHelpKeyword);
    p.boolean("ParentColor", &C::ParentColor, &C::SetParentColor).byDefault(false);
    p.object("PopupMenu", &C::PopupMenu, &C::SetPopupMenu);
    for (const char *event : {"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                              "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"})
        p.event(QString::fromLatin1(event));
}

TCustomChart::TCustomChart(TComponent *owner)
    : TWinControl(owner), m_title(std::make_unique<TChartTitle>(false)), m_foot(std::make_unique<TChartTitle>(true)),
      m_legend(std::make_unique<TChartLegend>()), m_gradient(std::make_unique<TChartGradient>()),
      m_backImage(std::make_unique<TPicture>()), m_frame(std::make_unique<TChartPen>()),
      m_backWall(std::make_unique<TChartWall>()), m_leftWall(std::make_unique<TChartWall>()),
      m_bottomWall(std::make_unique<TChartWall>()), m_view3DOptions(std::make_unique<TView3DOptions>())
{
    // The kind serves as the array index, so the axis kinds must run without a gap from akLeft to
    // akDepth.
    for (int kind = akLeft; kind <= akDepth; ++kind) {
        m_axes[size_t(kind)] = std::make_unique<TChartAxis>(this, TChartAxisKind(kind));
        watch(*m_axes[size_t(kind)]);
    }
    m_axes[akDepth]->SetVisible(false);
    for (TChartPersistent *part : std::initializer_list<TChartPersistent *>{
             m_title.get(), m_foot.get(), m_legend.get(), m_gradient.get(), m_backWall.get(), m_leftWall.get(),
             m_bottomWall.get(), m_view3DOptions.get()})
        watch(*part);
    // The frame is a graphics object, not a TChartPersistent, so it takes the other watch overload
    // and cannot join the list above.
    watch(*m_frame);
    m_backImage->OnChange = [this](TPicture *) { ChartChanged(); };
}

TCustomChart::~TCustomChart()
{
    // Quiet from here: letting the series go is no change to announce.
    Destroying();
    // Clears the parent pointer of each series, so one that outlives the chart is not left
    // pointing at it.
    RemoveAllSeries();
    // Takes the chart off the menu's notification list as well as forgetting the menu.
    SetPopupMenu(nullptr);
}

void TCustomChart::watch(TChartPersistent &part)
{
    // Replaces whatever handler the part had, so a part reports to this chart alone.
    part.OnChange = [this] { ChartChanged(); };
}

void TCustomChart::watch(TGraphicsObject &part)
{
    part.OnChange = [this](TGraphicsObject *) { ChartChanged(); };
}

// --- series -------------------------------------------------------------------

TChartSeries *TCustomChart::Series(int index) const
{
    // Checked here because QList::at does not raise an exception for a bad index.
    if (index < 0 || index >= SeriesCount())
        throw EListError(QStringLiteral("Indice de série hors limites (%1)").arg(index));
    return m_series.at(index);
}

int TCustomChart::SeriesIndexOf(const TChartSeries *series) const
{
    // Gives -1 for a series that is not in this chart.
    return int(m_series.indexOf(series));
}

void TCustomChart::AddSeries(TChartSeries *series)
{
    // Null is ignored. The series is asked to change its parent, so that it can take part in the
    // move instead of being put in the list behind its back.
    if (series)
        series->SetParentChart(this);
}

void TCustomChart::RemoveSeries(TChartSeries *series)
{
    // A series that belongs to another chart, or to none, is left alone.
    if (series && series->ParentChart() == this)
        series->SetParentChart(nullptr);
}

// The lower half of adding a series: it expects a non-null series that is not yet in the list, and
// tests for neither.
void TCustomChart::addSeries(TChartSeries *series)
{
    // While either side is loading, the colour is left alone, as clTeeColor may be just the value
    // before the stream has set another.
    const bool loading = ComponentState().testFlag(csLoading) || series->ComponentState().testFlag(csLoading);
    // Only a series without a colour of its own gets one. The count is read before the append, so
    // it equals the new series' index: the third series finds 2 and gets clYellow, and the
    // seventeenth finds 16, wraps to 0 and gets clRed.
    if (!loading && series->SeriesColor() == clTeeColor)
        series->SetSeriesColor(SeriesPalette[size_t(m_series.size()) % SeriesPalette.size()]);
    m_series.append(series);
    series->m_parentChart = this;
    ChartChanged();
}

void TCustomChart::removeSeries(TChartSeries *series)
{
    // A series not in the list keeps its parent pointer, and no change is announced.
    if (!m_series.removeOne(series))
        return;
    // The series is only detached, not deleted.
    series->m_parentChart = nullptr;
    ChartChanged();
}

void TCustomChart::ExchangeSeries(int index1, int index2)
{
    // Called just for the range check: a bad index raises EListError before anything is swapped.
    Series(index1);
    Series(index2);
    m_series.swapItemsAt(index1, index2);
    ChartChanged();
}

void TCustomChart::SetSeriesIndex(TChartSeries *series, int index)
{
    const qsizetype from = m_series.indexOf(series);
    if (from < 0)
        return;
    // An index past either end is brought to the nearest place: with three series, 5 becomes 2 and
    // -1 becomes 0. The series was found, so the list has at least one entry and the upper bound
    // is never below 0.
    m_series.move(from, std::clamp<qsizetype>(index, 0, m_series.size() - 1));
    ChartChanged();
}

void TCustomChart::RemoveAllSeries()
{
    // Goes from the back, so the remaining series keep their indexes. Each removal announces its
    // own change, unless the chart is loading or being destroyed.
    while (!m_series.isEmpty())
        removeSeries(m_series.last());
}

// --- settings with a rule --------------------------------------------------------

void TCustomChart::SetChart3DPercent(int value)
{
    // Both 1 and 100 are accepted. Anything outside raises before the change, so the old depth
    // stays.
    if (value < 1 || value > 100)
        throw EChartException(QStringLiteral("La profondeur 3D doit être comprise entre 1 et 100 % (%1)").arg(value));
    change(m_chart3DPercent, value);
}

void TCustomChart::SetMaxPointsPerPage(int value)
{
    // Zero is allowed and turns paging off, for which NumPages() then answers 1.
    if (value < 0)
        throw EChartException(
            QStringLiteral("Le nombre de points par page ne peut pas être négatif (%1)").arg(value));
    change(m_maxPointsPerPage, value);
}

void TCustomChart::SetPage(int value)
{
    // Pages count from 1, and lower values are raised to it. There is no upper limit here, so the
    // page can lie beyond NumPages().
    change(m_page, std::max(value, 1));
}

int TCustomChart::NumPages() const
{
    if (m_maxPointsPerPage <= 0)
        return 1;
    // The longest series decides the number of pages, not the sum of all points.
    int points = 0;
    for (const TChartSeries *series : m_series)
        points = std::max(points, series->Count());
    // Division rounded up: 25 points at 10 a page give 34 / 10 = 3, and 20 points give 29 / 10 =
    // 2. Without points the division gives 0, which is raised to one page.
    return std::max(1, (points + m_maxPointsPerPage - 1) / m_maxPointsPerPage);
}

void TCustomChart::SetPopupMenu(TComponent *value)
{
    if (m_popupMenu == value)
        return;
    // The old menu is released before the pointer is overwritten, since it could not be reached
    // afterwards.
    if (m_popupMenu)
        m_popupMenu->RemoveFreeNotification(this);
    m_popupMenu = value;
    // Asks the new menu to report its own end, which arrives in Notification(). The chart does not
    // own the menu.
    if (m_popupMenu)
        m_popupMenu->FreeNotification(this);
}

void TCustomChart::Notification(TComponent *component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    // The menu is going away, so the pointer is simply dropped; going through SetPopupMenu would
    // call back into a component that is being destroyed.
    if (operation == opRemove && component == m_popupMenu)
        m_popupMenu = nullptr;
}

// --- notice and streams --------------------------------------------------------------

void TCustomChart::ChartChanged()
{
    // Reading a stream sets many properties in a row, and none of them should repaint a
    // half-loaded chart or reach the listener.
    if (ComponentState().testFlag(csLoading) || ComponentState().testFlag(csDestroying))
        return;
    Invalidate();
    // The handler is optional, and calling an empty std::function would throw.
    if (OnChartChange)
        OnChartChange(this);
}

void TCustomChart::GetChildren(const TGetChildProc &proc, TComponent *root) const
{
    TWinControl::GetChildren(proc, root);
    // Series are passed on in list order, which is also the order of their indexes. Only those
    // owned by root are included; a series owned by some other component is skipped, even though
    // this chart shows it.
    for (TChartSeries *series : m_series)
        if (series->Owner() == root)
            proc(series);
}
