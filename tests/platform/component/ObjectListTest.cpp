/*
 * Checks which objects a TObjectList deletes and how it refuses a bad index. An Item appends its
 * name to the test's log when it is destroyed, so the log shows both what was deleted and in what
 * order. The log is declared ahead of the list, because the items write to it as they die.
 */
#include "platform/component/ObjectList.h"

#include <gtest/gtest.h>

namespace {

struct Item
{
    explicit Item(QStringList *log, QString name) : log(log), name(std::move(name)) {}
    ~Item() { log->append(name); }
    QStringList *log;
    QString name;
};

} // namespace

TEST(ObjectList, OwningListDeletesWhatItDropsButNotWhatIsExtracted)
{
    QStringList deleted;
    Item *kept = nullptr;
    {
        TObjectList<Item> list;
        for (const char *n : {"a", "b", "c", "d", "e"})
            list.Add(new Item(&deleted, n));
        list.Delete(0);
        EXPECT_EQ(list.Remove(list[1]), 1); // "c"
        kept = list.Extract(list[0]);
        EXPECT_EQ(list.Extract(kept), nullptr);
        EXPECT_EQ(deleted, QStringList({"a", "c"}));
        EXPECT_EQ(list.Count(), 2);
    }
    // Only d and e were left, and the list deletes them from the last to the first.
    EXPECT_EQ(deleted, QStringList({"a", "c", "e", "d"}));
    delete kept;
}

TEST(ObjectList, ListThatDoesNotOwnLeavesItemsAlone)
{
    QStringList deleted;
    Item a(&deleted, "a");
    {
        TObjectList<Item> list(false);
        list.Add(&a);
        list.Remove(&a);
        list.Add(&a);
    }
    EXPECT_TRUE(deleted.isEmpty());
}

TEST(ObjectList, IndexOutOfRangeIsAListError)
{
    QStringList deleted;
    TObjectList<Item> list;
    list.Add(new Item(&deleted, "a"));
    list.Insert(1, new Item(&deleted, "b")); // at Count: append
    // With two items, 2 is the first index past the end, although Insert takes an index equal to
    // Count.
    for (const int index : {-1, 2, 7}) {
        try {
            list.Items(index);
            ADD_FAILURE() << index;
        } catch (const EListError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Index de liste hors limites (%1)").arg(index));
        }
        EXPECT_THROW(list.Delete(index), EListError);
        EXPECT_THROW(list.Exchange(0, index), EListError);
    }
    list.Exchange(0, 1);
    EXPECT_EQ(list.First()->name, "b");
    EXPECT_EQ(list.Count(), 2);
}
