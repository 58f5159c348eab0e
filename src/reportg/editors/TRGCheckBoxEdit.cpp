/*
 * Holds two ticks: the live one of the check box, which Read reports, and the given one in the
 * dynamic property "rgChecked", from which Restore undoes the user's change.
 */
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

void TRGCheckBoxEdit::SetGivenChecked(bool checked)
{
    setChecked(checked);
    setProperty("rgChecked", checked);
}

TRGEditorReading TRGCheckBoxEdit::Read(TRGDataType, const TRGField *, const QString &) const
{
    TRGEditorReading r;
    r.Checked = isChecked();
    return r;
}

void TRGCheckBoxEdit::Restore(const TRGData &, const TRGField *, const QString &)
{
    // Without an earlier SetGivenChecked the property is an invalid variant, which toBool reads as
    // false: the box is then unticked.
    setChecked(property("rgChecked").toBool());
}
