#pragma once
// The framework's hint window: the platform's, with the application's hint
// font in use, which it copies into its canvas before measuring and before
// painting, so that a font changed by the look takes effect at once.
#include "platform/ui/THintWindow.h"

class TKDHintControl : public THintWindow
{
    Q_OBJECT

public:
    explicit TKDHintControl(QWidget *parent = nullptr);
    ~TKDHintControl() override;

    QRect CalcHintRect(int maxWidth, const QString &hint) override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The hint font in use: the application object's, else "Arial" of at
// least 12 points.
QFont kdHintFont();
