/*
 * Builds the radio buttons into a grid and gives each its item index as id in the button group, so
 * the group's checked id serves directly as ItemIndex.
 */
#include "TRGRadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

TRGRadioGroup::TRGRadioGroup(QWidget *parent, const QString &caption, const QStringList &items, int columns)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    auto *layout = new QGridLayout(this);
    // Rounded up, and filled column by column: 7 items in 3 columns give (7 + 2) / 3 = 3 per
    // column, so item 4 lands in row 1, column 1. A column count below 1 is taken as 1.
    const int perColumn = int((items.size() + std::max(1, columns) - 1) / std::max(1, columns));
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        m_group->addButton(button, i);
        layout->addWidget(button, i % std::max(1, perColumn), i / std::max(1, perColumn));
        m_buttons << button;
    }
    connect(m_group, &QButtonGroup::idClicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

int TRGRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRGRadioGroup::SetItemIndex(int index)
{
    if (QRadioButton *button = Button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one checked unless it lets go for a moment.
    m_group->setExclusive(false);
    for (QRadioButton *button : m_buttons)
        button->setChecked(false);
    m_group->setExclusive(true);
}
