#pragma once
// A report chart with named series for the series list box and the
// gallery, and the user's mouse and key gestures sent as Qt events.
#include "ChartPageFixture.h"
#include "reportg/charts/model/ChartSeriesTools.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/report/TRGLineSeries.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace chartlist {

struct SeriesChart : chartpages::ChartFixture
{
    // Series of class (line by default) with these names, titles empty.
    TChartSeries *add(const QString &name, const TClass *seriesClass = nullptr)
    {
        TChartSeries *series = CreateNewSeries(&builder.form(), chart,
                                               seriesClass ? seriesClass : TRGLineSeries::StaticClass());
        series->SetName(name);
        return series;
    }
    QStringList names() const
    {
        QStringList result;
        for (TChartSeries *series : chart->SeriesList())
            result << series->Name();
        return result;
    }
};

inline void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

inline void click(QWidget *widget, const QPoint &pos)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos);
    sendMouse(widget, QEvent::MouseButtonRelease, pos);
}

// As Qt delivers a double click: a press, then the double click, each released.
inline void doubleClick(QWidget *widget, const QPoint &pos)
{
    click(widget, pos);
    sendMouse(widget, QEvent::MouseButtonPress, pos);
    sendMouse(widget, QEvent::MouseButtonDblClick, pos);
    sendMouse(widget, QEvent::MouseButtonRelease, pos);
}

inline void pressKey(QWidget *widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace chartlist
