// The update cut short. A child process (this test program, forked) runs
// the update and is killed at random moments,
// several times over the same folder; after each kill every row is whole,
// either as before or as after the update. A rerun then completes, its
// result equals an uninterrupted run on a twin folder, and a third run
// writes nothing at all. The last test runs the wizard's own resume: each
// run walks the pages and keeps its proposals in the parameter file.
#include "MiseAJourScenario.h"

#include "quenor/data/IAssistantQueNorEvents.h"
#include "kordan/app/EKDAppli.h"

#include "platform/paradox/ParadoxIndexCheck.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "support/KilledAtWrite.h"
#include "support/KilledChild.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <random>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

using namespace fixtures;
using namespace miseajour;
using testsupport::KilledChild;

namespace {

constexpr int Articles = 1000;

// The module on the scenario's folder under racine, with the changes filled in.
std::unique_ptr<UpdateDm> ouvrir(const QString &racine, const QString &temporaire, const Changements &changements)
{
    WizardDataSettings reglages;
    reglages.baseTemporaire = temporaire;
    QDir().mkpath(temporaire);
    auto dm = std::make_unique<UpdateDm>(reglages);
    dm->SetCheminDonnees(racine);
    dm->OuvrirDossier(CompanyFolderGenerator::folderName(optionsScenario(Articles).code));
    dm->setTarifs(true);
    remplir(*dm, changements);
    // Paced, so that the run takes about as long in the child as in the
    // timed run, whatever the load: the kills then fall inside the writing.
    dm->parLigne = [] { QThread::usleep(300); };
    return dm;
}

// The child's run: the update of the folder under racine, the start of its
// writing reported as step 0.
void executer(const QString &racine, const QString &temporaire, const Changements &changements,
              KilledChild::Progress &progression)
{
    const auto dm = ouvrir(racine, temporaire, changements);
    dm->auDebut = [&progression] { progression.report(0); };
    dm->LancerMiseAJour();
}

// The correspondences an operator typed: 19,6 % and 7 % become 20 % and
// 10 % on sales, 19,6 % becomes 20 % on purchases, for every article;
// prices keep their amounts including tax. The proposals are not computed yet.
const QByteArray Parametrage = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<Dossier NrEtape="2" ModeMajTarifCourant="PrixHT" ModeMajDernierTarifCalcule="None">
    <Correspondances>
        <Correspondance AncienCode="V1" AncienTaux="19,6" NouveauTaux="20" NouveauCode="V6" ModeApplicationArticles="Tous" TypeTva="Vente"/>
        <Correspondance AncienCode="V3" AncienTaux="7" NouveauTaux="10" NouveauCode="V7" ModeApplicationArticles="Tous" TypeTva="Vente"/>
        <Correspondance AncienCode="A1" AncienTaux="19,6" NouveauTaux="20" NouveauCode="A6" ModeApplicationArticles="Tous" TypeTva="Achat"/>
    </Correspondances>
    <Affectations/>
    <Tarifs/>
</Dossier>
)";

// The real module as the wizard drives it, its questions answered yes.
class ModuleAssistant : public TdmAssistantQUENor, public IAssistantQueNorEvents
{
public:
    explicit ModuleAssistant(const WizardDataSettings &Reglages) : TdmAssistantQUENor(nullptr, Reglages)
    {
        SetEvenements(this);
    }

    std::function<void()> auDebut;  // run at OnDebutMiseAJour
    std::function<void()> parLigne; // run at each row's progress

    void OnConfirmerSauvegarde(bool &Continuer) override { Continuer = true; }
    void OnConfirmerConfigReseau(bool &Continuer) override { Continuer = true; }
    void OnDebutMiseAJour(TObject *) override
    {
        if (auDebut)
            auDebut();
    }
    void OnProgressionMajCptar(TObject *, const QString &, const QString &, const QString &) override
    {
        if (parLigne)
            parLigne();
    }
    void OnProgressionMajTarif(TObject *, const QString &, const QString &, const QString &) override
    {
        if (parLigne)
            parLigne();
    }
};

// The scenario's company under racine opened from its parameter file, and
// the step machine walked from page 0 to the last page as the wizard walks
// it (the price page prepared as the main form prepares it); each move
// writes the parameter file.
std::unique_ptr<ModuleAssistant> parcourir(const QString &racine, const QString &temporaire)
{
    WizardDataSettings reglages;
    reglages.baseTemporaire = temporaire;
    QDir().mkpath(temporaire);
    auto dm = std::make_unique<ModuleAssistant>(reglages);
    dm->SetCheminDonnees(racine);
    dm->OuvrirDossier(CompanyFolderGenerator::folderName(optionsScenario(Articles).code));
    for (int page = 0; page != 7;) {
        const int suivante = dm->EtapeSuivante(page, false);
        if (suivante < 0)
            throw std::runtime_error("the step machine stopped at page " + std::to_string(page));
        if (suivante == 5)
            dm->SetModeTarifCalcule(dm->ModeTarif());
        page = suivante;
    }
    return dm;
}

