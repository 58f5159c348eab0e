#pragma once
// The chart platform's chart, headless: series (not owned: the form owns
// them; the list order is their Z order), five axes, title and foot,
// legend, panel (colour, bevels, border, gradient, back image), margins in
// percent of the panel, three walls, the 3D view and paging. Nothing here
// draws; a renderer reads the model.
//
// Every change of the chart or of one of its parts or series calls
// ChartChanged, the chart's notice in place of a repaint. The zoom and pan
// flags are kept for the editors only and never streamed.
#include "ChartTypes.h"
#include "ChartValueChange.h"
#include "TChartAxis.h"
#include "TChartGradient.h"
#include "TChartLegend.h"
#include "TChartPen.h"
#include "TChartTitle.h"
#include "TChartWall.h"
#include "TView3DOptions.h"
#include "platform/controls/TBorderStyle.h"
#include "platform/controls/TWinControl.h"
#include "platform/graphics/TPicture.h"

#include <QList>

#include <array>
#include <functional>
#include <memory>

class TChartSeries;

class TCustomChart : public TWinControl
{
    DECLARE_CLASS(TCustomChart, TWinControl)
public:
    // The platform chart's published properties and events; the series
    // are the children of its stream record.
    static void PublishProperties(TPropertyPublisher<TCustomChart> &p);

    explicit TCustomChart(TComponent *owner);
    // The series stay with the form, without chart.
    ~TCustomChart() override;

    // --- series ---------------------------------------------------------------
    int SeriesCount() const { return int(m_series.size()); }
    // Raise EListError out of range.
    TChartSeries *Series(int index) const;
    int SeriesIndexOf(const TChartSeries *series) const;
    const QList<TChartSeries *> &SeriesList() const { return m_series; }
    void AddSeries(TChartSeries *series);
    void RemoveSeries(TChartSeries *series);
    // Swaps two series' places (their Z order). Raise EListError out of range.
    void ExchangeSeries(int index1, int index2);
    // Moves series to index in the list (clamped). Nothing for a series of
    // another chart.
    void SetSeriesIndex(TChartSeries *series, int index);
    // Every series leaves the chart (none is freed).
    void RemoveAllSeries();
    // The highest Z order, -1 without series.
    int MaxZOrder() const { return SeriesCount() - 1; }

    // --- axes -------------------------------------------------------------------
    TChartAxis *Axis(TChartAxisKind kind) const { return m_axes[kind].get(); }
    TChartAxis *LeftAxis() const { return Axis(akLeft); }
    void SetLeftAxis(const TChartAxis *value) { LeftAxis()->Assign(value); }
    TChartAxis *RightAxis() const { return Axis(akRight); }
    void SetRightAxis(const TChartAxis *value) { RightAxis()->Assign(value); }
    TChartAxis *TopAxis() const { return Axis(akTop); }
    void SetTopAxis(const TChartAxis *value) { TopAxis()->Assign(value); }
    TChartAxis *BottomAxis() const { return Axis(akBottom); }
    void SetBottomAxis(const TChartAxis *value) { BottomAxis()->Assign(value); }
    TChartAxis *DepthAxis() const { return Axis(akDepth); }
    void SetDepthAxis(const TChartAxis *value) { DepthAxis()->Assign(value); }
    bool AxisVisible() const { return m_axisVisible; }
    void SetAxisVisible(bool value) { change(m_axisVisible, value); }

    // --- texts and legend ---------------------------------------------------------
    TChartTitle *Title() const { return m_title.get(); }
    void SetTitle(const TChartTitle *value) { m_title->Assign(value); }
    TChartTitle *Foot() const { return m_foot.get(); }
    void SetFoot(const TChartTitle *value) { m_foot->Assign(value); }
    TChartLegend *Legend() const { return m_legend.get(); }
    void SetLegend(const TChartLegend *value) { m_legend->Assign(value); }

