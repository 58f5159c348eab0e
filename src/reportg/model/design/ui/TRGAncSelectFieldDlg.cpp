/*
 * Builds the window shared by the field pickers and ties its list, sort order and search box
 * together. List rows and tree items carry raw pointers in their user data, which FieldOf and
 * NodeOf read back. SetSortKind is the central step: it applies the order, rearranges the rows and
 * ends in UpdateLayout, which refreshes the panels and the search box. Typing in the box and the
 * find dialog both lead to Search, while m_updating keeps the dialog's own writes to the box from
 * starting one.
 */
#include "TRGAncSelectFieldDlg.h"

#include "TRGFindDialog.h"
#include "kordan/controls/kdButton.h"
#include "kordan/controls/kdImgLst.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TImageList.h"
#include "reportg/model/base/RGDataTypeNames.h"
#include "reportg/model/design/TRGCFIteration.h"
#include "reportg/model/design/TRGPickerSearch.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int pickerDataRole = Qt::UserRole;
// Images of the field list: 8 and 9 mark the sorted column.
constexpr int imageSortedAscending = 8;
constexpr int imageSortedDescending = 9;

void loadImages(TImageList *list, std::initializer_list<const char *> names)
{
    TKDResBmpLoader loader(nullptr);
    loader.SetImages(list);
    for (const char *name : names) {
        TKDResItem &item = loader.Res().Add();
        item.BitmapName = QString::fromLatin1(name);
        item.DLL = kdrKordan;
    }
    loader.LoadImages();
}

// Sorting and searching work on the displayed texts, so the type column is compared by type name
// and not by number.
TRGPickerRow pickerRow(const QTreeWidgetItem *item)
{
    return TRGPickerRow{item->text(0), item->text(1), item->text(2)};
}

} // namespace

TRGAncSelectFieldDlg::TRGAncSelectFieldDlg(QWidget *parent, int Mode)
    : TRGForm(parent), m_ilTreeView(std::make_unique<TImageList>()), m_ilField(std::make_unique<TImageList>())
{
    buildWindow();
    // A virtual call made here could not reach a variant's override, and the qualified name makes
    // that plain. The mode is set before SetSortKind, which ends in UpdateLayout and reads it.
    TRGAncSelectFieldDlg::SetSelectionMode(Mode);
    SetSortKind(TRGPickerSortOrder::LastKind());
}

// Defined here because destroying the unique_ptr members needs the full TImageList type, which the
// header only declares.
TRGAncSelectFieldDlg::~TRGAncSelectFieldDlg() = default;

