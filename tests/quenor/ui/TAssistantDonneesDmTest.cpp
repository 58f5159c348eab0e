// The form's data interface answered by the real data module on generated
// company folders: the company's flags, the pick lists' rows and the
// choices written back into the module's tables.
#include "fixtures/CompanyData.h"
#include "fixtures/CompanyFolderGenerator.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "quenor/data/gAssistantQueNorDm.h"
#include "quenor/ui/ISourceListes.h"
#include "quenor/ui/TAssistantDonneesDm.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using fixtures::CompanyFolderGenerator;
using fixtures::CompanyOptions;

class TAssistantDonneesDmTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString root = dir.filePath(QStringLiteral("donnees"));
    WizardDataSettings settings = [this] {
        WizardDataSettings s;
        s.baseTemporaire = dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(s.baseTemporaire);
        return s;
    }();

    std::unique_ptr<TAssistantDonneesDm> ouvrir(const CompanyOptions &options)
    {
        CompanyFolderGenerator::writeData(root, CompanyFolderGenerator().build(options), options);
        auto donnees = std::make_unique<TAssistantDonneesDm>(settings);
        donnees->SetCheminDonnees(root);
        donnees->OuvrirDossier(CompanyFolderGenerator::folderName(options.code));
        return donnees;
    }

    static CompanyOptions societe()
    {
        CompanyOptions options = CompanyOptions::small(QStringLiteral("DEMO"));
        options.withTarif = false;
        return options;
    }
};

} // namespace

TEST_F(TAssistantDonneesDmTest, CompanyFlagsComeFromTheOpenFolder)
{
    struct Cas
    {
        bool typeV, multiSites, famArt;
    };
    for (const Cas &cas : {Cas{true, false, true}, Cas{false, true, true}, Cas{false, false, false}}) {
        SCOPED_TRACE(QStringLiteral("typeV %1 multiSites %2 famArt %3")
                         .arg(cas.typeV)
                         .arg(cas.multiSites)
                         .arg(cas.famArt)
                         .toStdString());
        CompanyOptions options = societe();
        options.code = cas.famArt ? (cas.typeV ? QStringLiteral("TYPEV") : QStringLiteral("MULTI"))
                                  : QStringLiteral("SANSFAM");
        options.familiesOfTypeV = cas.typeV;
        options.multiSites = cas.multiSites;
        options.withFamArt = cas.famArt;
        const auto donnees = ouvrir(options);
        EXPECT_EQ(donnees->FamilleTypeV(), cas.typeV);
        EXPECT_EQ(donnees->MultiSites(), cas.multiSites);
        EXPECT_EQ(donnees->FamillesDisponibles(), cas.famArt);
        // The company's currency is stored as "#".
        EXPECT_EQ(donnees->SymboleMonnaie(), QStringLiteral("€"));
    }
}

TEST_F(TAssistantDonneesDmTest, PickListsReadTheOpenCompanysYear)
{
    TAssistantDonneesDm sansDossier(settings);
    EXPECT_EQ(sansDossier.SourceListes(), nullptr);

    const auto donnees = ouvrir(societe());
    ISourceListes *source = donnees->SourceListes();
    ASSERT_NE(source, nullptr);
    const QString societeCode = donnees->GetCodeSociete();
    const int exercice = donnees->Exercice();

    const QList<LigneListeTva> ventes = source->CodesTva(societeCode, exercice, 1, std::nullopt);
    ASSERT_EQ(ventes.size(), 7);
    double precedent = -1;
    for (const LigneListeTva &ligne : ventes) {
        EXPECT_EQ(ligne.TypTVA, QStringLiteral("ve"));
        EXPECT_EQ(ligne.Exo, exercice);
        ASSERT_TRUE(ligne.Tx.has_value());
        EXPECT_GE(*ligne.Tx, precedent) << ligne.Code.toStdString();
        precedent = *ligne.Tx;
    }
    EXPECT_EQ(ventes.first().Code, QStringLiteral("V5"));
    EXPECT_EQ(ventes.first().Cpte, QStringLiteral("445710"));

    const QList<LigneListeTva> autorises =
        source->CodesTva(societeCode, exercice, 1, QStringList{QStringLiteral("A7"), QStringLiteral("V6")});
    ASSERT_EQ(autorises.size(), 2);
    EXPECT_EQ(autorises[0].Code, QStringLiteral("A7"));
    EXPECT_EQ(autorises[1].Code, QStringLiteral("V6"));
    EXPECT_EQ(source->CodesTva(societeCode, exercice, 0, QStringList()).size(), 14);
    // Another company or year than the open one lists nothing.
    EXPECT_TRUE(source->CodesTva(QStringLiteral("AUTRE"), exercice, 0, std::nullopt).isEmpty());
    EXPECT_TRUE(source->CodesTva(societeCode, exercice - 1, 0, std::nullopt).isEmpty());

    const QList<LigneListeCompte> achats = source->Comptes(societeCode, exercice, 2, false);
    ASSERT_FALSE(achats.isEmpty());
    for (const LigneListeCompte &compte : achats)
        EXPECT_TRUE(compte.Cpte.startsWith(QLatin1Char('6'))) << compte.Cpte.toStdString();
    EXPECT_GT(source->Comptes(societeCode, exercice, 2, true).size(), achats.size());
}

TEST_F(TAssistantDonneesDmTest, ChoiceGoesIntoTheCorrespondenceAndItsNewCodes)
{
    const auto donnees = ouvrir(societe());
    TdmAssistantQUENor &module = donnees->Module();
    module.ChargerCorrespondances();
    TDataSet *ventes = donnees->Table(TableAssistant::CorrespTvaVt);
    ASSERT_FALSE(ventes->IsEmpty());
    ventes->First();
    const QString ancien = ventes->FieldByName(QStringLiteral("AncienCode"))->AsString();

    donnees->AffecterCodeTaux(QStringLiteral("ve"), QStringLiteral("V6"), 20, QStringLiteral("NouveauCode"),
                              QStringLiteral("NouveauTaux"), 0, nullptr);
    // Left in edit for the grid to post.
    EXPECT_EQ(ventes->State(), dsEdit);
    EXPECT_EQ(ventes->FieldByName(QStringLiteral("NouveauCode"))->AsString(), QStringLiteral("V6"));
    EXPECT_DOUBLE_EQ(ventes->FieldByName(QStringLiteral("NouveauTaux"))->AsFloat(), 20);
    ventes->FieldByName(QStringLiteral("ModeApplicationArticles"))->SetAsString(QStringLiteral("Certains"));
    ventes->Post();

    module.Affectation().TypeTva = QStringLiteral("Vente");
    module.Affectation().Code = ancien;
    EXPECT_EQ(donnees->ListeNouveauxCodes(), QStringList{QStringLiteral("V6")});
}