// The child's run of the wizard over the folder under racine: the start of
// its writing reported as step 0, then every 20th row reached, for the
// parent to kill the run at a row of its choice.
void executerAssistant(const QString &racine, const QString &temporaire, KilledChild::Progress &progression)
{
    const auto dm = parcourir(racine, temporaire);
    dm->auDebut = [&progression] { progression.report(0); };
    int lignes = 0;
    dm->parLigne = [&lignes, &progression] {
        QThread::usleep(300);
        if (++lignes % 20 == 0)
            progression.report(lignes);
    };
    dm->LancerMiseAJour();
}

// Rows of a table file compared with its states before and after the
// update: how many are already written, how many not yet, and any that is
// neither (a row cut in the middle).
struct EtatLignes
{
    int ecrites = 0;
    int restantes = 0;
    QStringList coupees;
};

EtatLignes etatLignes(const QString &fichier, const QByteArray &avant, const QByteArray &apres)
{
    EtatLignes etat;
    const QByteArray maintenant = testsupport::readAll(fichier);
    const ParadoxTable table(fichier);
    const int taille = table.header().recordSize;
    for (int r = 0; r < table.recordCount(); ++r) {
        const qint64 debut = table.recordOffset(r);
        const QByteArray ligneAvant = avant.mid(debut, taille);
        const QByteArray ligneApres = apres.mid(debut, taille);
        const QByteArray ligne = maintenant.mid(debut, taille);
        if (ligneAvant == ligneApres)
            continue;
        if (ligne == ligneApres)
            ++etat.ecrites;
        else if (ligne == ligneAvant)
            ++etat.restantes;
        else
            etat.coupees << QString::number(r);
    }
    return etat;
}

// Every index of the folder's table agrees with its rows.
void attendreIndexValides(const QString &fichier)
{
    const ParadoxTable table(fichier);
    for (const ParadoxIndexCheck &index : checkParadoxIndexes(table))
        EXPECT_TRUE(index.problem.isEmpty()) << index.fileName.toStdString() << " : " << index.problem.toStdString();
}

// Runs enfant (an update of the folder dossier, given a temporary folder of
// its own) six times in a child process, each run killed at a random moment
// of its update (duree: an uninterrupted update, in ms); after each kill
// every row of the tables is whole, as before (avant) or as after (apres)
// the update. Answers how many kills fell in the middle of the writing.
// With lignes (the rows of an uninterrupted update, the child reporting its
// progress) each kill falls at a random row instead of a random moment.
int interrompre(const QTemporaryDir &base, const std::function<void(const QString &, KilledChild::Progress &)> &enfant,
                qint64 duree, const QString &dossier, const QMap<QString, QByteArray> &avant,
                const QMap<QString, QByteArray> &apres, int lignes = 0)
{
    std::mt19937 alea(20261214);
    std::uniform_int_distribution<qint64> delai(duree / 20, duree * 9 / 10);
    std::uniform_int_distribution<int> ligne(lignes / 20, lignes * 9 / 10);
    int interruptionsEnCours = 0;
    for (int essai = 0; essai < 6; ++essai) {
        SCOPED_TRACE(essai);
        const QString temporaire = base.filePath(QStringLiteral("tmp-%1").arg(essai));
        KilledChild processus([&](KilledChild::Progress &progression) { enfant(temporaire, progression); });
        if (!processus.waitForStep()) {
            ADD_FAILURE() << "the run never began its update";
            return interruptionsEnCours;
        }
        if (lignes > 0) {
            if (!processus.waitForStep(ligne(alea)))
                ADD_FAILURE() << "the run ended before its kill";
        } else {
            QThread::msleep(static_cast<unsigned long>(delai(alea)));
        }
        processus.kill();

        int ecrites = 0;
        int restantes = 0;
        for (const QString &t : avant.keys()) {
            const EtatLignes etat = etatLignes(fichierTable(dossier, t), avant.value(t), apres.value(t));
            EXPECT_TRUE(etat.coupees.isEmpty()) << t.toStdString() << " : " << etat.coupees.join(u',').toStdString();
            ecrites += etat.ecrites;
            restantes += etat.restantes;
        }
        if (ecrites > 0 && restantes > 0)
            ++interruptionsEnCours;
    }
    return interruptionsEnCours;
}

