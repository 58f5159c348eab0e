#pragma once
// The side buttons of the framework edit, lookup and memo: list, spin and
// complement, right of the control on its parent, from left to right in that
// order. They follow the control's moves, size, parent and visibility.
#include "kdButton.h"
#include "kdEditKeyCommands.h"
#include "kdEditTypes.h"
#include "kdSpinEditButton.h"

#include <QObject>
#include <QPointer>
#include <functional>


class TKDEditSideButtons : public QObject
{
public:
    // Width of one button in pixels.
    static constexpr int ButtonWidth = 16;

    // control: the edit, which holds this object and frees it in its own
    // destructor; the buttons are children of its parent and are freed with
    // this object.
    explicit TKDEditSideButtons(QWidget *control);
    ~TKDEditSideButtons() override;

    TKDEditButtons Buttons() const { return m_buttons; }
    // A flag added creates its button, a flag removed frees it.
    void SetButtons(TKDEditButtons value);

    TKDSpeedButton *ListButton() const { return m_list; }
    TKDSpinEditButton *SpinButton() const { return m_spin; }
    TKDSpeedButton *ComplementButton() const { return m_complement; }

    void SetEnabled(bool value);
    // How the keyboard commands see a button.
    TKDSideButtonState ListState() const;
    TKDSideButtonState ComplementState() const;
    // Sum of the buttons' widths.
    int Width() const;
    // Places the buttons against the control again.
    void Place();

    std::function<void()> OnListClick;
    std::function<void()> OnComplementClick;
    std::function<void()> OnSpinUp;
    std::function<void()> OnSpinDown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TKDSpeedButton *createSpeedButton(const QString &bitmapName, std::function<void()> *onClick);

    QWidget *m_control;
    TKDEditButtons m_buttons;
    bool m_enabled = true;
    QPointer<TKDSpeedButton> m_list;
    QPointer<TKDSpinEditButton> m_spin;
    QPointer<TKDSpeedButton> m_complement;
};
