// The engine's configuration file: the reader's items, the writer, the copy
// with the framework's values, and the reader under bad input.
#include "kordan/data/kdBDEModifiedValue.h"
#include "kordan/data/kdIdapi32.h"
#include "platform/rtl/Exception.h"
#include "support/MutationFuzzer.h"
#include "support/RaisedMessage.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The file's bytes, built by hand so that the writer is checked against them.
struct ConfigBytes
{
    QByteArray bytes;
    ConfigBytes &node(const QByteArray &name)
    {
        bytes += QByteArray("\x03\x00\x00\x00", 4) + name + QByteArray("\x00\x01\x00", 3);
        return *this;
    }
    ConfigBytes &param(const QByteArray &name, const QByteArray &value)
    {
        bytes += QByteArray("\x03\x00\x01\x00", 4) + name + QByteArray("\x00\x04\x00", 3) + value + QByteArray(1, '\0');
        return *this;
    }
    ConfigBytes &end()
    {
        bytes += QByteArray("\x02\x00", 2);
        return *this;
    }
};

// A configuration as the engine writes it, "\SYSTEM\INIT\" with the given parameters.
QByteArray engineConfig(const QList<std::pair<QByteArray, QByteArray>> &systemInit)
{
    ConfigBytes c;
    c.node("DRIVERS").node("PARADOX").node("INIT").param("LANGDRIVER", "ascii").param("TYPE", "FILE").end();
    c.node("TABLE CREATE").param("LEVEL", "4").end().end().end();
    c.node("SYSTEM").node("INIT");
    for (const auto &[name, value] : systemInit)
        c.param(name, value);
    c.param("VERSION", "4.0").end().end();
    c.node("DATABASES").node("DBDEMOS").node("DB INFO").param("PATH", "C:\\Donn\xe9" "es").end().end().end();
    return c.bytes;
}

struct ReadItem
{
    TKDIdapi32Item item;
    QString path;
    QString name;
    QString value;
    bool operator==(const ReadItem &) const = default;
};

