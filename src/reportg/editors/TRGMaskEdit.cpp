#include "TRGMaskEdit.h"

#include "RGFieldEditMenu.h"

#include <QMenu>

TRGMaskEdit::TRGMaskEdit(QWidget *parent, bool FieldHelp) : TKDEdit(parent)
{
    SetLinkActive(false);
    SetDataType(ftDateTime);
    if (FieldHelp)
        m_menu = rgCreateFieldEditMenu(this, {[this] { cut(); }, [this] { copy(); }, [this] { PasteFromClipboard(); },
                                              [this] { del(); }, [this] { selectAll(); }});
}

void TRGMaskEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!rgPopupOwnMenu(m_menu, event))
        TKDEdit::contextMenuEvent(event);
}
