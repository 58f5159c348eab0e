#include "TRGAlphanumericEdit.h"

#include "RGFieldEditMenu.h"
#include "RGTextEditorRules.h"

#include <QMenu>

TRGAlphanumericEdit::TRGAlphanumericEdit(QWidget *parent, bool FieldHelp) : TKDMemo(parent)
{
    SetLinkActive(false);
    if (FieldHelp)
        m_menu = rgCreateFieldEditMenu(this, {[this] { cut(); }, [this] { copy(); }, [this] { paste(); },
                                              [this] { textCursor().removeSelectedText(); },
                                              [this] { selectAll(); }});
    connect(this, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
}

void TRGAlphanumericEdit::textChanged()
{
    if (m_trimming)
        return;
    m_trimming = true;
    rgKeepTextLimits(*document(), m_maxLines, m_maxLength);
    m_trimming = false;
}

void TRGAlphanumericEdit::KeyPress(QChar &Key)
{
    if (rgIsDroppedTextKey(this, Key, WantReturns))
        Key = QChar();
    TKDMemo::KeyPress(Key);
}

void TRGAlphanumericEdit::focusOutEvent(QFocusEvent *event)
{
    TKDMemo::focusOutEvent(event);
    rgPutCaretAtStart(*this);
}

void TRGAlphanumericEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!rgPopupOwnMenu(m_menu, event))
        TKDMemo::contextMenuEvent(event);
}
