#pragma once
// A captioned group of radio buttons, one per item, laid out in Columns;
// ItemIndex is the checked item (-1 for none). OnClick is told when the
// user picks an item, not when ItemIndex is set.
#include <QGroupBox>
#include <QList>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QRadioButton;

class TRGRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    TRGRadioGroup(QWidget *parent, const QString &caption, const QStringList &items, int columns = 1);

    int Count() const { return int(m_buttons.size()); }
    QRadioButton *Button(int index) const { return m_buttons.value(index); }
    int ItemIndex() const;
    // Out of range checks none.
    void SetItemIndex(int index);

    std::function<void()> OnClick;

private:
    QButtonGroup *m_group;
    QList<QRadioButton *> m_buttons;
};
