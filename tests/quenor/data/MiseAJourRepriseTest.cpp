// The update cut short. A child process (this test program, running the
// helper test below) runs the update and is killed at random moments,
// several times over the same folder; after each kill every row is whole,
// either as before or as after the update. A rerun then completes, its
// result equals an uninterrupted run on a twin folder, and a third run
// writes nothing at all.
#include "MiseAJourScenario.h"

#include "platform/paradox/ParadoxIndexCheck.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <random>

#include <gtest/gtest.h>

using namespace fixtures;
using namespace miseajour;

namespace {

constexpr int Articles = 1000;
const char *const VariableRacine = "QUENOR_TEST_MAJ_RACINE";
const char *const VariableTemporaire = "QUENOR_TEST_MAJ_TEMP";
const char *const Debut = "DEBUT MISE A JOUR";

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

// Run by the child process only: the update of the folder its parent names.
TEST(MiseAJourEnfant, DISABLED_Executer)
{
    const QString racine = qEnvironmentVariable(VariableRacine);
    if (racine.isEmpty())
        GTEST_SKIP() << "run by MiseAJourRepriseTest";
    const auto dm = ouvrir(racine, qEnvironmentVariable(VariableTemporaire),
                           changementsScenario(donneesScenario(Articles)));
    dm->auDebut = [] {
        std::printf("%s\n", Debut);
        std::fflush(stdout);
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

bool attendreDebut(QProcess &enfant)
{
    if (!enfant.waitForStarted())
        return false;
    QElapsedTimer attente;
    attente.start();
    while (attente.elapsed() < 60000) {
        while (enfant.canReadLine())
            if (enfant.readLine().trimmed() == Debut)
                return true;
        if (enfant.state() != QProcess::Running)
            return false;
        enfant.waitForReadyRead(100);
    }
    return false;
}

// Every index of the folder's table agrees with its rows.
void attendreIndexValides(const QString &fichier)
{
    const ParadoxTable table(fichier);
    for (const ParadoxIndexCheck &index : checkParadoxIndexes(table))
        EXPECT_TRUE(index.problem.isEmpty()) << index.fileName.toStdString() << " : " << index.problem.toStdString();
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

    std::mt19937 alea(20261214);
    std::uniform_int_distribution<qint64> delai(duree / 20, duree * 9 / 10);
    int interruptionsEnCours = 0;
    for (int essai = 0; essai < 6; ++essai) {
        SCOPED_TRACE(essai);
        QProcess enfant;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QString::fromLatin1(VariableRacine), racine);
        environnement.insert(QString::fromLatin1(VariableTemporaire), base.filePath(QStringLiteral("tmp-%1").arg(essai)));
        enfant.setProcessEnvironment(environnement);
        enfant.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=MiseAJourEnfant.DISABLED_Executer"),
                      QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(attendreDebut(enfant)) << enfant.readAllStandardError().toStdString();
        QThread::msleep(static_cast<unsigned long>(delai(alea)));
        enfant.kill();
        enfant.waitForFinished();

        int ecrites = 0;
        int restantes = 0;
        for (const QString &t : tables) {
            const EtatLignes etat = etatLignes(fichierTable(dossier, t), avant[t], apres[t]);
            EXPECT_TRUE(etat.coupees.isEmpty()) << t.toStdString() << " : " << etat.coupees.join(u',').toStdString();
            ecrites += etat.ecrites;
            restantes += etat.restantes;
        }
        if (ecrites > 0 && restantes > 0)
            ++interruptionsEnCours;
    }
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

} // namespace