void TRGAncSelectFieldDlg::buildWindow()
{
    setObjectName(QStringLiteral("RGAncSelectFieldDlg"));
    setWindowTitle(QStringLiteral("Sélection"));
    resize(628, 415);
    setMaximumWidth(1015);

    loadImages(m_ilTreeView.get(), {"I_ITERATION", "I_ITERATION_SEL"});
    // The order fixes the image indexes: the last two names are 8 and 9, the arrows used by
    // SetSortKind, and the lower ones are reached through GetFieldDataTypeImageIndex. Inserting a
    // name in the middle would shift them.
    loadImages(m_ilField.get(), {"I_ELEMENT_SEL", "I_ALPHANUMERIQUE", "I_NUMERIQUE", "I_DATE_HEURE", "I_EURO",
                                 "I_IMAGE", "I_BOITE_LISTE", "I_VIDE", "I_FLECHE_BAS", "I_FLECHE_HAUT"});

    auto *layout = new QVBoxLayout(this);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    layout->addWidget(Splitter, 1);

    tvIterations = new QTreeWidget(Splitter);
    tvIterations->setObjectName(QStringLiteral("tvIterations"));
    tvIterations->setHeaderHidden(true);
    tvIterations->setMinimumWidth(170);
    tvIterations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvIterations->setSelectionMode(QAbstractItemView::SingleSelection);

    pFields = new QWidget(Splitter);
    pFields->setObjectName(QStringLiteral("pFields"));
    auto *fieldsLayout = new QVBoxLayout(pFields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    pFieldsTop = new QWidget(pFields);
    pFieldsTop->setObjectName(QStringLiteral("pFieldsTop"));
    auto *topLayout = new QHBoxLayout(pFieldsTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    lTitleRecherche = new QLabel(pFieldsTop);
    lTitleRecherche->setObjectName(QStringLiteral("lTitleRecherche"));
    topLayout->addWidget(lTitleRecherche);
    eName = new QLineEdit(pFieldsTop);
    eName->setObjectName(QStringLiteral("eName"));
    topLayout->addWidget(eName, 1);
    KDSpeedButton3 = new TKDSpeedButton(pFieldsTop);
    KDSpeedButton3->setObjectName(QStringLiteral("KDSpeedButton3"));
    KDSpeedButton3->Glyph()->SetBitmapName(QStringLiteral("I_CHERCHER"));
    topLayout->addWidget(KDSpeedButton3);
    fieldsLayout->addWidget(pFieldsTop);

    lvFields = new QTreeWidget(pFields);
    lvFields->setObjectName(QStringLiteral("lvFields"));
    lvFields->setRootIsDecorated(false);
    lvFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFields->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFields->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFields->setMinimumSize(380, 200);
    lvFields->setHeaderLabels({QStringLiteral("Nom"), QStringLiteral("Description"), QStringLiteral("Type")});
    const int widths[] = {130, 180, 120};
    for (int column = 0; column < 3; ++column)
        lvFields->header()->resizeSection(column, widths[column]);
    lvFields->header()->setSectionsClickable(true);
    lvFields->setIconSize(QSize(m_ilField->Width(), m_ilField->Height()));
    lvFields->setContextMenuPolicy(Qt::CustomContextMenu);
    fieldsLayout->addWidget(lvFields, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The position in both arrays is the sort kind handed to SetSortKind, from 0 for no sort to 3
    // for the type, so they must stay in the same order.
    QAction **items[] = {&miNoSort, &miSortByName, &miSortByDescription, &miSortByType};
    const char *captions[] = {"Pas de Tri", "Tri par Nom", "Tri par Description", "Tri par Type"};
    for (int kind = 0; kind < 4; ++kind) {
        QAction *action = PopupMenu1->addAction(QString::fromUtf8(captions[kind]));
        action->setCheckable(true);
        // The triggered signal comes from a user's choice and not from setChecked, so the check
        // marks set in SetSortKind do not call it again.
        connect(action, &QAction::triggered, this, [this, kind] { SetSortKind(kind); });
        *items[kind] = action;
    }

    kdbpBottom = new QWidget(this);
    kdbpBottom->setObjectName(QStringLiteral("kdbpBottom"));
    auto *bottomLayout = new QHBoxLayout(kdbpBottom);
    bottomLayout->addStretch();
    kdbOk = new TKDButton(kdbpBottom);
    kdbOk->setObjectName(QStringLiteral("kdbOk"));
    kdbOk->setText(QStringLiteral("&Ok"));
    kdbOk->Glyph()->SetBitmapName(QStringLiteral("I_OK"));
    kdbOk->SetDefault(true);
    kdbOk->SetModalResult(mrOk);
    bottomLayout->addWidget(kdbOk);
    kdbCancel = new TKDButton(kdbpBottom);
    kdbCancel->setObjectName(QStringLiteral("kdbCancel"));
    kdbCancel->setText(QStringLiteral("&Annuler"));
    kdbCancel->Glyph()->SetBitmapName(QStringLiteral("I_ANNULER"));
    kdbCancel->SetCancel(true);
    kdbCancel->SetModalResult(mrCancel);
    bottomLayout->addWidget(kdbCancel);
    layout->addWidget(kdbpBottom);

    FindDialog = new TRGFindDialog(this);
    FindDialog->OnFind = [this] { findDialogFind(); };

    // Columns count from 0 and sort kinds from 1, as 0 means no sort: a click on "Description",
    // column 1, asks for kind 2.
    connect(lvFields->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column >= 0 && column <= 2)
            SetSortKind(column + 1);
    });
    connect(lvFields, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(lvFields->viewport()->mapToGlobal(pos)); });
    connect(lvFields, &QTreeWidget::itemDoubleClicked, this, [this] { lvFieldsDblClick(); });
    connect(KDSpeedButton3, &QAbstractButton::clicked, this, [this] { FindDialog->Execute(); });
    connect(eName, &QLineEdit::textChanged, this, [this] { searchBoxChanged(); });
}

// Only records the modes; the panels follow at the next UpdateLayout.
void TRGAncSelectFieldDlg::SetSelectionMode(int Mode)
{
    m_selectionMode = Mode;
    if (Mode == 0)
        m_displayMode = 0;
    else if (Mode <= 5)
        m_displayMode = 1;
}

QString TRGAncSelectFieldDlg::GetDataTypeName(int DataType)
{
    return rgDataTypeName(DataType);
}

int TRGAncSelectFieldDlg::GetFieldDataTypeImageIndex(int DataType)
{
    return rgDataTypeImageIndex(DataType);
}

bool TRGAncSelectFieldDlg::ReadField(const TRGInterfaceIteration &Iteration, TRGInterfaceField &Field, int Index)
{
    bool result = false;
    if (OnReadField)
        OnReadField(result, Iteration, Field, Index);
    return result;
}

