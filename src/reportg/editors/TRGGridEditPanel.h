#pragma once
// The common part of the input grid's text cell editors (date, number, text,
// rich text): a cell-editor panel holding one of the preview's field editors,
// which writes its value straight into the grid's table when the row is
// left, the cell is committed or the focus leaves the panel. A field link on
// the grid's data source tells it when the record changes.
#include "kordan/controls/kdEditTypes.h"
#include "kordan/grid/kdGridPanel.h"

#include <memory>

class KeyControl;
class TField;
class TFieldDataLink;
class TKDColumn;
class TRGGraphicControl;
class TRGInputGridLink;

class TRGGridEditPanel : public TKDCustomGridPanel
{
    Q_OBJECT

public:
    ~TRGGridEditPanel() override;

    TFieldDataLink *FieldLink() const { return m_fieldLink.get(); }
    // The table field of the column last entered; null before.
    TField *CurrentField() const { return m_currentField; }

    // The field link follows the grid's data source.
    void UpdateDataSource() override;
    void UpdateEvents() override;
    QWidget *GetEditorHandle() const override;
    // The list button comes with the host's edit assistance for the column.
    void ShowEditor(const QRect &rect) override;
    void HideEditor() override;
    // Left and Right always move between columns.
    bool IsGridKey(Word key, TShiftState shift) const override;
    void SetEditorBounds(const QRect &rect) override;
    // Writes the editor's value to the current field when it changed.
    void CommitValue() override;
    void TakeFocus() override;
    void DoColEnter() override;
    // Clears the grid's OnRowExit, whatever it held.
    void DoColExit() override;
    // Drops Ctrl+Tab before the grid's handling when DropsCtrlTab.
    void DoComponentKeyDown(Word &Key, TShiftState Shift) override;

protected:
    // Create: outside any grid. CreateInGrid: in grid.
    explicit TRGGridEditPanel(QWidget *parent);
    explicit TRGGridEditPanel(TKDCustomGrid *grid);
    // Called by the subclass constructor, once CreateEdit can be dispatched.
    void init();

    // The inner editor, a child of this panel.
    virtual QWidget *CreateEdit(bool FieldHelp) = 0;
    // The kind's part of entering a column (mask, format, text, font...).
    virtual void EnterColumn(TField &Field, TKDColumn *Column) = 0;
    // Shows the field's value; null shows an empty editor.
    virtual void ShowFieldValue(TField *Field) = 0;
    // Writes the editor's value to the field when it differs.
    virtual void WriteFieldValue(TField &Field) = 0;
    virtual void SelectAllText() = 0;
    // Adds or removes the editor's list button; answers its width.
    virtual int SetListButton(bool Shown) = 0;
    // The list button's handler (null: none).
    virtual void SetListHandler(std::function<void(QObject *)> Handler) = 0;

    QWidget *Editor() const { return m_editor; }
    // The text editors keep Ctrl+Tab from the grid.
    bool DropsCtrlTab = false;
    KeyControl *EditorKeys() const;
    TRGInputGridLink *GridLink() const;
    // The report control of the current column, null without one.
    TRGGraphicControl *ColumnControl() const;
    // Edit, change, post: for the update steps of the kinds.
    static bool EditTable(TField &Field);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The grid's OnRowExit := the commit step.
    void holdRowExit();
    void commitStep();
    void dataChange();
    void updateData();
    // Runs a commit that the grid does not run itself; a failure goes to
    // the grid's update-error event, then to the application's handler.
    void commitHandled();

    QWidget *m_editor = nullptr;
    std::unique_ptr<TFieldDataLink> m_fieldLink;
    TField *m_currentField = nullptr;
    int m_listButtonWidth = 0;
    // The grid's OnRowExit is this panel's commit step.
    bool m_holdsRowExit = false;
};

// The parts every inner editor kind (Inner: the framework edit, memo or rich
// edit under it) does alike.
template <class Inner>
class TRGGridEditOf : public TRGGridEditPanel
{
public:
    Inner *Edit() const { return static_cast<Inner *>(Editor()); }

protected:
    using TRGGridEditPanel::TRGGridEditPanel;

    // A text editor (plain or rich) in a cell: Enter and Ctrl+Tab are the
    // grid's; in a grid, no frame, and Tab and the arrows come to the panel.
    void SetUpTextCell(Inner &edit)
    {
        DropsCtrlTab = true;
        edit.WantReturns = false;
        if (!IsInGrid())
            return;
        edit.setFrameStyle(QFrame::NoFrame);
        edit.WantKeys()->SetArrows(true);
        edit.WantKeys()->SetTab(true);
    }
    void SelectAllText() override { Edit()->selectAll(); }
    void SetListHandler(std::function<void(QObject *)> Handler) override { Edit()->OnList = std::move(Handler); }
    int SetListButton(bool Shown) override
    {
        TKDEditButtons buttons = Edit()->Buttons();
        buttons.setFlag(kdsbList, Shown);
        Edit()->SetButtons(buttons);
        return Shown ? ListButtonWidth : 0;
    }

private:
    // The side button's width in pixels, the same for the three kinds.
    static constexpr int ListButtonWidth = 16;
};
