#pragma once
// The base of the grid's cell editors: a borderless panel holding one
// data-aware control, which the grid places over the current cell when that
// cell is editable. The grid keeps one editor per editor class, shared by
// every column of that class; the panel binds its control to the grid's data
// source and current field, hands grid keys back to the grid and fires the
// grid's component events.
#include "kdGridTypes.h"

#include <QFrame>
#include <QPointer>

class QPainter;
class TKDCustomGrid;

class TKDCustomGridPanel : public QFrame
{
    Q_OBJECT

public:
    // A panel outside any grid.
    explicit TKDCustomGridPanel(QWidget *parent = nullptr);
    // A panel in grid: a child of the grid's viewport, so that its bounds
    // are the cell's rectangle; no tab stop.
    explicit TKDCustomGridPanel(TKDCustomGrid *grid);
    ~TKDCustomGridPanel() override;

    // nullptr outside a grid, or once the grid is gone.
    TKDCustomGrid *Grid() const;
    bool IsInGrid() const { return m_inGrid; }
    // Bound and showing for the current column (ShowEditor to HideEditor).
    bool IsShown() const { return m_shown; }
    // ShowEditor focuses the editor only when set.
    bool FocusAllowed = true;
    // A right button went down on this editor: the next release opens its menu.
    bool RightClickMark = false;

    // Binds the inner control to the grid's selected field, data source,
    // events and the current column's font.
    virtual void UpdateDataField() {}
    virtual void UpdateDataSource() {}
    virtual void UpdateEvents() {}
    virtual void UpdateFont() {}
    // May take the focus back after a dataset change.
    virtual bool CanRestoreFocus() const { return true; }
    // The focus may leave the grid while this editor is active.
    virtual bool CanExitGrid() const { return true; }
    // The widget that takes the focus.
    virtual QWidget *GetEditorHandle() const { return const_cast<TKDCustomGridPanel *>(this); }
    // Binds and shows over rect (viewport coordinates), focused when allowed.
    virtual void ShowEditor(const QRect &rect);
    virtual void HideEditor();
    // Before the grid draws a data cell of a column of this class: True when
    // the editor drew it (the grid draws nothing more).
    virtual bool DrawCell(QPainter &painter, const QRect &rect, int visibleIndex, TKDGridRowState rowState,
                          TGridDrawState state, TKDColumn *column, int generalIndex);
    virtual void LinkActiveChanged(bool active);
    // Tab, page keys, arrows and F6 belong to the grid, Enter with
    // kdgoEnterLikeTab, Home and End with Shift or Ctrl.
    virtual bool IsGridKey(Word key, TShiftState shift) const;
    virtual void UpdatePopupMenu() {}
    // w is this editor's focus widget or inside it.
    virtual bool OwnsHandle(const QWidget *w) const;
    // The inner control's key-down handler: grid keys commit the value and
    // go to the grid's EditorKeyDown.
    void ComponentKeyDown(QObject *Sender, Word &Key, TShiftState Shift);
    // A left click that entered the cell is replayed to the editor.
    virtual bool WantsEnterClick() const { return false; }
    // Places the editor over rect (viewport coordinates).
    virtual void SetEditorBounds(const QRect &rect);
    // Writes the inner control's value to the record.
    virtual void CommitValue() {}
    // The grid's click in the current cell, at the clicked cell's column and row.
    virtual void EditorMouseDown(Qt::MouseButton button, TShiftState shift, int x, int y);
    // Takes the focus (the inner control's widget).
    virtual void TakeFocus();
    bool CanTakeFocus() const;

    // Event steps, in the grid's order.
    virtual void DoCellEnter();
    virtual void DoColEnter();
    virtual void DoColExit();
    // Joins the grid's creation queue: AfterComponentCreate fires later.
    virtual void DoAfterCreate();
    virtual void DoComponentKeyDown(Word &Key, TShiftState Shift);
    virtual void DoComponentProcessKey(Word &Key, TShiftState Shift);
    virtual void DoRowEnter();
    virtual void DoUpdateRecordError(QObject *Sender, const std::exception &E, TKDErrorAction &Action);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QPointer<TKDCustomGrid> m_grid;
    bool m_inGrid = false;
    bool m_shown = false;
};
