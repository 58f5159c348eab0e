#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MemIniFile.h"
#include "platform/rtl/StringList.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MemIniFileTest : public ::testing::Test
{
protected:
    QString write(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("KPX.INI"));
        testsupport::writeAll(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

const QByteArray kKpxIni =
    "; Réglages\r\n"
    "[Kordan]\r\n"
    "  PathFichiers = C:\\KPX\\Donn\xE9" "es  \r\n"
    "Cit\xE9=\"  entre guillemets \"\r\n"
    "Nombre=42\r\n"
    "Faux=abc\r\n"
    "Vrai=1\r\n"
    "Nombre=7\r\n"
    "\r\n"
    "[ Params ]\n"
    "ProxyEnable=0\n"
    "# commentaire\n"
    "Vide=\n"
    "[KORDAN]\n"
    "Suite=oui\n";

} // namespace

TEST_F(MemIniFileTest, LooksUpIgnoringCase)
{
    const TMemIniFile ini(write(kKpxIni));
    struct Case { const char *section; const char *ident; QString expected; };
    const Case cases[] = {
        {"kordan", "pathfichiers", QStringLiteral("C:\\KPX\\Données")},
        {"KORDAN", "CITÉ", QStringLiteral("  entre guillemets ")}, // quotes dropped, inside kept
        {"Kordan", "Nombre", QStringLiteral("42")},                // the first of two
        {"Kordan", "Suite", QStringLiteral("oui")},                // a section given twice is one
        {"Params", "Vide", QString()},
        {"Params", "Absent", QStringLiteral("défaut")},
        {"Absente", "PathFichiers", QStringLiteral("défaut")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.ident, QStringLiteral("défaut")), c.expected) << c.ident;

    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Kordan"), QStringLiteral("Nombre"), -1), 42);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Kordan"), QStringLiteral("Faux"), -1), -1);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Kordan"), QStringLiteral("Vrai"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Params"), QStringLiteral("ProxyEnable"), true));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Kordan"), QStringLiteral("Faux"), true)); // not an integer: default
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("params")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Proxy")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Params"), QStringLiteral("vide")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Params"), QStringLiteral("commentaire")));

    TStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(list.toQStringList(), QStringList({"Kordan", "Params"}));
    ini.ReadSection(QStringLiteral("params"), list);
    EXPECT_EQ(list.toQStringList(), QStringList({"ProxyEnable", "Vide"}));
    ini.ReadSectionValues(QStringLiteral("Params"), list);
    EXPECT_EQ(list.toQStringList(), QStringList({"ProxyEnable=0", "Vide="}));
}

TEST_F(MemIniFileTest, MissingFileReadsAsEmpty)
{
    const TMemIniFile ini(dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Kordan"), QStringLiteral("PathFichiers"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Kordan")));
}

TEST_F(MemIniFileTest, MalformedLineNamesFileAndLine)
{
    struct Case { QByteArray text; int line; const char *reason; };
    const Case cases[] = {
        {"[Kordan\r\nA=1\r\n", 1, "sans \"]\""},
        {"; c\r\nA=1\r\n", 2, "en dehors de toute section"},
        {"[Kordan]\nA=1\nPathFichiers\n", 3, "\"=\" manquant"},
        {"[Kordan]\n\n=valeur\n", 3, "nom de clé vide"},
        {"[ ]\n", 1, "nom de section vide"},
        {QByteArray("[Kordan]\nA=\0\x01", 14), 2, "caractère nul"},
    };
    for (const Case &c : cases) {
        const QString path = write(c.text);
        try {
            TMemIniFile ini(path);
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const EIniFileException &e) {
            const QString expectedStart = QStringLiteral("Fichier \"%1\", ligne %2 : ").arg(path).arg(c.line);
            EXPECT_TRUE(e.Message().startsWith(expectedStart)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.reason))) << e.Message().toStdString();
        }
    }
}

