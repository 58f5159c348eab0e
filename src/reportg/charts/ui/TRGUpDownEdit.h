#pragma once
// An edit box paired with an up-down control, the way the chart pages enter
// whole numbers: a number typed is taken through the up-down, which keeps it
// within Min to Max; the arrows step by Increment. OnChange is told of every
// change of the edit's text, typed or set, as the edit's change event is.
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

class TRGUpDownEdit : public QWidget
{
    Q_OBJECT

public:
    TRGUpDownEdit(QWidget *parent, int min, int max, int increment = 1, int position = 0);

    QLineEdit *Edit() const { return m_edit; }
    QToolButton *UpButton() const { return m_up; }
    QToolButton *DownButton() const { return m_down; }

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    // Raises the minimum (the maximum stays); the position follows.
    void SetMin(int value);
    int Increment() const { return m_increment; }

    // The up-down's position: the last number the edit held, within range.
    // Text that is not a number leaves it where it was.
    int Position() const { return m_position; }
    // Clamped to the range; the edit shows it.
    void SetPosition(int value);
    void StepUp() { SetPosition(m_position + m_increment); }
    void StepDown() { SetPosition(m_position - m_increment); }

    std::function<void()> OnChange;

private:
    void textChanged(const QString &text);

    QLineEdit *m_edit;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_min;
    int m_max;
    int m_increment;
    int m_position;
};