void TRGAncSelectFieldDlg::LoadNodeFields(TRGCFIteration *Node)
{
    for (int index = 0;; ++index) {
        // A new record for each index keeps one field's values from carrying over when the reader
        // fills in only part of the next.
        TRGInterfaceField field;
        if (!ReadField(Node->GetIteration(), field, index))
            return;
        *Node->AddField() = field;
    }
}

void TRGAncSelectFieldDlg::UpdateLayout()
{
    if (m_displayMode == 0) {
        pFields->hide();
    } else if (m_displayMode == 1) {
        const TRGCFIteration *node = NodeOf(SelectedNodeItem());
        // Modes 2 to 5 show the fields whatever node is current. In mode 1 the current node must
        // have an owner node, so a top node hides the panel.
        const bool fieldsShown = (node && node->GetOwnerNode()) || (m_selectionMode >= 2 && m_selectionMode <= 5);
        pFields->setVisible(fieldsShown);
        pFieldsTop->setVisible(fieldsShown);
    }

    const int kind = m_sort.Kind();
    QPalette palette = eName->palette();
    if (kind >= 1 && kind <= 3) {
        const char *titles[] = {"Nom:", "Description:", "Type:"};
        lTitleRecherche->setText(QString::fromUtf8(titles[kind - 1]));
        lTitleRecherche->show();
        eName->setReadOnly(false);
        palette.setColor(QPalette::Base, Qt::white);
    } else {
        lTitleRecherche->hide();
        eName->setReadOnly(true);
        palette.setColor(QPalette::Base, ToQColor(clMenu));
    }
    eName->setPalette(palette);
    // SearchBoxText throws for kinds above 3, so those leave the box alone. Otherwise the box
    // shows the selected row, or is emptied when no row is selected.
    if (kind <= 3) {
        const QTreeWidgetItem *item = SelectedFieldItem();
        SetSearchTextQuietly(item ? SearchBoxText(item) : QString());
    }
}

void TRGAncSelectFieldDlg::SetSortKind(int Kind)
{
    // Apply also settles the direction, which may reverse when the same kind is applied again, so
    // it has to run before the rows are sorted and the arrow is picked.
    m_sort.Apply(Kind);
    for (int column = 0; column < 3; ++column)
        lvFields->headerItem()->setIcon(column, QIcon());
    m_searchKind = Kind;

    QAction *items[] = {miNoSort, miSortByName, miSortByDescription, miSortByType};
    // The actions are in no exclusive group, so the single check mark is kept by hand.
    if (Kind >= 0 && Kind <= 3)
        for (int i = 0; i < 4; ++i)
            items[i]->setChecked(i == Kind);
    // Kind 0 does not rearrange anything: the rows stay in the order they have now.
    if (Kind >= 1 && Kind <= 3) {
        sortList();
        const int image = m_sort.Ascending() ? imageSortedAscending : imageSortedDescending;
        lvFields->headerItem()->setIcon(Kind - 1, QIcon(m_ilField->Image(image)));
    }
    UpdateLayout();
}

void TRGAncSelectFieldDlg::sortList()
{
    QList<TRGPickerRow> rows;
    for (int i = 0; i < lvFields->topLevelItemCount(); ++i)
        rows << pickerRow(lvFields->topLevelItem(i));
    // Each entry is the present index of the row that belongs at that place: 2, 0, 1 puts the
    // third row first. Every index must occur once, or a row would be lost from the list.
    const QList<int> order = m_sort.Sorted(rows);
    QTreeWidgetItem *selected = SelectedFieldItem();
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < lvFields->topLevelItemCount(); ++i)
        items << lvFields->topLevelItem(i);
    // Listeners must not take the removal and return of the rows for a change of selection by the
    // user.
    const QSignalBlocker blocker(lvFields);
    // Taking an item out does not delete it, so the pointers in items stay valid; clear() would
    // destroy the rows.
    while (lvFields->topLevelItemCount() > 0)
        lvFields->takeTopLevelItem(0);
    for (int i : order)
        lvFields->addTopLevelItem(items.at(i));
    // Taking the rows out also dropped the selection, so the remembered row is selected again.
    if (selected) {
        lvFields->setCurrentItem(selected);
        selected->setSelected(true);
    }
}

