// Dataset helpers of the framework's data unit.
#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "kordan/data/kdDB.h"
#include "platform/data/TField.h"
#include "kordan/TestAppli.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

struct BoolCase
{
    TFieldType type;
    Variant stored;
    bool expected;
};

class KDFieldAsBoolean : public ::testing::TestWithParam<BoolCase> {};

TEST_P(KDFieldAsBoolean, ReadsEveryType)
{
    TKDClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("F"), GetParam().type, GetParam().type == ftString ? 5 : 0);
    ds.CreateDataSet();
    ds.AppendRecord({GetParam().stored});
    EXPECT_EQ(kdFieldAsBoolean(ds.Fields(0)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, KDFieldAsBoolean,
    ::testing::Values(BoolCase{ftBoolean, true, true}, BoolCase{ftInteger, 2, true}, BoolCase{ftSmallint, 0, false},
                      BoolCase{ftFloat, 0.5, true}, BoolCase{ftCurrency, 0.0, false},
                      // Only the text "O" in either case is True: "Oui" is not.
                      BoolCase{ftString, QStringLiteral("o"), true}, BoolCase{ftString, QStringLiteral("Oui"), false},
                      BoolCase{ftDate, 1.0, false}));

TEST(KDDBUtils, SetFieldBooleanWritesEachTypesForm)
{
    TKDClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("S"), ftString, 2);
    ds.FieldDefs().Add(QStringLiteral("I"), ftInteger);
    ds.FieldDefs().Add(QStringLiteral("F"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("B"), ftBoolean);
    ds.FieldDefs().Add(QStringLiteral("D"), ftDate);
    ds.CreateDataSet();
    ds.Append();
    for (int i = 0; i < ds.FieldCount(); ++i)
        kdSetFieldBoolean(ds.Fields(i), true);
    EXPECT_EQ(ds.Fields(0)->AsString(), QStringLiteral("O"));
    EXPECT_EQ(ds.Fields(1)->AsInteger(), 1);
    EXPECT_EQ(ds.Fields(2)->AsFloat(), 1.0);
    EXPECT_TRUE(ds.Fields(3)->AsBoolean());
    EXPECT_TRUE(ds.Fields(4)->IsNull()) << "other types unchanged";
    kdSetFieldBoolean(ds.Fields(0), false);
    EXPECT_EQ(ds.Fields(0)->AsString(), QStringLiteral("N"));
    ds.Cancel();
}

TEST(KDDBUtils, CompareBookmarksPutsEmptyLast)
{
    TKDClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({1});
    ds.AppendRecord({2});
    const TBookmark second = ds.GetBookmark();
    ds.First();
    const TBookmark first = ds.GetBookmark();
    EXPECT_EQ(kdCompareBookmarks(&ds, first, TBookmark()), -1);
    EXPECT_EQ(kdCompareBookmarks(&ds, TBookmark(), first), 1);
    EXPECT_EQ(kdCompareBookmarks(&ds, TBookmark(), TBookmark()), 0);
    EXPECT_LT(kdCompareBookmarks(&ds, first, second), 0);
}

TEST(KDDBUtils, DataSetToTextCopiesBookmarkedRows)
{
    TKDClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
    ds.FieldDefs().Add(QStringLiteral("Note"), ftMemo);
    ds.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("A"), QStringLiteral("un\r\ndeux"), 1});
    const TBookmark a = ds.GetBookmark();
    ds.AppendRecord({QStringLiteral("B"), Variant::Null(), 2});
    ds.AppendRecord({QStringLiteral("C"), QStringLiteral("x"), 3});
    const TBookmark c = ds.GetBookmark();
    ds.Prior();
    int changes = 0;
    TKDDataSource source;
    source.OnDataChange = [&changes](TDataSource *, TField *) { ++changes; };
    source.SetDataSet(&ds);
    changes = 0;
    QString text;
    ds.FieldByName(QStringLiteral("Note"))->OnGetText = [](TField *f, QString &t, bool) { t = f->AsString(); };
    kdDataSetToText(&ds, false, {a, c}, QStringLiteral("code, note"), QStringLiteral(" "), false, text);
    EXPECT_EQ(text, QStringLiteral("A\tun deux\r\nC\tx\r\n"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("B")) << "back on its row";
    EXPECT_FALSE(ds.ControlsDisabled());
    EXPECT_EQ(changes, 1) << "one refresh when the controls come back";
    kdDataSetToText(&ds, true, {}, QString(), QStringLiteral("\r\n"), false, text);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 4) << "the memo keeps its line break";
    kdDataSetToText(nullptr, true, {}, QString(), QString(), false, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(KDDBUtils, CopyToClipboardSuspendsTracingAndTurnsFailuresIntoWarnings)
{
    kdtest::BareAppli application;
    ASSERT_TRUE(application.dir.isValid());
    const TKDAppli &appli = application.appli;
    TKDMemTable ds;
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
    ds.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("A"), 1});
    ds.AppendRecord({QStringLiteral("B"), 2});
    bool tracedWhileCopying = true;
    ds.FieldByName(QStringLiteral("Code"))->OnGetText = [&](TField *f, QString &t, bool) {
        tracedWhileCopying = !appli.ExceptionFilter().IsSuspended();
        t = f->AsString();
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("ancien"));
    ds.CopyToClipboard(true, {}, QString(), QStringLiteral("\r\n"), false);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A\t1\r\nB\t2\r\n"));
    EXPECT_FALSE(tracedWhileCopying);
    EXPECT_FALSE(appli.ExceptionFilter().IsSuspended());

    try {
        ds.CopyToClipboard(true, {}, QStringLiteral("Absent"), QStringLiteral("\r\n"), false);
        FAIL() << "copied";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Champ 'ABSENT' non trouvé"));
        EXPECT_FALSE(e.AlreadyLogged()) << "a warning, never logged";
    }
    EXPECT_FALSE(appli.ExceptionFilter().IsSuspended());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty()) << "cleared before the text was built";
}

} // namespace
