#include "kdEditCalculatorEdit.h"

#include "platform/ui/DialogCodes.h"

TKDCalculatorEdit::TKDCalculatorEdit(QWidget *parent) : TKDCustomEdit(parent)
{
    SetLinkActive(false);
    setReadOnly(false);
    SetDataType(ftFloat);
    CalculatorAllowed = false;
    WantTab = true;
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    setFixedHeight(14);
    setStyleSheet(QStringLiteral("QLineEdit { background: yellow; border: none; padding: 0px; }"));
}

int TKDCalculatorEdit::DialogCode() const
{
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_HASSETSEL;
}

void TKDCalculatorEdit::focusOutEvent(QFocusEvent *event)
{
    TKDCustomEdit::focusOutEvent(event);
    if (OnFocusLost)
        OnFocusLost();
}
