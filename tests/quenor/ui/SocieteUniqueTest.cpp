// The first run on an installation with one company: the window opens that
// company at start and again when page 1 is prepared; its new, empty
// parameter file records no step, so the first "Suivant" on page 1 runs the
// folder checks and asks the accounting question.
#include "InstallationReelle.h"
#include "RepondeurModal.h"

#include "kordan/controls/kdButton.h"

#include <QComboBox>
#include <QFile>

#include <gtest/gtest.h>

TEST(SocieteUnique, TheFirstRunChecksTheFolderAndAsksTheAccountingQuestion)
{
    InstallationReelle poste;
    ASSERT_FALSE(QFile::exists(poste.fichierParametrage()));
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    ASSERT_EQ(f->PageActive(), 0);
    // Opened at start: its empty parameter file is there.
    EXPECT_TRUE(QFile::exists(poste.fichierParametrage()));

    cliquerBouton(f->kdbSuivant);
    ASSERT_EQ(f->PageActive(), 1);
    EXPECT_EQ(f->cbDossier->currentText(), QStringLiteral("SDEMO.KPX"));
    EXPECT_EQ(f->Donnees()->EtapeEnregistree(), 0);

    operateur.boutons = {QStringLiteral("Oui, continuer")};
    cliquerBouton(f->kdbSuivant);
    EXPECT_EQ(operateur.fenetres, QStringList{QStringLiteral("Paramétrage comptable")});
    ASSERT_EQ(f->PageActive(), 2);
    // Leaving page 1 wrote the file with no step yet; page 2 is the step now.
    EXPECT_EQ(poste.etapeEnregistree(), 0);
    EXPECT_EQ(f->Donnees()->EtapeEnregistree(), 2);
}
