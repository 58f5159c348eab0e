#pragma once
// The grid's check-box cell editor, for Boolean fields: a framework check box
// centred in the cell. Cells without the editor are drawn as a box checked
// or not from the field read as a Boolean.
#include "kdGridPanel.h"

class TKDCheckBox;

class TKDGridCheckBox : public TKDCustomGridPanel
{
    Q_OBJECT

public:
    // A check box outside any grid.
    explicit TKDGridCheckBox(QWidget *parent);
    explicit TKDGridCheckBox(TKDCustomGrid *grid);
    ~TKDGridCheckBox() override;

    TKDCheckBox *CheckBox() const { return m_box; }

    void UpdateDataField() override;
    void UpdateDataSource() override;
    void UpdateEvents() override;
    void UpdateFont() override;
    QWidget *GetEditorHandle() const override;
    bool WantsEnterClick() const override { return true; }
    void SetEditorBounds(const QRect &rect) override;
    bool DrawCell(QPainter &painter, const QRect &rect, int visibleIndex, TKDGridRowState rowState,
                  TGridDrawState state, TKDColumn *column, int generalIndex) override;
    // A left click in an editable cell toggles the box.
    void EditorMouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) override;
    // A toggle the box refused is tried again when it takes the focus.
    void TakeFocus() override;
    void CommitValue() override;
    // The box takes a copy of the current column's Context.
    void DoColEnter() override;

private:
    void init();
    bool toggle();

    TKDCheckBox *m_box = nullptr;
    bool m_toggleDone = true;
};
