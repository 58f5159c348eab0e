#include "kdListForm.h"

#include "kordan/controls/kdBtnPan.h"
#include "kordan/controls/kdButton.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdListGrid.h"
#include "kordan/controls/kdListLookup.h"
#include "kdPageC.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/ui/KeyDispatcher.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

TKDListForm::TKDListForm(QWidget *parent) : TKDForm(parent)
{
    resize(438, 345);
    SetKeyPreview(true);
    OnKeyPress = [this](QObject *sender, QChar &key) { FormKeyPress(sender, key); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    kdpcGrid = new TKDPageControl(this);
    kdpcGrid->setObjectName(QStringLiteral("kdpcGrid"));
    tsGrid = new QWidget;
    tsGrid->setObjectName(QStringLiteral("tsGrid"));
    kdpcGrid->addTab(tsGrid, QStringLiteral("Données"));
    auto *pageLayout = new QVBoxLayout(tsGrid);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    kdllIncSearch = new TKDListLookup(tsGrid);
    kdllIncSearch->setObjectName(QStringLiteral("kdllIncSearch"));
    kdllIncSearch->SetIncrementalSearch(true);
    kdlgData = new TKDListGrid(tsGrid);
    kdlgData->setObjectName(QStringLiteral("kdlgData"));
    pageLayout->addWidget(kdllIncSearch);
    pageLayout->addWidget(kdlgData, 1);
    layout->addWidget(kdpcGrid, 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(35);
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    kdbp = new TKDButtonPanel(Panel1);
    kdbp->setObjectName(QStringLiteral("kdbp"));
    kdbp->SetButtons(kdPanelButtons({kdpbOk, kdpbCancel, kdpbHelp}));
    kdbp->OnButtonClick = [this](QObject *sender, TKDButton *button) { kdbpButtonClick(sender, button); };
    pNbSelection = new QFrame(Panel1);
    pNbSelection->setObjectName(QStringLiteral("pNbSelection"));
    pNbSelection->setFixedWidth(85);
    lNbSelection = new QLabel(pNbSelection);
    lNbSelection->setObjectName(QStringLiteral("lNbSelection"));
    lNbSelection->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lNbSelection->hide();
    lNbSelection->clear();
    panelLayout->addWidget(kdbp, 1);
    panelLayout->addWidget(pNbSelection);
    layout->addWidget(Panel1);

    pmGrid = new QMenu(this);
    miToutSelectionner = pmGrid->addAction(QStringLiteral("Tout &sélectionner"));
    miAnnulerSelection = pmGrid->addAction(QStringLiteral("&Annuler sélection"));
    miInverserSelection = pmGrid->addAction(QStringLiteral("&Inverser sélection"));
    for (QAction *action : {miToutSelectionner, miAnnulerSelection, miInverserSelection})
        action->setVisible(false);
    connect(miToutSelectionner, &QAction::triggered, this, [this] { kdlgData->SelectAll(); });
    connect(miAnnulerSelection, &QAction::triggered, this, [this] { kdlgData->ClearSelection(); });
    connect(miInverserSelection, &QAction::triggered, this, [this] { kdlgData->InvertSelection(); });

    kdlgData->SetDataSource(&kdds);
    kdlgData->SetKDListLookup(kdllIncSearch);
    kdlgData->SetOptions(kdgoTitles | kdgoIndicator | kdgoColumnResize | kdgoColLines | kdgoRowLines | kdgoRowSelect
                         | kdgoAlwaysShowSelection | kdgoCurrentRowInSelection);
    kdlgData->SetPopupMenu(pmGrid);
    kdlgData->OnDblClick = [this](QObject *sender) { kdlgDataDblClick(sender); };
    kdlgData->OnSelectedRowsCountChange = [this](QObject *sender) { kdlgDataSelectedRowsCountChange(sender); };
}

TKDListForm::~TKDListForm()
{
    // The grid and the lookup let go of kdds before it goes.
    kdlgData->SetDataSource(nullptr);
    kdllIncSearch->SetListSource(nullptr);
}

TDataSet *TKDListForm::GetDataSet() const
{
    return kdds.DataSet();
}

void TKDListForm::DoShow()
{
    TKDForm::DoShow();
    Variant value = m_openingValue;
    if (VarIsNull(value))
        value = kdllIncSearch->GetValue();
    if (VarIsNull(value))
        if (TKDColumn *key = kdlgData->KeyColumn())
            if (TField *field = key->Field())
                value = field->AsString();
    if (kdllIncSearch->isEnabled()) {
        kdllIncSearch->setFocus(Qt::OtherFocusReason);
        // The list goes to the value's row now, not after a first key.
        kdllIncSearch->SetSearchValue(value);
        // The first key typed starts a new search: it replaces the text.
        kdllIncSearch->selectAll();
    } else {
        kdllIncSearch->SetText(QString());
    }
    pNbSelection->hide();
}

void TKDListForm::kdbpButtonClick(QObject *, TKDButton *Button)
{
    // Help runs the focused control's help, as F1 does.
    if (Button && Button->Kind() == kdbkHelp)
        if (QWidget *focused = QApplication::focusWidget())
            KeyDispatcher::PostKeyDown(focused, VK_F1);
}

void TKDListForm::kdlgDataDblClick(QObject *)
{
    if (TDataSet *ds = kdds.DataSet(); ds && ds->Active())
        SetModalResult(mrOk);
}

void TKDListForm::FormKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(27))
        SetModalResult(mrCancel);
}

void TKDListForm::kdlgDataSelectedRowsCountChange(QObject *)
{
    lNbSelection->hide();
}
