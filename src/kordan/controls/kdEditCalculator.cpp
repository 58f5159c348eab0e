#include "kdEditCalculator.h"

#include "kdEditCalculatorEdit.h"
#include "kordan/app/IKDNativeFormManager.h"
#include "kordan/app/kdHandleException.h"
#include "kordan/app/kdHostedMode.h"
#include "kdMaskEdit.h"
#include "kordan/utils/kdMathUtils.h"

#include "platform/ui/Beep.h"
#include "platform/ui/MessageQueue.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Layout of the window, in pixels.
constexpr int DisplayLeft = 15;
constexpr int DisplayTop = 54;
constexpr int TotalTop = 68;
constexpr int TotalBottom = 81;
constexpr int TapeTop = 12;
constexpr int TapeLineHeight = 14;
constexpr int OperatorLeft = 5;

// Shared by every calculator: the width its display last took.
int g_displayWidth = 50;

std::optional<TKDCalcOperator> operatorOfKey(Word key)
{
    switch (key) {
    case VK_MULTIPLY: return TKDCalcOperator::Multiply;
    case VK_ADD: return TKDCalcOperator::Add;
    case VK_SUBTRACT: return TKDCalcOperator::Subtract;
    case VK_DIVIDE: return TKDCalcOperator::Divide;
    case VK_RETURN: return TKDCalcOperator::Enter;
    default: return std::nullopt;
    }
}

} // namespace

TKDCalculator *TKDCalculator::CreateFor(TKDCustomMaskEdit *edit)
{
    auto *calculator = new TKDCalculator(edit->window());
    calculator->Attach(edit);
    calculator->fitToTotal();
    return calculator;
}

TKDCalculator::TKDCalculator(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_engine([](const QString &text) -> long double {
        // As the display reads itself: thousand separators, blanks and the
        // currency string ignored.
        if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+"))
            return 0;
        return kdStrToFloatEx(text);
    })
    , m_display(new TKDCalculatorEdit(this))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_display->move(DisplayLeft, DisplayTop);
    m_display->OnKeyDown = [this](QObject *, Word &key, TShiftState shift) { displayKeyDown(key, shift); };
    m_display->OnKeyPress = [this](QObject *, QChar &key) { displayKeyPress(key); };
    m_display->OnFocusLost = [this] { displayFocusLost(); };
}

TKDCalculator::~TKDCalculator() = default;

void TKDCalculator::Attach(TKDCustomMaskEdit *edit)
{
    m_owner = edit;
    m_engine.Attach(edit->GetDisplayFormat(), edit->FixedIntegers || edit->FixedDecimals);
    m_display->SetDisplayFormat(m_engine.DisplayFormat());
}

void TKDCalculator::Start(Word key)
{
    g_displayWidth = 50;
    const std::optional<TKDCalcOperator> opening = key == VK_F3 ? std::nullopt : operatorOfKey(key);
    TKDCalcDisplay display;
    try {
        display = m_engine.Start(m_owner ? m_owner->GetAsFloat() : 0, opening);
    } catch (...) {
        kdHandleException(this);
        return;
    }
    showDisplay(display);
    fitToTotal();
    // The host's tool bar waits while the calculator is shown (not held
    // when the start failed: nothing would release it).
    if (IKDNativeFormManager *manager = NativeFormManager())
        manager->BeginToolBarUpdate();
    m_shown = true;
    show();
    activateWindow();
    m_display->setFocus(Qt::OtherFocusReason);
}

void TKDCalculator::Close()
{
    Hide();
    TKDCustomMaskEdit *owner = m_owner;
    if (!owner || !owner->isVisible() || !owner->isEnabled())
        return;
    owner->window()->activateWindow();
    owner->setFocus(Qt::OtherFocusReason);
}

void TKDCalculator::Hide()
{
    m_shown = false;
    hide();
    if (IKDNativeFormManager *manager = NativeFormManager())
        manager->EndToolBarUpdate();
}

