// Sessions: the settings a session keeps, the process's list and its
// current session, and whether a table is in a folder.
#include "platform/paradox/TSession.h"
#include "platform/paradox/TSessionList.h"
#include "platform/paradox/TTable.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Exercises a session alone, then several through the list that finds them by name, then a table's
// file check. The tests never add a session to the list: creating and naming one is enough, and
// destroying it takes it out. Sessions() is shared by the whole process, so a session or a current
// session left behind by one test would be seen by the next.
TEST(TSession, KeepsItsFoldersPasswordsAndAliases)
{
    TSession session;
    session.SetSessionName(QStringLiteral("SessionSaisie"));
    EXPECT_FALSE(session.Active());
    session.Open();
    EXPECT_TRUE(session.Active());
    session.SetPrivateDir(QStringLiteral("/tmp/prive"));
    session.SetNetFileDir(QStringLiteral("/tmp/reseau"));
    EXPECT_EQ(session.PrivateDir(), QStringLiteral("/tmp/prive"));
    EXPECT_EQ(session.NetFileDir(), QStringLiteral("/tmp/reseau"));

    session.AddPassword(QStringLiteral("Secret"));
    session.AddPassword(QString()); // no password: nothing registered
    EXPECT_TRUE(session.HasPassword(QStringLiteral("Secret")));
    // Passwords match by exact case, unlike alias names below, which match in any case.
    EXPECT_FALSE(session.HasPassword(QStringLiteral("secret")));
    EXPECT_FALSE(session.HasPassword(QString()));

    EXPECT_FALSE(session.IsAlias(QStringLiteral("QuENOR")));
    session.AddStandardAlias(QStringLiteral("QuENOR"), QStringLiteral("/donnees/A.KPX"), QStringLiteral("PARADOX"));
    EXPECT_TRUE(session.IsAlias(QStringLiteral("quenor")));
    EXPECT_EQ(session.AliasPath(QStringLiteral("QUENOR")), QStringLiteral("/donnees/A.KPX"));
    // An unknown alias gives an empty path instead of raising.
    EXPECT_EQ(session.AliasPath(QStringLiteral("autre")), QString());
}

TEST(TSessionList, FindsSessionsByNameAndForgetsThemWhenDestroyed)
{
    auto first = std::make_unique<TSession>();
    first->SetSessionName(QStringLiteral("Premiere"));
    auto second = std::make_unique<TSession>();
    second->SetSessionName(QStringLiteral("Seconde"));
    EXPECT_EQ(Sessions().FindSession(QStringLiteral("SECONDE")), second.get());
    // Creating and naming sessions makes none of them current, so an empty name has nothing to
    // fall back on.
    EXPECT_EQ(Sessions().CurrentSession(), nullptr);
    EXPECT_EQ(Sessions().FindSession(QString()), nullptr);

    Sessions().SetCurrentSession(second.get());
    EXPECT_EQ(Sessions().FindSession(QString()), second.get()); // a dataset naming no session
    // Destroying the current session must clear both its list entry and the current pointer, or
    // later lookups would return freed memory.
    second.reset();
    EXPECT_EQ(Sessions().CurrentSession(), nullptr);
    EXPECT_EQ(Sessions().FindSession(QStringLiteral("Seconde")), nullptr);
    EXPECT_EQ(Sessions().FindSession(QStringLiteral("premiere")), first.get());
}

TEST(TTable, ExistsLooksForTheFileWithoutOpeningIt)
{
    QTemporaryDir dir;
    // The content is not a Paradox table, so a check that opened the file could not answer true.
    testsupport::writeAll(dir.filePath(QStringLiteral("FAMART.DB")), "pas une table");
    // With ".db" added, "Dossier" matches this entry by name, so only telling a folder from a file
    // gives false.
    QDir().mkpath(dir.filePath(QStringLiteral("Dossier.db")));
    const struct
    {
        const char *table;
        bool exists;
    } cases[] = {
        {"famart", true},    // ".db" added, case ignored
        {"FamArt.db", true},
        {"FAMART.PX", false},
        {"ARTIC", false},
        {"Dossier", false},  // a folder is no table
        {"", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        TTable table;
        table.SetDatabaseName(dir.path());
        table.SetTableName(QString::fromLatin1(c.table));
        EXPECT_EQ(table.Exists(), c.exists);
        EXPECT_FALSE(table.Active());
    }
}
