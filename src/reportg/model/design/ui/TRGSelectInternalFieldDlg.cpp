/*
 * Shows the internal fields of a report form, for picking one or, in edit mode, for creating,
 * duplicating, modifying and deleting them. The tree holds a root node owned by m_root, and
 * choosing a node fills the field list; choosing a row finds the matching component on the owner's
 * form. The edit buttons pass that component to the On... callbacks, which do the real work, and
 * then rebuild the list. Tree items carry plain pointers to nodes, so items must be cleared or
 * redirected before their root is replaced.
 */
#include "TRGSelectInternalFieldDlg.h"

#include "kordan/controls/kdButton.h"
#include "platform/controls/TWinControl.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/design/TRGCFIteration.h"
#include "reportg/model/design/TRGFormReader.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Modes 3, 4 and 5 list text, calculation and total fields; the root has no caption in other
// modes.
QString rootCaption(int mode)
{
    switch (mode) {
    case 3: return QStringLiteral("Liste des champs textes");
    case 4: return QStringLiteral("Liste des champs calculs");
    case 5: return QStringLiteral("Liste des champs totaux");
    default: return QString();
    }
}

// The panel must already have its layout, as the button is added to it here. The caption is read
// as UTF-8 because of accents such as the one in "Créer".
TKDButton *editButton(QWidget *panel, const char *name, const char *caption)
{
    auto *button = new TKDButton(panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromUtf8(caption));
    panel->layout()->addWidget(button);
    return button;
}

} // namespace

TRGSelectInternalFieldDlg::TRGSelectInternalFieldDlg(TComponent *AOwner, int Mode, QWidget *parent)
    : TRGAncSelectFieldDlg(parent, Mode), m_owner(AOwner)
{
    setObjectName(QStringLiteral("RGSelectInternalFieldDlg"));
    kdbCancel->Glyph()->SetBitmapName(QString());

    kdbpBottomEdit = new QWidget(this);
    kdbpBottomEdit->setObjectName(QStringLiteral("kdbpBottomEdit"));
    auto *editLayout = new QHBoxLayout(kdbpBottomEdit);
    editLayout->addStretch();
    bCreate = editButton(kdbpBottomEdit, "bCreate", "Créer");
    bDuplicate = editButton(kdbpBottomEdit, "bDuplicate", "Dupliquer");
    bModify = editButton(kdbpBottomEdit, "bModify", "Modifier");
    bDelete = editButton(kdbpBottomEdit, "bDelete", "Supprimer");
    bClose = editButton(kdbpBottomEdit, "bClose", "Fermer");
    // Leaving edit mode's window with this button makes Execute return true, as an OK would.
    bClose->SetModalResult(mrOk);
    layout()->addWidget(kdbpBottomEdit);
    kdbpBottomEdit->hide();

    bCreate->OnClick = [this](QObject *) { bCreateClick(); };
    bDuplicate->OnClick = [this](QObject *) { bDuplicateClick(); };
    bModify->OnClick = [this](QObject *) { bModifyClick(); };
    bDelete->OnClick = [this](QObject *) { bDeleteClick(); };
    connect(tvIterations, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { tvIterationsChange(current); });
    connect(lvFields, &QTreeWidget::itemSelectionChanged, this, [this] { fieldSelected(); });

    // Puts the root into the tree. Signals are blocked while that happens, so the handlers
    // connected above don't run yet.
    SetSelectionMode(Mode);
}

TRGSelectInternalFieldDlg::~TRGSelectInternalFieldDlg()
{
    // The tree's items point to the root: gone first, without telling.
    const QSignalBlocker blocker(tvIterations);
    tvIterations->clear();
}

// The returned function keeps the plain Reader pointer, so the reader must outlive it. Indexes
// have to be asked in order from 0: any index but 0 simply moves to the next field. With two
// fields, 0 and 1 succeed and 2 gives false, leaving Field untouched.
TRGReadFieldEvent TRGSelectInternalFieldDlg::FormFieldReader(TRGFormReader *Reader)
{
    return [Reader](bool &Result, const TRGInterfaceIteration &, TRGInterfaceField &Field, int Index) {
        if (Index == 0) {
            // Reset keeps the filter; the fields are listed again.
            Reader->Reset();
            Result = Reader->FirstField();
        } else {
            Result = Reader->NextField();
        }
        if (Result)
            Reader->GetField(Field);
    };
}

std::unique_ptr<TRGCFIteration> TRGSelectInternalFieldDlg::newRoot()
{
    auto root = std::make_unique<TRGCFIteration>(nullptr);
    // The callback captures the dialog, so a root must not load fields after the dialog is gone.
    root->OnLoadFields = [this](TRGCFIteration *node) { LoadNodeFields(node); };
    return root;
}

void TRGSelectInternalFieldDlg::SetSelectionMode(int Mode)
{
    TRGAncSelectFieldDlg::SetSelectionMode(Mode);
    // Clearing the tree changes the current item, which would otherwise run tvIterationsChange in
    // the middle of the exchange. The items go before m_root is replaced, because they point into
    // the old root.
    const QSignalBlocker blocker(tvIterations);
    tvIterations->clear();
    m_root = newRoot();
    auto *node = new QTreeWidgetItem(tvIterations);
    node->setText(0, rootCaption(Mode));
    node->setIcon(0, QIcon(ilTreeView()->Image(0)));
    node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(m_root.get())));
}

