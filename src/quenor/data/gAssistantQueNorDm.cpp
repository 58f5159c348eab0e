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

// One in-memory table: fields as "Name:type[:width]" (s string, f float,
// d date) and indexes as {name, fields}; the first index is made current.
struct DefinitionTable
{
    QStringList champs;
    QList<QPair<QString, QString>> index;
    bool indexCourant = true;
};

const QStringList ChampsCorrespondance = {
    QStringLiteral("AncienTaux:f"), QStringLiteral("AncienCode:s:3"), QStringLiteral("NouveauTaux:f"),
    QStringLiteral("NouveauCode:s:3"), QStringLiteral("TypeTVA:s:2"), QStringLiteral("Lib:s:31"),
    QStringLiteral("Compte:s:11"), QStringLiteral("ModeApplicationArticles:s:15")};

const QStringList ChampsTarif = {
    QStringLiteral("ArticCode:s:15"), QStringLiteral("Unite:s:5"), QStringLiteral("DtDeb:d"),
    QStringLiteral("Catar:s:5"), QStringLiteral("Clien:s:7"), QStringLiteral("QtBasse:f"),
    QStringLiteral("Devise:s:3"), QStringLiteral("PxRevient:f"), QStringLiteral("ArticLib:s:60"),
    QStringLiteral("AncienTVACode:s:2"), QStringLiteral("CoefPr:f"), QStringLiteral("TxRem:f"),
    QStringLiteral("PxBaseHt:f"), QStringLiteral("PxBaseTtc:f"), QStringLiteral("MtRem:f"),
    QStringLiteral("PxVtHt:f"), QStringLiteral("PxVtTtc:f"), QStringLiteral("NouveauTVACode:s:2"),
    QStringLiteral("NouveauTVATaux:f"), QStringLiteral("AncienPxBaseHt:f"), QStringLiteral("AncienPxBaseTtc:f"),
    QStringLiteral("AncienPxVtHt:f"), QStringLiteral("AncienPxVtTtc:f")};

const QPair<QString, QString> IndexTarif = {
    QStringLiteral("I_Main"), QStringLiteral("ArticCode;Unite;DtDeb;Catar;Clien;QtBasse;Devise")};

void CreerTableMemoire(TKDClientDataSet &Table, const QString &Nom, const DefinitionTable &Definition)
{
    Table.SetName(Nom);
    for (const QString &champ : Definition.champs) {
        const QStringList parts = champ.split(QLatin1Char(':'));
        const QChar type = parts.at(1).at(0);
        const TFieldType typeChamp = type == QLatin1Char('f') ? ftFloat : type == QLatin1Char('d') ? ftDate : ftString;
        Table.FieldDefs().Add(parts.at(0), typeChamp, parts.size() > 2 ? parts.at(2).toInt() : 0);
    }
    Table.CreateDataSet();
    for (const auto &index : Definition.index)
        Table.IndexDefs().Add(index.first, index.second);
    if (Definition.indexCourant && !Definition.index.isEmpty())
        Table.SetIndexName(Definition.index.first().first);
}

} // namespace