// The test below on a folder written with the given options.
void interrompreEtReprendre(const CompanyOptions &options)
{
    const CompanyData donnees = donneesScenario(Articles);
    const Changements changements = changementsScenario(donnees);
    QTemporaryDir base;
    const QString racine = base.filePath(QStringLiteral("interrompue"));
    const QString racineReference = base.filePath(QStringLiteral("reference"));
    const QString dossier = CompanyFolderGenerator::writeData(racine, donnees, options);
    // A copy, not a second writing: the writer's unused bytes vary from one writing to the next.
    const QString reference = QDir(racineReference).filePath(QFileInfo(dossier).fileName());
    QDir().mkpath(reference);
    for (const QFileInfo &f : QDir(dossier).entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(f.filePath(), QDir(reference).filePath(f.fileName())));
    const QStringList tables = {QStringLiteral("Cptar"), QStringLiteral("Tarif")};
    QMap<QString, QByteArray> avant;
    for (const QString &t : tables) {
        avant[t] = testsupport::readAll(fichierTable(dossier, t));
        ASSERT_TRUE(avant[t] == testsupport::readAll(fichierTable(reference, t))) << "twin folders differ";
    }

    // The uninterrupted run, timed to place the kills.
    QElapsedTimer chrono;
    {
        const auto dm = ouvrir(racineReference, base.filePath(QStringLiteral("tmp-reference")), changements);
        chrono.start();
        dm->LancerMiseAJour();
        ASSERT_EQ(dm->Journal().Count(), 0);
    }
    const qint64 duree = std::max<qint64>(chrono.elapsed(), 20);
    QMap<QString, QByteArray> apres;
    for (const QString &t : tables)
        apres[t] = testsupport::readAll(fichierTable(reference, t));

    const int interruptionsEnCours = interrompre(
        base,
        [&](const QString &temporaire, KilledChild::Progress &progression) {
            executer(racine, temporaire, changements, progression);
        },
        duree, dossier, avant, apres);
    // Some kill fell in the middle of the writing.
    EXPECT_GT(interruptionsEnCours, 0);

    {
        const auto dm = ouvrir(racine, base.filePath(QStringLiteral("tmp-reprise")), changements);
        dm->LancerMiseAJour();
        EXPECT_EQ(dm->Journal().Count(), 0);
    }
    QMap<QString, QByteArray> repris;
    for (const QString &t : tables) {
        repris[t] = testsupport::readAll(fichierTable(dossier, t));
        // Equal but for the header's change counter, which counts the posts
        // of every run and misses one when a kill fell between a row and it.
        const QSet<QString> ecarts = champsModifies(fichierTable(dossier, t), apres[t], repris[t]);
        EXPECT_TRUE(ecarts.isEmpty()) << t.toStdString() << " : " << QStringList(ecarts.cbegin(), ecarts.cend()).mid(0, 20).join(u' ').toStdString();
        EXPECT_TRUE(sansCompteur(repris[t]) == sansCompteur(apres[t])) << t.toStdString();
    }

    {
        const auto dm = ouvrir(racine, base.filePath(QStringLiteral("tmp-troisieme")), changements);
        dm->LancerMiseAJour();
        EXPECT_EQ(dm->Journal().Count(), 0);
    }
    for (const QString &t : tables) {
        EXPECT_TRUE(testsupport::readAll(fichierTable(dossier, t)) == repris[t]) << t.toStdString();
        attendreIndexValides(fichierTable(dossier, t));
    }
}

TEST(MiseAJourRepriseTest, KilledAtRandomMomentsThenRerunEqualsAnUninterruptedRun)
{
    interrompreEtReprendre(optionsScenario(Articles));
}

// The same with secondary indexes on the fields the update changes: each
// next run finds an index behind its table and rebuilds it.
TEST(MiseAJourRepriseTest, WithIndexesOnTheChangedFieldsTheRerunEqualsAnUninterruptedRun)
{
    CompanyOptions options = optionsScenario(Articles);
    options.indexCptarTvaVt = true;
    options.indexTarifTva = true;
    interrompreEtReprendre(options);
}

