#include "gAssistantQueNorDm.h"

#include "ControlesDesactives.h"
#include "Drapeau.h"
#include "EditionTable.h"
#include "ModesApplication.h"
#include "SansEcoute.h"

#include "FichierParametrage.h"
#include "gFichiers.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "kordan/utils/kdFileUtils.h"
#include "platform/data/TField.h"
#include "platform/paradox/TSessionList.h"
#include "platform/rtl/CaseInsensitivePath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateFile.h"
#include "platform/rtl/SysUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>
#include <QStorageInfo>

namespace {

const QString NomRepertoireTravail = QStringLiteral("QUENOR");

} // namespace

TdmAssistantQUENor::TdmAssistantQUENor(TComponent *Owner, const WizardDataSettings &Settings)
    : TComponent(Owner), m_settings(Settings)
{
    // Fault reports name a dataset through its owner: "dmAssistantQUENor.tbTarif".
    SetName(QStringLiteral("dmAssistantQUENor"));
    CreerDatasetsDossier();
    m_correspondances.Brancher();
    m_affectationArticles.BrancherArticles();
    m_propositions.Brancher();
    m_documents.Brancher();
    try {
        DataModuleCreate();
    } catch (const std::exception &e) {
        if (!g_Appli)
            throw;
        g_Appli->HandleException(e);
    }
}

TdmAssistantQUENor::~TdmAssistantQUENor()
{
    DataModuleDestroy();
}

PrivateTempFolder TdmAssistantQUENor::TemporaireUtilisateur() const
{
    return m_settings.baseTemporaire.isEmpty() ? PrivateTempFolder::forCurrentUser()
                                               : PrivateTempFolder(m_settings.baseTemporaire);
}

void TdmAssistantQUENor::DataModuleCreate()
{
    const PrivateTempFolder temporaire = TemporaireUtilisateur();
    try {
        m_repertoireTravail = temporaire.subFolder(NomRepertoireTravail);
    } catch (const EPrivateFolderError &e) {
        if (e.NotCreated())
            throw EKDWarning(Format(QStringLiteral("Impossible de créer le répertoire \"%s\".\r\n(%s)\r\n\r\nVeuillez "
                                                   "vous assurer que vous êtes bien connectés à votre poste en "
                                                   "administrateur\r\net/ou disposez des droits de création de "
                                                   "répertoire avant d'utiliser l'assistant"),
                                    {e.Path(), e.Reason()}));
        // Found but refused (another user's, a link...): the rights of an
        // administrator would not mend it.
        throw EKDWarning(QStringLiteral("Le répertoire de travail \"%1\" ne peut pas être utilisé : %2.\r\n\r\n"
                                        "Un autre utilisateur ou programme a pu le créer avant l'assistant. Supprimez-le "
                                        "ou indiquez un autre dossier temporaire (variable d'environnement TMPDIR), "
                                        "puis relancez l'assistant.")
                             .arg(e.Path(), e.Reason()));
    }
    ViderRepertoire(m_repertoireTravail);

    ChargerModesApplication();
    m_modeTarif = 3;
    Sessions().SetCurrentSession(m_sSessionManager);
    m_articles.Clear();
    m_miseAJour.Journal().Clear();
    m_etapeEnregistree = 0;
    m_propositions.Reinitialiser();
}

void TdmAssistantQUENor::DataModuleDestroy()
{
    try {
        m_datasets.closeAll();
    } catch (...) {
        // The tables are freed with the module all the same.
    }
    m_sSessionManager->Close();
    if (m_repertoireTravail.isEmpty())
        return;
    try {
        TemporaireUtilisateur().removeSubFolder(NomRepertoireTravail);
    } catch (...) {
        // A work folder that cannot be removed is left behind.
    }
    m_repertoireTravail.clear();
}

int TdmAssistantQUENor::OuvrirDossierUnique()
{
    RechercherCheminDonnees();
    const QString racine = GetCheminDonnees();
    // No data root: nothing to list (never the file system's root).
    if (racine.isEmpty())
        return 0;
    const std::unique_ptr<TStringList> liste =
        ListerDossiers(kdIncludeBackslash(racine) + QStringLiteral("*.KPX"), CompanyFolders::FoldersOnly);
    if (liste->Count() != 1)
        return 0;
    OuvrirDossier(liste->Strings(0));
    return m_etapeEnregistree;
}

