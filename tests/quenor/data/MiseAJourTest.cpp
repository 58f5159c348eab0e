// The update on generated company folders: CPTAR and TARIF read back and
// compared byte for byte with their state before, the edge cases of the
// update, its pre-checks, the archive of the parameter file and the
// failures that must leave the operator's work in place.
#include "MiseAJourScenario.h"

#include "kordan/app/EKDAppli.h"
#include "platform/paradox/DiagnosticLogCapture.h"
#include "platform/data/TField.h"
#include "platform/paradox/ParadoxIndexBlocks.h"
#include "platform/paradox/ParadoxIndexCheck.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace fixtures;
using namespace miseajour;

namespace {

std::string lignes(const QStringList &l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

std::string trie(const QSet<QString> &s)
{
    QStringList l(s.cbegin(), s.cend());
    l.sort();
    return lignes(l);
}

const QString InfoTarifs =
    QStringLiteral("Information : il n'y a pas eu de tarifs à actualiser suite à la mise à jour de TVA.");
const QString InfoCptar = QStringLiteral(
    "Information : il n'y a pas eu de mise à jour de TVA à faire pour les \"infos comptables\" des articles.");

class MiseAJourTest : public ::testing::Test
{
protected:
    ScriptedDmFolder temporaire;
    QString racine = temporaire.dir.filePath(QStringLiteral("racine"));
    CompanyOptions options = optionsScenario(40);
    CompanyData donnees;
    QString dossier;
    std::unique_ptr<UpdateDm> dm;
    QByteArray cptarAvant;
    QByteArray tarifAvant;

    // Writes the folder (donnees when already set, else the scenario's) and opens it.
    // avantOuverture runs once the module is made, before it opens the folder.
    void preparer(const std::function<void()> &avantOuverture = {})
    {
        if (donnees.companyCode.isEmpty())
            donnees = CompanyFolderGenerator(11).build(options);
        dossier = CompanyFolderGenerator::writeData(racine, donnees, options);
        cptarAvant = testsupport::readAll(cptar());
        tarifAvant = testsupport::readAll(tarif());
        dm = std::make_unique<UpdateDm>(temporaire.settings);
        if (avantOuverture)
            avantOuverture();
        dm->SetCheminDonnees(racine);
        dm->OuvrirDossier(CompanyFolderGenerator::folderName(options.code));
        dm->setTarifs(true);
    }

    QString cptar() const { return fichierTable(dossier, QStringLiteral("Cptar")); }
    QString tarif() const { return fichierTable(dossier, QStringLiteral("Tarif")); }
    QString parametrage() const { return QDir(racine).filePath(QStringLiteral("QUENorParam_SDEMO.KPX.xml")); }
    QStringList archives() const
    {
        return QDir(racine).entryList({QStringLiteral("*.xml.maj")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // The files hold exactly the expected rows, and only the fields that
    // differ between the data and the expectation changed.
    void verifier(const CompanyData &prevu)
    {
        for (const QString &nom : {QStringLiteral("Cptar"), QStringLiteral("Tarif")}) {
            SCOPED_TRACE(nom.toStdString());
            const TableDef &table = CompanySchema::table(nom);
            const QString fichier = fichierTable(dossier, nom);
            const QStringList ecarts = ecartsTable(fichier, table, prevu.rows(nom));
            EXPECT_TRUE(ecarts.isEmpty()) << lignes(ecarts);
            const QByteArray avant = nom == QLatin1String("Cptar") ? cptarAvant : tarifAvant;
            EXPECT_EQ(trie(champsModifies(fichier, avant, testsupport::readAll(fichier))),
                      trie(champsDifferents(table, donnees.rows(nom), prevu.rows(nom))));
        }
    }

    void inchanges()
    {
        EXPECT_EQ(testsupport::readAll(cptar()), cptarAvant);
        EXPECT_EQ(testsupport::readAll(tarif()), tarifAvant);
    }

    // The index of a row of a table by some of its values.
    int ligne(const QString &table, const QVariantMap &valeurs) const
    {
        const TableDef &def = CompanySchema::table(table);
        const QList<QVariantList> rows = donnees.rows(table);
        for (int i = 0; i < rows.size(); ++i) {
            bool ok = true;
            for (auto it = valeurs.cbegin(); it != valeurs.cend() && ok; ++it)
                ok = rows.at(i).at(def.fieldIndex(it.key())) == it.value();
            if (ok)
                return i;
        }
        return -1;
    }
};

TEST_F(MiseAJourTest, WritesTheChangedFieldsOfTheChangedRowsAndNothingElse)
{
    preparer();
    const Changements changements = changementsScenario(donnees);
    ASSERT_GT(changements.cptar.size(), 10);
    ASSERT_GT(changements.tarif.size(), 40);
    // Price rows without a start date are found by their blank date.
    ASSERT_TRUE(std::any_of(changements.tarif.cbegin(), changements.tarif.cend(),
                            [](const QVariantMap &m) { return m.value(QStringLiteral("DtDeb")).isNull(); }));
    // One row in four goes to the indirect rows, written by the same rule.
    Changements propositions{changements.cptar, {}};
    Changements indirectes;
    for (int i = 0; i < changements.tarif.size(); ++i)
        (i % 4 == 3 ? indirectes : propositions).tarif << changements.tarif.at(i);
    remplir(*dm, propositions);
    remplir(*dm, indirectes, dm->cdsMajTarifBaseIndirecte());
    testsupport::writeAll(parametrage(), QByteArray("<Dossier NrEtape=\"6\"/>"));

    dm->LancerMiseAJour();

    EXPECT_EQ(dm->Journal().Count(), 0) << lignes(dm->Journal().toQStringList());
    verifier(attendu(donnees, changements));
    EXPECT_EQ(dm->evenements, QStringList({QStringLiteral("ConfirmerSauvegarde"), QStringLiteral("DebutMiseAJour"),
                                           QStringLiteral("FinMiseAJour")}));
    EXPECT_EQ(dm->progressionsCptar, changements.cptar.size());
    EXPECT_EQ(dm->progressionsTarif, changements.tarif.size());
    // Archived, then a new, empty file and empty tables.
    EXPECT_EQ(archives().size(), 1);
    EXPECT_TRUE(QFile::exists(parametrage()));
    EXPECT_EQ(QFileInfo(parametrage()).size(), 0);
    EXPECT_TRUE(dm->cdsCptar()->IsEmpty());
    EXPECT_TRUE(dm->cdsMajTarifProp()->IsEmpty());
    EXPECT_TRUE(dm->cdsMajTarifBaseIndirecte()->IsEmpty());
    EXPECT_FALSE(dm->kdtCptarDef()->Active());
    EXPECT_FALSE(dm->kdtTarifDef()->Active());
}

TEST_F(MiseAJourTest, NothingToDoIsRefusedBeforeAnyQuestion)
{
    preparer();
    try {
        dm->LancerMiseAJour();
        FAIL() << "no warning";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Il n'y a pas de mise à jour de taux de TVA à faire"));
    }
    EXPECT_TRUE(dm->evenements.isEmpty());
    inchanges();
    EXPECT_TRUE(archives().isEmpty());
}

TEST_F(MiseAJourTest, ProposalsWithoutPriceListsAreNothingToDo)
{
    preparer();
    remplir(*dm, {{}, changementsScenario(donnees).tarif});
    dm->setTarifs(false);
    EXPECT_THROW(dm->LancerMiseAJour(), EKDWarning);
    inchanges();
}

TEST_F(MiseAJourTest, CptarOnlyWithPriceListsPresentNotesThatNoPriceChanged)
{
    preparer();
    const Changements changements{changementsScenario(donnees).cptar, {}};
    remplir(*dm, changements);

    dm->LancerMiseAJour();

    EXPECT_EQ(dm->Journal().toQStringList(), QStringList({InfoTarifs}));
    verifier(attendu(donnees, changements));
    EXPECT_EQ(testsupport::readAll(tarif()), tarifAvant); // not one post: the counter too
}

TEST_F(MiseAJourTest, PricesOnlyNotesThatNoAccountingRowChanged)
{
    preparer();
    const Changements changements{{}, changementsScenario(donnees).tarif};
    remplir(*dm, changements);

    dm->LancerMiseAJour();

    EXPECT_EQ(dm->Journal().toQStringList(), QStringList({InfoCptar}));
    verifier(attendu(donnees, changements));
    EXPECT_EQ(testsupport::readAll(cptar()), cptarAvant);
}

TEST_F(MiseAJourTest, CodesDifferingOnlyInCaseWriteNothing)
{
    preparer();
    // A price row proposed with its own amounts and its code in lower case,
    // an accounting row with its own codes in lower case and its own account.
    const TableDef &t = CompanySchema::table(QStringLiteral("Tarif"));
    const QVariantList prix = donnees.rows(QStringLiteral("Tarif")).first();
    QVariantMap proposition{{QStringLiteral("ArticCode"), prix.at(0)}};
    for (const char *nom : {"Unite", "DtDeb", "Catar", "Clien", "QtBasse", "Devise", "PxBaseTtc", "PxVtTtc", "MtRem",
                            "TxRem", "PxBaseHt", "CoefPr", "PxVtHt"})
        proposition[QString::fromLatin1(nom)] = prix.at(t.fieldIndex(QString::fromLatin1(nom)));
    proposition[QStringLiteral("NouveauTVACode")] = prix.at(t.fieldIndex(QStringLiteral("TVA"))).toString().toLower();
    const TableDef &c = CompanySchema::table(QStringLiteral("Cptar"));
    const QVariantList compta = donnees.rows(QStringLiteral("Cptar")).first();
    const QVariantMap cpt = {
        {QStringLiteral("Artic"), compta.at(0)},
        {QStringLiteral("Pays"), compta.at(1)},
        {QStringLiteral("STva"), compta.at(2)},
        {QStringLiteral("TvaVt"), compta.at(c.fieldIndex(QStringLiteral("TvaVt"))).toString().toLower()},
        {QStringLiteral("TvaAc"), compta.at(c.fieldIndex(QStringLiteral("TvaAc"))).toString().toLower()},
        {QStringLiteral("CptAc"), compta.at(c.fieldIndex(QStringLiteral("CptAc")))}};
    remplir(*dm, {{cpt}, {proposition}});

    dm->LancerMiseAJour();

    EXPECT_EQ(dm->Journal().Count(), 0) << lignes(dm->Journal().toQStringList());
    EXPECT_EQ(dm->progressionsCptar, 1);
    EXPECT_EQ(dm->progressionsTarif, 1);
    inchanges(); // the change counters too: not one post
}

TEST_F(MiseAJourTest, AnEmptyValueLeavesTheStoredOneUntouched)
{
    preparer();
    const int i = ligne(QStringLiteral("Cptar"), {{QStringLiteral("TvaVt"), QStringLiteral("V1")}});
    ASSERT_GE(i, 0);
    const QVariantList compta = donnees.rows(QStringLiteral("Cptar")).at(i);
    const QVariantMap cpt = {{QStringLiteral("Artic"), compta.at(0)}, {QStringLiteral("Pays"), compta.at(1)},
                             {QStringLiteral("STva"), compta.at(2)}, {QStringLiteral("TvaVt"), QStringLiteral("V6")},
                             {QStringLiteral("CptVt"), QString()}, {QStringLiteral("TvaAc"), QString()}};
    remplir(*dm, {{cpt}, {}});

    dm->LancerMiseAJour();

    const QString cle = QStringList({compta.at(0).toString(), compta.at(1).toString(), compta.at(2).toString()})
                            .join(QLatin1Char('|'));
    EXPECT_EQ(trie(champsModifies(cptar(), cptarAvant, testsupport::readAll(cptar()))),
              (cle + QStringLiteral(":TvaVt")).toStdString());
}

TEST_F(MiseAJourTest, ANullProposedAmountKeepsTheStoredAmount)
{
    preparer();
    // A discounted category row: its MtRem, TxRem and CoefPr are not zero.
    const TableDef &t = CompanySchema::table(QStringLiteral("Tarif"));
    Changements changements = changementsScenario(donnees);
    const auto remise = std::find_if(changements.tarif.begin(), changements.tarif.end(), [](const QVariantMap &m) {
        return m.value(QStringLiteral("MtRem")).toDouble() != 0 && m.value(QStringLiteral("CoefPr")).toDouble() != 0;
    });
    ASSERT_NE(remise, changements.tarif.end());
    QVariantMap proposition = *remise;
    for (const char *nom : {"MtRem", "TxRem", "CoefPr", "PxBaseTtc"})
        proposition[QString::fromLatin1(nom)] = QVariant();
    const Changements une{{}, {proposition}};
    remplir(*dm, une);

    dm->LancerMiseAJour();

    // Only the new prices excluding tax and the code; the stored amounts stay.
    const CompanyData prevu = attendu(donnees, une);
    verifier(prevu);
    for (const QString &champ : champsDifferents(t, donnees.rows(QStringLiteral("Tarif")), prevu.rows(QStringLiteral("Tarif"))))
        EXPECT_TRUE(champ.endsWith(QStringLiteral(":PxBaseHt")) || champ.endsWith(QStringLiteral(":PxVtHt"))
                    || champ.endsWith(QStringLiteral(":TVA")))
            << champ.toStdString();
}

TEST_F(MiseAJourTest, RowsNoLongerStoredBecomeJournalLinesAndTheOthersAreWritten)
{
    donnees = CompanyFolderGenerator(11).build(options);
    const Changements changements = changementsScenario(donnees);
    // Three rows the changes name are deleted before the update: a price
    // row with a category, one without, and an accounting row.
    const TableDef &t = CompanySchema::table(QStringLiteral("Tarif"));
    const auto effacer = [&](const QString &table, const QVariantMap &valeurs) {
        const int i = ligne(table, valeurs);
        EXPECT_GE(i, 0);
        const QVariantList supprimee = donnees.rows(table).takeAt(i);
        return supprimee;
    };
    const QVariantList avecCategorie =
        effacer(QStringLiteral("Tarif"), {{QStringLiteral("Catar"), QStringLiteral("REV")}, {QStringLiteral("TVA"), QStringLiteral("V1")}});
    const QVariantList sansCategorie =
        effacer(QStringLiteral("Tarif"), {{QStringLiteral("QtBasse"), -1.0}, {QStringLiteral("TVA"), QStringLiteral("V3")}});
    const QVariantList compta = effacer(QStringLiteral("Cptar"), {{QStringLiteral("TvaAc"), QStringLiteral("A1")}});
    preparer();
    remplir(*dm, changements);

    dm->LancerMiseAJour();

    const auto article = [](const QVariantList &l) { return l.at(0).toString(); };
    QStringList journal = dm->Journal().toQStringList();
    QStringList prevu = {
        QStringLiteral("Erreur : Article %1 - Pays %2 - Situation TVA %3 : infos comptables non trouvées => infos "
                       "TVA non mises à jour.")
            .arg(article(compta), compta.at(1).toString(), compta.at(2).toString()),
        QStringLiteral("Erreur : Article %1 - Categ. tarif. REV - TVA V1 : Tarifs non trouvés => Tarifs non mis à "
                       "jour.")
            .arg(article(avecCategorie)),
        QStringLiteral("Erreur : Article %1 - TVA V3 : Tarifs non trouvés => Tarifs non mis à jour.")
            .arg(article(sansCategorie))};
    // Price lines come in the proposals' key order.
    if (article(sansCategorie) < article(avecCategorie))
        prevu.swapItemsAt(1, 2);
    EXPECT_EQ(journal, prevu);
    EXPECT_EQ(avecCategorie.at(t.fieldIndex(QStringLiteral("TVA"))).toString(), QStringLiteral("V1"));
    verifier(attendu(donnees, changements));
    // The journal is the operator's: the run still completes.
    EXPECT_EQ(archives().size(), 1);
}

TEST_F(MiseAJourTest, ASecondRunWithoutTheResetWritesNothing)
{
    preparer();
    QFile::remove(parametrage()); // no file: no archive and no reset, the tables stay filled
    const Changements changements = changementsScenario(donnees);
    remplir(*dm, changements);
    dm->LancerMiseAJour();
    verifier(attendu(donnees, changements));
    const QByteArray cptarUneFois = testsupport::readAll(cptar());
    const QByteArray tarifUneFois = testsupport::readAll(tarif());
    ASSERT_FALSE(dm->cdsCptar()->IsEmpty());

    dm->LancerMiseAJour();

    EXPECT_EQ(dm->Journal().Count(), 0);
    EXPECT_EQ(testsupport::readAll(cptar()), cptarUneFois); // the change counter too: not one post
    EXPECT_EQ(testsupport::readAll(tarif()), tarifUneFois);
}

// --- pre-checks ------------------------------------------------------------------------

struct CasControle
{
    const char *nom;
    bool reseau;          // the company runs in network mode
    bool sauvegarde;      // answer to the backup question
    bool configReseau;    // answer to the network dialog
    QStringList questions;
    bool refuse;
};

class ControleTest : public MiseAJourTest, public ::testing::WithParamInterface<CasControle>
{
};

TEST_P(ControleTest, AsksInOrderAndWritesNothingWhenRefused)
{
    const CasControle &cas = GetParam();
    options.networkMode = cas.reseau;
    preparer();
    remplir(*dm, changementsScenario(donnees));
    dm->sauvegarde = cas.sauvegarde;
    dm->reseau = cas.configReseau;
    if (cas.refuse) {
        EXPECT_THROW(dm->LancerMiseAJour(), EAbort);
        EXPECT_EQ(dm->evenements, cas.questions);
        inchanges();
    } else {
        dm->LancerMiseAJour();
        EXPECT_EQ(dm->evenements.mid(0, cas.questions.size()), cas.questions);
        EXPECT_NE(testsupport::readAll(cptar()), cptarAvant);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ControleTest,
    ::testing::Values(
        CasControle{"PasDeSauvegarde", false, false, true, {QStringLiteral("ConfirmerSauvegarde")}, true},
        CasControle{"PasDeSauvegardeEnReseau", true, false, true, {QStringLiteral("ConfirmerSauvegarde")}, true},
        CasControle{"ReseauRefuse", true, true, false,
                    {QStringLiteral("ConfirmerSauvegarde"), QStringLiteral("ConfirmerConfigReseau")}, true},
        CasControle{"ReseauAccepte", true, true, true,
                    {QStringLiteral("ConfirmerSauvegarde"), QStringLiteral("ConfirmerConfigReseau"),
                     QStringLiteral("DebutMiseAJour")},
                    false},
        CasControle{"HorsReseau", false, true, true,
                    {QStringLiteral("ConfirmerSauvegarde"), QStringLiteral("DebutMiseAJour")}, false}),
    [](const ::testing::TestParamInfo<CasControle> &info) { return std::string(info.param.nom); });

// A program named as the commercial application's executable would be. Its
// name is this test process's own, so that tests running beside it do not
// see the application running.
QString nomProgrammeGestion()
{
    return QStringLiteral("KP.Test%1.exe").arg(QCoreApplication::applicationPid());
}

class ProgrammeGestion
{
public:
    explicit ProgrammeGestion(const QString &dossier)
    {
        const QString exe = QDir(dossier).filePath(nomProgrammeGestion());
        QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), exe);
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner);
        m_processus.start(exe, {QStringLiteral("60")});
        m_processus.waitForStarted();
    }
    ~ProgrammeGestion() { arreter(); }
    void arreter()
    {
        m_processus.kill();
        m_processus.waitForFinished();
    }
    bool demarre() const { return m_processus.state() == QProcess::Running; }

private:
    QProcess m_processus;
};

TEST_F(MiseAJourTest, TheCommercialApplicationRunningIsRefusedAfterTheBackupQuestion)
{
    temporaire.settings.programmeGestion = nomProgrammeGestion();
    preparer();
    remplir(*dm, changementsScenario(donnees));
    ProgrammeGestion programme(temporaire.dir.path());
    ASSERT_TRUE(programme.demarre());
    try {
        dm->LancerMiseAJour();
        FAIL() << "no warning";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Le logiciel de KPX est actuellement en cours d'utilisation.\r\n"
                                              "Veuillez quitter le logiciel de KPX avant de lancer la mise à jour "
                                              "des taux"));
    }
    EXPECT_EQ(dm->evenements, QStringList({QStringLiteral("ConfirmerSauvegarde")}));
    inchanges();
}

TEST(ProcessusEnCoursTest, MatchesTheExecutableNameWithoutRegardToCase)
{
    QTemporaryDir dossier;
    ProgrammeGestion programme(dossier.path());
    ASSERT_TRUE(programme.demarre());
    const QString nom = nomProgrammeGestion();
    EXPECT_TRUE(ProcessusEnCours(nom));
    EXPECT_TRUE(ProcessusEnCours(nom.toLower()));
    EXPECT_FALSE(ProcessusEnCours(nom.chopped(4)));
    programme.arreter();
    EXPECT_FALSE(ProcessusEnCours(nom));
}

// --- archive of the parameter file --------------------------------------------------------

TEST(NomArchiveParametrageTest, DayMonthYearThenTimeBesideTheFile)
{
    struct Cas
    {
        TDateTime moment;
        const char *nom;
    };
    const Cas cas[] = {
        {EncodeDateTime(2026, 1, 2, 3, 4, 5, 0), "/d/QUENorParam_SA.KPX-020126-030405.xml.maj"},
        {EncodeDateTime(2009, 12, 31, 23, 59, 59, 999), "/d/QUENorParam_SA.KPX-311209-235959.xml.maj"},
        {EncodeDateTime(2014, 1, 1, 0, 0, 0, 0), "/d/QUENorParam_SA.KPX-010114-000000.xml.maj"},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(TdmAssistantQUENor::NomArchiveParametrage(QStringLiteral("/d/QUENorParam_SA.KPX.xml"), c.moment),
                  QString::fromLatin1(c.nom));
}

TEST_F(MiseAJourTest, TheArchiveReplacesAnOlderOneOfTheSameName)
{
    preparer();
    remplir(*dm, changementsScenario(donnees));
    const QByteArray contenu("<Dossier NrEtape=\"6\"><Correspondances/></Dossier>");
    testsupport::writeAll(parametrage(), contenu);
    dm->SetHorloge([] { return EncodeDateTime(2026, 3, 4, 17, 8, 9, 0); });
    const QString archive = QDir(racine).filePath(QStringLiteral("QUENorParam_SDEMO.KPX-040326-170809.xml.maj"));
    testsupport::writeAll(archive, QByteArray("une archive plus ancienne"));

    dm->LancerMiseAJour();

    EXPECT_EQ(testsupport::readAll(archive), contenu);
    EXPECT_EQ(archives(), QStringList({QFileInfo(archive).fileName()}));
    EXPECT_EQ(QFileInfo(parametrage()).size(), 0);
}

TEST_F(MiseAJourTest, AnArchiveThatCannotBeWrittenKeepsTheParameterFileAndSaysSo)
{
    preparer();
    const Changements changements = changementsScenario(donnees);
    remplir(*dm, changements);
    const QByteArray contenu("<Dossier NrEtape=\"6\"/>");
    testsupport::writeAll(parametrage(), contenu);
    dm->SetHorloge([] { return EncodeDateTime(2026, 3, 4, 17, 8, 9, 0); });
    // A folder where the archive should go: it can be neither replaced nor written.
    const QString archive = QDir(racine).filePath(QStringLiteral("QUENorParam_SDEMO.KPX-040326-170809.xml.maj"));
    testsupport::writeAll(archive + QStringLiteral("/occupe"), QByteArray("x"));

    dm->LancerMiseAJour();

    EXPECT_EQ(dm->Journal().toQStringList(),
              QStringList({QStringLiteral("Erreur : le fichier de paramétrage \"%1\" n'a pas pu être archivé sous "
                                          "\"%2\" => il est conservé et l'assistant n'a pas été réinitialisé.")
                               .arg(parametrage(), archive)}));
    EXPECT_EQ(testsupport::readAll(parametrage()), contenu);
    EXPECT_FALSE(dm->cdsCptar()->IsEmpty()); // no reset: the prepared work is all there
    EXPECT_EQ(dm->cdsMajTarifProp()->RecordCount(), changements.tarif.size());
    EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".tmp")));
    verifier(attendu(donnees, changements));
    EXPECT_EQ(dm->evenements.last(), QStringLiteral("FinMiseAJour"));
}

