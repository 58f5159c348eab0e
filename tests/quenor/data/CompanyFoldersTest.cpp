// Finding the commercial-management application's data root through a Wine
// prefix, and the company folders under it, whatever the letter case of
// their files.
#include "quenor/data/CompanyFolders.h"
#include "support/RaisedMessage.h"

#include "fixtures/CompanyFolderGenerator.h"
#include "fixtures/DataRootWriter.h"
#include "kordan/app/EKDAppli.h"
#include "platform/rtl/EnvironmentGuard.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

QStringList listed(const QString &root)
{
    const auto liste = CompanyFolders::ListerDossiers(root + QStringLiteral("/*.KPX"), CompanyFolders::FoldersOnly);
    QStringList names;
    for (int i = 0; i < liste->Count(); ++i)
        names.append(liste->Strings(i));
    return names;
}

// A folder holding the given files, empty: the checks look at names only.
void touchFolder(const QString &folder, const QStringList &files)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &file : files)
        testsupport::writeAll(folder + QLatin1Char('/') + file, QByteArray());
}

class CompanyFoldersTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString prefix = dir.filePath(QStringLiteral("prefix"));
    EnvironmentGuard noRegistryFile{"QUENOR_REGISTRY_FILE", QByteArray()};
    EnvironmentGuard winePrefix{"WINEPREFIX", prefix.toUtf8()};
};

} // namespace

TEST_F(CompanyFoldersTest, FindsTheDataRootThroughTheWinePrefix)
{
    const DataRootLayout layout = DataRootWriter::write(prefix, {CompanyOptions::small(QStringLiteral("DEMO"))});
    CompanyFolders folders;
    EXPECT_EQ(folders.GetCheminDonnees(), layout.dataRoot + QLatin1Char('/'));
    // The last entry of `Programs`, its blank kept.
    EXPECT_EQ(folders.RepertoireProgramme(), layout.programFolder + QLatin1Char('/'));
    EXPECT_TRUE(layout.programsValue.contains(QLatin1Char(';')));
    EXPECT_EQ(listed(layout.dataRoot), QStringList{QStringLiteral("SDEMO.KPX")});
}

TEST_F(CompanyFoldersTest, AnExplicitRegistryFileNamesTheProgramFolder)
{
    const DataRootLayout layout = DataRootWriter::write(prefix, {});
    // The prefix's own file moved aside and named by the setting instead.
    const QString registry = dir.filePath(QStringLiteral("machine.reg"));
    ASSERT_TRUE(QFile::rename(prefix + QStringLiteral("/system.reg"), registry));
    EnvironmentGuard explicitFile("QUENOR_REGISTRY_FILE", registry.toUtf8());
    CompanyFolders folders;
    folders.RechercherCheminDonnees();
    EXPECT_EQ(folders.CheminDonnees(), layout.dataRoot + QLatin1Char('/'));
}

TEST_F(CompanyFoldersTest, KpxIniIsFoundInAnyLetterCase)
{
    const DataRootLayout layout = DataRootWriter::write(prefix, {});
    ASSERT_TRUE(QFile::rename(layout.programFolder + QStringLiteral("/KPX.INI"),
                              layout.programFolder + QStringLiteral("/kpx.Ini")));
    CompanyFolders folders;
    EXPECT_EQ(folders.GetCheminDonnees(), layout.dataRoot + QLatin1Char('/'));
}

