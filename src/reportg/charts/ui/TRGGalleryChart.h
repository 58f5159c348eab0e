#pragma once
// One miniature chart of the series gallery: a chart model it owns (with
// its series), drawn by the chart renderer at the widget's size, with the
// hand cursor. A click or the focus selects it, a double click chooses it.
// It keeps the arrows so that the gallery form moves the selection with
// them.
#include "platform/ui/KeyControl.h"

#include <QWidget>

#include <functional>
#include <memory>

class TCustomChart;

class TRGGalleryChart : public QWidget, public KeyControl
{
    Q_OBJECT

public:
    explicit TRGGalleryChart(QWidget *parent);
    ~TRGGalleryChart() override;

    // Owns the series added to it (their owner).
    TCustomChart *Chart() const { return m_chart.get(); }
    // The index in the panel's charts.
    int Tag = 0;

    std::function<void(TRGGalleryChart *chart)> OnSelect;
    std::function<void(TRGGalleryChart *chart)> OnChoose;

    int DialogCode() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    std::unique_ptr<TCustomChart> m_chart;
};