// --- failures while writing -------------------------------------------------------------------

// Holds TARIF's lock file as the engine of another program does while it has the table open.
// A lock another program holds on one of the engine's lock files: a record
// lock (fcntl) or a whole-file lock (flock).
class VerrouTable
{
public:
    enum Sorte { Fcntl, Flock };
    explicit VerrouTable(const QString &fichier, Sorte sorte = Fcntl)
        : m_fd(::open(QFile::encodeName(fichier).constData(), O_RDWR | O_CREAT, 0644))
    {
        if (m_fd < 0)
            return;
        if (sorte == Flock) {
            m_pose = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
            return;
        }
        struct flock verrou = {};
        verrou.l_type = F_WRLCK;
        verrou.l_whence = SEEK_SET;
        m_pose = ::fcntl(m_fd, F_SETLK, &verrou) == 0;
    }
    ~VerrouTable()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool pose() const { return m_pose; }

private:
    int m_fd;
    bool m_pose = false;
};

TEST_F(MiseAJourTest, APostRefusedStopsTheRunAndKeepsTheParameterFile)
{
    preparer();
    const Changements changements = changementsScenario(donnees);
    remplir(*dm, changements);
    const QByteArray contenu("<Dossier NrEtape=\"6\"/>");
    testsupport::writeAll(parametrage(), contenu);
    VerrouTable verrou(QDir(dossier).filePath(QStringLiteral("TARIF.LCK")));
    ASSERT_TRUE(verrou.pose());

    EXPECT_THROW(dm->LancerMiseAJour(), EDatabaseError);

    EXPECT_EQ(dm->evenements.last(), QStringLiteral("FinMiseAJour"));
    // Both tables are checked before either is written: CPTAR stays as it was too.
    inchanges();
    EXPECT_EQ(testsupport::readAll(parametrage()), contenu);
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_FALSE(dm->cdsMajTarifProp()->IsEmpty());
    EXPECT_FALSE(dm->kdtCptarDef()->Active());
    EXPECT_FALSE(dm->kdtTarifDef()->Active());
}

