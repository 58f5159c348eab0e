// Record buffers and the previous-row snapshot.
#include "kordan/data/kdMemoRcd.h"
#include "kordan/data/kdPreviousRcd.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(KDMemoRcd, NamesIgnoreCaseAndTheLastOneWins)
{
    TKDMemoRcd rcd;
    EXPECT_TRUE(rcd.Empty());
    rcd.AddValue(QStringLiteral("Code"), QStringLiteral("a"));
    rcd.AddValue(QStringLiteral("CODE"), QStringLiteral("b"));
    Variant v;
    rcd.GetValue(QStringLiteral("code"), v);
    EXPECT_EQ(v.toString(), QStringLiteral("b"));
    rcd.SetValue(QStringLiteral("absent"), 1);
    EXPECT_EQ(rcd.GetFieldCount(), 2);
    rcd.GetValue(QStringLiteral("absent"), v);
    EXPECT_TRUE(v.isNull());
    rcd.SetValue(QStringLiteral("code"), QStringLiteral("c"));
    EXPECT_EQ(rcd.GetField(0)->Value.toString(), QStringLiteral("c"));
    EXPECT_EQ(rcd.GetField(2), nullptr);
    EXPECT_EQ(rcd.GetField(-1), nullptr);
    // Copying through AddField refuses the duplicate name.
    TKDMemoRcd copy;
    try {
        rcd.AssignTo(&copy);
        FAIL() << "duplicate accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TKDCustomRcd.AddField : CODE Already Exist"));
    }
    rcd.Clear();
    EXPECT_TRUE(rcd.Empty());
    rcd.OnUpdateField = [](const QString &name, bool &accept) { accept = name != QStringLiteral("Taux"); };
    EXPECT_FALSE(rcd.CanUpdateField(QStringLiteral("Taux")));
    EXPECT_TRUE(rcd.CanUpdateField(QStringLiteral("Code")));
}

struct PreviousFixture
{
    TKDClientDataSet ds;
    TKDDataSource source;
    std::unique_ptr<TKDPreviousRcd> previous;

    PreviousFixture()
    {
        ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
        ds.CreateDataSet();
        for (const char *code : {"A", "B", "C", "D"})
            ds.AppendRecord({QString::fromLatin1(code)});
        ds.First();
        source.SetDataSet(&ds);
        previous = TKDPreviousRcd::CreateWithDataSource(&source);
    }

    QString kept()
    {
        Variant v;
        previous->GetValue(QStringLiteral("code"), v);
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
};

TEST(KDPreviousRcd, EditKeepsThePreviousRow)
{
    PreviousFixture f;
    f.ds.Edit();
    EXPECT_TRUE(f.previous->Empty()) << "no row before the first";
    f.ds.Cancel();
    f.ds.MoveBy(2);
    f.ds.Edit();
    EXPECT_EQ(f.kept(), QStringLiteral("B"));
    EXPECT_EQ(f.ds.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("C")) << "back on its row";
    f.ds.Cancel();
}

TEST(KDPreviousRcd, InsertKeepsTheCurrentRowUnlessAtTheBeginning)
{
    PreviousFixture f;
    f.ds.Insert();
    EXPECT_TRUE(f.previous->Empty());
    Variant v;
    f.previous->GetValue(QStringLiteral("Code"), v);
    EXPECT_EQ(v.toInt(), 1) << "nothing kept reads as the integer 1";
    f.ds.Cancel();
    f.ds.MoveBy(2);
    f.ds.Insert();
    EXPECT_EQ(f.kept(), QStringLiteral("C"));
    f.ds.Cancel();
    // Through the user's Insert action: the row before the current one.
    f.source.UserInsert();
    EXPECT_EQ(f.kept(), QStringLiteral("B"));
    f.ds.Cancel();
    Variant absent;
    f.previous->GetValue(QStringLiteral("Taux"), absent);
    EXPECT_TRUE(absent.isNull());
}

} // namespace