TEST_F(CompanyFoldersTest, AMissingRegistryValueOrIniLeavesTheDataRootEmpty)
{
    struct Case {
        const char *name;
        std::function<void(const DataRootLayout &)> breakIt;
        bool programFolderFound;
    } cases[] = {
        {"no registry file", [&](const DataRootLayout &) { QFile::remove(prefix + QStringLiteral("/system.reg")); }, false},
        {"key without `Programs`",
         [&](const DataRootLayout &) {
             testsupport::writeAll(prefix + QStringLiteral("/system.reg"),
                                   "WINE REGISTRY Version 2\n\n[Software\\\\Velmor\\\\Applications\\\\KPX] 1\n"
                                   "\"Autre\"=\"C:\\\\Program Files\\\\Velmor\\\\KPX\"\n");
         },
         false},
        {"`Programs` empty",
         [&](const DataRootLayout &) {
             testsupport::writeAll(prefix + QStringLiteral("/system.reg"), DataRootWriter::registryText(QString()));
         },
         false},
        {"`Programs` on a drive the prefix lacks",
         [&](const DataRootLayout &) {
             testsupport::writeAll(prefix + QStringLiteral("/system.reg"),
                                   DataRootWriter::registryText(QStringLiteral("Q:\\Velmor\\KPX")));
         },
         false},
        {"no KPX.INI",
         [&](const DataRootLayout &l) { QFile::remove(l.programFolder + QStringLiteral("/KPX.INI")); }, true},
        {"KPX.INI without PathFichiers",
         [&](const DataRootLayout &l) {
             testsupport::writeAll(l.programFolder + QStringLiteral("/KPX.INI"), "[Kordan]\r\nAutre=1\r\n");
         },
         true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        QDir(prefix).removeRecursively();
        const DataRootLayout layout = DataRootWriter::write(prefix, {CompanyOptions::small(QStringLiteral("DEMO"))});
        k.breakIt(layout);
        CompanyFolders folders;
        EXPECT_NO_THROW(folders.RechercherCheminDonnees());
        EXPECT_EQ(folders.CheminDonnees(), QString());
        EXPECT_EQ(folders.RepertoireProgramme().isEmpty(), !k.programFolderFound);
        // What the operator is then told when going on without choosing a folder.
        EXPECT_EQ(testsupport::raisedMessage<EKDWarning>([&] { CompanyFolders::ControlerDossierChoisi(folders.GetCheminDonnees(), QString()); }),
                  QStringLiteral("Vous devez sélectionner un chemin de dossier"));
    }
}

TEST_F(CompanyFoldersTest, ListsOnlyCompleteCompanyFolders)
{
    struct Case {
        const char *name;
        std::vector<CompanyOptions> companies;
        QStringList expected;
    };
    CompanyOptions sansSocie = CompanyOptions::small(QStringLiteral("NOSOC"));
    sansSocie.missingTables = {QStringLiteral("Socie")};
    CompanyOptions majuscules = CompanyOptions::small(QStringLiteral("MAJ"));
    majuscules.fileNameCase = FileNameCase::Upper;
    CompanyOptions minuscules = CompanyOptions::small(QStringLiteral("MIN"));
    minuscules.fileNameCase = FileNameCase::Lower;
    const Case cases[] = {
        {"none", {}, {}},
        {"one", {CompanyOptions::small(QStringLiteral("DEMO"))}, {QStringLiteral("SDEMO.KPX")}},
        {"two", {CompanyOptions::small(QStringLiteral("B")), CompanyOptions::small(QStringLiteral("A"))}, {QStringLiteral("SA.KPX"), QStringLiteral("SB.KPX")}},
        {"one lacks Socie.db", {CompanyOptions::small(QStringLiteral("DEMO")), sansSocie}, {QStringLiteral("SDEMO.KPX")}},
        {"file names in upper and lower case", {majuscules, minuscules}, {QStringLiteral("SMAJ.KPX"), QStringLiteral("SMIN.KPX")}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        QDir(prefix).removeRecursively();
        const DataRootLayout layout = DataRootWriter::write(prefix, k.companies);
        CompanyFolders folders;
        EXPECT_EQ(listed(folders.GetCheminDonnees().chopped(1)), k.expected);
    }
}

TEST(CompanyFolders, EveryRequiredTableMustBeThere)
{
    QTemporaryDir dir;
    const QStringList required = CompanyFolders::FichiersObligatoires();
    EXPECT_EQ(required, (QStringList{QStringLiteral("Tva.db"), QStringLiteral("TARIF.db"), QStringLiteral("CPTAR.db"),
                                     QStringLiteral("ARTIC.db"), QStringLiteral("Parac.db"), QStringLiteral("modap.db"),
                                     QStringLiteral("Socie.db")}));
    const QString mask = dir.path() + QStringLiteral("/*.KPX");
    for (const QString &missing : required) {
        SCOPED_TRACE(missing.toStdString());
        QStringList files = required;
        files.removeOne(missing);
        const QString name = QStringLiteral("S") + missing.left(3).toUpper() + QStringLiteral(".KPX");
        touchFolder(dir.filePath(name), files);
        EXPECT_FALSE(CompanyFolders::DossierValide(mask, name));
    }
    // Names in any case, folder extension in lower case, a folder for a table file is no file.
    QStringList upper;
    for (const QString &file : required)
        upper.append(file.toUpper());
    touchFolder(dir.filePath(QStringLiteral("Sbon.kpx")), upper);
    touchFolder(dir.filePath(QStringLiteral("SDOSSIER.KPX")), required.mid(1));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("SDOSSIER.KPX/Tva.db"))));
    touchFolder(dir.filePath(QStringLiteral("SAUTRE.TXT")), required);
    testsupport::writeAll(dir.filePath(QStringLiteral("SFICHIER.KPX")), "x");

    EXPECT_EQ(listed(dir.path()), QStringList{QStringLiteral("Sbon.kpx")});
    EXPECT_TRUE(CompanyFolders::DossierValide(mask, QStringLiteral("SBON.KPX")));
    EXPECT_FALSE(CompanyFolders::DossierValide(QString(), QStringLiteral("Sbon.kpx")));
    EXPECT_FALSE(CompanyFolders::DossierValide(mask, QString()));
    EXPECT_EQ(listed(dir.filePath(QStringLiteral("absent"))), QStringList());
}