// --- another program takes a lock during the update ------------------------------------

struct CasVerrou
{
    const char *nom;
    const char *fichier;     // lock file of the company folder; empty: TARIF's table file
    VerrouTable::Sorte sorte;
    // When the lock is taken: 0 at the start (before the tables are
    // checked), 1 at the third CPTAR row, 2 at the fifth TARIF row.
    int moment;
    bool cptarEcrite;        // CPTAR is updated when the run stops
    QStringList mots;        // of the message
};

class VerrouPendantMiseAJour : public MiseAJourTest, public ::testing::WithParamInterface<CasVerrou>
{
};

// Nothing reaches either table after the lock is taken (the rows held in
// the batch are abandoned), the message says what was written, and a run
// once the lock is gone ends as an uninterrupted run does.
TEST_P(VerrouPendantMiseAJour, NothingIsWrittenAfterTheLockAndARerunCompletes)
{
    const CasVerrou &cas = GetParam();
    preparer();
    const Changements changements = changementsScenario(donnees);
    remplir(*dm, changements);
    testsupport::writeAll(parametrage(), QByteArray("<Dossier NrEtape=\"6\"/>"));
    std::unique_ptr<VerrouTable> verrou;
    QByteArray cptarAuVerrou, tarifAuVerrou;
    const auto verrouiller = [&] {
        if (verrou)
            return;
        verrou = std::make_unique<VerrouTable>(*cas.fichier ? QDir(dossier).filePath(QString::fromLatin1(cas.fichier)) : tarif(),
                                               cas.sorte);
        ASSERT_TRUE(verrou->pose());
        cptarAuVerrou = testsupport::readAll(cptar());
        tarifAuVerrou = testsupport::readAll(tarif());
    };
    if (cas.moment == 0)
        dm->auDebut = verrouiller;
    else
        dm->parLigne = [&] {
            if ((cas.moment == 1 && dm->progressionsCptar == 3) || (cas.moment == 2 && dm->progressionsTarif == 5))
                verrouiller();
        };

    QString message;
    try {
        dm->LancerMiseAJour();
        ADD_FAILURE() << "the run went through the lock";
    } catch (const EDatabaseError &e) {
        message = e.Message();
    }
    ASSERT_TRUE(verrou);
    // TARIF.LCK concerns TARIF alone: CPTAR, being written, is written to the end.
    if (!(cas.moment == 1 && cas.cptarEcrite)) {
        EXPECT_EQ(testsupport::readAll(cptar()), cptarAuVerrou);
    }
    EXPECT_EQ(testsupport::readAll(tarif()), tarifAuVerrou);
    EXPECT_EQ(testsupport::readAll(tarif()), tarifAvant);
    if (cas.cptarEcrite)
        EXPECT_TRUE(ecartsTable(cptar(), CompanySchema::table(QStringLiteral("Cptar")),
                                attendu(donnees, {changements.cptar, {}}).rows(QStringLiteral("Cptar")))
                        .isEmpty());
    else
        EXPECT_EQ(testsupport::readAll(cptar()), cptarAvant);
    for (const QString &mot : cas.mots)
        EXPECT_TRUE(message.contains(mot)) << message.toStdString() << "\n lacks " << mot.toStdString();
    EXPECT_TRUE(archives().isEmpty());

    verrou.reset();
    dm->auDebut = nullptr;
    dm->parLigne = nullptr;
    dm->LancerMiseAJour();
    verifier(attendu(donnees, changements));
    EXPECT_EQ(archives().size(), 1);
}

