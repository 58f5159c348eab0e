#include "TRGRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRGRadioGroup::TRGRadioGroup(const QString &Caption, const QStringList &Items, QWidget *parent)
    : QGroupBox(Caption, parent), m_buttons(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    for (int i = 0; i < Items.size(); ++i) {
        auto *button = new QRadioButton(Items.at(i), this);
        m_buttons->addButton(button, i);
        layout->addWidget(button);
    }
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && OnClick)
            OnClick();
    });
}

int TRGRadioGroup::ItemIndex() const
{
    return m_buttons->checkedId();
}

void TRGRadioGroup::SetItemIndex(int value)
{
    if (QAbstractButton *button = m_buttons->button(value)) {
        button->setChecked(true);
    } else if (QAbstractButton *checked = m_buttons->checkedButton()) {
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
}

QRadioButton *TRGRadioGroup::Button(int index) const
{
    return qobject_cast<QRadioButton *>(m_buttons->button(index));
}

int TRGRadioGroup::Count() const
{
    return int(m_buttons->buttons().size());
}
