// Every way out of the wizard, driven as the program runs: the real data
// module on a generated installation, the real dialogs answered by clicks,
// the application object's own quit, and the message loop that must end.
#include "InstallationReelle.h"
#include "RepondeurModal.h"

#include "kordan/controls/kdButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs the message loop as the program does, with the operator's action once
// it runs; answers whether the loop ended by itself (false: still running
// after 20 s).
bool boucleTerminee(const std::function<void()> &action)
{
    bool fin = true;
    QTimer::singleShot(0, action);
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [&fin] {
        fin = false;
        QCoreApplication::exit(1);
    });
    garde.start(20000);
    QApplication::exec();
    return fin;
}


bool boucleTerminee(QWidget *bouton)
{
    return boucleTerminee([bouton] { UiTesting::mouseClick(bouton); });
}

const QString Question = QStringLiteral("Vous allez quitter l'assistant de mise à jour de la TVA.");

} // namespace

namespace {
// Two companies: none opens before page 1, whose first "Suivant" then asks
// the accounting question.
std::vector<fixtures::CompanyOptions> deuxSocietes()
{
    return {InstallationReelle::optionsParDefaut(), InstallationReelle::optionsParDefaut(QStringLiteral("ZETA"))};
}
} // namespace

TEST(SortieProgramme, QuitterEtSauverSavesTheStepOnceAndEnds)
{
    InstallationReelle poste(deuxSocietes());
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    ASSERT_EQ(f->PageActive(), 0);
    cliquerBouton(f->kdbSuivant);
    ASSERT_EQ(f->PageActive(), 1);
    operateur.boutons = {QStringLiteral("Oui, continuer")};
    cliquerBouton(f->kdbSuivant);
    ASSERT_EQ(f->PageActive(), 2);

    operateur.boutons = {QStringLiteral("Oui")};
    EXPECT_TRUE(boucleTerminee(f->kdbQuitterEtSauver));
    ASSERT_EQ(operateur.fenetres.size(), 2);
    EXPECT_TRUE(operateur.fenetres.at(1).startsWith(Question));
    // Saved once: the file keeps the step the operator reached.
    EXPECT_EQ(poste.etapeEnregistree(), 2);
    EXPECT_FALSE(f->isVisible());
}

TEST(SortieProgramme, RefusingTheAccountingQuestionEndsWithoutAskingNorWriting)
{
    InstallationReelle poste(deuxSocietes());
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    cliquerBouton(f->kdbSuivant);
    ASSERT_EQ(f->PageActive(), 1);
    const QByteArray avant = poste.contenuParametrage();

    operateur.boutons = {QStringLiteral("Non, quitter l'assistant")};
    EXPECT_TRUE(boucleTerminee(f->kdbSuivant));
    EXPECT_EQ(operateur.fenetres, QStringList{QStringLiteral("Paramétrage comptable")});
    EXPECT_EQ(poste.contenuParametrage(), avant);
}

TEST(SortieProgramme, TheUpdatesSuccessEndsAndLeavesTheArchiveAndTheEmptyFile)
{
    InstallationReelle poste;
    poste.ecrireParametrage(7);
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    ASSERT_EQ(f->PageActive(), 7);

    operateur.boutons = {QStringLiteral("Oui"), QStringLiteral("OK")};
    EXPECT_TRUE(boucleTerminee(f->kdbDerniereEtapeLancerMaJ));
    ASSERT_EQ(operateur.fenetres.size(), 2);
    EXPECT_EQ(operateur.fenetres.at(0), QStringLiteral("Avez-vous une sauvegarde de votre dossier à jour ?"));
    EXPECT_TRUE(operateur.fenetres.at(1).startsWith(
        QStringLiteral("La mise à jour de l'intégralité des taux de TVA s'est bien déroulée.")));
    // Nothing asked on the way out: the new file stays empty beside the archive.
    EXPECT_TRUE(QFile::exists(poste.fichierParametrage()));
    EXPECT_LT(QFileInfo(poste.fichierParametrage()).size(), 128);
    EXPECT_EQ(QDir(poste.disposition.dataRoot).entryList({QStringLiteral("QUENorParam_SDEMO.KPX-*.xml.maj")}).size(), 1);
}

TEST(SortieProgramme, ClosingTheWindowAsksOnceAndEnds)
{
    InstallationReelle poste(deuxSocietes());
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    cliquerBouton(f->kdbSuivant);
    operateur.boutons = {QStringLiteral("Oui, continuer")};
    cliquerBouton(f->kdbSuivant);
    ASSERT_EQ(f->PageActive(), 2);

    // The window manager's close: No leaves the file as the last move wrote it.
    const int etape = poste.etapeEnregistree();
    operateur.boutons = {QStringLiteral("Non")};
    EXPECT_TRUE(boucleTerminee([&f] { f->close(); }));
    ASSERT_EQ(operateur.fenetres.size(), 2);
    EXPECT_TRUE(operateur.fenetres.at(1).startsWith(Question));
    EXPECT_EQ(poste.etapeEnregistree(), etape);
}