class Idapi32Test : public ::testing::Test
{
protected:
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        testsupport::writeAll(path, bytes);
        return path;
    }
    QList<ReadItem> readAll(const QByteArray &bytes)
    {
        TKDIdapi32Reader reader;
        reader.Open(file(QStringLiteral("read.cfg"), bytes));
        QList<ReadItem> items;
        while (reader.ReadNext())
            items.append({reader.Item(), reader.GetPath(), reader.Name(),
                          reader.Item() == TKDIdapi32Item::Parameter ? reader.Value() : QString()});
        return items;
    }
    QString readError(const QByteArray &bytes)
    {
        return testsupport::raisedMessage<Exception>([&] { readAll(bytes); });
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(Idapi32Test, ReadsNodesAndParametersWithTheirPaths)
{
    const QByteArray bytes = ConfigBytes().node("SYSTEM").node("INIT").param("LOCAL SHARE", "FALSE").end().end()
                                 .param("TOP", "\xe9t\xe9").bytes;
    const QList<ReadItem> expected = {
        {TKDIdapi32Item::NodeBegin, QStringLiteral("\\SYSTEM\\"), QStringLiteral("SYSTEM"), {}},
        {TKDIdapi32Item::NodeBegin, QStringLiteral("\\SYSTEM\\INIT\\"), QStringLiteral("INIT"), {}},
        {TKDIdapi32Item::Parameter, QStringLiteral("\\SYSTEM\\INIT\\"), QStringLiteral("LOCAL SHARE"),
         QStringLiteral("FALSE")},
        {TKDIdapi32Item::NodeEnd, QStringLiteral("\\SYSTEM\\"), QStringLiteral("INIT"), {}},
        {TKDIdapi32Item::NodeEnd, QStringLiteral("\\"), QStringLiteral("SYSTEM"), {}},
        // At the end of the file a value still being read is not reported:
        // the reader only knows a value is complete when the next item starts.
    };
    EXPECT_EQ(readAll(bytes), expected);
    EXPECT_EQ(readAll(bytes + ConfigBytes().node("X").bytes).size(), 7) << "the next item completes the last value";
}

TEST_F(Idapi32Test, AGeneratedFileIsWrittenBackByteForByte)
{
    const QByteArray bytes = engineConfig({{"MAXFILEHANDLES", "48"}, {"LANGDRIVER", "ascii"}});
    const QString copy = dir.filePath(QStringLiteral("copie.cfg"));
    kdCopyIdapi32(file(QStringLiteral("IDAPI32.CFG"), bytes), copy, {});
    EXPECT_EQ(testsupport::readAll(copy), bytes);
}

TEST_F(Idapi32Test, TheCopyTakesTheFrameworkValues)
{
    TKDBDEWantedParams wanted;
    wanted.ParadoxLangDriver = QStringLiteral("intl850");
    const auto rule = [&wanted](const QString &path, const QString &name, const QString &value) {
        return GetModifiedValue(wanted, path, name, value);
    };
    struct Case
    {
        const char *why;
        QList<std::pair<QByteArray, QByteArray>> systemInit;
        QList<std::pair<QByteArray, QByteArray>> copied;
    };
    const Case cases[] = {
        {"48 handles become 250", {{"MAXFILEHANDLES", "48"}}, {{"MAXFILEHANDLES", "250"}}},
        {"300 stay", {{"MAXFILEHANDLES", "300"}}, {{"MAXFILEHANDLES", "300"}}},
        {"an absent parameter stays absent", {}, {}},
    };
    for (const Case &c : cases) {
        const QString copy = dir.filePath(QStringLiteral("copie.cfg"));
        kdCopyIdapi32(file(QStringLiteral("IDAPI32.CFG"), engineConfig(c.systemInit)), copy, rule);
        QByteArray expected = engineConfig(c.copied);
        expected.replace(QByteArray("LANGDRIVER\x00\x04\x00" "ascii", 18), QByteArray("LANGDRIVER\x00\x04\x00" "intl850", 20));
        EXPECT_EQ(testsupport::readAll(copy), expected) << c.why;
    }
}

TEST_F(Idapi32Test, NothingAfterTheTopLevelDatabasesNodeIsCopied)
{
    const QByteArray bytes = engineConfig({});
    const QByteArray after = ConfigBytes().node("APRES").param("X", "1").end().bytes;
    const QString copy = dir.filePath(QStringLiteral("copie.cfg"));
    kdCopyIdapi32(file(QStringLiteral("IDAPI32.CFG"), bytes + after + QByteArray("\x01\x02\x03", 3)), copy, {});
    EXPECT_EQ(testsupport::readAll(copy), bytes);

    // A "DATABASES" node deeper down is read through.
    const QByteArray nested = ConfigBytes().node("A").node("DATABASES").end().param("X", "1").end().bytes;
    EXPECT_EQ(readAll(nested).size(), 5);
}

TEST_F(Idapi32Test, FormatErrorsRaiseTheReaderMessages)
{
    struct Case
    {
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {QByteArray("\x03\x00\x02\x00", 4), QStringLiteral("erreur")},
        {QByteArray("\x03\x05", 2), QStringLiteral("0 attendu, 5 lu !")},
        {QByteArray("\x03\x00\x00", 3), QStringLiteral("0 attendu, -1 lu !")}, // the file ends inside a header
        {QByteArray("NOM\x00\x01\x00", 6), QStringLiteral("erreur d'algo")},    // a name without its header
        {QByteArray("\x03\x00\x00\x00NOM\x00\x04\x00", 10), QStringLiteral("erreur d'algo")},
        {QByteArray("\x02\x00", 2), QStringLiteral("erreur d'algo")}, // an end with no node open
        {QByteArray("\x03\x00\x00\x00NOM\x00\x01\x07", 10), QStringLiteral("0 attendu, 7 lu !")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readError(c.bytes), c.message) << c.bytes.toHex().constData();

    // The copy of a bad file leaves no copy behind.
    const QString copy = dir.filePath(QStringLiteral("copie.cfg"));
    EXPECT_THROW(kdCopyIdapi32(file(QStringLiteral("IDAPI32.CFG"), QByteArray("\x03\x00\x02\x00", 4)), copy, {}),
                 Exception);
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(Idapi32Test, TheWriterRefusesAnEndWithoutANode)
{
    TKDIdapi32Writer writer;
    const QString path = dir.filePath(QStringLiteral("ecrit.cfg"));
    writer.Create(path);
    writer.BeginNode(QStringLiteral("SYSTEM"));
    writer.EndNode();
    EXPECT_EQ(testsupport::raisedMessage<Exception>([&] { writer.EndNode(); }), QStringLiteral("Erreur"));
    writer.Close();
    EXPECT_EQ(testsupport::readAll(path), ConfigBytes().node("SYSTEM").end().bytes);
}

TEST(BDEModifiedValue, TheRuleTable)
{
    TKDBDEWantedParams wanted;
    wanted.LocalShare = Variant(true);
    wanted.MemSize = 32;
    wanted.DbaseLangDriver = QStringLiteral("DB850FR0");
    wanted.SystemLangDriver = QStringLiteral("intl850");
    const QString system = QStringLiteral("\\SYSTEM\\INIT\\");
    const QString dbase = QStringLiteral("\\DRIVERS\\DBASE\\INIT\\");
    const QString paradox = QStringLiteral("\\DRIVERS\\PARADOX\\INIT\\");
    struct Case
    {
        const char *why;
        QString path;
        const char *name;
        const char *oldValue;
        const char *expected;
    };
    const Case cases[] = {
        {"dBASE driver", dbase, "LANGDRIVER", "ascii", "DB850FR0"},
        {"no Paradox driver wanted", paradox, "LANGDRIVER", "ascii", "ascii"},
        {"system driver", system, "LANGDRIVER", "ascii", "intl850"},
        {"handles below 250", system, "MAXFILEHANDLES", "249", "250"},
        {"handles empty", system, "MAXFILEHANDLES", "", "250"},
        {"handles not a number", system, "MAXFILEHANDLES", "beaucoup", "250"},
        {"handles at 250 stay", system, "MAXFILEHANDLES", "250", "250"},
        {"local share wanted", system, "LOCAL SHARE", "FALSE", "TRUE"},
        {"memory size wanted", system, "MEMSIZE", "16", "32"},
        {"buffer size not wanted (-1)", system, "MAXBUFSIZE", "2048", "2048"},
        {"names compare case included", system, "langdriver", "ascii", "ascii"},
        {"paths compare case included", QStringLiteral("\\system\\init\\"), "MAXFILEHANDLES", "48", "48"},
        {"a parameter of no rule", system, "VERSION", "4.0", "4.0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetModifiedValue(wanted, c.path, QString::fromLatin1(c.name), QString::fromLatin1(c.oldValue)),
                  QString::fromLatin1(c.expected))
            << c.why;
    wanted.LocalShare = Variant(false);
    EXPECT_EQ(GetModifiedValue(wanted, system, QStringLiteral("LOCAL SHARE"), QStringLiteral("TRUE")),
              QStringLiteral("FALSE"));
    wanted.LocalShare = Variant::Null();
    EXPECT_EQ(GetModifiedValue(wanted, system, QStringLiteral("LOCAL SHARE"), QStringLiteral("TRUE")),
              QStringLiteral("TRUE"));
}

TEST_F(Idapi32Test, BadInputGivesItemsOrAnErrorNeverACrash)
{
    // A name of 1 MB is read whole.
    const QByteArray longName(1 << 20, 'N');
    const QList<ReadItem> items = readAll(ConfigBytes().node(longName).end().bytes);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.first().name.size(), 1 << 20);

    const QString path = dir.filePath(QStringLiteral("fuzz.cfg"));
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("idapi32");
    target.seeds = {engineConfig({{"MAXFILEHANDLES", "48"}}), ConfigBytes().node("A").param("B", "C").end().bytes};
    target.tokens = {QByteArray("\x03\x00\x00\x00", 4), QByteArray("\x03\x00\x01\x00", 4), QByteArray("\x02\x00", 2),
                     QByteArray("\x04\x00", 2), QByteArray("\x01\x00", 2), QByteArray(1, '\0'), "DATABASES"};
    target.read = [&](const QByteArray &bytes) {
        testsupport::writeAll(path, bytes);
        TKDIdapi32Reader reader;
        reader.Open(path);
        try {
            while (reader.ReadNext())
                reader.GetPath();
        } catch (const Exception &) {
        }
    };
    testsupport::runFuzzTarget(target);
}
