#include "kdSpin.h"

#include "platform/ui/TTimer.h"

#include <QStyleOptionFocusRect>
#include <QStylePainter>

TKDTimerSpeedButton::TKDTimerSpeedButton(QWidget *parent)
    : TSpeedButton(parent)
{
}

TKDTimerSpeedButton::~TKDTimerSpeedButton() = default;

void TKDTimerSpeedButton::SetFocusRect(bool value)
{
    m_focusRect = value;
    update();
}

void TKDTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    if (!m_allowTimer)
        return;
    if (!m_repeatTimer) {
        m_repeatTimer = std::make_unique<TTimer>();
        m_repeatTimer->SetEnabled(false);
        m_repeatTimer->SetOnTimer([this] { timerExpired(); });
    }
    m_repeatTimer->SetInterval(InitRepeatPause);
    m_repeatTimer->SetEnabled(true);
}

void TKDTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButton::MouseUp(Button, Shift, X, Y);
    if (m_repeatTimer)
        m_repeatTimer->SetEnabled(false);
}

void TKDTimerSpeedButton::timerExpired()
{
    m_repeatTimer->SetInterval(RepeatPause);
    if (!isPressed() || !hasMouseCapture())
        return;
    try {
        Click();
    } catch (...) {
        m_repeatTimer->SetEnabled(false);
        throw;
    }
}

void TKDTimerSpeedButton::paintEvent(QPaintEvent *event)
{
    TSpeedButton::paintEvent(event);
    if (!m_focusRect)
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(3, 3, -3, -3);
    if (isPressed())
        option.rect.translate(1, 1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

TKDSpinButton::TKDSpinButton(QWidget *parent)
    : QWidget(parent)
    , KeyControl(this)
    , m_upButton(createButton())
    , m_downButton(createButton())
    , m_focusedButton(m_upButton)
{
    setFocusPolicy(Qt::NoFocus);
    setMinimumWidth(15);
    resize(20, 25);
    m_upButton->OnClick = [this](QObject *) {
        if (OnUpClick)
            OnUpClick(this);
    };
    m_downButton->OnClick = [this](QObject *) {
        if (OnDownClick)
            OnDownClick(this);
    };
    showGlyph(m_upButton, m_upGlyph, m_upNumGlyphs, Qt::UpArrow);
    showGlyph(m_downButton, m_downGlyph, m_downNumGlyphs, Qt::DownArrow);
    adjustButtons();
}

TKDSpinButton::~TKDSpinButton() = default;

TKDTimerSpeedButton *TKDSpinButton::createButton()
{
    auto *button = new TKDTimerSpeedButton(this);
    button->SetAllowTimer(true);
    button->OnMouseDown = [this, button](QObject *, TMouseButton mouseButton, TShiftState, int, int) {
        buttonMouseDown(button, mouseButton);
    };
    return button;
}

void TKDSpinButton::SetUpGlyph(const QPixmap &glyph)
{
    m_upGlyph = glyph;
    showGlyph(m_upButton, m_upGlyph, m_upNumGlyphs, Qt::UpArrow);
}

void TKDSpinButton::SetDownGlyph(const QPixmap &glyph)
{
    m_downGlyph = glyph;
    showGlyph(m_downButton, m_downGlyph, m_downNumGlyphs, Qt::DownArrow);
}

void TKDSpinButton::SetUpNumGlyphs(int value)
{
    m_upNumGlyphs = qBound(1, value, 4);
    showGlyph(m_upButton, m_upGlyph, m_upNumGlyphs, Qt::UpArrow);
}

void TKDSpinButton::SetDownNumGlyphs(int value)
{
    m_downNumGlyphs = qBound(1, value, 4);
    showGlyph(m_downButton, m_downGlyph, m_downNumGlyphs, Qt::DownArrow);
}

void TKDSpinButton::showGlyph(TKDTimerSpeedButton *button, const QPixmap &glyph, int numGlyphs, Qt::ArrowType arrow)
{
    if (glyph.isNull()) {
        button->setIcon(QIcon());
        button->setArrowType(arrow);
        return;
    }
    button->setArrowType(Qt::NoArrow);
    const int width = glyph.width() / numGlyphs;
    button->setIcon(QIcon(glyph.copy(0, 0, width, glyph.height())));
    button->setIconSize(QSize(width, glyph.height()));
}

int TKDSpinButton::DialogCode() const
{
    return DLGC_WANTARROWS;
}

void TKDSpinButton::KeyDown(Word &Key, TShiftState Shift)
{
    KeyControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_UP:
        setFocusButton(m_upButton);
        m_upButton->Click();
        break;
    case VK_DOWN:
        setFocusButton(m_downButton);
        m_downButton->Click();
        break;
    case VK_SPACE:
        m_focusedButton->Click();
        break;
    default:
        break;
    }
}

void TKDSpinButton::buttonMouseDown(TKDTimerSpeedButton *button, TMouseButton mouseButton)
{
    if (mouseButton != mbLeft)
        return;
    const bool canFocus = isVisible() && isEnabled();
    if (TabStop() && canFocus)
        setFocusButton(button);
    QWidget *focusControl = m_focusControl;
    if (focusControl && (focusControl->focusPolicy() & Qt::TabFocus) && focusControl->isVisible()
        && focusControl->isEnabled() && !focusControl->hasFocus())
        focusControl->setFocus(Qt::MouseFocusReason);
    else if (TabStop() && canFocus)
        setFocus(Qt::MouseFocusReason);
}

void TKDSpinButton::setFocusButton(TKDTimerSpeedButton *button)
{
    if (button == m_focusedButton)
        return;
    const bool shown = hasFocus();
    m_focusedButton->SetFocusRect(false);
    m_focusedButton = button;
    m_focusedButton->SetFocusRect(shown);
}

void TKDSpinButton::adjustButtons()
{
    const int w = width();
    const int h = height();
    const int upHeight = h / 2;
    m_upButton->setGeometry(0, 0, w, upHeight);
    // The down button overlaps the up one by a pixel.
    m_downButton->setGeometry(0, upHeight - 1, w, h - upHeight + 1);
}

void TKDSpinButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    adjustButtons();
}

void TKDSpinButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focusedButton->SetFocusRect(true);
}

void TKDSpinButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focusedButton->SetFocusRect(false);
}
