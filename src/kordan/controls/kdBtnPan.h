#pragma once
// Panels that line up controls: in a row (Align alNone, alTop, alBottom,
// alClient) or a column (alLeft, alRight), all of ControlsWidth x
// ControlsHeight pixels, ControlsSpace pixels apart. TKDButtonPanel makes and
// arranges its own framework buttons; TKDAlignPanel arranges its children.
#include "kdButton.h"
#include "platform/controls/TAlign.h"
#include "platform/controls/TAlignment.h"

#include <QFrame>
#include <QList>
#include <QPointer>

#include <functional>
#include <initializer_list>

// A panel's TAlign only chooses row or column and which side of the panel
// is sized by AdjustPanelSize.

class TKDCustomAlignPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TKDCustomAlignPanel(QWidget *parent = nullptr);
    ~TKDCustomAlignPanel() override;

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign value);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    // In pixels; defaults 25, 5 and 75.
    int ControlsHeight() const { return m_controlsHeight; }
    void SetControlsHeight(int value);
    int ControlsSpace() const { return m_controlsSpace; }
    void SetControlsSpace(int value);
    int ControlsWidth() const { return m_controlsWidth; }
    void SetControlsWidth(int value);

    // Rebuilds the list of controls (sorted by left in a row, by top in a
    // column) and places them; each gets the tab order of its place.
    void ArrangeControls();
    // alTop, alBottom: height 2 x ControlsSpace + ControlsHeight; alLeft,
    // alRight: width 2 x ControlsSpace + ControlsWidth.
    void AdjustPanelSize();
    // Scales the three Controls values by m / d.
    void ScaleControls(int m, int d);

    // The controls in the order they were last arranged.
    QList<QWidget *> ArrangedControls() const;

protected:
    // The controls the panel arranges, in any order.
    virtual QList<QWidget *> ControlsToArrange() const = 0;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isColumn() const { return m_align == alLeft || m_align == alRight; }

    QList<QPointer<QWidget>> m_controls;
    TAlign m_align = alBottom;
    TAlignment m_alignment = taCenter;
    int m_controlsHeight = 25;
    int m_controlsSpace = 5;
    int m_controlsWidth = 75;
    bool m_arranging = false;
};

enum TKDPanelButton { kdpbOk, kdpbCancel, kdpbHelp, kdpbYes, kdpbNo };
using TKDPanelButtons = unsigned; // bits 1 << TKDPanelButton

constexpr TKDPanelButtons kdPanelButtons(std::initializer_list<TKDPanelButton> buttons)
{
    TKDPanelButtons set = 0;
    for (TKDPanelButton b : buttons)
        set |= 1u << b;
    return set;
}

class TKDButtonPanel : public TKDCustomAlignPanel
{
    Q_OBJECT

public:
    explicit TKDButtonPanel(QWidget *parent = nullptr);
    ~TKDButtonPanel() override;

    TKDPanelButtons Buttons() const { return m_buttons; }
    // Creates the buttons added, frees those removed, then arranges them in
    // the order OK, Cancel, Yes, No, Help.
    void SetButtons(TKDPanelButtons value);
    // The panel's button of that kind, or nullptr.
    TKDButton *Button(TKDPanelButton which) const { return m_button[which]; }

    // Fires for every click of one of the panel's buttons.
    std::function<void(QObject *Sender, TKDButton *KDButton)> OnButtonClick;

protected:
    QList<QWidget *> ControlsToArrange() const override;

private:
    TKDButton *m_button[5] = {};
    TKDPanelButtons m_buttons = 0;
};

class TKDAlignPanel : public TKDCustomAlignPanel
{
    Q_OBJECT

public:
    explicit TKDAlignPanel(QWidget *parent = nullptr);
    ~TKDAlignPanel() override;

    bool AlignOnlyVisibles() const { return m_alignOnlyVisibles; }
    void SetAlignOnlyVisibles(bool value);

protected:
    QList<QWidget *> ControlsToArrange() const override;

private:
    bool m_alignOnlyVisibles = true;
};
