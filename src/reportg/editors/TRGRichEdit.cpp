#include "TRGRichEdit.h"

#include "RGTextEditorRules.h"

#include "reportg/model/design/ui/RGMenuItems.h"


TRGRichEdit::TRGRichEdit(QWidget *parent, bool FieldHelp) : TKDRichEdit(parent)
{
    // The print writes the value and reads it back: no field behind it.
    SetLinkActive(false);
    if (FieldHelp)
        rgAddHelpMenuItem(FormattingMenu(), this);
    connect(this, &QTextEdit::textChanged, this, [this] { textChanged(); });
}

void TRGRichEdit::textChanged()
{
    if (m_trimming || m_settingText)
        return;
    m_trimming = true;
    rgKeepTextLimits(*document(), m_maxLines, m_maxLength);
    m_trimming = false;
}

void TRGRichEdit::KeyPress(QChar &Key)
{
    if (rgIsDroppedTextKey(this, Key, WantReturns))
        Key = QChar();
    TKDRichEdit::KeyPress(Key);
}

void TRGRichEdit::focusOutEvent(QFocusEvent *event)
{
    TKDRichEdit::focusOutEvent(event);
    rgPutCaretAtStart(*this);
}
