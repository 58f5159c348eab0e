#include "kdHint.h"

#include "kordan/app/kdAppli.h"

TKDHintControl::TKDHintControl(QWidget *parent) : THintWindow(parent)
{
    setFont(kdHintFont());
}

TKDHintControl::~TKDHintControl() = default;

QRect TKDHintControl::CalcHintRect(int maxWidth, const QString &hint)
{
    SetCanvasFont(font());
    return THintWindow::CalcHintRect(maxWidth, hint);
}

void TKDHintControl::paintEvent(QPaintEvent *event)
{
    SetCanvasFont(font());
    THintWindow::paintEvent(event);
}

QFont kdHintFont()
{
    if (g_Appli)
        return g_Appli->HintFont();
    QFont font(kdHintFontName);
    font.setPointSize(kdHintFontSizeFloor);
    return font;
}
