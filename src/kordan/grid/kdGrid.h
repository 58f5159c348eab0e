#pragma once
// The framework's data-aware grid. It shows a dataset through an item model
// over the data link's window of records (the rows on screen, never the
// whole dataset) and draws its own titles, indicator column and cells. Its
// columns are the framework's own (KDColumns); each names a cell-editor
// class, and the grid keeps one editor per class that it places over the
// current cell. Every move goes through the dataset, so that OnRowExit fires
// before each record change and records can be appended from the keyboard.
// A multiple selection of rows is kept as bookmarks and can be copied to the
// clipboard.
#include "kdGridTypes.h"

#include "platform/data/DataTypes.h"
#include "platform/rtl/Color.h"
#include "platform/ui/KeyControl.h"
#include "platform/ui/MessageTarget.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <memory>
#include <set>
#include <vector>

class QMenu;
class QPainter;
class TDataSet;
class TDataSource;
class TField;
class TKDColumn;
class TKDColumns;
class TKDCustomGridPanel;
class TKDGridDataLink;
class TKDGridModel;

// What the cell being drawn is drawn with: OnDrawColumnCell handlers change
// the font or colours and call DefaultDrawColumnCell.
struct TKDGridCanvas
{
    QPainter *Painter = nullptr;
    QFont Font;
    QColor BrushColor;
    QColor FontColor;
};

class TKDCustomGrid : public QAbstractScrollArea, public KeyControl, public MessageTarget
{
    Q_OBJECT

public:
    explicit TKDCustomGrid(QWidget *parent = nullptr);
    ~TKDCustomGrid() override;

