#pragma once
// A small shape showing a colour with a black outline and the hand cursor;
// a click on it does what its colour button does (OnClick).
#include "platform/rtl/Color.h"

#include <QWidget>

#include <functional>

class TRGColorSwatch : public QWidget
{
    Q_OBJECT

public:
    explicit TRGColorSwatch(QWidget *parent);

    TColor Color() const { return m_color; }
    // clDefault (the chart's own colour) shows the panel's colour.
    void SetColor(TColor value);
    // What a click of the user does, when the swatch is enabled.
    void Click();

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TColor m_color = clWhite;
};
