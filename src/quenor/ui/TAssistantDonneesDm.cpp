#include "TAssistantDonneesDm.h"
#include "TSourceListesDm.h"

#include "kordan/utils/kdFileUtils.h"
#include "quenor/data/gAssistantQueNorDm.h"

TAssistantDonneesDm::TAssistantDonneesDm(const WizardDataSettings &Settings)
    : m_dm(std::make_unique<TdmAssistantQUENor>(nullptr, Settings)),
      m_listes(std::make_unique<TSourceListesDm>(TSourceListesDm::Requetes{
          [dm = m_dm.get()](int TypeListe, const QStringList *CodesAutorises) {
              return dm->ListeCodesTauxTva(TypeListe, CodesAutorises);
          },
          [dm = m_dm.get()](int TypeCompte, bool Tous) { return dm->ListeComptes(TypeCompte, Tous); }}))
{
}

TAssistantDonneesDm::~TAssistantDonneesDm() = default;

TdmAssistantQUENor &TAssistantDonneesDm::Module()
{
    return *m_dm;
}

void TAssistantDonneesDm::SetEvenements(IAssistantQueNorEvents *Evenements)
{
    m_dm->SetEvenements(Evenements);
}

int TAssistantDonneesDm::OuvrirDossierUnique()
{
    return m_dm->OuvrirDossierUnique();
}

void TAssistantDonneesDm::OuvrirDossier(const QString &Dossier)
{
    m_dm->OuvrirDossier(Dossier);
}

QString TAssistantDonneesDm::GetCheminDonnees()
{
    return m_dm->GetCheminDonnees();
}

void TAssistantDonneesDm::SetCheminDonnees(const QString &Chemin)
{
    m_dm->SetCheminDonnees(Chemin);
}

QString TAssistantDonneesDm::RepertoireProgramme()
{
    return m_dm->RepertoireProgramme();
}

QStringList TAssistantDonneesDm::ListerDossiers(const QString &Chemin)
{
    const std::unique_ptr<TStringList> liste =
        m_dm->ListerDossiers(kdIncludeBackslash(Chemin) + QStringLiteral("*.KPX"), CompanyFolders::FoldersOnly);
    QStringList noms;
    for (int i = 0; i < liste->Count(); ++i)
        noms << liste->Strings(i);
    return noms;
}

QString TAssistantDonneesDm::Dossier()
{
    return m_dm->Dossier();
}

QString TAssistantDonneesDm::GetCodeSociete()
{
    return m_dm->GetCodeSociete();
}

QString TAssistantDonneesDm::GetRaisonSociale()
{
    return m_dm->GetRaisonSociale();
}

int TAssistantDonneesDm::Exercice()
{
    return m_dm->GetExercice();
}

TDateTime TAssistantDonneesDm::Maintenant()
{
    return m_dm->Maintenant();
}

int TAssistantDonneesDm::EtapeEnregistree()
{
    return m_dm->EtapeEnregistree();
}

int TAssistantDonneesDm::EtapeSuivante(int Page, bool Retour)
{
    return m_dm->EtapeSuivante(Page, Retour);
}

void TAssistantDonneesDm::SauverParametrage()
{
    m_dm->SauverParametrage();
}

void TAssistantDonneesDm::ReinitialiserParametrage()
{
    m_dm->ReinitialiserParametrage();
}

void TAssistantDonneesDm::TerminerSaisie(int Page, bool Annuler)
{
    m_dm->TerminerSaisie(Page, Annuler);
}

bool TAssistantDonneesDm::ControlerCorrespondances()
{
    return m_dm->ControlerCorrespondances();
}

int TAssistantDonneesDm::AffectationComplete()
{
    // The module counts the page's assigned rows into its description.
    m_dm->AffectationComplete();
    return m_dm->Affectation().NbArticlesAffectes;
}

void TAssistantDonneesDm::ControlerPropositionTarifs()
{
    m_dm->ControlerPropositionTarifs();
}

void TAssistantDonneesDm::LancerMiseAJour()
{
    m_dm->LancerMiseAJour();
}

QString TAssistantDonneesDm::AvertissementDocuments()
{
    return m_dm->AvertissementDocuments();
}