    // --- data
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *source);
    TDataSet *DataSet() const;
    TKDGridDataLink *DataLink() const { return m_dataLink.get(); }
    TKDGridModel *Model() const { return m_model; }

    // --- settings
    TKDGridOptions Options() const { return m_options; }
    // kdgoNumLines needs kdgoIndicator.
    void SetOptions(TKDGridOptions value);
    // No cell editor is shown.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    // Columns of the grid's old colour follow a change.
    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    TColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(TColor value);
    // The grid draws cell texts itself before OnDrawColumnCell.
    bool DefaultDrawing = true;
    // Also given to every cell editor.
    QMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu *menu);
    // Fixed columns as grid cells count them, the indicator included
    // (default 1). The data columns among them stay on screen when the grid
    // scrolls sideways, cannot be moved and, unless FixedCols is 1, cannot
    // become current. Ignored while kdgoColumnResize or kdgoColumnMove is set
    // (those options fix the indicator alone); a value that leaves no column
    // to scroll is ignored too.
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int value);
    // The first column shown right of the fixed ones, as grid cells count
    // them (the indicator included).
    int LeftCol() const;
    void SetLeftCol(int value);

    // --- columns
    TKDColumns *KDColumns() const { return m_columns.get(); }
    // EKDGrid 1006 outside 0 .. Count - 1.
    TKDColumn *GetKDColumn(int index) const;
    // Ignoring case; EKDGrid 1005 when none.
    TKDColumn *GetKDColumnByName(const QString &name) const;
    int VisibleColumnCount() const { return static_cast<int>(m_visible.size()); }
    // EKDGrid 1006 outside the visible columns.
    TKDColumn *GetVisibleKDColumn(int index) const;
    int VisibleToGeneral(int index) const;
    // The current column; nullptr when no column is visible.
    TKDColumn *GetSelectedKDColumn() const;
    // Visible index of the current column (-1 without columns).
    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int index);
    // The current column's field.
    TField *SelectedField() const;
    void SetSelectedField(TField *field);
    // The current cell as grid cells count (indicator and title included).
    int GetCurrentCol() const;
    int GetCurrentRow() const;
    // Frees every column (last first) and every cell editor.
    void ClearColumns();
    // The visible columns and the model follow KDColumns (called by the columns).
    void LayoutColumns();

    // --- rows on screen
    // Data rows that fit in the grid (the data link's window).
    int VisibleRowCount() const;
    int DefaultRowHeight() const;
    // Fixed heights of the data rows and of the title row; below 0 the
    // font's.
    void SetDefaultRowHeight(int value);
    void SetTitleRowHeight(int value);
    // A data cell's rectangle in the viewport; row counts the window's records.
    QRect CellRect(int visibleIndex, int row) const;
    QRect CurrentCellRect() const;
    void InvalidateCurrentRow();
    void InvalidateCol(int visibleIndex);

    // --- selection (the changes need kdgoMultiSelect)
    // With kdgoCurrentRowInSelection the current row is first selected.
    std::vector<TBookmark> GetSelectedRows();
    int GetSelectedCount() const;
    bool IsSelected(const TBookmark &bookmark) const;
    // Mode 0 selects the current row, mode 1 toggles it.
    void SelectCurrentRow(int mode);
    // Walks from from (the first record when empty) to to (the last when
    // empty), each row in mode; the dataset comes back to its record.
    void SelectRange(int mode, const TBookmark &from, const TBookmark &to);
    void SelectAll() { SelectRange(0, {}, {}); }
    void InvertSelection() { SelectRange(1, {}, {}); }
    void ClearSelection();
    // The visible columns of all rows or of the selection as tab-separated
    // text; titles (tab-separated, CR LF) before, footers after. LineBreak
    // replaces the line breaks inside values. EKDWarning on failure.
    void CopyToClipboard(bool AllRows, bool WithTitles, bool WithFooters, const QString &LineBreak, bool DisplayText);
    void CopyAllToClipboard(bool WithTitles, bool WithFooters, const QString &LineBreak, bool DisplayText)
    {
        CopyToClipboard(true, WithTitles, WithFooters, LineBreak, DisplayText);
    }

    // --- drawing
    TKDGridCanvas &Canvas() { return m_canvas; }
    // The default drawing of a data cell: the column's editor first, else the field's display text.
    void DefaultDrawColumnCell(const QRect &Rect, TKDColumn *Column, TGridDrawState State);
    void DrawCellText(const QRect &Rect, TKDColumnAlignment Alignment, const QString &Text);

    // --- cell editors
    const std::vector<TKDCustomGridPanel *> &Editors() const { return m_editors; }
    // The grid's editor of className, built on first use; nullptr for an
    // unregistered class.
    TKDCustomGridPanel *EditorOfClass(const QString &className);
    TKDCustomGridPanel *CurrentEditor() const;
    // The current column and the grid are editable.
    bool IsCurrentEditable() const;
    // The focus is in the grid or in one of its editors.
    bool IsEntered() const { return m_entered; }
    // The current column's editor class changed while entered.
    bool ClassChangeMark = false;
    // The last column left was read-only.
    bool ReadOnlyExitMark = false;
    // Where the editors last saw a row enter.
    TBookmark LastRowBookmark;
    // Mouse buttons pressed on the grid and not yet handled by an editor.
    Qt::MouseButtons PressedButtons;
    // Posts 1284 (hide every editor first when reset).
    void RefreshComponents(bool reset);
    // The current editor rebinds its field.
    virtual void UpdateComponentField();
    void PlaceEditor();
    void ShowCurrentEditor();
    // Shows the current column's Context when it has no editor to show
    // (read-only grid or column, no field), else shows its editor.
    void ColEnter();
    void ColExit();
    // The platform's move of a column dragged by its title (visible
    // indices): the moved column takes the collection place of the column
    // it was dropped on, then OnColumnMoved.
    void ColumnMoved(int FromIndex, int ToIndex);
    // Tells a managed host to refresh its menus after a move (never here:
    // no host ever initialises this program).
    void NotifyHostPopupMenu();
    // Fires OnRowExit.
    void DoRowExit();
    // The keys an editor hands back to the grid.
    void EditorKeyDown(QObject *Sender, Word &Key, TShiftState Shift);
    // The next (or previous) tab-stop column from index, wrapping; index when none.
    int NextTabStopColumn(int index, bool forward) const;
    // An appended record, not modified, at the end of the window.
    bool IsUntouchedAppend() const;

    // --- key pipeline and messages
    int DialogCode() const override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    void WndProc(TMessage &Message) override;

    // --- events
    TKDComponentEvent AfterComponentCreate, OnComponentCellEnter, AfterComponentClassChange, OnComponentColEnter,
        OnComponentColExit, OnComponentRowEnter;
    TKDComponentKeyEvent OnComponentKeyDown, OnComponentProcessKey;
    TKDComponentErrorEvent OnComponentUpdateRecordError;
    TKDDrawColumnCellEvent OnDrawColumnCell;
    TKDGridClickEvent OnCellClick;
    TKDGridCellMouseMoveEvent OnCellMouseMove;
    TKDGridNotifyEvent OnColEnter, OnColExit, OnRowExit, OnTopLeftChanged, OnSelectedRowsCountChange, OnEnter,
        OnExit, OnDblClick, OnColWidthsChange;
    TMovedEvent OnColumnMoved;
    TKDSelectionChangeEvent OnSelectionChange;
    TKDTitleClickEvent OnTitleClick;
    // Consulted before the wheel moves; Handled True stops it.
    std::function<void(QObject *Sender, TShiftState Shift, bool &Handled)> OnMouseWheelDown, OnMouseWheelUp;

    // Footer rows drawn at the bottom (texts in each column's FooterTexts).
    int FooterRowCount() const { return m_footerRowCount; }
    // A negative count becomes 0; a count that does not fit is reduced.
    void SetFooterRowCount(int value);
    // Background of the footer rows; their lines are silver (grey on a silver footer).
    TColor FooterColor = 0x80FF80;
    // Font of the footer texts (the grid's font when built).
    QFont FooterFont;
    TColor FooterFontColor = clWindowText;
    // The footer row being drawn, -1 outside footer painting.
    int FooterRow() const { return m_footerRow; }
    // Around the drawing of each footer cell: Rect is the cell with its
    // lines, State empty, RowState as the last data cell drawn left it.
    TKDDrawFooterCellEvent BeforeDrawFooterCell, OnDrawFooterCell;
    // Draws the footer text of the row being drawn in a footer cell.
    void DrawFooterCell(const QRect &Rect, int VisibleIndex);

    // --- called by the data link and the editors
    void queueAfterCreate(TKDCustomGridPanel *editor);
    virtual void linkActiveChanged(bool active);
    void linkDataChanged();
    void linkLayoutChanged();
    void linkEditingChanged();
    void linkRecordChanged(TField *field);
    void linkFocusControl(TField *&field);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // The grid's PopupMenu, also for a right click in a cell editor.
    void contextMenuEvent(QContextMenuEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

    // The key handling after OnKeyDown, F6 and the character rule.
    virtual void GridKeyDown(Word &Key, TShiftState Shift);
    virtual void GridMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y, bool doubleClick);
    // Moves the dataset, firing OnRowExit first (DoRowExit).
    void MoveBy(int distance);
    void AppendAtEnd();

