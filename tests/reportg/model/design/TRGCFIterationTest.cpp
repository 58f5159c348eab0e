// The pickers' tree nodes: children owned, fields read once through the
// nearest loader, and nothing but nodes owned.
#include "reportg/model/design/TRGCFIteration.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Only IterationName is filled in; the other members keep their defaults, since these tests tell
// nodes apart by that name alone.
TRGInterfaceIteration iteration(const char *name)
{
    TRGInterfaceIteration it;
    it.IterationName = QString::fromLatin1(name);
    return it;
}

} // namespace

TEST(TRGCFIteration, FieldsAreReadOnceByTheNearestLoader)
{
    // The raw node pointers below belong to this root, so it must outlive their last use.
    auto root = std::make_unique<TRGCFIteration>(nullptr);
    QStringList calls;
    // The loader is handed the node being read, not the node that carries it. Reading LIGNES
    // climbs to this root loader, which adds LIGNES0 and LIGNES1 to the LIGNES node.
    root->OnLoadFields = [&](TRGCFIteration *node) {
        calls << node->GetIteration().IterationName;
        for (int i = 0; i < 2; ++i)
            node->AddField()->Name = node->GetIteration().IterationName + QString::number(i);
    };
    TRGCFIteration *lines = root->AddChildIteration(iteration("LIGNES"));
    TRGCFIteration *taxes = lines->AddChildIteration(iteration("TAXES"));
    // This loader records its call but adds no field. Asking for the count twice below must still
    // log one call, so an empty list cannot serve as the sign that a node is unread.
    taxes->OnLoadFields = [&](TRGCFIteration *node) { calls << QStringLiteral("own:") + node->GetIteration().IterationName; };

    EXPECT_EQ(lines->GetOwnerNode(), root.get());
    EXPECT_EQ(root->GetOwnerNode(), nullptr);
    // FieldsLoaded only reports the state. It has to be checked before GetFieldCount, which
    // triggers the read.
    EXPECT_FALSE(lines->FieldsLoaded());
    EXPECT_EQ(lines->GetFieldCount(), 2);
    EXPECT_EQ(lines->GetField(1)->Name, QStringLiteral("LIGNES1"));
    EXPECT_EQ(taxes->GetFieldCount(), 0);
    EXPECT_EQ(taxes->GetFieldCount(), 0);
    EXPECT_EQ(calls, (QStringList{"LIGNES", "own:TAXES"})) << "each node is read once, by its nearest loader";
    // Two fields were added, so valid indexes are 0 and 1, and 2 is the first one refused.
    EXPECT_THROW(lines->GetField(2), EListError);

    // A node without any loader counts as loaded, empty.
    TRGCFIteration bare(nullptr);
    // The count comes first because it is the call that marks the node as loaded.
    EXPECT_EQ(bare.GetFieldCount(), 0);
    EXPECT_TRUE(bare.FieldsLoaded());
}

TEST(TRGCFIteration, OwnsNothingButNodes)
{
    TRGCFIteration root(nullptr);
    try {
        // The owner refuses from within the constructor, so the new expression releases the memory
        // itself and no pointer is left to delete.
        new TComponent(&root);
        ADD_FAILURE() << "a plain component was accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TRGCFIteration.Notification error"));
    }
    EXPECT_EQ(root.ComponentCount(), 0);

    TComponent stray(nullptr);
    // The same refusal by the direct route: the component already exists without an owner and must
    // come out of the failed insertion still without one.
    EXPECT_THROW(root.InsertComponent(&stray), Exception);
    EXPECT_EQ(root.ComponentCount(), 0) << "the refused component is not kept";
    EXPECT_EQ(stray.Owner(), nullptr);

    TRGCFIteration *child = root.AddChildIteration(iteration("A"));
    EXPECT_EQ(root.ComponentCount(), 1);
    TRGInterfaceIteration copy;
    child->GetIterationCopy(copy);
    EXPECT_EQ(copy.IterationName, QStringLiteral("A"));
}
