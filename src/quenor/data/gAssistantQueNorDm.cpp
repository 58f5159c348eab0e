#include "gAssistantQueNorDm.h"

#include "gFichiers.h"
#include "kordan/EKDAppli.h"
#include "kordan/kdAppli.h"
#include "kordan/kdFileUtils.h"
#include "platform/rtl/CaseInsensitivePath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

const QString NomRepertoireTravail = QStringLiteral("QUENOR");

} // namespace

TdmAssistantQUENor::TdmAssistantQUENor(TComponent *Owner, const WizardDataSettings &Settings)
    : TComponent(Owner), m_settings(Settings)
{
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
    QString cible = kdIncludeBackslash(temporaire.baseDir()) + NomRepertoireTravail;
    try {
        cible = kdIncludeBackslash(temporaire.path()) + NomRepertoireTravail;
        m_repertoireTravail = temporaire.subFolder(NomRepertoireTravail);
    } catch (const EInOutError &) {
        throw EKDWarning(Format(
            QStringLiteral("Impossible de créer le répertoire \"%s\".\r\n\r\nVeuillez vous assurer que vous êtes bien "
                           "connectés à votre poste en administrateur\r\net/ou disposez des droits de création de "
                           "répertoire avant d'utiliser l'assistant"),
            {cible}));
    }
    ViderRepertoire(m_repertoireTravail);

    m_modeTarif = 3;
    m_articles.Clear();
    m_journal.Clear();
    m_etapeEnregistree = 0;
    m_enSaisiePrix = false;
    m_enChangementCode = false;
}

void TdmAssistantQUENor::DataModuleDestroy()
{
    if (m_repertoireTravail.isEmpty())
        return;
    try {
        TemporaireUtilisateur().removeSubFolder(NomRepertoireTravail);
    } catch (...) {
        // A work folder that cannot be removed is left behind.
    }
    m_repertoireTravail.clear();
}

void TdmAssistantQUENor::Confirmer(void (IAssistantQueNorEvents::*Confirmation)(bool &Continuer))
{
    bool continuer = true;
    if (m_evenements)
        (m_evenements->*Confirmation)(continuer);
    if (!continuer)
        throw EAbort();
}

void TdmAssistantQUENor::Notifier(void (IAssistantQueNorEvents::*Evenement)(TObject *Sender))
{
    if (m_evenements)
        (m_evenements->*Evenement)(this);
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

QString TdmAssistantQUENor::LibelleTypeTva(const QString &Code)
{
    if (Code == QStringLiteral("ve"))
        return QStringLiteral("Vente");
    if (Code == QStringLiteral("ac"))
        return QStringLiteral("Achat");
    throw EKDWarning(QStringLiteral("Type tva non gérée"));
}

QString TdmAssistantQUENor::ModeTarifVersTexte(quint8 Mode)
{
    switch (Mode) {
    case 0:
        return QStringLiteral("None");
    case 1:
        return QStringLiteral("PrixHT");
    case 2:
        return QStringLiteral("PrixTTC");
    case 3:
        return QStringLiteral("Catar");
    default:
        return QString();
    }
}

quint8 TdmAssistantQUENor::TexteVersModeTarif(const QString &Texte)
{
    if (Texte.compare(QStringLiteral("None"), Qt::CaseInsensitive) == 0)
        return 0;
    if (Texte.compare(QStringLiteral("PrixTTC"), Qt::CaseInsensitive) == 0)
        return 2;
    if (Texte.compare(QStringLiteral("PrixHT"), Qt::CaseInsensitive) == 0)
        return 1;
    return 3;
}

void TdmAssistantQUENor::TablesAbsentes(const char *Operation) const
{
    throw EKDAppli(QStringLiteral("TdmAssistantQUENor.%1 : opération non disponible")
                       .arg(QLatin1String(Operation)));
}

void TdmAssistantQUENor::PointerTablesSurDossier(const QString &)
{
    TablesAbsentes("PointerTablesSurDossier");
}

void TdmAssistantQUENor::ViderTablesDossier(const QString &)
{
    TablesAbsentes("ViderTablesDossier");
}

void TdmAssistantQUENor::LireParametresDossier()
{
    TablesAbsentes("LireParametresDossier");
}

bool TdmAssistantQUENor::PlusieursCodesParTaux(const QString &)
{
    TablesAbsentes("PlusieursCodesParTaux");
}

int TdmAssistantQUENor::GetExercice()
{
    if (m_exercice != 0)
        return m_exercice;
    TablesAbsentes("GetExercice");
}

QString TdmAssistantQUENor::GetRaisonSociale()
{
    TablesAbsentes("GetRaisonSociale");
}

void TdmAssistantQUENor::ChargerParametrage()
{
    TablesAbsentes("ChargerParametrage");
}
