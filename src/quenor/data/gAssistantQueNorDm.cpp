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

const QString MessageCodeInconnu =
    QStringLiteral("Le code TVA '%0:s' n'existe pas pour l'exercice '%1:d' et la société '%2:s'.");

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

bool LigneComplete(TDataSet *Table)
{
    return !Vide(Table->FieldByName(QStringLiteral("NouveauTaux")))
        && !Vide(Table->FieldByName(QStringLiteral("NouveauCode")))
        && !Vide(Table->FieldByName(QStringLiteral("ModeApplicationArticles")));
}

const QStringList ChampsMemoire = {QStringLiteral("AncienCode"), QStringLiteral("AncienTaux"),
                                   QStringLiteral("NouveauCode"), QStringLiteral("NouveauTaux"),
                                   QStringLiteral("ModeApplicationArticles")};

} // namespace

TdmAssistantQUENor::TdmAssistantQUENor(TComponent *Owner, const WizardDataSettings &Settings)
    : TComponent(Owner), m_settings(Settings)
{
    // Fault reports name a dataset through its owner: "dmAssistantQUENor.tbTarif".
    SetName(QStringLiteral("dmAssistantQUENor"));
    CreerDatasetsDossier();
    m_mrcdCorrespVt = new TIMemoRcd(this);
    m_mrcdCorrespAc = new TIMemoRcd(this);
    CreerTablesMemoire();
    BrancherArticles();
    CreerModuleTarifs();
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
    m_journal.Clear();
    m_etapeEnregistree = 0;
    m_enSaisiePrix = false;
    m_enChangementCode = false;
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
    BrancherCorrespondances(m_cdsCorrespTauxTvaVt.get(), QStringLiteral("ve"), m_mrcdCorrespVt);
    BrancherCorrespondances(m_cdsCorrespTauxTvaAc.get(), QStringLiteral("ac"), m_mrcdCorrespAc);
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

// --- correspondence tables ----------------------------------------------------------

void TdmAssistantQUENor::BrancherCorrespondances(TKDClientDataSet *Table, const QString &TypeTva,
                                                  TIMemoRcd *Memoire)
{
    TField *ancienTaux = Table->FieldByName(QStringLiteral("AncienTaux"));
    TField *ancienCode = Table->FieldByName(QStringLiteral("AncienCode"));
    TField *nouveauTaux = Table->FieldByName(QStringLiteral("NouveauTaux"));
    TField *nouveauCode = Table->FieldByName(QStringLiteral("NouveauCode"));

    for (TField *taux : {ancienTaux, nouveauTaux}) {
        taux->OnGetText = [this](TField *champ, QString &texte, bool affichage) {
            if (EvenementsActifs())
                cdsCorrespTauxGetText(champ, texte, affichage);
        };
        taux->OnSetText = [this](TField *champ, const QString &texte) {
            if (EvenementsActifs())
                TauxTvaSetText(champ, texte);
        };
        taux->OnValidate = [this](TField *champ) {
            if (EvenementsActifs())
                ControlerTaux(champ);
        };
    }
    ancienTaux->OnChange = [this, ancienTaux, ancienCode, TypeTva](TField *) {
        if (EvenementsActifs())
            CodeDepuisTaux(ancienTaux, ancienCode, TypeTva);
    };
    nouveauTaux->OnChange = [this, nouveauTaux, nouveauCode, TypeTva](TField *) {
        if (EvenementsActifs())
            CodeDepuisTaux(nouveauTaux, nouveauCode, TypeTva);
    };
    ancienCode->OnValidate = [this](TField *champ) {
        if (EvenementsActifs())
            ControlerAncienCode(champ->AsString());
    };
    ancienCode->OnChange = [this, Table](TField *champ) {
        if (EvenementsActifs())
            CompleterAncienCode(champ->AsString(), Table);
    };
    nouveauCode->OnValidate = [this, TypeTva](TField *champ) {
        if (EvenementsActifs() && !champ->AsString().isEmpty())
            ControlerCodeTva(champ->AsString(), TypeTva);
    };
    nouveauCode->OnChange = [this, nouveauTaux, nouveauCode, TypeTva](TField *) {
        if (EvenementsActifs())
            TauxDepuisCode(nouveauTaux, nouveauCode, TypeTva);
    };

    Table->OnNewRecord = [TypeTva](TDataSet *table) {
        table->FieldByName(QStringLiteral("TypeTVA"))->SetAsString(TypeTva);
    };
    Table->BeforeEdit = [this, Memoire, TypeTva](TDataSet *table) {
        AvantModifCorrespondance(table, Memoire, TypeTva);
    };
    Table->BeforeDelete = [this, Memoire, TypeTva](TDataSet *table) {
        if (!m_enVidage)
            AvantModifCorrespondance(table, Memoire, TypeTva);
    };
    Table->BeforePost = [this](TDataSet *table) { ControlerAvantPost(table); };
    Table->AfterPost = [this, Memoire, TypeTva](TDataSet *table) {
        ApresPostCorrespondance(table, Memoire, TypeTva);
    };
    Table->AfterDelete = [this, Memoire, TypeTva](TDataSet *) { ApresSuppressionCorrespondance(Memoire, TypeTva); };
}

void TdmAssistantQUENor::cdsCorrespTauxGetText(TField *Sender, QString &Text, bool)
{
    Text = Sender->IsNull() ? QString() : Format(QStringLiteral("%f %%"), {Variant(Sender->AsFloat())});
}

void TdmAssistantQUENor::TauxTvaSetText(TField *Sender, const QString &Text)
{
    if (Text.isEmpty()) {
        Sender->Clear();
        return;
    }
    QString texte = Text;
    const QString decimal(FormatSettings().DecimalSeparator);
    if (texte.contains(QLatin1Char(',')))
        texte.replace(QLatin1Char(','), decimal);
    else if (texte.contains(QLatin1Char('.')))
        texte.replace(QLatin1Char('.'), decimal);
    const qsizetype pourcent = texte.indexOf(QLatin1Char('%'));
    if (pourcent >= 0)
        texte.remove(pourcent, 1);
    texte = texte.trimmed();
    for (const QChar c : texte) {
        if (!c.isDigit() && c != QLatin1Char('+') && c != QLatin1Char(',') && c != QLatin1Char('-')
            && c != QLatin1Char('.'))
            throw EKDWarning(QStringLiteral("Le taux saisi n'est pas correct"));
    }
    if (texte.isEmpty())
        Sender->Clear();
    else
        Sender->SetAsFloat(static_cast<double>(StrToFloat(texte)));
}

void TdmAssistantQUENor::ControlerTaux(TField *Champ)
{
    const double taux = Champ->IsNull() ? 0 : Champ->AsFloat();
    if (taux < 0 || taux > 100)
        throw EKDWarning(QStringLiteral("Le taux doit être compris entre 0 et 100"));
}

void TdmAssistantQUENor::CodeDepuisTaux(TField *ChampTaux, TField *ChampCode, const QString &TypeTva)
{
    if (m_depuisCode || m_enTraitement || m_enChargement)
        return;
    Drapeau depuisTaux(m_depuisTaux);
    if (ChampTaux->IsNull()) {
        ChampCode->Clear();
        return;
    }
    const double taux = ChampTaux->AsFloat();
    const QStringList codes = CodesDepuisTaux(taux, TypeTva);
    if (codes.size() == 1)
        ChampCode->SetAsString(codes.first());
    else if (codes.isEmpty())
        throw EKDWarning(Format(QStringLiteral("Il n'existe pas de taux à %f %%"), {Variant(taux)}));
    else
        ChampCode->Clear();
}

void TdmAssistantQUENor::TauxDepuisCode(TField *ChampTaux, TField *ChampCode, const QString &TypeTva)
{
    if (m_depuisTaux || m_enTraitement || m_enChargement)
        return;
    Drapeau depuisCode(m_depuisCode);
    if (ChampCode->IsNull()) {
        ChampTaux->Clear();
        return;
    }
    const QList<double> taux = TauxDepuisCodeTva(ChampCode->AsString().toUpper(), TypeTva);
    if (taux.size() == 1)
        ChampTaux->SetAsFloat(taux.first());
    else
        ChampCode->Clear();
}

void TdmAssistantQUENor::ControlerAncienCode(const QString &Code)
{
    if (m_depuisTaux)
        return;
    if (Code.isEmpty())
        throw EKDWarning(QStringLiteral("Le code TVA doit être renseigné"));
    LigneTva ligne;
    if (!ChercherTva(Code, ligne))
        throw EKDWarning(Format(MessageCodeInconnu, {Code, GetExercice(), GetCodeSociete()}));
}

void TdmAssistantQUENor::CompleterAncienCode(const QString &Code, TDataSet *Table)
{
    if (m_enChargement)
        return;
    Drapeau depuisCode(m_depuisCode);
    TField *typeTva = Table->FieldByName(QStringLiteral("TypeTVA"));
    TField *lib = Table->FieldByName(QStringLiteral("Lib"));
    TField *compte = Table->FieldByName(QStringLiteral("Compte"));
    TField *ancienTaux = Table->FieldByName(QStringLiteral("AncienTaux"));
    if (!Code.isEmpty() && IsEditState(Table->State())) {
        LigneTva ligne;
        if (!ChercherTva(Code, ligne))
            throw EKDWarning(Format(MessageCodeInconnu, {Code, GetExercice(), GetCodeSociete()}));
        typeTva->SetAsString(ligne.TypTva);
        lib->SetAsString(ligne.Lib);
        compte->SetAsString(ligne.Cpte);
        if (!m_depuisTaux)
            ancienTaux->SetAsFloat(ligne.Tx);
    } else {
        // Also reached while a key or range is being set on the table.
        typeTva->Clear();
        lib->Clear();
        compte->Clear();
        if (!m_depuisTaux)
            ancienTaux->Clear();
    }
}

void TdmAssistantQUENor::ControlerCodeTva(const QString &Code, const QString &TypeTva)
{
    if (TypeTva.isEmpty())
        return;
    LigneTva ligne;
    if (!ChercherTva(Code, ligne) || ligne.TypTva.compare(TypeTva, Qt::CaseInsensitive) != 0)
        throw EKDWarning(Format(MessageCodeInconnu, {Code, GetExercice(), GetCodeSociete()}));
}

void TdmAssistantQUENor::AvantModifCorrespondance(TDataSet *Table, TIMemoRcd *Memoire, const QString &TypeTva)
{
    if (!ModifActive())
        return;
    bool continuer = true;
    TKDClientDataSet *articles = m_cdsAffectArtic.get();
    try {
        articles->SetRange({TypeTva, Table->FieldByName(QStringLiteral("AncienCode"))->AsVariant(),
                            Table->FieldByName(QStringLiteral("AncienTaux"))->AsVariant()},
                           {TypeTva, Table->FieldByName(QStringLiteral("AncienCode"))->AsVariant(),
                            Table->FieldByName(QStringLiteral("AncienTaux"))->AsVariant()});
        if (m_evenements
            && (!articles->IsEmpty() || (m_tarifsPresents && !m_cdsMajTarifProp->IsEmpty())))
            m_evenements->OnConfirmerModifCorrespondance(continuer);
        Memoire->Clear();
        for (const QString &nom : ChampsMemoire)
            Memoire->AddValue(nom, Table->FieldByName(nom)->AsVariant());
    } catch (...) {
        articles->CancelRange();
        throw;
    }
    articles->CancelRange();
    if (!continuer)
        throw EAbort();
}

void TdmAssistantQUENor::ControlerAvantPost(TDataSet *Table)
{
    if (!EvenementsActifs())
        return;
    TField *ancienTaux = Table->FieldByName(QStringLiteral("AncienTaux"));
    TField *ancienCode = Table->FieldByName(QStringLiteral("AncienCode"));
    const bool nouveauCode = !Vide(Table->FieldByName(QStringLiteral("NouveauCode")));
    const bool nouveauTaux = !Vide(Table->FieldByName(QStringLiteral("NouveauTaux")));
    const QString mode = Table->FieldByName(QStringLiteral("ModeApplicationArticles"))->AsString();
    if (Vide(ancienTaux))
        throw EKDWarning(QStringLiteral("Le taux de TVA actuel est obligatoire"));
    if (Vide(ancienCode))
        throw EKDWarning(QStringLiteral("Le code de TVA actuel est obligatoire"));
    if (nouveauCode != nouveauTaux)
        throw EKDWarning(QStringLiteral("Le nouveau taux TVA et le nouveau code TVA doivent être renseignés"));
    if (nouveauCode
        && Table->FieldByName(QStringLiteral("NouveauCode"))->AsString().compare(ancienCode->AsString(),
                                                                                  Qt::CaseInsensitive)
               == 0)
        throw EKDWarning(
            QStringLiteral("Le code TVA actuel et le nouveau code TVA ne peuvent pas être identiques"));
    if (!nouveauCode && !mode.isEmpty())
        throw EKDWarning(QStringLiteral(
            "Vous devez renseigner un taux pour toutes les correspondances pour lesquelles un mode "
            "d'application (\"Tous\" ou \"Certains\") est défini"));
    if (nouveauCode && mode.isEmpty())
        throw EKDWarning(QStringLiteral("Veuillez compléter le mode d'application de cette ligne de "
                                        "correspondance par \"Tous\" ou \"Certains\" articles."));
    if (nouveauCode && mode.compare(ModeTous, Qt::CaseInsensitive) != 0
        && mode.compare(ModeCertains, Qt::CaseInsensitive) != 0)
        throw EKDWarning(QStringLiteral("Le mode d'application doit être \"Tous\" ou \"Certains\""));
}

void TdmAssistantQUENor::ApresPostCorrespondance(TDataSet *Table, TIMemoRcd *Memoire, const QString &TypeTva)
{
    if (!ModifActive())
        return;
    bool identiques = true;
    for (const QString &nom : ChampsMemoire) {
        if (VarToStr(Memoire->GetValue(nom)) != VarToStr(Table->FieldByName(nom)->AsVariant()))
            identiques = false;
    }
    if (!identiques)
        SupprimerParametrage(TypeTva, Table->FieldByName(QStringLiteral("AncienCode"))->AsString());
}

void TdmAssistantQUENor::ApresSuppressionCorrespondance(TIMemoRcd *Memoire, const QString &TypeTva)
{
    if (m_enVidage || !ModifActive())
        return;
    SupprimerParametrage(TypeTva, VarToStr(Memoire->GetValue(QStringLiteral("AncienCode"))));
}

void TdmAssistantQUENor::SupprimerParametrage(const QString &TypeTva, const QString &AncienCode)
{
    Notifier(&IAssistantQueNorEvents::OnDebutSuppressionParametrage);
    try {
        TKDClientDataSet *articles = m_cdsAffectArtic.get();
        articles->SetRange({TypeTva, AncienCode}, {TypeTva, AncienCode});
        try {
            articles->First();
            while (!articles->IsEmpty()) {
                if (m_evenements)
                    m_evenements->OnProgressionSuppressionAffectation(
                        this, TypeTva, AncienCode,
                        static_cast<int>(articles->FieldByName(QStringLiteral("AncienTVATaux"))->AsFloat()),
                        articles->FieldByName(QStringLiteral("ArticCode"))->AsString(),
                        articles->FieldByName(QStringLiteral("PaysCode"))->AsString(),
                        articles->FieldByName(QStringLiteral("STvaCode"))->AsString());
                articles->Delete();
            }
        } catch (...) {
            articles->CancelRange();
            throw;
        }
        articles->CancelRange();
        SupprimerPropositionTarifs();
        SupprimerModifCptar();
    } catch (...) {
        Notifier(&IAssistantQueNorEvents::OnFinSuppression);
        throw;
    }
    Notifier(&IAssistantQueNorEvents::OnFinSuppression);
}

void TdmAssistantQUENor::SupprimerPropositionTarifs()
{
    Notifier(&IAssistantQueNorEvents::OnDebutSuppressionProposition);
    m_articles.Clear();
    TKDClientDataSet *propositions = m_cdsMajTarifProp.get();
    {
        ControlesDesactives controles(propositions);
        propositions->First();
        while (!propositions->IsEmpty()) {
            if (m_evenements)
                m_evenements->OnProgressionSuppressionTarif(
                    this, propositions->FieldByName(QStringLiteral("ArticCode"))->AsString(),
                    propositions->FieldByName(QStringLiteral("Catar"))->AsString(),
                    propositions->FieldByName(QStringLiteral("NouveauTVACode"))->AsString());
            propositions->Delete();
        }
    }
    ViderTable(m_cdsMajTarifBaseIndirecte.get());
}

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

void TdmAssistantQUENor::ChargerCorrespondances()
{
    if (m_cdsCorrespTauxTvaVt->IsEmpty())
        RemplirCorrespondances(m_cdsCorrespTauxTvaVt.get(), QStringLiteral("Vt"));
    if (m_achatsGeres && m_cdsCorrespTauxTvaAc->IsEmpty())
        RemplirCorrespondances(m_cdsCorrespTauxTvaAc.get(), QStringLiteral("Ac"));
}

void TdmAssistantQUENor::RemplirCorrespondances(TDataSet *Table, const QString &Cote)
{
    ControlesDesactives controles(Table);
    const QStringList codes = CodesTvaCptar(Cote);
    for (const QString &code : codes) {
        LigneTva ligne;
        if (!ChercherTva(code, ligne))
            continue;
        Drapeau traitement(m_enTraitement);
        Table->Append();
        Table->FieldByName(QStringLiteral("AncienCode"))->SetAsString(ligne.Code);
        Table->FieldByName(QStringLiteral("AncienTaux"))->SetAsFloat(ligne.Tx);
        Table->FieldByName(QStringLiteral("TypeTVA"))->SetAsString(ligne.TypTva);
        Table->FieldByName(QStringLiteral("Compte"))->SetAsString(ligne.Cpte);
        Table->FieldByName(QStringLiteral("Lib"))->SetAsString(ligne.Lib);
        Table->Post();
    }
    Table->First();
}

bool TdmAssistantQUENor::ExisteCorrespondanceComplete(TDataSet *Table)
{
    bool trouve = false;
    for (Table->First(); !Table->Eof() && !trouve; Table->Next())
        trouve = LigneComplete(Table);
    Table->First();
    return trouve;
}

bool TdmAssistantQUENor::ControlerModesApplication(TMemDataSet *Table)
{
    TKDClientDataSet curseur;
    curseur.CloneCursor(Table, false, false);
    curseur.SetIndexName(Table->IndexName());
    bool avecMode = false;
    for (curseur.First(); !curseur.Eof() && !avecMode; curseur.Next())
        avecMode = !curseur.FieldByName(QStringLiteral("ModeApplicationArticles"))->AsString().isEmpty();

    const QString message = Format(
        QStringLiteral("Pour un taux actuel ayant plusieurs nouveaux taux, le mode d'application doit être \"%s\""),
        {ModeCertains});
    for (Table->First(); !Table->Eof(); Table->Next()) {
        const Variant taux = Table->FieldByName(QStringLiteral("AncienTaux"))->AsVariant();
        const Variant code = Table->FieldByName(QStringLiteral("AncienCode"))->AsVariant();
        curseur.SetRange({taux, code}, {taux, code});
        if (curseur.RecordCount() > 1) {
            for (curseur.First(); !curseur.Eof(); curseur.Next()) {
                if (!Vide(curseur.FieldByName(QStringLiteral("NouveauTaux")))
                    && curseur.FieldByName(QStringLiteral("ModeApplicationArticles"))->AsString() != ModeCertains) {
                    Table->First();
                    throw EKDWarning(message);
                }
            }
        }
        curseur.CancelRange();
    }
    Table->First();
    return avecMode;
}

bool TdmAssistantQUENor::ControlerCorrespondances()
{
    PosterSiEdition(m_cdsCorrespTauxTvaVt.get());
    PosterSiEdition(m_cdsCorrespTauxTvaAc.get());
    if (!ExisteCorrespondanceComplete(m_cdsCorrespTauxTvaVt.get())
        && (!m_achatsGeres || !ExisteCorrespondanceComplete(m_cdsCorrespTauxTvaAc.get())))
        throw EKDWarning(QStringLiteral("Vous devez renseigner au moins une correspondance"));
    // Both tables' modes are checked: a purchase row split wrongly is refused
    // even when some sales row has a mode.
    const bool venteAvecMode = ControlerModesApplication(m_cdsCorrespTauxTvaVt.get());
    const bool achatAvecMode = m_achatsGeres && ControlerModesApplication(m_cdsCorrespTauxTvaAc.get());
    return venteAvecMode || achatAvecMode;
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