const QString RienEcrit = QStringLiteral("rien n'a été écrit dans cette table");
const QString TableVerrouillee = QStringLiteral("est verrouillée par un autre programme");
const QString CptarEcrite = QStringLiteral(
    "La mise à jour s'est arrêtée avant la fin : la table CPTAR a été mise à jour, la table TARIF n'a pas été "
    "modifiée. Une nouvelle exécution de la mise à jour la terminera");

INSTANTIATE_TEST_SUITE_P(
    Cas, VerrouPendantMiseAJour,
    ::testing::Values(
        CasVerrou{"DossierAvantFcntl", "PDOXUSRS.LCK", VerrouTable::Fcntl, 0, false, {"CPTAR", RienEcrit}},
        CasVerrou{"DossierAvantFlock", "PDOXUSRS.LCK", VerrouTable::Flock, 0, false, {"CPTAR", RienEcrit}},
        CasVerrou{"TarifAvantFcntl", "TARIF.LCK", VerrouTable::Fcntl, 0, false, {"TARIF", RienEcrit}},
        CasVerrou{"TarifAvantFlock", "TARIF.LCK", VerrouTable::Flock, 0, false, {"TARIF", RienEcrit}},
        CasVerrou{"DossierPendantCptarFcntl", "PDOXUSRS.LCK", VerrouTable::Fcntl, 1, false, {"CPTAR", RienEcrit}},
        CasVerrou{"DossierPendantCptarFlock", "PDOXUSRS.LCK", VerrouTable::Flock, 1, false, {"CPTAR", RienEcrit}},
        CasVerrou{"TarifPendantCptarFcntl", "TARIF.LCK", VerrouTable::Fcntl, 1, true, {CptarEcrite, "TARIF.LCK"}},
        CasVerrou{"TarifPendantCptarFlock", "TARIF.LCK", VerrouTable::Flock, 1, true, {CptarEcrite, "TARIF.LCK"}},
        CasVerrou{"DossierPendantTarifFcntl", "PDOXUSRS.LCK", VerrouTable::Fcntl, 2, true, {CptarEcrite, "PDOXUSRS.LCK"}},
        CasVerrou{"DossierPendantTarifFlock", "PDOXUSRS.LCK", VerrouTable::Flock, 2, true, {CptarEcrite, "PDOXUSRS.LCK"}},
        CasVerrou{"TarifPendantTarifFcntl", "TARIF.LCK", VerrouTable::Fcntl, 2, true, {CptarEcrite, "TARIF.LCK"}},
        CasVerrou{"TarifPendantTarifFlock", "TARIF.LCK", VerrouTable::Flock, 2, true, {CptarEcrite, "TARIF.LCK"}},
        // A lock on the table's file itself, as a program that is no Paradox engine takes one.
        CasVerrou{"TableTarifAvantFlock", "", VerrouTable::Flock, 0, false, {TableVerrouillee, RienEcrit}},
        CasVerrou{"TableTarifPendantCptarFlock", "", VerrouTable::Flock, 1, true, {CptarEcrite, TableVerrouillee}},
        CasVerrou{"TableTarifPendantTarifFlock", "", VerrouTable::Flock, 2, true, {CptarEcrite, TableVerrouillee}}),
    [](const ::testing::TestParamInfo<CasVerrou> &info) { return std::string(info.param.nom); });

