#pragma once
// The field pickers' common dialog: a tree of iterations on the left, the
// fields of the selected node in a sortable list on the right, and a search
// box. The variants fill the tree and the list; sort and search rules are
// TRGPickerSortOrder's and TRGPickerSearch's.
//
// Selection modes: 0 an iteration only, 1 a field of an application
// iteration, 2 a unique field, 3 to 5 a text, calculated or total field of
// the report form. Display mode 0 shows the tree alone, 1 the tree and the
// fields.
#include "TRGForm.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/design/TRGPickerSortOrder.h"

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TImageList;
class TKDButton;
class TKDSpeedButton;
class TRGCFIteration;
class TRGFindDialog;

// (var Result; const Iteration; var Field; Index): Index 0 asks for the
// first field of Iteration, any other value for the next; Result false when
// there is none.
using TRGReadFieldEvent =
    std::function<void(bool &Result, const TRGInterfaceIteration &Iteration, TRGInterfaceField &Field, int Index)>;

class TRGAncSelectFieldDlg : public TRGForm
{
    Q_OBJECT

public:
    // Builds the window, then SetSelectionMode(Mode) and SetSortKind(the
    // last sort kind). A variant's constructor applies its own
    // SetSelectionMode again.
    TRGAncSelectFieldDlg(QWidget *parent, int Mode);
    ~TRGAncSelectFieldDlg() override;

    // Mode 0 sets display mode 0, modes 1 to 5 display mode 1; higher
    // values leave the display mode.
    virtual void SetSelectionMode(int Mode);
    // Fills the children of a tree node; the base has none to add.
    virtual void FillNodeChildren(QTreeWidgetItem *Node) { Q_UNUSED(Node); }
    // False in the base; the variants fill and show the dialog.
    virtual bool Execute(TRGInterfaceIteration &Iteration)
    {
        Q_UNUSED(Iteration);
        return false;
    }

    static QString GetDataTypeName(int DataType);
    // Raise Exception "TRGSelectIterationAndFieldDlg.GetFieldDataTypeImageIndex
    // error" outside 0 to 6.
    static int GetFieldDataTypeImageIndex(int DataType);
    // Asks OnReadField; false when none is set.
    bool ReadField(const TRGInterfaceIteration &Iteration, TRGInterfaceField &Field, int Index);
    void UpdateLayout();
    // Sorts the list (see TRGPickerSortOrder), checks the pop-up item, marks
    // the column header, then UpdateLayout.
    void SetSortKind(int Kind);
    // Selects the next row matching Text, or unselects when none does.
    void Search(const QString &Text);

    int SortKind() const { return m_sort.Kind(); }
    bool Ascending() const { return m_sort.Ascending(); }
    int DisplayMode() const { return m_displayMode; }
    int SelectionMode() const { return m_selectionMode; }
    int SearchKind() const { return m_searchKind; }
    const TRGInterfaceIteration &SelectedIteration() const { return m_selectedIteration; }
    bool HasSelectedIteration() const { return m_hasSelectedIteration; }

    // The node of a tree item (its data), null for none.
    static TRGCFIteration *NodeOf(const QTreeWidgetItem *Item);
    // The field record of a list item, null for none.
    static const TRGInterfaceField *FieldOf(const QTreeWidgetItem *Item);
    QTreeWidgetItem *SelectedFieldItem() const;
    QTreeWidgetItem *SelectedNodeItem() const;

    TRGReadFieldEvent OnReadField;

    QTreeWidget *tvIterations = nullptr;
    QSplitter *Splitter = nullptr;
    QWidget *pFields = nullptr;
    QWidget *pFieldsTop = nullptr;
    QLabel *lTitleRecherche = nullptr;
    QLineEdit *eName = nullptr;
    TKDSpeedButton *KDSpeedButton3 = nullptr;
    QTreeWidget *lvFields = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *miNoSort = nullptr;
    QAction *miSortByName = nullptr;
    QAction *miSortByDescription = nullptr;
    QAction *miSortByType = nullptr;
    QWidget *kdbpBottom = nullptr;
    TKDButton *kdbOk = nullptr;
    TKDButton *kdbCancel = nullptr;
    TRGFindDialog *FindDialog = nullptr;

    TImageList *ilTreeView() const { return m_ilTreeView.get(); }
    TImageList *ilField() const { return m_ilField.get(); }

protected:
    // The framework's show, then the current sort applied again (so a
    // remembered sort opens reversed).
    void DoShow() override;
    // A double click on the list: closes with OK.
    virtual void lvFieldsDblClick();
    // The loader of the dialog's nodes: ReadField for Index 0, 1, 2 ...,
    // each field copied into the node, until it answers false.
    void LoadNodeFields(TRGCFIteration *Node);
    // Empties the list and the search box (the box quietly).
    void ClearFieldList();
    // A list row: caption the name, then the description and the type name,
    // the type column's image by the data type; Field is the item's data.
    QTreeWidgetItem *AddFieldItem(const TRGInterfaceField *Field);
    // Writes the search box without searching.
    void SetSearchTextQuietly(const QString &Text);
    // What the search box shows of a row by sort kind: 0 or 1 the name, 2
    // the description, 3 the type; raise Exception
    // "TRGSelectIterationAndFieldDlg.lvFieldsChange error" above 3.
    QString SearchBoxText(const QTreeWidgetItem *Item) const;
    void SetSelectedIteration(const TRGInterfaceIteration *Iteration);
    bool Updating() const { return m_updating; }
    void SetDisplayMode(int Mode) { m_displayMode = Mode; }

private:
    void buildWindow();
    void sortList();
    void findDialogFind();
    void searchBoxChanged();

    std::unique_ptr<TImageList> m_ilTreeView;
    std::unique_ptr<TImageList> m_ilField;
    TRGPickerSortOrder m_sort;
    bool m_updating = false;
    int m_displayMode = 0;
    int m_selectionMode = 0;
    TRGInterfaceIteration m_selectedIteration;
    bool m_hasSelectedIteration = false;
    int m_searchKind = 0;
};