// Hostile files end at once: the values that can be read, or a message
// naming the file and the line.
TEST_F(MemIniFileTest, HostileFilesGiveWhatCanBeReadOrAClearError)
{
    QByteArray manySections;
    for (int i = 0; i < 10000; ++i)
        manySections += "[S" + QByteArray::number(i) + "]\nA=" + QByteArray::number(i) + "\n";
    struct Case
    {
        const char *name;
        QByteArray text;
        const char *section;
        const char *ident;
        QString expected; // when the file is read
        int line = 0; // of the error, when it is not
        const char *reason = "";
    };
    const Case cases[] = {
        {"a line of 1 MB", "[K]\nLong=" + QByteArray(1 << 20, 'x') + "\n", "K", "Long", QString(1 << 20, u'x')},
        {"a section name of 1 MB", "[" + QByteArray(1 << 20, 's') + "]\nA=1\n", "", "A", QStringLiteral("1")},
        {"10,000 sections", manySections, "S9999", "A", QStringLiteral("9999")},
        {"bytes CP1252 leaves undefined", "[K]\nA=\x81\x8d\x8f\x90\x9d\xff\n", "K", "A",
         QStringLiteral("\u0081\u008d\u008f\u0090\u009d\u00ff")},
        {"a NUL in a name", QByteArray("[K]\nA\0B=1\n", 10), "K", "A", {}, 2, "caractère nul"},
        {"an unterminated section line", "[K]\nA=1\n[Suite\nB=2\n", "K", "A", {}, 3, "sans \"]\""},
        {"only line ends", QByteArray(100000, '\n') + "\r\r\r", "K", "A", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.text);
        try {
            const TMemIniFile ini(path);
            const QString section = *c.section ? QString::fromUtf8(c.section) : QString(1 << 20, u's');
            EXPECT_EQ(ini.ReadString(section, QString::fromUtf8(c.ident), QString()), c.expected);
            EXPECT_EQ(c.line, 0);
        } catch (const EIniFileException &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Fichier \"%1\", ligne %2 : ").arg(path).arg(c.line)))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.reason))) << e.Message().toStdString();
        }
    }
}

TEST_F(MemIniFileTest, WritesReplaceOrAddAndUpdateFileWritesEveryKeyBack)
{
    const QString path = write("[Kordan]\r\nNombre=42\r\nNombre=7\r\n[TKDManager]\r\nfMain=1|2|3|4|1\r\n");
    TMemIniFile ini(path);
    ini.WriteString(QStringLiteral("tkdmanager"), QStringLiteral("FMAIN"), QStringLiteral("0|0|0|0|2"));
    ini.WriteString(QStringLiteral("TKDManager"), QStringLiteral("fListe"), QStringLiteral("Année €"));
    ini.WriteString(QStringLiteral("Nouvelle"), QStringLiteral("Clé"), QStringLiteral("v"));
    // Memory only until UpdateFile.
    EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("TKDManager"), QStringLiteral("fMain"), {}),
              QStringLiteral("1|2|3|4|1"));

    ini.UpdateFile();
    // The first of two keys was the one replaced; the section keeps its first spelling; CP1252 ("€" is 0x80).
    EXPECT_EQ(testsupport::readAll(path), QByteArray("[Kordan]\r\nNombre=42\r\nNombre=7\r\n\r\n"
                                                     "[TKDManager]\r\nfMain=0|0|0|0|2\r\nfListe=Ann\xE9" "e \x80\r\n\r\n"
                                                     "[Nouvelle]\r\nCl\xE9=v\r\n\r\n"));
    const TMemIniFile again(path);
    EXPECT_EQ(again.ReadString(QStringLiteral("TKDManager"), QStringLiteral("fListe"), {}), QStringLiteral("Année €"));

    // A file that cannot be made: the folder is missing.
    TMemIniFile lost(dir.filePath(QStringLiteral("absent/KPX.INI")));
    lost.WriteString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_THROW(lost.UpdateFile(), EFCreateError);
}