TEST_F(MiseAJourTest, AReadOnlyTarifLeavesCptarUnwrittenToo)
{
    preparer();
    const Changements changements = changementsScenario(donnees);
    remplir(*dm, changements);
    const QFileDevice::Permissions droits = QFile::permissions(tarif());
    ASSERT_TRUE(QFile::setPermissions(tarif(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    try {
        dm->LancerMiseAJour();
        ADD_FAILURE() << "a read-only TARIF was accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TARIF"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("lecture seule"))) << e.Message().toStdString();
    }
    inchanges();

    ASSERT_TRUE(QFile::setPermissions(tarif(), droits));
    dm->LancerMiseAJour();
    verifier(attendu(donnees, changements));
}

// TARIF.DB a link to a sound copy of it elsewhere: refused before either
// table is written, naming the link; the copy is left byte for byte.
TEST_F(MiseAJourTest, ATarifThatIsALinkIsRefusedAndItsCopyLeftAsItIs)
{
    preparer();
    const Changements changements = changementsScenario(donnees);
    remplir(*dm, changements);
    QTemporaryDir ailleurs;
    const QString copie = ailleurs.filePath(QFileInfo(tarif()).fileName());
    ASSERT_TRUE(QFile::rename(tarif(), copie));
    ASSERT_TRUE(QFile::link(copie, tarif()));
    try {
        dm->LancerMiseAJour();
        ADD_FAILURE() << "a TARIF through a link was written";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(tarif()))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("lien symbolique"))) << e.Message().toStdString();
    }
    EXPECT_EQ(testsupport::readAll(copie), tarifAvant);
    EXPECT_TRUE(QFileInfo(tarif()).isSymLink());
    EXPECT_EQ(testsupport::readAll(cptar()), cptarAvant);
}