// Indexes on the fields the update changes change nothing in the data
// files it writes, and are valid after it.
TEST(MiseAJourRepriseTest, IndexesOnTheChangedFieldsLeaveTheSameDataAndStayValid)
{
    const CompanyData donnees = donneesScenario(Articles);
    const Changements changements = changementsScenario(donnees);
    QTemporaryDir base;
    const QString sans = CompanyFolderGenerator::writeData(base.filePath(QStringLiteral("sans")), donnees,
                                                           optionsScenario(Articles));
    // A copy given the indexes the options write: a second writing would differ in unused bytes.
    const QString avec = QDir(base.filePath(QStringLiteral("avec"))).filePath(QFileInfo(sans).fileName());
    QDir().mkpath(avec);
    for (const QFileInfo &f : QDir(sans).entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(f.filePath(), QDir(avec).filePath(f.fileName())));
    ParadoxSecondaryIndex::create(ParadoxTable(fichierTable(avec, QStringLiteral("Cptar"))), {QStringLiteral("TvaVt")});
    ParadoxSecondaryIndex::create(ParadoxTable(fichierTable(avec, QStringLiteral("Tarif"))), {QStringLiteral("TVA")});
    for (const char *racine : {"sans", "avec"}) {
        const auto dm = ouvrir(base.filePath(QString::fromLatin1(racine)),
                               base.filePath(QStringLiteral("tmp-") + QString::fromLatin1(racine)), changements);
        dm->parLigne = nullptr;
        dm->LancerMiseAJour();
        EXPECT_EQ(dm->Journal().Count(), 0);
    }
    for (const QString &t : {QStringLiteral("Cptar"), QStringLiteral("Tarif")}) {
        EXPECT_FALSE(ParadoxTable(fichierTable(avec, t)).secondaryIndexes().isEmpty()) << t.toStdString();
        EXPECT_TRUE(sansCompteur(testsupport::readAll(fichierTable(avec, t)))
                    == sansCompteur(testsupport::readAll(fichierTable(sans, t))))
            << t.toStdString();
        attendreIndexValides(fichierTable(avec, t));
    }
}

// The wizard's own resume: runs killed during the update, each having
// walked the pages and written its proposals to the parameter file, then a
// run that reads them back from the file and completes. Every byte of
// CPTAR and TARIF equals a run that computed the proposals and updated
// without a stop, the discount rates computed to their last bit included.
TEST(MiseAJourRepriseTest, KilledThenResumedFromTheParameterFileEqualsAnUninterruptedRun)
{
    const CompanyData donnees = donneesScenario(Articles);
    QTemporaryDir base;
    const QString racine = base.filePath(QStringLiteral("interrompue"));
    const QString racineReference = base.filePath(QStringLiteral("reference"));
    const QString dossier = CompanyFolderGenerator::writeData(racine, donnees, optionsScenario(Articles));
    const QString reference = QDir(racineReference).filePath(QFileInfo(dossier).fileName());
    QDir().mkpath(reference);
    for (const QFileInfo &f : QDir(dossier).entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(f.filePath(), QDir(reference).filePath(f.fileName())));
    const QString nomParametrage = QStringLiteral("QUENorParam_%1.xml").arg(QFileInfo(dossier).fileName());
    for (const QString &r : {racine, racineReference})
        testsupport::writeAll(QDir(r).filePath(nomParametrage), Parametrage);
    const QStringList tables = {QStringLiteral("Cptar"), QStringLiteral("Tarif")};
    QMap<QString, QByteArray> avant;
    for (const QString &t : tables)
        avant[t] = testsupport::readAll(fichierTable(dossier, t));

    int lignes = 0;
    {
        const auto dm = parcourir(racineReference, base.filePath(QStringLiteral("tmp-reference")));
        dm->parLigne = [&lignes] { ++lignes; };
        dm->LancerMiseAJour();
        ASSERT_EQ(dm->Journal().Count(), 0);
    }
    ASSERT_GT(lignes, 100);
    QMap<QString, QByteArray> apres;
    for (const QString &t : tables)
        apres[t] = testsupport::readAll(fichierTable(reference, t));

    // The run writes discount rates that fifteen digits would not keep.
    {
        const ParadoxTable ecrit(fichierTable(reference, QStringLiteral("Tarif")));
        const ParadoxTable initial(fichierTable(dossier, QStringLiteral("Tarif")));
        const int champ = ecrit.fieldIndex(QStringLiteral("TxRem"));
        int inexacts = 0;
        for (int r = 0; r < ecrit.recordCount(); ++r) {
            const Variant taux = ecrit.value(r, champ);
            if (taux.isNull() || taux.isEmpty() || (!initial.value(r, champ).isNull()
                                                    && initial.value(r, champ).toDouble() == taux.toDouble()))
                continue;
            if (QString::number(taux.toDouble(), 'g', 15).toDouble() != taux.toDouble())
                ++inexacts;
        }
        ASSERT_GT(inexacts, 0);
    }

    const int interruptionsEnCours = interrompre(
        base,
        [&](const QString &temporaire, KilledChild::Progress &progression) {
            executerAssistant(racine, temporaire, progression);
        },
        0, dossier, avant, apres, lignes);
    EXPECT_GT(interruptionsEnCours, 0);
    ASSERT_GT(QFileInfo(QDir(racine).filePath(nomParametrage)).size(), Parametrage.size())
        << "the killed runs wrote their proposals";

    {
        const auto dm = parcourir(racine, base.filePath(QStringLiteral("tmp-reprise")));
        dm->LancerMiseAJour();
        // Every row was found; CPTAR may have been finished before a kill,
        // which the journal then notes as nothing left to do there.
        for (int i = 0; i < dm->Journal().Count(); ++i)
            EXPECT_FALSE(dm->Journal().Strings(i).startsWith(QStringLiteral("Erreur")))
                << dm->Journal().Strings(i).toStdString();
    }
    for (const QString &t : tables) {
        const QByteArray repris = testsupport::readAll(fichierTable(dossier, t));
        // Equal but for the header's change counter (see above).
        const QSet<QString> ecarts = champsModifies(fichierTable(dossier, t), apres[t], repris);
        EXPECT_TRUE(ecarts.isEmpty()) << t.toStdString() << " : "
                                      << QStringList(ecarts.cbegin(), ecarts.cend()).mid(0, 20).join(u' ').toStdString();
        EXPECT_TRUE(sansCompteur(repris) == sansCompteur(apres[t])) << t.toStdString();
    }
}