TEST(CompanyFolders, CompanyCodeFromTheFolderName)
{
    const struct {
        const char *dossier, *code;
    } cases[] = {
        {"SDEMO.KPX", "DEMO"},
        {"S1234.KPX", "1234"}, // five characters and the extension: the last four
        {"sabc.kpx", "abc"},
        {"SVELMOR1.KPX", "VELMOR1"},
        {"S.KPX", ""},
        {".KPX", ""},
        {"", ""},
    };
    for (const auto &k : cases)
        EXPECT_EQ(CompanyFolders::CodeSocieteDuDossier(QString::fromLatin1(k.dossier)), QString::fromLatin1(k.code))
            << k.dossier;
}

TEST(CompanyFolders, ChoiceChecksInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("SDEMO.KPX"))));
    const QString root = dir.path();
    const QString absent = dir.filePath(QStringLiteral("absent"));
    const struct {
        QString chemin, dossier, expected;
    } cases[] = {
        {QString(), QStringLiteral("SDEMO.KPX"), QStringLiteral("Vous devez sélectionner un chemin de dossier")},
        {absent, QStringLiteral("SDEMO.KPX"), QStringLiteral("Le chemin \"%1\" n'existe pas").arg(absent)},
        {root, QString(), QStringLiteral("Vous devez sélectionner un dossier dans la liste proposée")},
        {root, QStringLiteral("SAUTRE.KPX"),
         QStringLiteral("Le dossier \"SAUTRE.KPX\" n'a pas été trouvé dans le répertoire \"%1\"").arg(root)},
        {root, QStringLiteral("sdemo.kpx"), QString()},
    };
    for (const auto &k : cases)
        EXPECT_EQ(testsupport::raisedMessage<EKDWarning>([&] { CompanyFolders::ControlerDossierChoisi(k.chemin, k.dossier); }), k.expected);
}