void TdmAssistantQUENor::OuvrirDossier(const QString &Dossier)
{
    Notifier(&IAssistantQueNorEvents::OnDebutOuvertureDossier);
    try {
        m_exercice = 0;
        m_codeSociete.clear();
        m_dossier = Dossier;
        m_etapeEnregistree = 2;
        const QString racine = kdIncludeBackslash(GetCheminDonnees());
        // The folder as it is spelt on disk, so that one folder is one path.
        const QString chemin = CaseInsensitivePath::resolve(racine, Dossier);
        SetDatabaseName(chemin.isEmpty() ? racine + Dossier : chemin);
        m_plusieursCodesVente = PlusieursCodesParTaux(QStringLiteral("ve"));
        m_plusieursCodesAchat = m_achatsGeres && PlusieursCodesParTaux(QStringLiteral("ac"));
        ChargerParametrage();
        Notifier(&IAssistantQueNorEvents::OnDossierOuvert);
    } catch (...) {
        Notifier(&IAssistantQueNorEvents::OnFinOuvertureDossier);
        throw;
    }
    Notifier(&IAssistantQueNorEvents::OnFinOuvertureDossier);
}

void TdmAssistantQUENor::SetDatabaseName(const QString &Chemin)
{
    if (Chemin.isEmpty() || Chemin == m_databaseName)
        return;
    // The previous folder's tables are closed first: whatever fails below,
    // no folder is open any more.
    m_databaseName.clear();
    PointerTablesSurDossier(Chemin);
    LireParametresDossier();
    ViderTablesDossier(Chemin);
    m_databaseName = Chemin;
}

QString TdmAssistantQUENor::GetCodeSociete()
{
    if (m_codeSociete.isEmpty())
        m_codeSociete = CompanyFolders::CodeSocieteDuDossier(m_dossier);
    return m_codeSociete;
}

void TdmAssistantQUENor::ChargerParametrage()
{
    const QString nom = QStringLiteral("QUENorParam_%1.xml").arg(m_dossier);
    const QStringList dossiers = DossiersParametrage();
    m_nomFichierParametrage.clear();
    QString candidat;
    for (int i = 0; i < dossiers.size() && candidat.isEmpty(); ++i) {
        const QString chemin = dossiers.at(i) + nom;
        if (!QFileInfo::exists(chemin)) {
            if (i == 0)
                m_etapeEnregistree = 0;
            CreerFichierVide(chemin);
        }
        if (QFileInfo::exists(chemin))
            candidat = chemin;
    }
    if (candidat.isEmpty())
        throw EKDWarning(QStringLiteral("Impossible de créer le fichier pour la sauvegarde du paramétrage de cet "
                                        "assistant.\r\nSi vous lancez l'utilitaire depuis un CD, copiez le contenu "
                                        "de ce CD sur votre ordinateur"));
    m_nomFichierParametrage = candidat;
    Notifier(&IAssistantQueNorEvents::OnDebutLectureParametrage);
    try {
        FichierParametrage(*this).Lire(candidat);
    } catch (...) {
        m_nomFichierParametrage.clear();
        throw;
    }
}

void TdmAssistantQUENor::CreerFichierVide(const QString &Chemin)
{
    const int fichier = PrivateFile::createNew(Chemin);
    if (fichier >= 0)
        ::close(fichier);
}

QStringList TdmAssistantQUENor::DossiersParametrage()
{
    QStringList dossiers;
    if (!GetCheminDonnees().isEmpty())
        dossiers << kdIncludeBackslash(GetCheminDonnees());
    const QString bureau = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!bureau.isEmpty())
        dossiers << kdIncludeBackslash(bureau);
    const QString programme = QCoreApplication::applicationDirPath();
    if (!programme.isEmpty() && !QStorageInfo(programme).isReadOnly())
        dossiers << kdIncludeBackslash(programme);
    return dossiers;
}

// --- in-memory tables ------------------------------------------------------------

void TdmAssistantQUENor::TerminerSaisie(int Page, bool Annuler)
{
    QList<TDataSet *> tables;
    if (Page == 2) {
        tables.append(m_tables.cdsCorrespTauxTvaVt());
        if (m_achatsGeres)
            tables.append(m_tables.cdsCorrespTauxTvaAc());
    } else if (Page == 3) {
        tables.append(m_tables.cdsAffectArtic());
    } else if (Page == 5) {
        tables.append(m_tables.cdsMajTarifProp());
    }
    for (TDataSet *table : tables) {
        if (!IsEditState(table->State()))
            continue;
        if (Annuler)
            table->Cancel();
        else
            table->Post();
    }
}

// --- pending CPTAR changes ----------------------------------------------------------

