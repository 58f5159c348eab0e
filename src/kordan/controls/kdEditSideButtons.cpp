#include "kdEditSideButtons.h"

#include "kdButton.h"
#include "kdSpinEditButton.h"

#include <QEvent>
#include <QWidget>

namespace {

TKDSideButtonState stateOf(const QWidget *button)
{
    if (!button)
        return TKDSideButtonState::Absent;
    if (button->isHidden())
        return TKDSideButtonState::Hidden;
    return button->isEnabled() ? TKDSideButtonState::Enabled : TKDSideButtonState::Disabled;
}

} // namespace

TKDEditSideButtons::TKDEditSideButtons(QWidget *control) : m_control(control)
{
    control->installEventFilter(this);
}

TKDEditSideButtons::~TKDEditSideButtons()
{
    delete m_list.data();
    delete m_spin.data();
    delete m_complement.data();
}

TKDSpeedButton *TKDEditSideButtons::createSpeedButton(const QString &bitmapName, std::function<void()> *onClick)
{
    auto *button = new TKDSpeedButton(m_control->parentWidget());
    button->SetNumGlyphs(2);
    button->Glyph()->SetBitmapName(bitmapName);
    button->OnClick = [onClick](QObject *) {
        if (*onClick)
            (*onClick)();
    };
    return button;
}

void TKDEditSideButtons::SetButtons(TKDEditButtons value)
{
    m_buttons = value;
    if (value.testFlag(kdsbList) && !m_list)
        m_list = createSpeedButton(QStringLiteral("I_PLISTE"), &OnListClick);
    else if (!value.testFlag(kdsbList))
        delete m_list.data();
    if (value.testFlag(kdsbComplement) && !m_complement)
        m_complement = createSpeedButton(QStringLiteral("I_PDETAIL"), &OnComplementClick);
    else if (!value.testFlag(kdsbComplement))
        delete m_complement.data();
    if (value.testFlag(kdsbSpin) && !m_spin) {
        m_spin = new TKDSpinEditButton(m_control->parentWidget());
        m_spin->SetFocusControl(m_control);
        m_spin->OnUpClick = [this](QObject *) {
            if (OnSpinUp)
                OnSpinUp();
        };
        m_spin->OnDownClick = [this](QObject *) {
            if (OnSpinDown)
                OnSpinDown();
        };
    } else if (!value.testFlag(kdsbSpin)) {
        delete m_spin.data();
    }
    SetEnabled(m_enabled);
    Place();
}

void TKDEditSideButtons::SetEnabled(bool value)
{
    m_enabled = value;
    for (QWidget *button : {static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_spin),
                            static_cast<QWidget *>(m_complement)})
        if (button)
            button->setEnabled(value);
}

TKDSideButtonState TKDEditSideButtons::ListState() const { return stateOf(m_list); }
TKDSideButtonState TKDEditSideButtons::ComplementState() const { return stateOf(m_complement); }

int TKDEditSideButtons::Width() const
{
    int width = 0;
    for (const QWidget *button : {static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_spin),
                                  static_cast<QWidget *>(m_complement)})
        if (button)
            width += button->width();
    return width;
}

void TKDEditSideButtons::Place()
{
    // A control lower than 3 pixels gets buttons of no width.
    const int width = m_control->height() < 3 ? 0 : ButtonWidth;
    // Without a parent the buttons would be windows of their own.
    const bool visible = m_control->parentWidget() && !m_control->isHidden();
    int x = m_control->x() + m_control->width();
    for (QWidget *button : {static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_spin),
                            static_cast<QWidget *>(m_complement)}) {
        if (!button)
            continue;
        if (button->parentWidget() != m_control->parentWidget())
            button->setParent(m_control->parentWidget());
        button->setGeometry(x, m_control->y() + 1, width, m_control->height() - 2);
        button->setVisible(visible);
        x += width;
    }
}

bool TKDEditSideButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
            Place();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