void TKDCalculator::Validate()
{
    long double result = 0;
    try {
        result = m_engine.Validate(m_display->Text());
        if (m_owner)
            m_owner->SetCalculatedValue(result);
    } catch (...) {
        kdHandleException(m_owner ? static_cast<QObject *>(m_owner) : this);
    }
}

void TKDCalculator::operate(TKDCalcOperator op)
{
    try {
        showDisplay(m_engine.Operate(op, m_display->Text()));
    } catch (...) {
        kdHandleException(this);
        return;
    }
    fitToTotal();
    update();
}

void TKDCalculator::showDisplay(const TKDCalcDisplay &display)
{
    m_display->SetText(display.Text);
    if (display.SelectAll)
        m_display->selectAll();
}

void TKDCalculator::fitToTotal()
{
    const int textWidth = m_display->fontMetrics().horizontalAdvance(m_engine.TotalText());
    const TKDCalcSize size = TKDCalculatorEngine::SizeForTotal(textWidth);
    g_displayWidth = size.DisplayWidth;
    setFixedSize(size.Width, size.Height);
    m_display->setFixedWidth(size.DisplayWidth);
}

void TKDCalculator::displayKeyDown(Word &Key, TShiftState Shift)
{
    m_decimalKey = Key == VK_DECIMAL;
    m_operatorApplied = false;
    const bool plain = !Shift.testFlag(ssShift) && !Shift.testFlag(ssCtrl) && !Shift.testFlag(ssAlt);
    if (Key == VK_TAB || Key == VK_ESCAPE || (Key == VK_F3 && plain)) {
        const bool validate = Key != VK_ESCAPE;
        Key = 0;
        m_display->DropPendingChar();
        Close();
        if (validate)
            Validate();
        return;
    }
    if (const std::optional<TKDCalcOperator> op = operatorOfKey(Key); op && !Shift.testFlag(ssCtrl)) {
        operate(*op);
        m_operatorApplied = true;
    }
}

void TKDCalculator::displayKeyPress(QChar &Key)
{
    const TKDCalcCharVerdict verdict = TKDCalculatorEngine::KeyPress(Key, m_operatorApplied, m_decimalKey);
    m_decimalKey = false;
    switch (verdict.Action) {
    case TKDCalcCharAction::Accept: Key = verdict.Typed; break;
    case TKDCalcCharAction::Drop: Key = QChar(); break;
    case TKDCalcCharAction::DropWithBeep:
        Beep();
        Key = QChar();
        break;
    case TKDCalcCharAction::Operate:
        Key = QChar();
        operate(verdict.Operator);
        break;
    }
}

void TKDCalculator::displayFocusLost()
{
    MessageQueue::PostMessage(this, KDM_CALCULATORCLOSE);
    Hide();
}

void TKDCalculator::WndProc(TMessage &Message)
{
    // The focus went to no control of the application: back to the owner.
    if (Message.Msg == KDM_CALCULATORCLOSE && !QApplication::focusWidget())
        Close();
}

void TKDCalculator::closeEvent(QCloseEvent *event)
{
    event->ignore();
    Close();
}

void TKDCalculator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 15, 15);

    const int right = g_displayWidth + DisplayLeft;
    painter.setFont(m_display->font());
    painter.setPen(Qt::black);
    const QList<TKDCalcTapeLine> lines = m_engine.LastTapeLines();
    // The newest line lowest.
    for (int i = 0; i < lines.size(); ++i) {
        const int n = 3 - static_cast<int>(lines.size()) + i;
        const int top = TapeLineHeight * n + TapeTop;
        painter.drawText(QRect(OperatorLeft, top, DisplayLeft - OperatorLeft, TapeLineHeight),
                         Qt::AlignLeft | Qt::AlignTop, lines.at(i).Operator);
        painter.drawText(QRect(DisplayLeft, top, g_displayWidth, TapeLineHeight), Qt::AlignRight | Qt::AlignTop,
                         lines.at(i).Operand);
    }
    const QRect total(DisplayLeft, TotalTop, right - DisplayLeft, TotalBottom - TotalTop);
    painter.fillRect(total, Qt::cyan);
    painter.drawText(total, Qt::AlignRight | Qt::AlignVCenter, m_engine.TotalText());
}