void TRGAncSelectFieldDlg::Search(const QString &Text)
{
    TRGPickerSearchOptions options;
    options.SearchKind = m_searchKind;
    options.PartialMatch = !FindDialog->WholeWord();
    // Text in the box marks the search as coming from there, which is why findDialogFind empties
    // the box before calling Search.
    options.FromSearchBox = !eName->text().isEmpty();
    options.MatchCase = FindDialog->MatchCase();
    options.Forward = FindDialog->Down();

    QList<TRGPickerRow> rows;
    for (int i = 0; i < lvFields->topLevelItemCount(); ++i)
        rows << pickerRow(lvFields->topLevelItem(i));
    QTreeWidgetItem *selected = SelectedFieldItem();
    // -1 tells the search that there is no selected row to start from.
    const int from = selected ? lvFields->indexOfTopLevelItem(selected) : -1;
    const int found = TRGPickerSearch::Find(rows, from, Text, options);
    if (found >= 0) {
        QTreeWidgetItem *item = lvFields->topLevelItem(found);
        lvFields->setCurrentItem(item);
        item->setSelected(true);
        lvFields->scrollToItem(item);
    } else if (selected) {
        selected->setSelected(false);
    }
}

void TRGAncSelectFieldDlg::findDialogFind()
{
    SetSearchTextQuietly(QString());
    Search(FindDialog->FindText());
}

void TRGAncSelectFieldDlg::searchBoxChanged()
{
    // Only typing by the user starts a search. The focus test rules out changes made while the
    // user is elsewhere, and m_updating rules out the dialog's own writes while the box has the
    // focus.
    if (eName->hasFocus() && !m_updating)
        Search(eName->text());
}

void TRGAncSelectFieldDlg::DoShow()
{
    TRGForm::DoShow();
    // AddFieldItem just appends, so rows already in the list when the dialog opens get their order
    // here.
    SetSortKind(m_searchKind);
}

void TRGAncSelectFieldDlg::lvFieldsDblClick()
{
    SetModalResult(mrOk);
}

TRGCFIteration *TRGAncSelectFieldDlg::NodeOf(const QTreeWidgetItem *Item)
{
    return Item ? static_cast<TRGCFIteration *>(Item->data(0, pickerDataRole).value<void *>()) : nullptr;
}

const TRGInterfaceField *TRGAncSelectFieldDlg::FieldOf(const QTreeWidgetItem *Item)
{
    // The pointer type must match the one AddFieldItem stores. An item without data gives null.
    return Item ? static_cast<const TRGInterfaceField *>(Item->data(0, pickerDataRole).value<const void *>()) : nullptr;
}

QTreeWidgetItem *TRGAncSelectFieldDlg::SelectedFieldItem() const
{
    // The selection is read rather than the current item, because Search can unselect a row that
    // remains current.
    const QList<QTreeWidgetItem *> selected = lvFields->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem *TRGAncSelectFieldDlg::SelectedNodeItem() const
{
    return tvIterations->currentItem();
}

void TRGAncSelectFieldDlg::ClearFieldList()
{
    lvFields->setUpdatesEnabled(false);
    {
        // Clearing deletes the row items but not the field records they point to. The inner scope
        // lets the list signal again as soon as it is empty.
        const QSignalBlocker blocker(lvFields);
        lvFields->clear();
    }
    SetSearchTextQuietly(QString());
    lvFields->setUpdatesEnabled(true);
}

QTreeWidgetItem *TRGAncSelectFieldDlg::AddFieldItem(const TRGInterfaceField *Field)
{
    // Looked up before the row exists: a data type out of range throws here and leaves no
    // half-filled row in the list.
    const int image = GetFieldDataTypeImageIndex(Field->DataType);
    auto *item = new QTreeWidgetItem(lvFields);
    item->setText(0, Field->Name);
    item->setText(1, Field->Description);
    item->setText(2, GetDataTypeName(Field->DataType));
    item->setIcon(2, QIcon(m_ilField->Image(image)));
    // Only the address is kept, so the record must outlive the row and must not move in memory.
    item->setData(0, pickerDataRole, QVariant::fromValue(static_cast<const void *>(Field)));
    return item;
}

void TRGAncSelectFieldDlg::SetSearchTextQuietly(const QString &Text)
{
    // setText emits textChanged before it returns, so the flag needs to be up only around this
    // call.
    m_updating = true;
    eName->setText(Text);
    m_updating = false;
}

QString TRGAncSelectFieldDlg::SearchBoxText(const QTreeWidgetItem *Item) const
{
    switch (m_sort.Kind()) {
    case 0:
    case 1: return Item->text(0);
    case 2: return Item->text(1);
    case 3: return Item->text(2);
    default: throw Exception(QStringLiteral("TRGSelectIterationAndFieldDlg.lvFieldsChange error"));
    }
}

void TRGAncSelectFieldDlg::SetSelectedIteration(const TRGInterfaceIteration *Iteration)
{
    // The iteration is copied, so the caller's record may go away afterwards. Null clears both the
    // flag and the copy.
    m_hasSelectedIteration = Iteration != nullptr;
    m_selectedIteration = Iteration ? *Iteration : TRGInterfaceIteration();
}