// A damaged TARIF.PX stops the update before either table is written, and
// the error log says which file, as it does for a damaged table.
TEST_F(MiseAJourTest, ADamagedTarifPrimaryIndexStopsTheUpdateWithAnErrorLogLine)
{
    preparer();
    const Changements changements = changementsScenario(donnees);
    remplir(*dm, changements);
    const QString px = primaryIndexFile(ParadoxTable(tarif()));
    ASSERT_FALSE(px.isEmpty());
    // Its first block's entries zeroed.
    QByteArray octets = testsupport::readAll(px);
    const int entete = int(static_cast<unsigned char>(octets[2])) | (int(static_cast<unsigned char>(octets[3])) << 8);
    octets.replace(entete, 64, QByteArray(64, '\0'));
    testsupport::writeAll(px, octets);
    DiagnosticLogCapture journal;
    EXPECT_THROW(dm->LancerMiseAJour(), EDatabaseError);
    inchanges();
    EXPECT_TRUE(std::any_of(journal.notices.cbegin(), journal.notices.cend(), [&](const QString &ligne) {
        return ligne.contains(QDir::toNativeSeparators(px)) && ligne.contains(QStringLiteral("endommagé"));
    })) << lignes(journal.notices);
}

// --- a protected CPTAR ------------------------------------------------------------------

