#include "TRGRichEdit.h"

#include "RGGridCellTab.h"
#include "RGMaxLines.h"

#include "reportg/model/design/ui/RGMenuItems.h"

#include <QTextCursor>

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
    if (m_trimming || m_settingText || !document()->isModified())
        return;
    m_trimming = true;
    rgKeepFirstLines(*document(), m_maxLines);
    rgKeepFirstCharacters(*document(), m_maxLength);
    m_trimming = false;
}

void TRGRichEdit::KeyPress(QChar &Key)
{
    if ((Key == QLatin1Char('\t') && rgIsInGridCell(this)) || (Key == QLatin1Char('\r') && !WantReturns))
        Key = QChar();
    TKDRichEdit::KeyPress(Key);
}

void TRGRichEdit::focusOutEvent(QFocusEvent *event)
{
    TKDRichEdit::focusOutEvent(event);
    QTextCursor cursor = textCursor();
    cursor.setPosition(0);
    setTextCursor(cursor);
}