void TdmAssistantQUENor::SupprimerModifCptar()
{
    Notifier(&IAssistantQueNorEvents::OnDebutSuppressionAffectationDefinitive);
    TKDClientDataSet *cptar = m_tables.cdsCptar();
    ControlesDesactives controles(cptar);
    cptar->First();
    while (!cptar->IsEmpty()) {
        if (IAssistantQueNorEvents *evenements = m_notifications.Evenements())
            evenements->OnProgressionSuppressionCptar(this, cptar->FieldByName(QStringLiteral("Artic"))->AsString(),
                                                        cptar->FieldByName(QStringLiteral("Pays"))->AsString(),
                                                        cptar->FieldByName(QStringLiteral("STva"))->AsString());
        cptar->Delete();
    }
}

// --- price proposals and pending documents ---------------------------------------------

void TdmAssistantQUENor::PointerTablesTarifs(const QString &Chemin)
{
    m_documents.PointerSurDossier(Chemin);
    m_propositions.PrixModule()->SetDatabaseName(Chemin);
}

void TdmAssistantQUENor::PrixGetText(TField *Sender, QString &Text, bool DisplayText) const
{
    if (Sender->IsNull()) {
        Text.clear();
        return;
    }
    // The company's symbol and decimals on a copy of the settings: the
    // process-wide ones are never changed.
    TFormatSettings reglages = FormatSettings();
    reglages.CurrencyString = m_symboleMonnaie;
    reglages.CurrencyDecimals = m_nbDecimales;
    Text = FloatToStrF(Sender->AsFloat(), DisplayText ? ffCurrency : ffFixed, 15, m_nbDecimales, reglages);
}

// --- step machine ------------------------------------------------------------------

int TdmAssistantQUENor::EtapeSuivante(int Page, bool Retour)
{
    if (Page > 0)
        SauverParametrage();
    int suivante = -1;
    if (!Retour) {
        switch (Page) {
        case 0:
            suivante = 1;
            break;
        case 1:
            if (m_tables.cdsCorrespTauxTvaVt()->IsEmpty() || (m_achatsGeres && m_tables.cdsCorrespTauxTvaAc()->IsEmpty()))
                ChargerCorrespondances();
            suivante = 2;
            break;
        case 2:
            PosterSiEdition(m_tables.cdsCorrespTauxTvaVt());
            if (m_achatsGeres)
                PosterSiEdition(m_tables.cdsCorrespTauxTvaAc());
            suivante = PageArticlesSuivante(2, false);
            m_nbPagesArticles = m_tables.cdsNavigationAffectArtic()->RecordCount();
            if (suivante == 3)
                AnalyserPageArticles();
            break;
        case 3:
            suivante = PageArticlesSuivante(3, false);
            if (suivante == 3)
                AnalyserPageArticles();
            break;
        case 4:
            PosterSiEdition(m_tables.cdsAffectArtic());
            CalculerPropositionTarifs();
            suivante = 5;
            break;
        case 5:
            PosterSiEdition(m_tables.cdsMajTarifProp());
            PosterSiEdition(m_tables.cdsMajTarifBaseIndirecte());
            ChargerDocuments();
            suivante = 6;
            break;
        case 6:
            suivante = 7;
            break;
        default:
            break;
        }
    } else {
        switch (Page) {
        case 0:
        case 1:
            suivante = 0;
            break;
        case 2:
            PosterSiEdition(m_tables.cdsCorrespTauxTvaVt());
            if (m_achatsGeres)
                PosterSiEdition(m_tables.cdsCorrespTauxTvaAc());
            suivante = 1;
            break;
        case 3:
        case 4:
            suivante = PageArticlesSuivante(Page, true);
            if (suivante == 3)
                AnalyserPageArticles();
            break;
        case 5:
            PosterSiEdition(m_tables.cdsMajTarifProp());
            PosterSiEdition(m_tables.cdsMajTarifBaseIndirecte());
            suivante = 4;
            break;
        case 6:
            if (m_tarifsPresents) {
                ControlesDesactives controles(m_tables.cdsMajTarifProp());
                m_tables.cdsMajTarifProp()->First();
                suivante = 5;
            } else {
                suivante = PageArticlesSuivante(6, true);
            }
            break;
        case 7:
            suivante = 6;
            break;
        default:
            break;
        }
    }
    if (suivante >= 2)
        m_etapeEnregistree = suivante == 7 ? 6 : suivante;
    return suivante;
}

// --- the parameter file ------------------------------------------------------------------

TdmAssistantQUENor::operator FichierParametrage::Liens()
{
    return {m_tables, m_notifications, *this, m_settings, m_achatsGeres, m_etapeEnregistree, m_enChargement,
            m_modeTarif, m_modeTarifCalcule};
}

void TdmAssistantQUENor::SauverParametrage()
{
    if (!m_nomFichierParametrage.isEmpty())
        FichierParametrage(*this).Ecrire(m_nomFichierParametrage);
}