QStringList TAssistantDonneesDm::Journal()
{
    QStringList lignes;
    for (int i = 0; i < m_dm->Journal().Count(); ++i)
        lignes << m_dm->Journal().Strings(i);
    return lignes;
}

int TAssistantDonneesDm::NbPagesArticles()
{
    return m_dm->NbPagesArticles();
}

int TAssistantDonneesDm::NumPageArticles()
{
    // The module numbers its pages by the navigation table's current row.
    TDataSet *navigation = m_dm->cdsNavigationAffectArtic();
    return navigation && navigation->Active() && !navigation->IsEmpty() ? navigation->RecNo() : 0;
}

TTVAAffectation TAssistantDonneesDm::Affectation()
{
    return m_dm->Affectation();
}

bool TAssistantDonneesDm::FamillesDisponibles()
{
    return m_dm->FamillesDisponibles();
}

bool TAssistantDonneesDm::TarifsPresents()
{
    return m_dm->TarifsPresents();
}

bool TAssistantDonneesDm::AchatsGeres()
{
    return m_dm->AchatsGeres();
}

bool TAssistantDonneesDm::PlusieursCodesVente()
{
    return m_dm->PlusieursCodesVente();
}

bool TAssistantDonneesDm::PlusieursCodesAchat()
{
    return m_dm->PlusieursCodesAchat();
}

bool TAssistantDonneesDm::FamilleTypeV()
{
    return m_dm->FamilleTypeV();
}

bool TAssistantDonneesDm::MultiSites()
{
    return m_dm->MultiSites();
}

QString TAssistantDonneesDm::SymboleMonnaie()
{
    return m_dm->SymboleMonnaie();
}

quint8 TAssistantDonneesDm::ModeTarif()
{
    return m_dm->ModeTarif();
}

void TAssistantDonneesDm::SetModeTarif(quint8 Mode)
{
    m_dm->SetModeTarif(Mode);
}

void TAssistantDonneesDm::SetModeTarifCalcule(quint8 Mode)
{
    m_dm->SetModeTarifCalcule(Mode);
}

TDataSet *TAssistantDonneesDm::Table(TableAssistant Quelle)
{
    switch (Quelle) {
    case TableAssistant::CorrespTvaVt:
        return m_dm->cdsCorrespTauxTvaVt();
    case TableAssistant::CorrespTvaAc:
        return m_dm->cdsCorrespTauxTvaAc();
    case TableAssistant::ModesApplication:
        return m_dm->cdsModeApplicationArticles();
    case TableAssistant::AffectArtic:
        return m_dm->cdsAffectArtic();
    case TableAssistant::MajTarifProp:
        return m_dm->cdsMajTarifProp();
    case TableAssistant::ListeDocs:
        return m_dm->cdsListeDocs();
    }
    return nullptr;
}

void TAssistantDonneesDm::AffecterCodeTaux(const QString &TypeTva, const QString &Code, double Taux,
                                           const QString &ChampCode, const QString &ChampTaux, int Cible,
                                           TArticleList *Articles)
{
    m_dm->AffecterCodeTaux(TypeTva, Code, Taux, ChampCode, ChampTaux, static_cast<quint8>(Cible), Articles);
}

void TAssistantDonneesDm::AffecterCompte(const QString &TypeTva, const QString &Compte, const QString &ChampCompte,
                                         int Cible, TArticleList *Articles)
{
    m_dm->AffecterCompte(TypeTva, Compte, ChampCompte, static_cast<quint8>(Cible), Articles);
}

void TAssistantDonneesDm::RecopierLignePrecedente()
{
    m_dm->RecopierLignePrecedente();
}

bool TAssistantDonneesDm::TarifCourantHT()
{
    return m_dm->TarifCourantHT();
}

QStringList TAssistantDonneesDm::ListeNouveauxCodes()
{
    const std::unique_ptr<TStringList> codes = m_dm->ListeNouveauxCodes();
    QStringList liste;
    for (int i = 0; i < codes->Count(); ++i)
        liste << codes->Strings(i);
    return liste;
}

ISourceListes *TAssistantDonneesDm::SourceListes()
{
    // The queries need an open company folder.
    return m_dm->DatabaseName().isEmpty() ? nullptr : m_listes.get();
}
