#pragma once
// Lays a chart out at a size and draws it through a QPainter: panel,
// title and foot, legend, walls, axes, series and their marks, the
// current page of a paged chart. A chart with View3D is drawn in depth as
// its 3D options ask, its rotation and elevation within the range
// ChartView3D draws (a quarter turn from straight on): this renderer
// cannot turn a chart freely.
#include "ChartView3D.h"

#include <QRect>
#include <QSize>

#include <memory>

class PageRecord;
class QPainter;
class TCustomChart;

struct ChartLayout
{
    QRect Panel;
    QRect Title;
    QRect Foot;
    // Empty without legend.
    QRect Legend;
    // Inside the axes (in 3D, the front plane); for a pie, where it stands.
    QRect Area;
    // Off for a chart drawn flat.
    ChartView3D View;
};

class ChartRenderer
{
public:
    // The 3D view's free rotation, which the chart editor offers only when
    // the renderer can draw it.
    static bool CanRotateFreely() { return false; }

    static ChartLayout LayOut(const TCustomChart &chart, QPainter &painter, const QSize &size);
    // Draws chart laid out at size with its top left at the painter's
    // origin. A size without area draws nothing.
    static void Draw(const TCustomChart &chart, QPainter &painter, const QSize &size);
    // The chart drawn into a record of size design pixels (96 per inch).
    static std::shared_ptr<PageRecord> Record(const TCustomChart &chart, const QSize &size);
};
