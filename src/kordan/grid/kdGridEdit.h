#pragma once
// The grid's edit cell editor: a framework edit bound to the grid's data
// source and current field, the default editor of every column that is not
// a Boolean.
#include "kdGridPanel.h"

#include "platform/ui/DialogCodes.h"

class TKDCustomEdit;

// An inner edit of a cell editor: it keeps Tab and the arrows, so that they
// reach the editor's key handling instead of moving the focus on the form.
template <class Edit>
class TKDGridInnerEdit : public Edit
{
public:
    using Edit::Edit;
    int DialogCode() const override { return Edit::DialogCode() | DLGC_WANTTAB | DLGC_WANTARROWS; }
};

class TKDCustomGridEdit : public TKDCustomGridPanel
{
    Q_OBJECT

public:
    explicit TKDCustomGridEdit(TKDCustomGrid *grid);
    ~TKDCustomGridEdit() override;

    // The inner edit (owned by the panel).
    TKDCustomEdit *Edit() const { return m_edit; }

    // False: the edit's side buttons lie inside the column; True: outside
    // it, the editor being wider than the cell by the buttons' width.
    bool OutColButtons() const { return m_outColButtons; }
    virtual void SetOutColButtons(bool value);
    // Width in pixels of the edit's side buttons (0 without any).
    int SideButtonsWidth() const;

    void UpdateDataField() override;
    void UpdateDataSource() override;
    void UpdateEvents() override;
    void UpdateFont() override;
    void UpdatePopupMenu() override;
    // Not while the edit is handling a key.
    bool CanRestoreFocus() const override;
    QWidget *GetEditorHandle() const override;
    // Left and Right stay in the edit unless the caret is at its start or end.
    bool IsGridKey(Word key, TShiftState shift) const override;
    void SetEditorBounds(const QRect &rect) override;
    void CommitValue() override;
    // Focuses the edit and selects its value.
    void TakeFocus() override;
    // The edit takes a copy of the current column's Context.
    void DoColEnter() override;
    void DoRowEnter() override;

protected:
    // Builds the inner edit.
    virtual TKDCustomEdit *CreateEdit(QWidget *parent);
    // Called by the subclass constructor, once CreateEdit can be dispatched.
    void init();

private:
    void applyReadOnly();

    TKDCustomEdit *m_edit = nullptr;
    bool m_outColButtons = false;
};

class TKDGridEdit : public TKDCustomGridEdit
{
    Q_OBJECT

public:
    explicit TKDGridEdit(TKDCustomGrid *grid);

    void UpdateDataField() override;
};
