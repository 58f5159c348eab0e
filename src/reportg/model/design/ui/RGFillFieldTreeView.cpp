/*
 * Adds a form's fields to a Qt tree, group by group, as listed by rgListFieldsForTree. For each
 * group a node is found by caption or created beside the selection, and the entries are appended
 * under it. Nothing already in the tree is removed, so a second call adds the fields again unless
 * the caller clears the tree first.
 */
#include "RGFillFieldTreeView.h"

#include "reportg/model/design/RGFieldTreeListing.h"
#include "reportg/model/fields/TRGCustomField.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// The first node of the whole tree captioned caption, depth first.
QTreeWidgetItem *fieldTreeFindCaption(QTreeWidgetItem *item, const QString &caption)
{
    if (item->text(0) == caption)
        return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem *found = fieldTreeFindCaption(item->child(i), caption))
            return found;
    return nullptr;
}

QTreeWidgetItem *fieldTreeFirstCaption(QTreeWidget *tree, const QString &caption)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *found = fieldTreeFindCaption(tree->topLevelItem(i), caption))
            return found;
    return nullptr;
}

// A new node next to the selected one: a sibling after it, at the top level
// when nothing is selected.
QTreeWidgetItem *fieldTreeAddKindNode(QTreeWidget *tree, const QString &caption)
{
    // The selection does not move as nodes are added, so each goes directly after the same anchor:
    // groups A then B after X give X, B, A.
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    QTreeWidgetItem *anchor = selected.isEmpty() ? nullptr : selected.first();
    auto *node = new QTreeWidgetItem(QStringList{caption});
    if (!anchor) {
        tree->addTopLevelItem(node);
    } else if (QTreeWidgetItem *parent = anchor->parent()) {
        parent->insertChild(parent->indexOfChild(anchor) + 1, node);
    } else {
        tree->insertTopLevelItem(tree->indexOfTopLevelItem(anchor) + 1, node);
    }
    return node;
}

} // namespace

int rgFillFieldTreeView(const TComponent *Owner, QTreeWidget *TreeView)
{
    if (!TreeView)
        return 0;
    int added = 0;
    for (const TRGFieldTreeGroup &group : rgListFieldsForTree(Owner)) {
        QTreeWidgetItem *node = nullptr;
        // Only detail and array groups reuse a node with the same caption; the other kinds get a
        // new node each time.
        if (group.Kind == rgfkDetail || group.Kind == rgfkArray)
            node = fieldTreeFirstCaption(TreeView, group.Caption);
        if (!node)
            node = fieldTreeAddKindNode(TreeView, group.Caption);
        for (const TRGFieldTreeEntry &entry : group.Entries) {
            auto *item = new QTreeWidgetItem(node, QStringList{entry.Text});
            // Stored as a void pointer, so it must be read back as one. The tree does not own the
            // field.
            item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(entry.Field)));
            ++added;
        }
    }
    return added;
}
