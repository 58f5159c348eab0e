#pragma once
// The choice button of the list-box editor: the framework's "I_LISTE" glyph,
// F4 clicks it, and it keeps the arrows and Tab only as its editor wants
// them.
#include "platform/ui/TButton.h"

#include <functional>

class TKDWantKeysObject;

class TRGListBoxBitBtn : public TButton
{
    Q_OBJECT

public:
    // WantKeys: the editor's (not owned); null keeps neither.
    TRGListBoxBitBtn(QWidget *parent, const TKDWantKeysObject *WantKeys);

    // In an input grid Tab is the grid's: the button never moves the focus.
    bool InGrid = false;
    // The focus came from another control of the form (not a window
    // coming back to the front).
    std::function<void()> OnEnter;

    int DialogCode() const override;
    // After the normal key handling: Tab moves to the next control of a
    // standard preview; F4 clicks.
    void KeyDown(Word &Key, TShiftState Shift) override;

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    const TKDWantKeysObject *m_wantKeys;
};
