#pragma once
// The popup calculator of the framework's numeric edits: a tool window with a
// display, a tape of the last three operations and the running total. The
// arithmetic is TKDCalculatorEngine's; this window reads the keys typed in
// its display and draws what the engine answers.
#include "TKDCalculatorEngine.h"

#include "platform/ui/MessageTarget.h"
#include "platform/ui/ShiftState.h"
#include "platform/ui/VirtualKeys.h"

#include <QPointer>
#include <QWidget>

class TKDCalculatorEdit;
class TKDCustomMaskEdit;

class TKDCalculator : public QWidget, public MessageTarget
{
public:
    // Posted to the calculator when its display loses the focus.
    static constexpr unsigned KDM_CALCULATORCLOSE = 1281;

    // A calculator for edit: a window of the edit's form, attached to the edit.
    static TKDCalculator *CreateFor(TKDCustomMaskEdit *edit);
    explicit TKDCalculator(QWidget *parent = nullptr);
    ~TKDCalculator() override;

    // Remembers the owner edit and takes its display format.
    void Attach(TKDCustomMaskEdit *edit);
    TKDCustomMaskEdit *OwnerEdit() const { return m_owner; }
    // Opens on the owner's value. Key is the key that called it: F3 opens
    // with nothing pending, a numeric-pad operator is applied at once.
    void Start(Word key);
    // Hides the calculator and gives the focus back to the owner edit.
    void Close();
    void Hide();
    // Applies Enter and hands the result to the owner edit.
    void Validate();

    bool isShown() const { return m_shown; }
    TKDCalculatorEdit *Display() const { return m_display; }
    const TKDCalculatorEngine &Engine() const { return m_engine; }
    // The total as drawn ("42" after 12 + 30 Enter).
    QString TotalText() const { return m_engine.TotalText(); }

    void WndProc(TMessage &Message) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void displayKeyDown(Word &Key, TShiftState Shift);
    void displayKeyPress(QChar &Key);
    void displayFocusLost();
    // Applies op to the display's value; a refused operation (a division by
    // 0) goes to the application's handler and changes nothing.
    void operate(TKDCalcOperator op);
    void showDisplay(const TKDCalcDisplay &display);
    // The window's size for the current total.
    void fitToTotal();

    TKDCalculatorEngine m_engine;
    TKDCalculatorEdit *m_display;
    QPointer<TKDCustomMaskEdit> m_owner;
    bool m_shown = false;
    // The key-down being handled applied an operator, so its character is dropped.
    bool m_operatorApplied = false;
    // The key-down being handled is the numeric pad's decimal key.
    bool m_decimalKey = false;
};
