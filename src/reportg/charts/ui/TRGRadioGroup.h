#pragma once
// A titled group of radio buttons, one per item; ItemIndex is the checked
// one (-1 for none). OnClick runs whenever ItemIndex changes, set by the
// user or by code, as the platform's radio group does.
#include <QGroupBox>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QRadioButton;

class TRGRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    TRGRadioGroup(const QString &Caption, const QStringList &Items, QWidget *parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int value);
    QRadioButton *Button(int index) const;
    int Count() const;

    std::function<void()> OnClick;

private:
    QButtonGroup *m_buttons;
};
