// Local SQL over Paradox tables through the SQLite module.
#include "platform/paradox/ParadoxSqlModule.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <memory>

namespace {

// Runs SQL on an in-memory SQLite connection whose virtual tables come from Paradox files, and
// checks the rows, query plans and error texts. SetUp opens the connection and registers the
// module over one folder; a test then creates its virtual tables with exec, and queries them
// through rows or plan. The connection belongs to the fixture and each statement to one call of
// rows, so statements are finalized before the connection closes.
struct DbCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
struct StatementFinalizer
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};

class ParadoxSql : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
        db.reset(raw);
        ASSERT_EQ(registerParadoxSqlModule(db.get(), testsupport::corpusDir() + QStringLiteral("/paradox/db")), SQLITE_OK);
    }

    // Runs sql; the error text, empty on success.
    QString exec(const char *sql)
    {
        // sqlite3_exec stops at the first statement that fails and leaves error null on success.
        // The text is allocated by SQLite, so it is copied before sqlite3_free; freeing null does
        // nothing.
        char *error = nullptr;
        sqlite3_exec(db.get(), sql, nullptr, nullptr, &error);
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        return message;
    }

    // Rows of a query with text parameters, each row's columns joined by "|".
    QStringList rows(const char *sql, const QList<QVariant> &parameters = {})
    {
        sqlite3_stmt *raw = nullptr;
        // EXPECT, since gtest's ASSERT macros need a void function. After a failed prepare raw
        // stays null, so sqlite3_step gives a misuse code, the loop is skipped and the check after
        // it fails too.
        EXPECT_EQ(sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr), SQLITE_OK) << sqlite3_errmsg(db.get());
        std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(raw);
        for (int i = 0; i < parameters.size(); ++i) {
            // SQLite counts parameters from 1. An int is bound as an integer and any other type as
            // text; the UTF-8 bytes are a temporary, so SQLITE_TRANSIENT makes SQLite take its own
            // copy.
            if (parameters.at(i).typeId() == QMetaType::Int)
                sqlite3_bind_int(raw, i + 1, parameters.at(i).toInt());
            else
                sqlite3_bind_text(raw, i + 1, parameters.at(i).toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        QStringList result;
        int rc;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            QStringList columns;
            for (int c = 0; c < sqlite3_column_count(raw); ++c) {
                // SQL NULL comes back as a null pointer, which the "<null>" mark keeps apart from
                // an empty string. The text lasts only until the next step, hence the copy.
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(raw, c));
                columns << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            result << columns.join(QLatin1Char('|'));
        }
        // The loop also ends on an error; only SQLITE_DONE means that the rows are complete.
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db.get());
        return result;
    }

    // The plan's detail lines for sql.
    QString plan(const QByteArray &sql)
    {
        // Each line also carries the id, parent and unused columns ahead of the detail, so search
        // this text rather than compare it whole.
        return rows(QByteArray("EXPLAIN QUERY PLAN " + sql).constData()).join(QLatin1Char('\n'));
    }

    std::unique_ptr<sqlite3, DbCloser> db;
};

} // namespace

