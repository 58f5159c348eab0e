#include "TRGCheckBoxEdit.h"

#include "RGFieldEditMenu.h"

#include <QMenu>

TRGCheckBoxEdit::TRGCheckBoxEdit(QWidget *parent, bool FieldHelp) : TKDCheckBox(parent)
{
    SetLinkActive(false);
    if (FieldHelp)
        m_menu = rgCreateFieldHelpMenu(this);
}

void TRGCheckBoxEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!rgPopupOwnMenu(m_menu, event))
        TKDCheckBox::contextMenuEvent(event);
}
