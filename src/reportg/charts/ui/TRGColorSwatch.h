#pragma once
// A small shape showing a colour, with the chart's hand cursor; a click does
// what the colour button beside it does.
#include "platform/rtl/Color.h"

#include <QFrame>

#include <functional>

class TRGColorSwatch : public QFrame
{
    Q_OBJECT

public:
    explicit TRGColorSwatch(QWidget *parent = nullptr);

    TColor Color() const { return m_color; }
    // System colours are shown as the desktop draws them.
    void SetColor(TColor value);
    // Simulates the user's click.
    void Click();

    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TColor m_color = clWhite;
};
