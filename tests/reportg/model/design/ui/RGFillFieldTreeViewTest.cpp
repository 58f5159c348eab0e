// The designer's field tree: the fields listed by kind (read without
// widgets), then placed under their kind's node in a QTreeWidget.
#include "reportg/model/design/ui/RGFillFieldTreeView.h"
#include "reportg/model/support/ReportFieldsFixture.h"
#include "reportg/model/design/RGFieldTreeListing.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// The fields are created in an order unlike that of the expected groups, so the grouping cannot
// pass by accident. Two of them exist to be left out: the tree skips a field without a data type
// and one without a reference name.
struct TreeForm : ReportFieldsForm
{
    TreeForm()
    {
        // The iteration is needed for the text of its field, which is listed as I1.QTE, the
        // iteration's name before the field's own.
        TRGIteration *lines = addIteration("I1", QStringLiteral("LIGNES"));
        qte = addField<TRGIterateField>("Qte1", QStringLiteral("QTE"), rgdtNumeric, lines);
        array = addField<TRGArrayField>("T1", QStringLiteral("TABLEAU"), rgdtNumeric);
        client = addField<TRGUniqueField>("U1", QStringLiteral("CLIENT"), rgdtAlphanumeric);
        addField<TRGUniqueField>("U2", QStringLiteral("SANSTYPE"), rgdtNone);
        addField<TRGUniqueField>("U3", QString(), rgdtNumeric); // no reference name
        detail = addField<TRGDetailField>("D1", QStringLiteral("DETAIL"), rgdtAlphanumeric);
    }
    TRGIterateField *qte;
    TRGArrayField *array;
    TRGUniqueField *client;
    TRGDetailField *detail;
};

TEST(RGFieldTreeListing, GroupsFieldsByKindInKindOrder)
{
    TreeForm f;
    const QList<TRGFieldTreeGroup> groups = rgListFieldsForTree(f.form.get());
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups.at(0).Caption, QStringLiteral("Champ Unique"));
    // Three unique fields were added, but U2 has no type and U3 no reference name, so CLIENT alone
    // remains.
    ASSERT_EQ(groups.at(0).Entries.size(), 1);
    EXPECT_EQ(groups.at(0).Entries.at(0).Field, f.client);
    EXPECT_EQ(groups.at(1).Caption, QStringLiteral("Champ Itération"));
    EXPECT_EQ(groups.at(1).Entries.at(0).Text, QStringLiteral("I1.QTE"));
    // Detail fields form a group of their own although its caption equals that of the unique
    // fields. Code that looks for a group must go by Kind, as the caption is not unique.
    EXPECT_EQ(groups.at(2).Kind, rgfkDetail);
    EXPECT_EQ(groups.at(2).Caption, QStringLiteral("Champ Unique"));
    EXPECT_EQ(groups.at(3).Entries.at(0).Field, f.array);
    EXPECT_TRUE(rgListFieldsForTree(nullptr).isEmpty());
}

QTreeWidgetItem *fieldTreeTestNode(QTreeWidget &tree, int index)
{
    return tree.topLevelItem(index);
}

TEST(RGFillFieldTreeView, KindNodesHoldTheFieldsAndDetailsJoinTheFirstUniqueNode)
{
    TreeForm f;
    QTreeWidget tree;
    EXPECT_EQ(rgFillFieldTreeView(f.form.get(), &tree), 4);
    // Four groups give two nodes: groups with the same caption share the node made first. Its
    // children follow the order of the groups, unique, detail, then array.
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem *unique = fieldTreeTestNode(tree, 0);
    EXPECT_EQ(unique->text(0), QStringLiteral("Champ Unique"));
    ASSERT_EQ(unique->childCount(), 3);
    EXPECT_EQ(unique->child(0)->text(0), QStringLiteral("CLIENT"));
    EXPECT_EQ(unique->child(1)->text(0), QStringLiteral("DETAIL"));
    EXPECT_EQ(unique->child(2)->text(0), QStringLiteral("TABLEAU"));
    // Each item carries its field as an untyped pointer under Qt::UserRole. It must be cast back
    // to TRGCustomField, since a void pointer keeps no trace of the type it was stored with.
    EXPECT_EQ(static_cast<TRGCustomField *>(unique->child(1)->data(0, Qt::UserRole).value<void *>()), f.detail);
    EXPECT_EQ(fieldTreeTestNode(tree, 1)->text(0), QStringLiteral("Champ Itération"));

    // A second fill with a node selected: new kind nodes come after it.
    QTreeWidget second;
    auto *existing = new QTreeWidgetItem(QStringList{QStringLiteral("Autres")});
    second.addTopLevelItem(existing);
    second.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Fin")}));
    // The selected node decides where new ones go. Each is inserted directly after it, so Champ
    // Unique, made first, is pushed down by Champ Itération, and Fin stays last.
    existing->setSelected(true);
    rgFillFieldTreeView(f.form.get(), &second);
    QStringList captions;
    for (int i = 0; i < second.topLevelItemCount(); ++i)
        captions << second.topLevelItem(i)->text(0);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Autres"), QStringLiteral("Champ Itération"),
                                     QStringLiteral("Champ Unique"), QStringLiteral("Fin")}));
    // Without a tree nothing is placed and the count is 0, even though the form has fields.
    EXPECT_EQ(rgFillFieldTreeView(f.form.get(), nullptr), 0);
}

} // namespace