// An update of a folder with indexes on the fields it changes, killed at
// each of its writes in turn (rows, change counters, index blocks and
// headers, renames), then run with nothing left to write. Before the
// rerun a reader follows each index over every row or refuses it, never in
// part; the rerun finds nothing to do, and every index is valid after it.
TEST(MiseAJourRepriseTest, KilledAtEachWriteThenARerunWithNothingLeftLeavesEveryIndexValid)
{
    constexpr int articles = 100;
    const CompanyData donnees = donneesScenario(articles);
    const Changements changements = changementsScenario(donnees);
    CompanyOptions options = optionsScenario(articles);
    options.indexCptarTvaVt = true;
    options.indexTarifTva = true;
    QTemporaryDir base;
    const QString racine = base.filePath(QStringLiteral("racine"));
    const QString dossier = CompanyFolderGenerator::writeData(racine, donnees, options);
    const std::map<QString, QByteArray> initial = testsupport::snapshotFolder(dossier);
    const QStringList tables = {QStringLiteral("Cptar"), QStringLiteral("Tarif")};
    const auto lancer = [&](const Changements &c, const QString &temporaire) {
        const auto dm = ouvrir(racine, temporaire, c);
        dm->parLigne = nullptr;
        dm->LancerMiseAJour();
    };

    int refusees = 0; // indexes a reader refused after a kill
    int killAt = 1;
    for (;; ++killAt) {
        SCOPED_TRACE(killAt);
        testsupport::restoreFolder(dossier, initial);
        const testsupport::KilledAtWriteResult run =
            testsupport::runKilledAtWrite([&] { lancer(changements, base.filePath(QStringLiteral("tmp-enfant"))); }, killAt);
        ASSERT_FALSE(run.failed);
        if (!run.killed)
            break;
        for (const QString &t : tables) {
            const ParadoxTable table(fichierTable(dossier, t));
            for (const ParadoxIndexInfo &index : table.secondaryIndexes()) {
                QString probleme;
                const std::vector<int> ordre = table.recordsInIndexOrder(index.fileName, &probleme);
                if (probleme.isEmpty()) {
                    EXPECT_EQ(int(ordre.size()), table.recordCount()) << index.fileName.toStdString();
                } else {
                    EXPECT_TRUE(ordre.empty()) << index.fileName.toStdString();
                    ++refusees;
                }
            }
        }
        try {
            lancer({}, base.filePath(QStringLiteral("tmp-reprise")));
            ADD_FAILURE() << "the rerun found something to write";
        } catch (const EKDWarning &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Il n'y a pas de mise à jour de taux de TVA à faire"));
        }
        for (const QString &t : tables)
            attendreIndexValides(fichierTable(dossier, t));
    }
    EXPECT_GT(killAt, 10) << "writes seen";
    EXPECT_GT(refusees, 0) << "no kill left an index behind its rows";
}

} // namespace