struct CasMotDePasse
{
    const char *nom;
    const char *motDePasse; // held by the module's session
    bool ecrite;            // the update writes CPTAR
};

class MiseAJourCptarProtegee : public MiseAJourTest, public ::testing::WithParamInterface<CasMotDePasse>
{
};

// CPTAR protected by a password, with its index on TvaVt protected with it:
// with the password in the module's session, its rows are the expected
// ones, its blocks decrypted differ only in the changed fields, every block
// no change reached is byte for byte the same and its indexes check valid.
// Without it, the run is refused before either table is written.
TEST_P(MiseAJourCptarProtegee, WrittenWithTheSessionPasswordOnlyAndOnlyWhereRowsChange)
{
    const CasMotDePasse &cas = GetParam();
    options.protectedTables = {QStringLiteral("Cptar")};
    options.tablePassword = QStringLiteral("Kx7mQp");
    options.indexCptarTvaVt = true;
    // The scripted module does not point the session at the folder, where
    // the settings' passwords are registered (see CompanyTablesTest): the
    // password goes to its session before it opens the folder.
    std::map<QString, QByteArray> dossierAvant;
    const auto avantOuverture = [&] {
        dossierAvant = testsupport::snapshotFolder(dossier);
        dm->sSessionManager()->AddPassword(QString::fromLatin1(cas.motDePasse));
    };
    if (!cas.ecrite) {
        // Without it CPTAR is not even opened (its rows are not decrypted
        // for the session): refused before either table is written.
        try {
            preparer(avantOuverture);
            remplir(*dm, changementsScenario(donnees));
            testsupport::writeAll(parametrage(), QByteArray("<Dossier NrEtape=\"6\"/>"));
            dm->LancerMiseAJour();
            ADD_FAILURE() << "a protected CPTAR was written without its password";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("CPTAR"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("mot de passe"))) << e.Message().toStdString();
        }
        EXPECT_TRUE(testsupport::snapshotFolder(dossier) == dossierAvant);
        return;
    }
    preparer(avantOuverture);
    const QStringList motDePasseCptar = {options.tablePassword};
    const ParadoxHeader h = ParadoxTable(cptar(), motDePasseCptar).header();
    ASSERT_NE(h.encryption, 0u);
    const QString indexCptar = ParadoxTable(cptar(), motDePasseCptar).secondaryIndexes().value(0).fileName;
    ASSERT_FALSE(indexCptar.isEmpty());
    const Changements changements = changementsScenario(donnees);
    remplir(*dm, changements);
    testsupport::writeAll(parametrage(), QByteArray("<Dossier NrEtape=\"6\"/>"));
    dm->LancerMiseAJour();
    EXPECT_EQ(dm->Journal().Count(), 0) << lignes(dm->Journal().toQStringList());
    const CompanyData prevu = attendu(donnees, changements);
    const TableDef &table = CompanySchema::table(QStringLiteral("Cptar"));
    const QStringList ecarts = ecartsTable(cptar(), table, prevu.rows(QStringLiteral("Cptar")), motDePasseCptar);
    EXPECT_TRUE(ecarts.isEmpty()) << lignes(ecarts);
    const QByteArray apres = testsupport::readAll(cptar());
    const QByteArray clairAvant = decryptedParadoxBlocks(cptarAvant, h);
    const QByteArray clairApres = decryptedParadoxBlocks(apres, h);
    EXPECT_EQ(trie(champsModifies(cptar(), clairAvant, clairApres, motDePasseCptar)),
              trie(champsDifferents(table, donnees.rows(QStringLiteral("Cptar")), prevu.rows(QStringLiteral("Cptar")))));
    for (qint64 debut = h.headerSize; debut + h.blockSize <= apres.size(); debut += h.blockSize)
        if (clairAvant.mid(debut, h.blockSize) == clairApres.mid(debut, h.blockSize)) {
            EXPECT_EQ(apres.mid(debut, h.blockSize), cptarAvant.mid(debut, h.blockSize)) << debut;
        }
    for (const ParadoxIndexCheck &index : checkParadoxIndexes(ParadoxTable(cptar(), motDePasseCptar)))
        EXPECT_TRUE(index.problem.isEmpty()) << index.fileName.toStdString() << ": " << index.problem.toStdString();
    // The index moved with its rows and stays protected.
    EXPECT_NE(testsupport::readAll(QDir(dossier).filePath(indexCptar)), dossierAvant.at(indexCptar));
    EXPECT_NE(ParadoxTable(QDir(dossier).filePath(indexCptar), motDePasseCptar).header().encryption, 0u);
    const QStringList ecartsTarif =
        ecartsTable(tarif(), CompanySchema::table(QStringLiteral("Tarif")), prevu.rows(QStringLiteral("Tarif")));
    EXPECT_TRUE(ecartsTarif.isEmpty()) << lignes(ecartsTarif);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, MiseAJourCptarProtegee,
    ::testing::Values(CasMotDePasse{"juste", "Kx7mQp", true}, CasMotDePasse{"aucun", "", false},
                      CasMotDePasse{"faux", "kx7mqp", false}),
    [](const ::testing::TestParamInfo<CasMotDePasse> &info) { return std::string(info.param.nom); });

} // namespace
