#pragma once
// The preview's editor of date-time fields: a framework edit with its data
// link off, of data type date-time (the settings' date-time mask until the
// print sets the field's own).
#include "RGMaskEditValue.h"
#include "kordan/controls/kdEdit.h"

class QMenu;

class TRGMaskEdit : public TKDEdit, public RGMaskEditValue
{
public:
    // FieldHelp: the edit menu with "Aide".
    explicit TRGMaskEdit(QWidget *parent = nullptr, bool FieldHelp = false);

    // Null without field help.
    QMenu *PopupMenu() const { return m_menu; }

    // The field's mask and display format set again, then its text.
    void Restore(const TRGData &stored, const TRGField *field, const QString &text) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu *m_menu = nullptr;
};