    // --- panel --------------------------------------------------------------------
    TColor Color() const { return m_color; }
    void SetColor(TColor value) { change(m_color, value); }
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool value) { change(m_parentColor, value); }
    // The back of the area inside the axes; clTeeColor: none of its own.
    TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor value) { change(m_backColor, value); }
    TPanelBevel BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TPanelBevel value) { change(m_bevelInner, value); }
    TPanelBevel BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TPanelBevel value) { change(m_bevelOuter, value); }
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int value) { change(m_bevelWidth, value); }
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int value) { change(m_borderWidth, value); }
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle value) { change(m_borderStyle, value); }
    TChartGradient *Gradient() const { return m_gradient.get(); }
    void SetGradient(const TChartGradient *value) { m_gradient->Assign(value); }
    TPicture *BackImage() const { return m_backImage.get(); }
    void SetBackImage(const TPicture *value) { m_backImage->Assign(value); }
    bool BackImageInside() const { return m_backImageInside; }
    void SetBackImageInside(bool value) { change(m_backImageInside, value); }
    TTeeBackImageMode BackImageMode() const { return m_backImageMode; }
    void SetBackImageMode(TTeeBackImageMode value) { change(m_backImageMode, value); }
    // The frame around the area inside the axes.
    TChartPen *Frame() const { return m_frame.get(); }
    void SetFrame(const TChartPen *value) { m_frame->Assign(value); }
    // Percent of the panel's size.
    int MarginTop() const { return m_marginTop; }
    void SetMarginTop(int value) { change(m_marginTop, value); }
    int MarginLeft() const { return m_marginLeft; }
    void SetMarginLeft(int value) { change(m_marginLeft, value); }
    int MarginBottom() const { return m_marginBottom; }
    void SetMarginBottom(int value) { change(m_marginBottom, value); }
    int MarginRight() const { return m_marginRight; }
    void SetMarginRight(int value) { change(m_marginRight, value); }
    bool ClipPoints() const { return m_clipPoints; }
    void SetClipPoints(bool value) { change(m_clipPoints, value); }

    // --- walls and 3D ---------------------------------------------------------------
    TChartWall *BackWall() const { return m_backWall.get(); }
    void SetBackWall(const TChartWall *value) { m_backWall->Assign(value); }
    TChartWall *LeftWall() const { return m_leftWall.get(); }
    void SetLeftWall(const TChartWall *value) { m_leftWall->Assign(value); }
    TChartWall *BottomWall() const { return m_bottomWall.get(); }
    void SetBottomWall(const TChartWall *value) { m_bottomWall->Assign(value); }
    bool View3D() const { return m_view3D; }
    void SetView3D(bool value) { change(m_view3D, value); }
    // Depth in percent of the chart's size.
    int Chart3DPercent() const { return m_chart3DPercent; }
    // Raise EChartException outside 1 to 100.
    void SetChart3DPercent(int value);
    TView3DOptions *View3DOptions() const { return m_view3DOptions.get(); }
    void SetView3DOptions(const TView3DOptions *value) { m_view3DOptions->Assign(value); }
    bool View3DWalls() const { return m_view3DWalls; }
    void SetView3DWalls(bool value) { change(m_view3DWalls, value); }

    // --- paging ------------------------------------------------------------------------
    // 0: every point on one page.
    int MaxPointsPerPage() const { return m_maxPointsPerPage; }
    // Raise EChartException for a negative count.
    void SetMaxPointsPerPage(int value);
    // From 1; values below 1 become 1. A page beyond the last shows the
    // last full page.
    int Page() const { return m_page; }
    void SetPage(int value);
    bool ScaleLastPage() const { return m_scaleLastPage; }
    void SetScaleLastPage(bool value) { change(m_scaleLastPage, value); }
    // ceil(largest point count of a series / MaxPointsPerPage), at least 1;
    // 1 without paging.
    int NumPages() const;

    // --- user interaction, kept only ----------------------------------------------------
    bool AllowZoom() const { return m_allowZoom; }
    void SetAllowZoom(bool value) { m_allowZoom = value; }
    bool AnimatedZoom() const { return m_animatedZoom; }
    void SetAnimatedZoom(bool value) { m_animatedZoom = value; }
    int AnimatedZoomSteps() const { return m_animatedZoomSteps; }
    void SetAnimatedZoomSteps(int value) { m_animatedZoomSteps = value; }
    TPanningMode AllowPanning() const { return m_allowPanning; }
    void SetAllowPanning(TPanningMode value) { m_allowPanning = value; }

    // --- stream-only settings of the platform control --------------------------------------
    int DragCursor() const { return m_dragCursor; }
    void SetDragCursor(int value) { m_dragCursor = value; }
    int DragMode() const { return m_dragMode; }
    void SetDragMode(int value) { m_dragMode = value; }
    int HelpType() const { return m_helpType; }
    void SetHelpType(int value) { m_helpType = value; }
    const QString &HelpKeyword() const { return m_helpKeyword; }
    void SetHelpKeyword(const QString &value) { m_helpKeyword = value; }
    // Not owned; cleared when it goes.
    TComponent *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(TComponent *value);

    // The change notice: the base asks for a repaint and tells
    // OnChartChange. Quiet while loading or being destroyed.
    virtual void ChartChanged();
    std::function<void(TCustomChart *sender)> OnChartChange;

    // The legend text of entry index, for a renderer; set by the report
    // chart when it shows field descriptions.
    std::function<void(TCustomChart *sender, TLegendStyle style, int index, QString &text)> OnGetLegendText;

    void GetChildren(const TGetChildProc &proc, TComponent *root) const override;

