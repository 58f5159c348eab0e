#pragma once
// The preview's editor of check-box controls: a framework check box with its
// data link off; with field help its menu holds "Aide" alone.
#include "IRGEditorValue.h"
#include "kordan/controls/kdCheckb.h"

class QMenu;

class TRGCheckBoxEdit : public TKDCheckBox, public IRGEditorValue
{
    Q_OBJECT

public:
    explicit TRGCheckBoxEdit(QWidget *parent = nullptr, bool FieldHelp = false);

    // Null without field help.
    QMenu *PopupMenu() const { return m_menu; }

    // The tick as the editor was given it (SetGivenChecked), put back by
    // Restore.
    void SetGivenChecked(bool checked);
    TRGEditorReading Read(TRGDataType type, const TRGField *field, const QString &stored) const override;
    void Restore(const TRGData &stored, const TRGField *field, const QString &text) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu *m_menu = nullptr;
};
