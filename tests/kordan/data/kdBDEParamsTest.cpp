// A table's optional parameters: read from the open table, rewritten by a
// restructure that leaves the table open whatever happens.
#include "kordan/data/kdBDEParams.h"
#include "kordan/data/kdTable.h"
#include "platform/data/TField.h"
#include "platform/paradox/ParadoxLockCheck.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Exceptions.h"
#include "support/RaisedMessage.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// CUSTOMER.DB of the corpus (level 7, 2 KB blocks, driver "ANSII850") with
// its primary index, its index on a field and its memos.
struct CustomerTable : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *ext : {".DB", ".PX", ".X06", ".Y06", ".MB"})
            testsupport::copyCorpusFile(QStringLiteral("paradox/db/CUSTOMER") + QLatin1String(ext), dir.path());
        table.SetDatabaseName(dir.path());
        table.SetTableName(QStringLiteral("customer"));
        table.SetExclusive(true);
    }

    QStringList rows()
    {
        QStringList all;
        for (table.First(); !table.Eof(); table.Next())
            all << table.FieldByName(QStringLiteral("CustNo"))->AsString() + u'|'
                    + table.FieldByName(QStringLiteral("LastName"))->AsString() + u'|'
                    + table.FieldByName(QStringLiteral("Comments"))->AsString();
        return all;
    }

    QString opt(const QString &name)
    {
        QString value;
        GetOptData(&table, name, value);
        return value;
    }

    QTemporaryDir dir;
    TKDTable table;
};

} // namespace

TEST_F(CustomerTable, GetOptDataReadsTheOpenTable)
{
    EXPECT_EQ(testsupport::raisedMessage<EDatabaseError>([&] { opt(QStringLiteral("LEVEL")); }),
              QStringLiteral("Table is not opened"));
    table.Open();
    EXPECT_EQ(opt(QStringLiteral("LANGDRIVER")), QStringLiteral("ANSII850"));
    EXPECT_EQ(opt(QStringLiteral("LEVEL")), QStringLiteral("7"));
    EXPECT_EQ(opt(QStringLiteral("BLOCK SIZE")), QStringLiteral("2"));
    EXPECT_EQ(testsupport::raisedMessage<Exception>([&] { opt(QStringLiteral("MAXFILEHANDLES")); }),
              QStringLiteral("GetoptData : MAXFILEHANDLES non géré"));
    EXPECT_EQ(table.BDEParams().GetBlockSize(), 2048);
    EXPECT_EQ(table.BDEParams().GetLevel(), 7);
    EXPECT_EQ(table.BDEParams().GetLangDriver(), QStringLiteral("ANSII850"));
}

TEST_F(CustomerTable, RestructureRewritesTheTableAndOpensItAgain)
{
    table.Open();
    const QStringList before = rows();
    RestructureTableOptData(&table, {QStringLiteral("BLOCK SIZE=4096"), QStringLiteral("LEVEL=5"),
                                     QStringLiteral("LANGDRIVER=DBWINUS0")});
    ASSERT_TRUE(table.Active());
    EXPECT_EQ(opt(QStringLiteral("BLOCK SIZE")), QStringLiteral("4"));
    EXPECT_EQ(opt(QStringLiteral("LEVEL")), QStringLiteral("5"));
    EXPECT_EQ(opt(QStringLiteral("LANGDRIVER")), QStringLiteral("DBWINUS0"));
    EXPECT_EQ(rows(), before);
    // In the order of the secondary index too.
    table.Close();
    table.SetIndexName(QStringLiteral("CUSTOMER.X06"));
    table.Open();
    EXPECT_EQ(table.RecordCount(), before.size());

    // Assign writes back the table's own values: nothing changes but the files.
    table.BDEParams().Assign(nullptr);
    EXPECT_TRUE(table.Active());
    EXPECT_EQ(table.BDEParams().GetBlockSize(), 4096);
    EXPECT_EQ(table.BDEParams().GetLevel(), 5);
    EXPECT_EQ(table.BDEParams().GetLangDriver(), QStringLiteral("DBWINUS0"));
}

TEST_F(CustomerTable, RestructureChecksItsArgumentsAndTheTable)
{
    const auto files = testsupport::snapshotFolder(dir.path());
    const auto restructure = [&](const QStringList &params) {
        return testsupport::raisedMessage<EDatabaseError>([&] { RestructureTableOptData(&table, params); });
    };
    // A closed table.
    EXPECT_EQ(restructure({QStringLiteral("LEVEL=5")}), QStringLiteral("La table n'est pas ouverte"));
    table.Open();
    EXPECT_EQ(restructure({"LEVEL=5", "LEVEL=5", "LEVEL=5", "LEVEL=5"}),
              QStringLiteral("RestructureTableOptData error : the number of modified fields must be between 1 and 3"));
    EXPECT_FALSE(restructure({}).isEmpty());
    EXPECT_TRUE(restructure({QStringLiteral("LEVEL=cinq")}).contains(QStringLiteral("cinq")));
    EXPECT_TRUE(table.Active());

    // Open, but not exclusively: refused, and the table stays open.
    table.Close();
    table.SetExclusive(false);
    table.Open();
    EXPECT_EQ(restructure({QStringLiteral("LEVEL=5")}), QStringLiteral("La table doit être ouverte en exclusive"));
    EXPECT_TRUE(table.Active());

    // An index file opened as a table is no Paradox data table.
    TKDTable index;
    index.SetDatabaseName(dir.path());
    index.SetTableName(QStringLiteral("CUSTOMER.X06"));
    index.SetExclusive(true);
    index.Open();
    EXPECT_EQ(testsupport::raisedMessage<EDatabaseError>(
                  [&] { RestructureTableOptData(&index, {QStringLiteral("LEVEL=5")}); }),
              QStringLiteral("La table doit être de type Paradox"));
    EXPECT_EQ(testsupport::snapshotFolder(dir.path()), files);
}

TEST_F(CustomerTable, AFailedRestructureLeavesTheTableOpenAndUnchanged)
{
    table.Open();
    const QStringList before = rows();
    const auto files = testsupport::snapshotFolder(dir.path());
    // Memos cannot follow a driver of another code page.
    const QString message = testsupport::raisedMessage<EDatabaseError>(
        [&] { RestructureTableOptData(&table, {QStringLiteral("LANGDRIVER=ascii")}); });
    EXPECT_TRUE(message.contains(QStringLiteral("Comments"))) << message.toStdString();
    ASSERT_TRUE(table.Active());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(testsupport::snapshotFolder(dir.path()), files);
}

TEST_F(CustomerTable, AnExclusiveOpenIsRefusedWhileAnotherProgramUsesTheTable)
{
    // The engine's folder lock file, held as another program holds it.
    const QString lock = dir.filePath(QStringLiteral("PDOXUSRS.LCK"));
    const int fd = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_THROW(table.Open(), EDatabaseError);
    EXPECT_FALSE(table.Active());
    table.SetExclusive(false);
    table.Open();
    EXPECT_TRUE(table.Active());
    ::close(fd);
}
