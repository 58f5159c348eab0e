#pragma once
// The framework's pick-list form: a list grid over the data source kdds,
// an incremental-search lookup above it and OK/Cancel/Help buttons. A
// descendant gives kdds a dataset and the grid its columns, then shows the
// form modally: OK, a double click on an open list, or Escape end it.
#include "kordan/data/kdDB.h"
#include "kdForm.h"

#include "platform/rtl/Variant.h"

#include <memory>

class QLabel;
class QMenu;
class QAction;
class QFrame;
class TKDButton;
class TKDButtonPanel;
class TKDListGrid;
class TKDListLookup;
class TKDPageControl;
class TDataSet;

class TKDListForm : public TKDForm
{
    Q_OBJECT

public:
    explicit TKDListForm(QWidget *parent = nullptr);
    ~TKDListForm() override;

    TDataSet *GetDataSet() const;
    // The value the list opens on, searched in its key column when the form
    // is shown (the value of the cell the list was asked from). Null: the
    // list's current row.
    void SetOpeningValue(const Variant &Value) { m_openingValue = Value; }

    TKDPageControl *kdpcGrid;
    QWidget *tsGrid;
    TKDListGrid *kdlgData;
    TKDListLookup *kdllIncSearch;
    QFrame *Panel1;
    QFrame *pNbSelection;
    QLabel *lNbSelection;
    TKDButtonPanel *kdbp;
    // The list's data source; descendants give it a dataset.
    TKDDataSource kdds;
    QMenu *pmGrid;
    QAction *miToutSelectionner;
    QAction *miAnnulerSelection;
    QAction *miInverserSelection;

    void DoShow() override;
    void kdbpButtonClick(QObject *Sender, TKDButton *Button);
    void kdlgDataDblClick(QObject *Sender);
    void FormKeyPress(QObject *Sender, QChar &Key);
    void kdlgDataSelectedRowsCountChange(QObject *Sender);

private:
    Variant m_openingValue;
};
