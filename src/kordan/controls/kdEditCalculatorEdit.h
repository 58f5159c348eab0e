#pragma once
// The display of the framework's popup calculator: an unlinked framework edit
// of floats that keeps every key for itself (Tab, Enter and Escape are the
// calculator's commands) and whose own calculator is off.
#include "kdEdit.h"

class TKDCalculatorEdit : public TKDCustomEdit
{
public:
    explicit TKDCalculatorEdit(QWidget *parent = nullptr);

    int DialogCode() const override;

    // The display lost the focus.
    std::function<void()> OnFocusLost;

protected:
    void focusOutEvent(QFocusEvent *event) override;
};