private:
    void focusChanged(QWidget *old, QWidget *now);
    void syncFromDataSet();
    void updateScrollBars();
    void verticalAction(int action);
    // The thumb released at position (sequenced: a record number less one;
    // without record numbers: 0 first, 1 page up, 2 nothing, 3 page down, 4 last).
    void thumbReleased(int position);
    void pageOrEndMove(TDataSet *ds, int action);
    void scrolled(); // the scroll bars, the host and the editor follow a vertical move
    // The dataset gives record numbers (its record count is known).
    bool isSequenced() const;
    // Fixed data columns (FixedCols less the indicator), leaving one to scroll.
    int fixedDataCount() const;
    // The first column that may become current.
    int firstSelectable() const;
    bool isSelectable(int visibleIndex) const;
    // The fixed columns and those from LeftCol on are drawn.
    bool isColumnShown(int visibleIndex) const;
    // Right edge of the fixed columns, where the scrolled ones start.
    int scrolledAreaLeft() const;
    int maxLeftCol() const;
    void paintFooters(QPainter &painter);
    void paintMoveMark(QPainter &painter);
    void moveColumnTo(int x);
    void ensureSelectedVisible();
    void updateBufferCount();
    int indicatorWidth() const;
    int titleHeight() const;
    int rowLineWidth() const;
    int colLineWidth() const;
    // Cell under a viewport point: col counts visible columns (-1 indicator),
    // row counts window rows (-1 title); False outside the cells.
    bool cellAt(QPoint pos, int &col, int &row) const;
    int columnLeft(int visibleIndex) const;
    int columnBorderAt(QPoint pos) const;
    void paintTitles(QPainter &painter);
    void paintRow(QPainter &painter, int row, const QRect &clip);
    void paintIndicator(QPainter &painter, int row, const QRect &rect, bool selected, bool current);
    void notifySelectionChange(bool selected, bool allRows);
    bool canEditDataSet() const;
    void handleException(const std::exception &e);
    bool isAncestorOfEditor(const QWidget *w) const;

    std::unique_ptr<TKDGridDataLink> m_dataLink;
    TKDGridModel *m_model;
    std::unique_ptr<TKDColumns> m_columns;
    std::vector<TKDColumn *> m_visible;
    std::vector<TKDCustomGridPanel *> m_editors;
    QStringList m_editorClasses;
    std::vector<TKDCustomGridPanel *> m_creationQueue;
    TKDGridOptions m_options;
    bool m_readOnly = false;
    TColor m_color = clWindow;
    TColor m_fixedColor = clBtnFace;
    QMenu *m_popupMenu = nullptr;
    int m_selectedIndex = -1;
    bool m_entered = false;
    bool m_untouchedRow = false;
    bool m_inSync = false;
    bool m_destroying = false;
    // SetSelectedIndex is scrolling to the column it enters.
    bool m_changingColumn = false;
    int m_fixedCols = 1;
    // Visible index of the first scrolled column shown.
    int m_leftCol = 0;
    // The column dragged by its title and where it would drop (-1 outside a move).
    int m_movingColumn = -1;
    int m_movePos = -1;
    int m_sizingColumn = -1;
    int m_sizingStartX = 0;
    int m_sizingStartWidth = 0;
    int m_titlePressed = -1;
    int m_footerRowCount = 0;
    int m_footerRow = -1;
    TKDGridRowState m_rowState = kdgrsUnSelected;
    // Pixels, from the font; -1 until measured.
    mutable int m_rowHeight = -1;
    int m_fixedRowHeight = -1;
    int m_titleRowHeight = -1;
    std::vector<TBookmark> m_selection;
    std::set<TBookmark> m_selectionSet;
    TKDGridCanvas m_canvas;
    QImage m_indicatorImages[4];
};

// The grid as the wizard's pages use it.
class TKDGrid : public TKDCustomGrid
{
    Q_OBJECT

public:
    using TKDCustomGrid::TKDCustomGrid;
};