bool TRGSelectInternalFieldDlg::Execute(TRGInterfaceIteration &Iteration)
{
    Q_UNUSED(Iteration);
    for (int i = 0; i < tvIterations->topLevelItemCount(); ++i)
        FillNodeChildren(tvIterations->topLevelItem(i));
    const int mode = SelectionMode();
    if (mode >= 3 && mode <= 5 && tvIterations->topLevelItemCount() > 0) {
        QTreeWidgetItem *first = tvIterations->topLevelItem(0);
        // Qt sends no change signal for an item that is already current, so the list is filled by
        // a direct call in that case.
        if (tvIterations->currentItem() == first)
            tvIterationsChange(first);
        else
            tvIterations->setCurrentItem(first);
    }
    // With nothing to choose from, mode 0 answers without opening the window: the root alone gives
    // false, the root and one child give true, and three nodes or more show the dialog.
    if (mode == 0) {
        int nodes = 0;
        for (QTreeWidgetItemIterator it(tvIterations); *it; ++it)
            ++nodes;
        if (nodes <= 2)
            return nodes == 2;
    }
    tvIterations->expandAll();
    return ShowModal() == mrOk;
}

// The edit buttons and the normal bottom panel replace each other.
void TRGSelectInternalFieldDlg::SetEditMode(bool Value)
{
    m_editMode = Value;
    kdbpBottomEdit->setVisible(Value);
    kdbpBottom->setVisible(!Value);
}

void TRGSelectInternalFieldDlg::tvIterationsChange(QTreeWidgetItem *Node)
{
    // Everything is reset first, so a null or unsuitable node leaves no iteration, field or row
    // from the previous one.
    SetSelectedIteration(nullptr);
    m_selectedField = nullptr;
    ClearFieldList();
    TRGCFIteration *node = NodeOf(Node);
    const int mode = SelectionMode();
    // In modes 3 to 5 the root itself carries the fields; in other modes a node without an owner
    // is just a heading.
    if (node && ((mode >= 3 && mode <= 5) || node->GetOwnerNode())) {
        SetSelectedIteration(&node->GetIteration());
        // Mode 0 chooses an iteration, so its fields aren't listed.
        if (mode != 0) {
            lvFields->setUpdatesEnabled(false);
            // Keeps fieldSelected from running while rows are being added.
            const QSignalBlocker blocker(lvFields);
            for (int i = 0; i < node->GetFieldCount(); ++i)
                AddFieldItem(node->GetField(i));
            lvFields->setUpdatesEnabled(true);
        }
    }
    UpdateLayout();
}

void TRGSelectInternalFieldDlg::fieldSelected()
{
    QTreeWidgetItem *item = SelectedFieldItem();
    if (!item || !FieldOf(item))
        return;
    const TWinControl *form = rgGetOwnerForm(m_owner);
    // The component is found by the row's first text, its name; without an owner form there is
    // none.
    m_selectedField = form ? form->FindComponent(item->text(0)) : nullptr;
    // While the user types in the search box its text is left alone, or each match would overwrite
    // the typing.
    if (!eName->hasFocus())
        SetSearchTextQuietly(SearchBoxText(item));
}

void TRGSelectInternalFieldDlg::bCreateClick()
{
    m_duplicateSource = nullptr;
    createField();
}

void TRGSelectInternalFieldDlg::bDuplicateClick()
{
    // Without a selected field the source is null, and this does the same as Create.
    m_duplicateSource = m_selectedField;
    createField();
}

void TRGSelectInternalFieldDlg::createField()
{
    const int mode = SelectionMode();
    if (!OnCreateField || mode < 3 || mode > 5)
        return;
    // Turns modes 3, 4 and 5 into kinds 1, 2 and 3, so a text field (mode 3) is asked for as kind
    // 1.
    TComponent *created = OnCreateField(m_duplicateSource, mode - 2);
    try {
        if (OnFieldCreated)
            OnFieldCreated(created);
        rebuild();
    } catch (...) {
        // If OnFieldCreated or the rebuild throws, the new component is deleted before the error
        // travels on; a null one makes the delete do nothing.
        delete created;
        throw;
    }
}

void TRGSelectInternalFieldDlg::bModifyClick()
{
    // Copied because rebuild resets m_selectedField, while the field is needed afterwards to find
    // its row.
    TComponent *field = m_selectedField;
    if (!field || !OnModifyField)
        return;
    OnModifyField(field);
    rebuild();
    if (!field)
        return;
    // Read after the change, so a renamed field is found under its new name.
    const QString name = field->Name();
    for (int i = 0; i < lvFields->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvFields->topLevelItem(i);
        if (item->text(0) == name) {
            // Selecting the row again runs fieldSelected, which sets m_selectedField back, so the
            // same field can be modified or deleted next.
            lvFields->setCurrentItem(item);
            item->setSelected(true);
            break;
        }
    }
}

void TRGSelectInternalFieldDlg::bDeleteClick()
{
    TComponent *field = m_selectedField;
    if (!field || !OnDeleteField)
        return;
    OnDeleteField(field);
    // Lists the remaining fields and resets m_selectedField, which still refers to the field just
    // passed to OnDeleteField.
    rebuild();
}

void TRGSelectInternalFieldDlg::lvFieldsDblClick()
{
    bModifyClick();
}

// A fresh root makes the fields load again through OnLoadFields. If the selected node isn't the
// root, the new root is dropped and that node is listed again as it is.
void TRGSelectInternalFieldDlg::rebuild()
{
    QTreeWidgetItem *node = SelectedNodeItem();
    if (!node)
        return;
    std::unique_ptr<TRGCFIteration> root = newRoot();
    if (NodeOf(node) == m_root.get()) {
        // The item gets the new pointer before the assignment to m_root frees the old root.
        node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(root.get())));
        m_root = std::move(root);
    }
    // Called directly, since the current item hasn't changed and Qt sends no signal. It also
    // replaces the selected iteration, which came from the old root.
    tvIterationsChange(node);
}
