/*
 * Shows the presenter's nodes and fields as a tree and a list, and hands each selection back to
 * it. Tree items and rows carry their index in the presenter's lists, so the presenter holds the
 * selection and the window reads it back after a change. A node change refills the list; a row
 * change updates the search box and the row images. Signals are blocked while the code itself
 * picks the first node or adds rows, so these steps do not come back as user selections.
 */
#include "TRGSelectIterationAndFieldDlg.h"

#include "platform/ui/TImageList.h"
#include "reportg/model/design/TRGSelectIterationAndFieldPresenter.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

// The presenter's index of a tree node or of a listed field.
constexpr int presenterIndexRole = Qt::UserRole + 1;

} // namespace

TRGSelectIterationAndFieldDlg::TRGSelectIterationAndFieldDlg(TRGSelectIterationAndFieldPresenter &Presenter,
                                                             QWidget *parent)
    : TRGAncSelectFieldDlg(parent, int(Presenter.Mode())), m_presenter(Presenter)
{
    setObjectName(QStringLiteral("RGSelectIterationAndFieldDlg"));
    m_presenter.SetSearchMode(SearchKind());
    // Runs before the signals below are connected, so it calls tvIterationsChange itself for the
    // node the presenter already has selected.
    fillTree();
    connect(tvIterations, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { tvIterationsChange(current); });
    connect(lvFields, &QTreeWidget::itemSelectionChanged, this, [this] { lvFieldsSelectItem(SelectedFieldItem()); });
}

TRGSelectIterationAndFieldDlg::~TRGSelectIterationAndFieldDlg() = default;

void TRGSelectIterationAndFieldDlg::fillTree()
{
    const auto &nodes = m_presenter.Nodes();
    QIcon icon;
    icon.addPixmap(ilTreeView()->Image(0), QIcon::Normal);
    icon.addPixmap(ilTreeView()->Image(1), QIcon::Selected);
    QList<QTreeWidgetItem *> items;
    // Parents must come before their children in the presenter's list, since items holds just the
    // nodes built so far. With Parent values -1, 0, 0 the second and third items hang under the
    // first.
    for (int i = 0; i < nodes.size(); ++i) {
        const auto &node = nodes.at(i);
        QTreeWidgetItem *item = node.Parent < 0 ? new QTreeWidgetItem(tvIterations)
                                                : new QTreeWidgetItem(items.at(node.Parent));
        item->setText(0, node.Text);
        item->setIcon(0, icon);
        item->setData(0, presenterIndexRole, i);
        items << item;
    }
    tvIterations->expandAll();
    const int selected = m_presenter.SelectedNode();
    if (selected >= 0 && selected < items.size()) {
        const QSignalBlocker blocker(tvIterations);
        tvIterations->setCurrentItem(items.at(selected));
        tvIterationsChange(items.at(selected));
    } else {
        UpdateLayout();
    }
}

void TRGSelectIterationAndFieldDlg::tvIterationsChange(QTreeWidgetItem *Node)
{
    ClearFieldList();
    if (Node) {
        m_presenter.SelectNode(Node->data(0, presenterIndexRole).toInt());
        const auto &nodes = m_presenter.Nodes();
        // Read back after SelectNode, so the list follows the node the presenter holds rather than
        // the item passed in. When only iterations are chosen the list stays empty.
        const int index = m_presenter.SelectedNode();
        if (m_presenter.Mode() != rgsmIterations && index >= 0) {
            const QSignalBlocker blocker(lvFields);
            const QList<TRGInterfaceField> &fields = nodes.at(index).Fields;
            for (int i = 0; i < fields.size(); ++i)
                AddFieldItem(&fields.at(i))->setData(0, presenterIndexRole, i);
        }
    }
    SetSelectedIteration(m_presenter.HasChosenIteration() ? &m_presenter.ChosenIteration() : nullptr);
    UpdateLayout();
}

void TRGSelectIterationAndFieldDlg::lvFieldsSelectItem(QTreeWidgetItem *Item)
{
    m_presenter.SetSearchMode(SortKind());
    m_presenter.SelectField(Item ? Item->data(0, presenterIndexRole).toInt() : -1, eName->hasFocus());
    // Text being typed must not be overwritten: the box is filled from the presenter only when the
    // row was selected from elsewhere.
    if (Item && !eName->hasFocus())
        SetSearchTextQuietly(m_presenter.SearchText());
    refreshRowImages();
}

int TRGSelectIterationAndFieldDlg::lvFieldsGetImageIndex(const QTreeWidgetItem *Item) const
{
    return Item ? m_presenter.FieldImageIndex(Item->data(0, presenterIndexRole).toInt()) : -1;
}

void TRGSelectIterationAndFieldDlg::refreshRowImages()
{
    for (int i = 0; i < lvFields->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvFields->topLevelItem(i);
        const int image = lvFieldsGetImageIndex(item);
        item->setIcon(0, image >= 0 ? QIcon(ilField()->Image(image)) : QIcon());
    }
}

bool TRGSelectIterationAndFieldDlg::CloseQuery()
{
    // Only OK is put to the presenter; any other result goes straight to the base.
    if (ModalResult() == mrOk && !m_presenter.CanClose())
        return false;
    return TRGAncSelectFieldDlg::CloseQuery();
}
