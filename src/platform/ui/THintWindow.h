#pragma once
// The platform's hint window: the small window that shows a control's hint
// (the text before "|" of its tool tip) under the mouse. The application's
// hint window class chooses which class is made (HintWindowClass.h).
#include <QFont>
#include <QString>
#include <QWidget>

class THintWindow : public QWidget
{
    Q_OBJECT

public:
    explicit THintWindow(QWidget *parent = nullptr);
    ~THintWindow() override;

    // The rectangle, at 0, 0, that hint needs when lines wrap at maxWidth
    // pixels, margins included.
    virtual QRect CalcHintRect(int maxWidth, const QString &hint);
    // Shows hint in rect (screen coordinates).
    virtual void ActivateHint(const QRect &rect, const QString &hint);
    const QString &Hint() const { return m_hint; }

    // The font the window measures and paints with.
    QFont CanvasFont() const { return m_canvasFont; }

protected:
    // The font used from now on to measure and paint.
    void SetCanvasFont(const QFont &font) { m_canvasFont = font; }
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_hint;
    QFont m_canvasFont;
};

// The short hint: the text before the first "|", all of it without one.
QString GetShortHint(const QString &hint);
