// Emptying an in-memory table: whatever way the module takes, the rows the
// cursor sees go, the others stay, and whoever follows the deletes is told
// of each row.
#include "ScriptedCompanyDm.h"

#include "kordan/data/kdDB.h"
#include "platform/data/TField.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class ViderTableTest : public ::testing::Test
{
protected:
    ScriptedDmFolder folder;
    ScriptedCompanyDm dm{folder.settings};
    TKDClientDataSet table;

    // Six rows C1 .. C6 in code order.
    static void remplir(TKDClientDataSet &Donnees)
    {
        Donnees.FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
        Donnees.FieldDefs().Add(QStringLiteral("Rang"), ftInteger);
        Donnees.IndexDefs().Add(QStringLiteral("I_Code"), QStringLiteral("Code"));
        Donnees.CreateDataSet();
        Donnees.SetIndexName(QStringLiteral("I_Code"));
        for (int i = 6; i >= 1; --i)
            Donnees.AppendRecord({QStringLiteral("C%1").arg(i), i});
    }
    void SetUp() override { remplir(table); }
    QStringList codes()
    {
        QStringList result;
        for (table.First(); !table.Eof(); table.Next())
            result << table.FieldByName(QStringLiteral("Code"))->AsString();
        return result;
    }
};

TEST_F(ViderTableTest, EveryRowGoesAndTheTableTakesNewOnes)
{
    dm.ViderTable(&table);
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_FALSE(table.ControlsDisabled());
    table.AppendRecord({QStringLiteral("N1"), 1});
    table.AppendRecord({QStringLiteral("A1"), 2});
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("A1"), QStringLiteral("N1")}));
}

TEST_F(ViderTableTest, OnlyTheRowsInRangeOrThroughTheFilterGo)
{
    table.SetRange({QStringLiteral("C2")}, {QStringLiteral("C3")});
    dm.ViderTable(&table);
    table.CancelRange();
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("C1"), QStringLiteral("C4"), QStringLiteral("C5"),
                                    QStringLiteral("C6")}));

    table.SetFilter(QStringLiteral("Rang > 4"));
    table.SetFiltered(true);
    dm.ViderTable(&table);
    table.SetFiltered(false);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("C1"), QStringLiteral("C4")}));
}

TEST_F(ViderTableTest, EachDeletedRowIsToldToWhoeverFollowsTheDeletes)
{
    using Evenement = TDataSet::TDataSetNotifyEvent;
    struct Case
    {
        const char *name;
        Evenement TDataSet::*propre;       // the table's own handler, or
        Evenement TKDDataInfo::*ecouteur; // a framework listener's
    };
    const Case cases[] = {{"own after delete", &TDataSet::AfterDelete, nullptr},
                          {"own before scroll", &TDataSet::BeforeScroll, nullptr},
                          {"listener before delete", nullptr, &TKDDataInfo::BeforeDelete},
                          {"listener after scroll", nullptr, &TKDDataInfo::AfterScroll}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKDClientDataSet donnees;
        remplir(donnees);
        TKDDataSource source;
        source.SetDataSet(&donnees);
        TKDDataInfo ecouteur;
        ecouteur.SetDataSource(&source);
        int appels = 0;
        Evenement &gestionnaire = c.propre ? donnees.*c.propre : ecouteur.*c.ecouteur;
        gestionnaire = [&appels](TDataSet *) { ++appels; };
        dm.ViderTable(&donnees);
        gestionnaire = nullptr;
        EXPECT_TRUE(donnees.IsEmpty());
        // One per row at least (the first move counts too).
        EXPECT_GE(appels, 6);
    }
}

TEST_F(ViderTableTest, AClonedCursorStillReadsTheRowsLeft)
{
    TKDClientDataSet clone;
    clone.CloneCursor(&table, true);
    dm.ViderTable(&table);
    EXPECT_TRUE(table.IsEmpty());
    clone.First();
    EXPECT_TRUE(clone.IsEmpty());
    table.AppendRecord({QStringLiteral("N1"), 1});
    clone.First();
    EXPECT_EQ(clone.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("N1"));
}

} // namespace
