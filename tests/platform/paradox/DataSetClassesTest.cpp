// Class look-ups on the datasets see the hierarchy they are built on: the
// table and the in-memory dataset both descend from the keyed dataset.
#include "platform/component/ClassRegistry.h"
#include "platform/data/TMemDataSet.h"
#include "platform/paradox/TTable.h"

#include <gtest/gtest.h>

#include <memory>

TEST(DataSetClasses, TableAndMemoryDataSetNameTheirTrueAncestors)
{
    TTable table;
    TMemDataSet memoire;
    for (const TObject *dataset : {static_cast<const TObject *>(&table), static_cast<const TObject *>(&memoire)}) {
        const TClass *classe = dataset->ClassType();
        SCOPED_TRACE(classe->ClassName().toStdString());
        ASSERT_NE(classe->ClassParent(), nullptr);
        EXPECT_EQ(classe->ClassParent()->ClassName(), QStringLiteral("TKeyedDataSet"));
        EXPECT_TRUE(classe->InheritsFrom(QStringLiteral("TDataSet")));
        EXPECT_TRUE(classe->InheritsFrom(QStringLiteral("TComponent")));
    }
    EXPECT_EQ(table.ClassType()->ClassName(), QStringLiteral("TTable"));
    EXPECT_EQ(memoire.ClassType()->ClassName(), QStringLiteral("TMemDataSet"));

    // Registering a class registers its ancestors: the keyed dataset is then found by name.
    RegisterClasses({TTable::StaticClass(), TMemDataSet::StaticClass()});
    EXPECT_EQ(GetClass(QStringLiteral("TTable")), TTable::StaticClass());
    EXPECT_EQ(GetClass(QStringLiteral("TKeyedDataSet")), TKeyedDataSet::StaticClass());
    EXPECT_FALSE(TKeyedDataSet::StaticClass()->canCreate());
    const std::unique_ptr<TComponent> parNom(CreateComponentByName(QStringLiteral("TTable"), nullptr));
    EXPECT_EQ(parNom->ClassType(), TTable::StaticClass());
}
