#include "TRGAlphanumericEdit.h"

#include "RGFieldEditMenu.h"
#include "RGGridCellTab.h"
#include "RGMaxLines.h"

#include <QMenu>
#include <QTextCursor>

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
    // Only the user's changes: a text the print puts in is shown whole.
    if (m_trimming || !document()->isModified())
        return;
    m_trimming = true;
    rgKeepFirstLines(*document(), m_maxLines);
    rgKeepFirstCharacters(*document(), m_maxLength);
    m_trimming = false;
}

void TRGAlphanumericEdit::KeyPress(QChar &Key)
{
    if ((Key == QLatin1Char('\t') && rgIsInGridCell(this)) || (Key == QLatin1Char('\r') && !WantReturns))
        Key = QChar();
    TKDMemo::KeyPress(Key);
}

void TRGAlphanumericEdit::focusOutEvent(QFocusEvent *event)
{
    TKDMemo::focusOutEvent(event);
    QTextCursor cursor = textCursor();
    cursor.setPosition(0);
    setTextCursor(cursor);
}

void TRGAlphanumericEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!rgPopupOwnMenu(m_menu, event))
        TKDMemo::contextMenuEvent(event);
}