TEST_F(ParadoxSql, QueriesAnswerFromTheTables)
{
    ASSERT_EQ(exec("CREATE VIRTUAL TABLE temp.AREACODES USING paradox(areacodes);"
                   "CREATE VIRTUAL TABLE temp.SERVER USING paradox('SERVER.DB');"
                   "CREATE VIRTUAL TABLE temp.ORDERS USING paradox(ORDERS);"
                   "CREATE VIRTUAL TABLE temp.CUSTOMER USING paradox(CUSTOMER)"),
              QString());
    EXPECT_EQ(rows("SELECT count(*) FROM AREACODES"), QStringList{"370"});
    EXPECT_EQ(rows("SELECT Cities FROM AREACODES WHERE AC = ?", {"202"}), QStringList{"Washington D.C."});
    EXPECT_EQ(rows("SELECT AC FROM AREACODES WHERE State = 'NY' AND AC > '845'").size(), 2);
    // In byte order "-" (0x2D) sorts before the letters (from 0x41).
    EXPECT_EQ(rows("SELECT min(State) FROM AREACODES"), QStringList{"--"});
    EXPECT_EQ(rows("SELECT LIBRARY, HANDLER FROM SERVER WHERE REQTYPE = ? AND URI = ?", {"P", "/NEWCUST"}),
              QStringList{"HERCULES|ENTER_NEW_CUSTOMER"});
    // There is no ORDER BY: the expected list relies on the order in which the module returns
    // rows.
    EXPECT_EQ(rows("SELECT URI FROM SERVER WHERE REQTYPE = 'P'"), (QStringList{"/NEWCUST", "/SEARCHLIST"}));
    EXPECT_EQ(rows("SELECT \"Customer No\", \"Sale Date\", \"Total Invoice\" FROM ORDERS WHERE \"Order No\" = ?", {1005}),
              QStringList{"1356.0|1988-04-20|4807.0"});
    // value(0) gives an empty string if no row came, so the check fails without a crash; section
    // drops the EMail column.
    EXPECT_EQ(rows("SELECT EMail, length(Comments) FROM CUSTOMER WHERE CustNo = 4").value(0).section('|', 1), "56864");
    // A value the key field cannot hold finds nothing, without an error.
    EXPECT_TRUE(rows("SELECT * FROM CUSTOMER WHERE CustNo = 'abc'").isEmpty());
    EXPECT_TRUE(rows("SELECT * FROM CUSTOMER WHERE CustNo = 1.5").isEmpty());
    // In SQL, = NULL is true for no row.
    EXPECT_TRUE(rows("SELECT * FROM CUSTOMER WHERE CustNo = NULL").isEmpty());
}

TEST_F(ParadoxSql, EqualityOnLeadingKeyFieldsUsesTheKeyIndex)
{
    ASSERT_EQ(exec("CREATE VIRTUAL TABLE temp.SERVER USING paradox(SERVER)"), QString());
    struct Case { const char *sql; const char *plan; };
    // SQLite prints the index number the module chose. Here it equals the number of leading key
    // fields tested for equality: two, one, then none for a skipped first field or a range.
    const Case cases[] = {
        {"SELECT * FROM SERVER WHERE REQTYPE = 'G' AND URI = 'x'", "INDEX 2"},
        {"SELECT * FROM SERVER WHERE REQTYPE = 'G'", "INDEX 1"},
        {"SELECT * FROM SERVER WHERE URI = 'x'", "INDEX 0"}, // not a leading key field
        {"SELECT * FROM SERVER WHERE REQTYPE > 'G'", "INDEX 0"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(plan(c.sql).contains(QLatin1String(c.plan))) << c.sql << "\n" << plan(c.sql).toStdString();
}

TEST_F(ParadoxSql, RefusesNamesOutsideTheFolderAndNamesMissingTables)
{
    struct Case { const char *sql; const char *error; };
    // exec returns an empty text on success and no expected text is empty, so a CREATE that goes
    // through fails its case.
    const Case cases[] = {
        {"CREATE VIRTUAL TABLE temp.x USING paradox('../fields/date7')", "nom de table invalide"},
        {"CREATE VIRTUAL TABLE temp.x USING paradox('/etc/passwd')", "nom de table invalide"},
        {"CREATE VIRTUAL TABLE temp.x USING paradox(TVA)", "TVA.db"},
        {"CREATE VIRTUAL TABLE temp.x USING paradox()", "paradox"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(exec(c.sql).contains(QString::fromUtf8(c.error))) << c.sql << ": " << exec(c.sql).toStdString();
}

TEST_F(ParadoxSql, DatesTimesAndNulls)
{
    // Registering the same module name again replaces the one from SetUp, so this must come before
    // the tables are created.
    ASSERT_EQ(registerParadoxSqlModule(db.get(), testsupport::corpusDir() + QStringLiteral("/paradox/fields")), SQLITE_OK);
    ASSERT_EQ(exec("CREATE VIRTUAL TABLE temp.date7 USING paradox(DATE7);"
                   "CREATE VIRTUAL TABLE temp.stamp USING paradox(timestamp)"),
              QString());
    EXPECT_EQ(rows("SELECT DATE, TIME FROM date7"),
              (QStringList{"2018-01-01|10:00:00", "2018-02-01|10:30:00", "2018-01-02|09:25:25", "<null>|10:00:00",
                           "2018-01-01|<null>"}));
    // count of a column skips NULL: five rows, one without a date, give 4.
    EXPECT_EQ(rows("SELECT count(DATE) FROM date7"), QStringList{"4"});
    EXPECT_EQ(rows("SELECT Timestamp FROM stamp"), (QStringList{"<null>", "2020-02-01 01:00:01"}));
}
