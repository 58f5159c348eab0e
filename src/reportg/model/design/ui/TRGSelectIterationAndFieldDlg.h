#pragma once
// The window of the design interface's iteration and field selection: the
// picker's base over the selection rules (TRGSelectIterationAndFieldPresenter),
// which fill the tree and the list and say when OK may close.
#include "TRGAncSelectFieldDlg.h"

class TRGSelectIterationAndFieldPresenter;

class TRGSelectIterationAndFieldDlg : public TRGAncSelectFieldDlg
{
    Q_OBJECT

public:
    // Presenter is filled (its Execute read the tree); not owned, outlives
    // the window.
    explicit TRGSelectIterationAndFieldDlg(TRGSelectIterationAndFieldPresenter &Presenter, QWidget *parent = nullptr);
    ~TRGSelectIterationAndFieldDlg() override;

    // A tree node selected: the presenter chooses its iteration and the
    // list shows its fields.
    void tvIterationsChange(QTreeWidgetItem *Node);
    // A row selected (null: unselected): the presenter chooses its field
    // and the search box shows it unless it has the focus.
    void lvFieldsSelectItem(QTreeWidgetItem *Item);
    // Only the selected row shows its image (0), the others none (-1).
    int lvFieldsGetImageIndex(const QTreeWidgetItem *Item) const;

    // OK closes only when the presenter allows it.
    bool CloseQuery() override;

private:
    void fillTree();
    void refreshRowImages();

    TRGSelectIterationAndFieldPresenter &m_presenter;
};