protected:
    void Notification(TComponent *component, TOperation operation) override;
    template <class V>
    void change(V &member, const V &value)
    {
        if (storeIfChanged(member, value))
            ChartChanged();
    }

private:
    friend class TChartSeries;

    void addSeries(TChartSeries *series);
    void removeSeries(TChartSeries *series);
    void watch(TChartPersistent &part);
    void watch(TGraphicsObject &part);

    QList<TChartSeries *> m_series;
    std::array<std::unique_ptr<TChartAxis>, 5> m_axes;
    bool m_axisVisible = true;
    std::unique_ptr<TChartTitle> m_title;
    std::unique_ptr<TChartTitle> m_foot;
    std::unique_ptr<TChartLegend> m_legend;
    TColor m_color = clWhite;
    bool m_parentColor = false;
    TColor m_backColor = clTeeColor;
    TPanelBevel m_bevelInner = bvNone;
    TPanelBevel m_bevelOuter = bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    TBorderStyle m_borderStyle = bsNone;
    std::unique_ptr<TChartGradient> m_gradient;
    std::unique_ptr<TPicture> m_backImage;
    bool m_backImageInside = false;
    TTeeBackImageMode m_backImageMode = pbmStretch;
    std::unique_ptr<TChartPen> m_frame;
    int m_marginTop = 4;
    int m_marginLeft = 3;
    int m_marginBottom = 4;
    int m_marginRight = 3;
    bool m_clipPoints = true;
    std::unique_ptr<TChartWall> m_backWall;
    std::unique_ptr<TChartWall> m_leftWall;
    std::unique_ptr<TChartWall> m_bottomWall;
    bool m_view3D = true;
    int m_chart3DPercent = 15;
    std::unique_ptr<TView3DOptions> m_view3DOptions;
    bool m_view3DWalls = true;
    int m_maxPointsPerPage = 0;
    int m_page = 1;
    bool m_scaleLastPage = true;
    bool m_allowZoom = true;
    bool m_animatedZoom = false;
    int m_animatedZoomSteps = 8;
    TPanningMode m_allowPanning = pmBoth;
    int m_dragCursor = -12;
    int m_dragMode = 0;
    int m_helpType = 1;
    QString m_helpKeyword;
    TComponent *m_popupMenu = nullptr;
};