TdmAssistantQUENor::TdmAssistantQUENor(TComponent *Owner, const WizardDataSettings &Settings)
    : TComponent(Owner), m_settings(Settings)
{
    // Fault reports name a dataset through its owner: "dmAssistantQUENor.tbTarif".
    SetName(QStringLiteral("dmAssistantQUENor"));
    CreerDatasetsDossier();
    CreerTablesMemoire();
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

QString TdmAssistantQUENor::CodeTypeTva(const QString &Texte)
{
    if (Texte == QStringLiteral("Vente"))
        return QStringLiteral("ve");
    if (Texte == QStringLiteral("Achat"))
        return QStringLiteral("ac");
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

void TdmAssistantQUENor::CreerTablesMemoire()
{
    const auto creer = [](std::unique_ptr<TKDClientDataSet> &table, const QString &nom,
                          const DefinitionTable &definition) {
        table = std::make_unique<TKDClientDataSet>();
        CreerTableMemoire(*table, nom, definition);
    };
    const DefinitionTable correspondance{
        ChampsCorrespondance,
        {{QStringLiteral("I_Main"), QStringLiteral("AncienTaux;AncienCode")},
         {QStringLiteral("I_ModeAffectArtic"), QStringLiteral("ModeApplicationArticles")}}};
    creer(m_cdsCorrespTauxTvaVt, QStringLiteral("cdsCorrespTauxTvaVt"), correspondance);
    creer(m_cdsCorrespTauxTvaAc, QStringLiteral("cdsCorrespTauxTvaAc"), correspondance);
    creer(m_cdsModeApplicationArticles, QStringLiteral("cdsModeApplicationArticles"),
          {{QStringLiteral("Code:s:15")}, {}});
    creer(m_cdsNavigationAffectArtic, QStringLiteral("cdsNavigationAffectArtic"),
          {{QStringLiteral("AncienTaux:f"), QStringLiteral("AncienCode:s:20"), QStringLiteral("TypeTVA:s:20"),
            QStringLiteral("LibTva:s:20")},
           {{QStringLiteral("I_Main"), QStringLiteral("TypeTVA;AncienTaux;AncienCode")}}});
    creer(m_cdsAffectArtic, QStringLiteral("cdsAffectArtic"),
          {{QStringLiteral("TypeTva:s:2"), QStringLiteral("AncienTVACode:s:2"), QStringLiteral("AncienTVATaux:f"),
            QStringLiteral("FamArtCode:s:15"), QStringLiteral("FamArtLib:s:90"), QStringLiteral("ArticCode:s:15"),
            QStringLiteral("ArticLib:s:60"), QStringLiteral("PaysCode:s:3"), QStringLiteral("STvaCode:s:1"),
            QStringLiteral("AncienCompte:s:10"), QStringLiteral("NouveauCompte:s:10"),
            QStringLiteral("NouveauTVACode:s:2"), QStringLiteral("NouveauTVATaux:f")},
           {{QStringLiteral("I_Main"), QStringLiteral("TypeTVA;AncienTVACode;AncienTVATaux;FamArtLib;ArticCode")}}});
    creer(m_cdsCptar, QStringLiteral("cdsCptar"),
          {{QStringLiteral("Artic:s:15"), QStringLiteral("Pays:s:5"), QStringLiteral("STva:s:1"),
            QStringLiteral("CptVt:s:10"), QStringLiteral("TvaVt:s:2"), QStringLiteral("TvaAc:s:2"),
            QStringLiteral("CptAc:s:10")},
           {{QStringLiteral("I_Main"), QStringLiteral("Artic;Pays;STva")}}});
    creer(m_cdsMajTarifProp, QStringLiteral("cdsMajTarifProp"), {ChampsTarif, {IndexTarif}});
    creer(m_cdsMajTarifBaseIndirecte, QStringLiteral("cdsMajTarifBaseIndirecte"), {ChampsTarif, {IndexTarif}});
    creer(m_cdsListeDocs, QStringLiteral("cdsListeDocs"),
          {{QStringLiteral("Typdoc:s:2"), QStringLiteral("Nr:s:10"), QStringLiteral("Dt:d"),
            QStringLiteral("Tiers:s:7"), QStringLiteral("Adres:s:60"), QStringLiteral("MtHt:f"),
            QStringLiteral("MtTtc:f"), QStringLiteral("MtRDu:f"), QStringLiteral("Ref:s:30")},
           {{QStringLiteral("I_Tris_Typdoc"), QStringLiteral("Typdoc")},
            {QStringLiteral("I_Tris_Nr"), QStringLiteral("Nr")},
            {QStringLiteral("I_Tris_Dt"), QStringLiteral("Dt")},
            {QStringLiteral("I_Tris_Tiers"), QStringLiteral("Tiers")},
            {QStringLiteral("I_Tris_MtHt"), QStringLiteral("MtHt")},
            {QStringLiteral("I_Tris_MtTtc"), QStringLiteral("MtTtc")},
            {QStringLiteral("I_Tris_MtRDu"), QStringLiteral("MtRDu")}},
           false});
    m_correspondances.Brancher();
}

void TdmAssistantQUENor::ViderTable(TDataSet *Table)
{
    if (!Table)
        return;
    ControlesDesactives controles(Table);
    Drapeau vidage(m_enVidage);
    Table->First();
    // Deleting row by row fires, per row, the delete and scroll events and
    // the calculation of the next row: when nothing handles them and the
    // table's rows are all its own (no range, filter or clone), emptying it
    // at once ends the same, without walking hundreds of thousands of rows.
    auto *memoire = dynamic_cast<TMemDataSet *>(Table);
    if (memoire && !memoire->RangeActive() && !memoire->Filtered() && !memoire->SharesRows()
        && SansEcoute(Table, {kdBeforeDelete, kdAfterDelete, kdBeforeScroll, kdAfterScroll, kdOnCalcFields})) {
        memoire->EmptyDataSet();
        return;
    }
    while (!Table->IsEmpty())
        Table->Delete();
}

void TdmAssistantQUENor::ChargerModesApplication()
{
    TKDClientDataSet *table = m_cdsModeApplicationArticles.get();
    ViderTable(table);
    for (const QString &mode : {ModeCertains, ModeTous}) {
        table->Append();
        table->FieldByName(QStringLiteral("Code"))->SetAsString(mode);
        table->Post();
    }
}

void TdmAssistantQUENor::TerminerSaisie(int Page, bool Annuler)
{
    QList<TDataSet *> tables;
    if (Page == 2) {
        tables.append(m_cdsCorrespTauxTvaVt.get());
        if (m_achatsGeres)
            tables.append(m_cdsCorrespTauxTvaAc.get());
    } else if (Page == 3) {
        tables.append(m_cdsAffectArtic.get());
    } else if (Page == 5) {
        tables.append(m_cdsMajTarifProp.get());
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
    TKDClientDataSet *cptar = m_cdsCptar.get();
    ControlesDesactives controles(cptar);
    cptar->First();
    while (!cptar->IsEmpty()) {
        if (m_evenements)
            m_evenements->OnProgressionSuppressionCptar(this, cptar->FieldByName(QStringLiteral("Artic"))->AsString(),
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
            if (m_cdsCorrespTauxTvaVt->IsEmpty() || (m_achatsGeres && m_cdsCorrespTauxTvaAc->IsEmpty()))
                ChargerCorrespondances();
            suivante = 2;
            break;
        case 2:
            PosterSiEdition(m_cdsCorrespTauxTvaVt.get());
            if (m_achatsGeres)
                PosterSiEdition(m_cdsCorrespTauxTvaAc.get());
            suivante = PageArticlesSuivante(2, false);
            m_nbPagesArticles = m_cdsNavigationAffectArtic->RecordCount();
            if (suivante == 3)
                AnalyserPageArticles();
            break;
        case 3:
            suivante = PageArticlesSuivante(3, false);
            if (suivante == 3)
                AnalyserPageArticles();
            break;
        case 4:
            PosterSiEdition(m_cdsAffectArtic.get());
            CalculerPropositionTarifs();
            suivante = 5;
            break;
        case 5:
            PosterSiEdition(m_cdsMajTarifProp.get());
            PosterSiEdition(m_cdsMajTarifBaseIndirecte.get());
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
            PosterSiEdition(m_cdsCorrespTauxTvaVt.get());
            if (m_achatsGeres)
                PosterSiEdition(m_cdsCorrespTauxTvaAc.get());
            suivante = 1;
            break;
        case 3:
        case 4:
            suivante = PageArticlesSuivante(Page, true);
            if (suivante == 3)
                AnalyserPageArticles();
            break;
        case 5:
            PosterSiEdition(m_cdsMajTarifProp.get());
            PosterSiEdition(m_cdsMajTarifBaseIndirecte.get());
            suivante = 4;
            break;
        case 6:
            if (m_tarifsPresents) {
                ControlesDesactives controles(m_cdsMajTarifProp.get());
                m_cdsMajTarifProp->First();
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

// --- look-ups and operations of the other pages, answered by the table engine ------------

void TdmAssistantQUENor::SauverParametrage()
{
    if (!m_nomFichierParametrage.isEmpty())
        FichierParametrage(*this).Ecrire(m_nomFichierParametrage);
}
