#include "TRGUpDownEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TRGUpDownEdit::TRGUpDownEdit(QWidget *parent, int min, int max, int increment, int position)
    : QWidget(parent), m_min(min), m_max(std::max(min, max)), m_increment(std::max(1, increment)),
      m_position(std::clamp(position, m_min, m_max))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_edit = new QLineEdit(QString::number(m_position), this);
    layout->addWidget(m_edit);
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_up->setAutoRepeat(true);
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    for (QToolButton *button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
        arrows->addWidget(button);
    }
    layout->addLayout(arrows);
    setFocusProxy(m_edit);
    // Takes the focus as its edit does, so that a caption's mnemonic can
    // hand it over (the edit receives it).
    setFocusPolicy(m_edit->focusPolicy());

    connect(m_edit, &QLineEdit::textChanged, this, &TRGUpDownEdit::textChanged);
    // A number typed beyond the range shows what was taken once the edit is left.
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        if (m_edit->text() != QString::number(m_position))
            m_edit->setText(QString::number(m_position));
    });
    connect(m_up, &QToolButton::clicked, this, [this] { StepUp(); });
    connect(m_down, &QToolButton::clicked, this, [this] { StepDown(); });
}

void TRGUpDownEdit::SetMin(int value)
{
    m_min = std::min(value, m_max);
    SetPosition(m_position);
}

void TRGUpDownEdit::SetPosition(int value)
{
    m_position = std::clamp(value, m_min, m_max);
    m_edit->setText(QString::number(m_position));
}

void TRGUpDownEdit::textChanged(const QString &text)
{
    bool ok = false;
    // Digits beyond an int's reach are still a number past the maximum.
    const qlonglong typed = text.trimmed().toLongLong(&ok);
    if (ok)
        m_position = int(std::clamp<qlonglong>(typed, m_min, m_max));
    if (OnChange)
        OnChange();
}
