/*
 * Draws an owned chart model into the widget, repaints when the model reports a change, and passes
 * presses, focus and double clicks on to the callbacks.
 */
#include "TRGGalleryChart.h"

#include "platform/ui/DialogCodes.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/render/ChartRenderer.h"

#include <QMouseEvent>
#include <QPainter>

TRGGalleryChart::TRGGalleryChart(QWidget *parent)
    : QWidget(parent), KeyControl(this), m_chart(std::make_unique<TCustomChart>(nullptr))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    m_chart->OnChartChange = [this](TCustomChart *) { update(); };
}

// The series go with the chart that owns them; no repaint on the way.
TRGGalleryChart::~TRGGalleryChart()
{
    m_chart->OnChartChange = nullptr;
}

int TRGGalleryChart::DialogCode() const
{
    return DLGC_WANTARROWS;
}

void TRGGalleryChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ChartRenderer::Draw(*m_chart, painter, size());
}

void TRGGalleryChart::mousePressEvent(QMouseEvent *event)
{
    // A click on a chart without the focus can call OnSelect twice, through focusInEvent and again
    // here, so the handler must bear repeats.
    if (event->button() == Qt::LeftButton && OnSelect)
        OnSelect(this);
}

void TRGGalleryChart::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first press of the pair has already called OnSelect.
    if (event->button() == Qt::LeftButton && OnChoose)
        OnChoose(this);
}

void TRGGalleryChart::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (OnSelect)
        OnSelect(this);
}
