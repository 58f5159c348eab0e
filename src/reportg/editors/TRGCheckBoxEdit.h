#pragma once
// The preview's editor of check-box controls: a framework check box with its
// data link off; with field help its menu holds "Aide" alone.
#include "kordan/controls/kdCheckb.h"

class QMenu;

class TRGCheckBoxEdit : public TKDCheckBox
{
    Q_OBJECT

public:
    explicit TRGCheckBoxEdit(QWidget *parent = nullptr, bool FieldHelp = false);

    // Null without field help.
    QMenu *PopupMenu() const { return m_menu; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu *m_menu = nullptr;
};
