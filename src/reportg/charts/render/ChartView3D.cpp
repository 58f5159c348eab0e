#include "ChartView3D.h"

#include "reportg/charts/model/TCustomChart.h"

#include <algorithm>

ChartView3D ChartView3D::Make(const TCustomChart &chart, const QRect &area, bool pie)
{
    ChartView3D view;
    if (!chart.View3D() || area.width() < 1 || area.height() < 1)
        return view;
    view.On = true;
    const int shorter = std::min(area.width(), area.height());
    // Chart3DPercent 100 takes half the shorter side; at least a pixel.
    view.Depth = std::max(1, shorter * std::clamp(chart.Chart3DPercent(), 1, 100) / 200);
    if (!pie && chart.View3DWalls()) {
        // A wall never takes more than a quarter of the shorter side.
        const auto size = [&](const TChartWall *wall) { return std::clamp(wall->Size(), 0, shorter / 4); };
        view.LeftWall = size(chart.LeftWall());
        view.BottomWall = size(chart.BottomWall());
        view.BackWall = size(chart.BackWall());
    }
    if (pie) {
        view.Front = area;
    } else {
        const int back = view.Depth + view.BackWall;
        view.Front = QRect(QPoint(area.left() + view.LeftWall, area.top() + back),
                           QPoint(area.right() - back, area.bottom() - view.BottomWall));
        if (view.Front.width() < 1)
            view.Front.setWidth(1);
        if (view.Front.height() < 1)
            view.Front.setHeight(1);
    }
    const TView3DOptions &options = *chart.View3DOptions();
    const double zoom = std::clamp(options.Zoom(), 1, 500) / 100.0;
    const QPointF centre = QRectF(area).center();
    view.View.translate(centre.x() + std::clamp(options.HorizOffset(), -1500, 1500),
                        centre.y() + std::clamp(options.VertOffset(), -1500, 1500));
    view.View.scale(zoom, zoom);
    view.View.translate(-centre.x(), -centre.y());
    return view;
}
