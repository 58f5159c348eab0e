// The update of the data module: CPTAR and TARIF rows written where a value
// changes, the journal of the rows not found, the archive of the parameter
// file and the reset. There is no transaction: each row is posted on its
// own, so a run cut short leaves the rows already written and a new run
// writes only what is left.
#include "gAssistantQueNorDm.h"

#include "gFichiers.h"
#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateFile.h"
#include "platform/rtl/ProcessSnapshot.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <utility>
#include <vector>

namespace {

// The posts of one table reach the file and the disk in batches: a killed
// run or a system crash loses at most the last batch, which a second run
// writes again since it writes what differs. A batch is Taille posts, or
// more when they come faster than one flush in DureeMinimale: each flush
// waits for the disk.
class LotEcritures
{
public:
    explicit LotEcritures(TTable &Table) : m_table(Table)
    {
        m_table.BeginPostBatch();
        m_depuisFlush.start();
    }
    ~LotEcritures()
    {
        if (m_table.InPostBatch()) {
            try {
                m_table.EndPostBatch();
            } catch (...) {
                // Already failing: the first error is the one reported.
            }
        }
    }
    LotEcritures(const LotEcritures &) = delete;
    LotEcritures &operator=(const LotEcritures &) = delete;

    void Poste()
    {
        // One clock read per post would show in the run: once in 64 is enough.
        if (++m_postes < Taille || m_postes % 64 != 0 || m_depuisFlush.elapsed() < DureeMinimale)
            return;
        m_table.FlushPostBatch();
        m_postes = 0;
        m_depuisFlush.start();
    }
    void Terminer() { m_table.EndPostBatch(); }

private:
    static constexpr int Taille = 2000;
    static constexpr qint64 DureeMinimale = 250; // ms
    TTable &m_table;
    int m_postes = 0;
    QElapsedTimer m_depuisFlush;
};


// CPTAR fields a pending change may rewrite (same names in cdsCptar).
const QStringList ChampsCptar = {QStringLiteral("CptVt"), QStringLiteral("TvaVt"), QStringLiteral("CptAc"),
                                 QStringLiteral("TvaAc")};

// TARIF amounts a proposal may rewrite (same names in the proposals).
const QStringList MontantsTarif = {QStringLiteral("PxBaseTtc"), QStringLiteral("PxVtTtc"), QStringLiteral("MtRem"),
                                   QStringLiteral("TxRem"),     QStringLiteral("PxBaseHt"), QStringLiteral("CoefPr"),
                                   QStringLiteral("PxVtHt")};

// A field's value as its dataset holds it for the current row. Read in
// place: each copy of a text costs a count up and a count down, every row.
const Variant &ValeurTenue(const TField *Champ)
{
    return Champ->DataSet()->fieldValue(Champ->Index());
}

// The text of a field, in place when the row holds one; Tampon holds it otherwise.
const QString &Texte(const TField *Champ, QString &Tampon)
{
    if (Champ->DataType() == ftString)
        if (const QString *texte = ValeurTenue(Champ).stringIfText())
            return *texte;
    Tampon = Champ->AsString();
    return Tampon;
}

// Equality without regard to case. Codes and accounts are ASCII: compared
// here without the general case folding, which the other texts go through.
bool MemeTexteSansCasse(const QString &A, const QString &B)
{
    if (A.size() != B.size())
        return A.compare(B, Qt::CaseInsensitive) == 0; // a folding may change a length
    const QChar *a = A.constData();
    const QChar *b = B.constData();
    for (qsizetype i = 0; i < A.size(); ++i) {
        char16_t ca = a[i].unicode();
        char16_t cb = b[i].unicode();
        if (ca >= 0x80 || cb >= 0x80)
            return A.compare(B, Qt::CaseInsensitive) == 0;
        if (ca >= 'a' && ca <= 'z')
            ca = char16_t(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z')
            cb = char16_t(cb - 'a' + 'A');
        if (ca != cb)
            return false;
    }
    return true;
}

// A text of a change differs when it is given and differs without regard to case.
bool TexteDifferent(const TField *Nouveau, const TField *Stocke)
{
    QString tamponNouveau;
    QString tamponStocke;
    const QString &nouveau = Texte(Nouveau, tamponNouveau);
    return !nouveau.isEmpty() && !MemeTexteSansCasse(nouveau, Texte(Stocke, tamponStocke));
}

// The amount of a field, 0 when blank; a float or money field's read in place.
double Montant(const TField *Champ)
{
    if (Champ->DataType() != ftFloat && Champ->DataType() != ftCurrency)
        return Champ->AsFloat();
    const Variant &montant = ValeurTenue(Champ);
    return montant.isNull() || montant.isEmpty() ? 0.0 : montant.toDouble();
}

// Amounts compare as doubles (a blank stored amount counts as 0). A null
// proposed amount is no value: the stored one is kept. The stored amount,
// still in its row's bytes, is read from there (AsFloat, the same value as
// Montant's) with no Variant made.
bool MontantDifferent(const TField *Propose, const TField *Stocke)
{
    const Variant &propose = ValeurTenue(Propose);
    return !propose.isNull() && !propose.isEmpty() && Montant(Propose) != Stocke->AsFloat();
}

// The key values of a row, where the row holds them: a blank field searches
// a blank stored field. Taken again for each row, whose buffer may move.
void ValeursCle(const std::vector<TField *> &Champs, std::vector<const Variant *> &Cle)
{
    Cle.resize(Champs.size());
    for (size_t i = 0; i < Champs.size(); ++i)
        Cle[i] = &ValeurTenue(Champs[i]);
}

} // namespace

std::unique_ptr<TKDTable> TdmAssistantQUENor::CreerTableMiseAJour(const QString &Nom, const QString &Table)
{
    auto table = std::make_unique<TKDTable>();
    table->SetName(Nom);
    table->SetTableName(Table);
    return table;
}

bool ProcessusEnCours(const QString &NomExe)
{
    return ProcessSnapshot::isRunning(NomExe);
}

QString TdmAssistantQUENor::NomArchiveParametrage(const QString &Fichier, TDateTime Moment)
{
    const QFileInfo info(Fichier);
    const QString horodatage = FormatDateTime(QStringLiteral("ddmmyy@hhmmss"), Moment).replace(QLatin1Char('@'),
                                                                                               QLatin1Char('-'));
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('-') + horodatage + QStringLiteral(".xml.maj"));
}

bool TdmAssistantQUENor::ModeReseau()
{
    TKDTable parac;
    parac.SetName(QStringLiteral("kdtParac"));
    parac.SetTableName(QStringLiteral("Parac"));
    OuvrirTableMiseAJour(parac);
    return parac.FindKey({QStringLiteral("XRESEAU")}) && parac.FieldByName(QStringLiteral("Vn1"))->AsFloat() == 1.0;
}

void TdmAssistantQUENor::ControlerAvantMiseAJour()
{
    if ((!m_tarifsPresents || m_cdsMajTarifProp->IsEmpty()) && m_cdsCptar->IsEmpty())
        throw EKDWarning(QStringLiteral("Il n'y a pas de mise à jour de taux de TVA à faire"));
    Confirmer(&IAssistantQueNorEvents::OnConfirmerSauvegarde);
    if (ModeReseau())
        Confirmer(&IAssistantQueNorEvents::OnConfirmerConfigReseau);
    if (ProcessusEnCours(m_settings.programmeGestion))
        throw EKDWarning(QStringLiteral("Le logiciel de KPX est actuellement en cours d'utilisation.\r\nVeuillez "
                                        "quitter le logiciel de KPX avant de lancer la mise à jour des taux"));
}

void TdmAssistantQUENor::OuvrirTableMiseAJour(TKDTable &Table)
{
    // Never the current directory: the tables of another folder could be written.
    if (m_databaseName.isEmpty())
        throw EKDAppli(QStringLiteral("Aucun dossier n'est ouvert : la table « %1 » ne peut pas être ouverte.")
                           .arg(Table.TableName()));
    Table.Close();
    Table.SetDatabaseName(m_databaseName);
    Table.SetOwnerName(Name());
    Table.Open();
}

void TdmAssistantQUENor::ControlerTablesAEcrire()
{
    if (!m_cdsCptar->IsEmpty()) {
        OuvrirTableMiseAJour(*m_kdtCptarDef);
        m_kdtCptarDef->CheckWritable();
    }
    if (!m_cdsMajTarifProp->IsEmpty() || !m_cdsMajTarifBaseIndirecte->IsEmpty()) {
        OuvrirTableMiseAJour(*m_kdtTarifDef);
        m_kdtTarifDef->CheckWritable();
    }
}

QString TdmAssistantQUENor::MessageMiseAJourInterrompue(const QString &Cause) const
{
    const auto etat = [](const QString &table, const EcrituresTable &e) {
        if (e.terminee)
            return QStringLiteral("la table %1 a été mise à jour").arg(table);
        if (e.lignes > 0)
            return QStringLiteral("la table %1 a été mise à jour en partie (%2 lignes écrites)").arg(table).arg(e.lignes);
        return QStringLiteral("la table %1 n'a pas été modifiée").arg(table);
    };
    return QStringLiteral("La mise à jour s'est arrêtée avant la fin : %1, %2. Une nouvelle exécution de la mise à "
                          "jour la terminera : elle n'écrit que ce qui reste à faire.\r\n\r\n%3")
        .arg(etat(QStringLiteral("CPTAR"), m_ecrituresCptar), etat(QStringLiteral("TARIF"), m_ecrituresTarif), Cause);
}

void TdmAssistantQUENor::LancerMiseAJour()
{
    ControlerAvantMiseAJour();
    m_journal.Clear();
    m_ecrituresCptar = {};
    m_ecrituresTarif = {};
    Notifier(&IAssistantQueNorEvents::OnDebutMiseAJour);
    try {
        {
            // Both tables are checked before either is written: a refusal
            // found on TARIF once CPTAR is written would leave half an update.
            const auto fermer = qScopeGuard([this] {
                m_kdtCptarDef->Close();
                m_kdtTarifDef->Close();
            });
            ControlerTablesAEcrire();
            MettreAJourCptar();
            m_ecrituresCptar.terminee = true;
            if (!m_kdtTarifDef->Active())
                OuvrirTableMiseAJour(*m_kdtTarifDef);
            if (m_tarifsPresents && m_cdsMajTarifProp->IsEmpty())
                m_journal.Add(QStringLiteral(
                    "Information : il n'y a pas eu de tarifs à actualiser suite à la mise à jour de TVA."));
            MettreAJourTarifs(m_cdsMajTarifProp.get());
            MettreAJourTarifs(m_cdsMajTarifBaseIndirecte.get());
            m_ecrituresTarif.terminee = true;
        }
        if (!m_nomFichierParametrage.isEmpty() && QFileInfo::exists(m_nomFichierParametrage)
            && ArchiverParametrage())
            ReinitialiserParametrage();
    } catch (Exception &e) {
        Notifier(&IAssistantQueNorEvents::OnFinMiseAJour);
        if (m_ecrituresCptar.lignes > 0 || m_ecrituresTarif.lignes > 0)
            e.SetMessage(MessageMiseAJourInterrompue(e.Message()));
        throw;
    } catch (...) {
        Notifier(&IAssistantQueNorEvents::OnFinMiseAJour);
        throw;
    }
    Notifier(&IAssistantQueNorEvents::OnFinMiseAJour);
}

void TdmAssistantQUENor::MettreAJourCptar()
{
    TKDTable &cptar = *m_kdtCptarDef;
    TKDClientDataSet &changements = *m_cdsCptar;
    if (!cptar.Active())
        OuvrirTableMiseAJour(cptar);
    // Its posts are counted once the batch has ended, abandoned posts gone.
    const auto fermer = qScopeGuard([this, &cptar] {
        m_ecrituresCptar.lignes = cptar.PostCount();
        cptar.Close();
    });
    changements.DisableControls();
    const auto reactiver = qScopeGuard([&changements] { changements.EnableControls(); });

    if (changements.IsEmpty())
        m_journal.Add(QStringLiteral("Information : il n'y a pas eu de mise à jour de TVA à faire pour les \"infos "
                                     "comptables\" des articles."));
    TField *artic = changements.FieldByName(QStringLiteral("Artic"));
    TField *pays = changements.FieldByName(QStringLiteral("Pays"));
    TField *situation = changements.FieldByName(QStringLiteral("STva"));
    const std::vector<TField *> champsCle = {artic, pays, situation};
    std::vector<const Variant *> valeursCle;
    std::vector<std::pair<TField *, TField *>> champs; // change, stored
    for (const QString &nom : ChampsCptar)
        champs.emplace_back(changements.FieldByName(nom), cptar.FieldByName(nom));
    std::vector<std::pair<TField *, TField *>> differents;
    QString tampons[3];
    LotEcritures lot(cptar);
    for (changements.First(); !changements.Eof(); changements.Next()) {
        if (m_evenements)
            m_evenements->OnProgressionMajCptar(this, Texte(artic, tampons[0]), Texte(pays, tampons[1]),
                                                Texte(situation, tampons[2]));
        ValeursCle(champsCle, valeursCle);
        if (!cptar.FindKey(valeursCle)) {
            m_journal.Add(Format(QStringLiteral("Erreur : Article %s - Pays %s - Situation TVA %s : infos comptables "
                                                "non trouvées => infos TVA non mises à jour."),
                                 {artic->AsString(), pays->AsString(), situation->AsString()}));
            continue;
        }
        differents.clear();
        for (const auto &champ : champs)
            if (TexteDifferent(champ.first, champ.second))
                differents.push_back(champ);
        if (differents.empty())
            continue;
        cptar.Edit();
        for (const auto &[change, stocke] : differents)
            stocke->SetAsString(change->AsString());
        cptar.Post();
        lot.Poste();
    }
    lot.Terminer();
    changements.First();
}

void TdmAssistantQUENor::MettreAJourTarifs(TDataSet *Table)
{
    TKDTable &tarif = *m_kdtTarifDef;
    const bool ouverte = tarif.Active();
    if (!ouverte)
        OuvrirTableMiseAJour(tarif);
    const auto fermer = qScopeGuard([this, &tarif, ouverte] {
        m_ecrituresTarif.lignes = tarif.PostCount();
        if (!ouverte)
            tarif.Close();
    });
    Table->DisableControls();
    const auto reactiver = qScopeGuard([Table] {
        Table->First();
        Table->EnableControls();
    });

    const QStringList cle = {QStringLiteral("ArticCode"), QStringLiteral("Unite"), QStringLiteral("DtDeb"),
                             QStringLiteral("Catar"),     QStringLiteral("Clien"), QStringLiteral("QtBasse"),
                             QStringLiteral("Devise")};
    std::vector<TField *> champsCle;
    for (const QString &nom : cle)
        champsCle.push_back(Table->FieldByName(nom));
    std::vector<std::pair<TField *, TField *>> montants; // proposed, stored
    for (const QString &nom : MontantsTarif)
        montants.emplace_back(Table->FieldByName(nom), tarif.FieldByName(nom));
    TField *article = Table->FieldByName(QStringLiteral("ArticCode"));
    TField *categorie = Table->FieldByName(QStringLiteral("Catar"));
    TField *ancienCode = Table->FieldByName(QStringLiteral("AncienTVACode"));
    TField *nouveauCode = Table->FieldByName(QStringLiteral("NouveauTVACode"));
    TField *codeStocke = tarif.FieldByName(QStringLiteral("TVA"));

    std::vector<const Variant *> valeursCle;
    std::vector<std::pair<TField *, TField *>> differents;
    QString tampons[3];
    LotEcritures lot(tarif);
    for (Table->First(); !Table->Eof(); Table->Next()) {
        if (m_evenements)
            m_evenements->OnProgressionMajTarif(this, Texte(article, tampons[0]), Texte(categorie, tampons[1]),
                                                Texte(nouveauCode, tampons[2]));
        ValeursCle(champsCle, valeursCle);
        if (!tarif.FindKey(valeursCle)) {
            if (!categorie->AsString().isEmpty())
                m_journal.Add(Format(QStringLiteral("Erreur : Article %s - Categ. tarif. %s - TVA %s : Tarifs non "
                                                    "trouvés => Tarifs non mis à jour."),
                                     {article->AsString(), categorie->AsString(), ancienCode->AsString()}));
            else
                m_journal.Add(Format(
                    QStringLiteral("Erreur : Article %s - TVA %s : Tarifs non trouvés => Tarifs non mis à jour."),
                    {article->AsString(), ancienCode->AsString()}));
            continue;
        }
        differents.clear();
        for (const auto &montant : montants)
            if (MontantDifferent(montant.first, montant.second))
                differents.push_back(montant);
        const bool codeDifferent = TexteDifferent(nouveauCode, codeStocke);
        if (differents.empty() && !codeDifferent)
            continue;
        tarif.Edit();
        for (const auto &[propose, stocke] : differents)
            stocke->SetAsFloat(propose->AsFloat());
        if (codeDifferent)
            codeStocke->SetAsString(nouveauCode->AsString());
        tarif.Post();
        lot.Poste();
    }
    lot.Terminer();
}

bool TdmAssistantQUENor::ArchiverParametrage()
{
    const QString archive = NomArchiveParametrage(m_nomFichierParametrage, m_horloge());
    // Written beside its final name first, so that an older archive of the
    // same name is replaced only by a complete copy.
    const QString provisoire = archive + QStringLiteral(".tmp");
    QFile::remove(provisoire);
    bool copie = PrivateFile::copyToNew(m_nomFichierParametrage, provisoire);
    if (copie) {
        QFile::remove(archive);
        copie = QFile::rename(provisoire, archive);
    }
    QFile::remove(provisoire);
    if (!copie)
        m_journal.Add(Format(QStringLiteral("Erreur : le fichier de paramétrage \"%s\" n'a pas pu être archivé "
                                            "sous \"%s\" => il est conservé et l'assistant n'a pas été réinitialisé."),
                             {QDir::toNativeSeparators(m_nomFichierParametrage), QDir::toNativeSeparators(archive)}));
    return copie;
}

void TdmAssistantQUENor::ReinitialiserParametrage()
{
    if (m_nomFichierParametrage.isEmpty() || !QFileInfo::exists(m_nomFichierParametrage))
        return;
    SupprimerFichier(m_nomFichierParametrage);
    // Reopening the folder already open reads the new, empty file, which
    // empties only the tables a file holds; the pending CPTAR changes, the
    // assignment pages and the documents go too.
    ViderTable(m_cdsCptar.get());
    ViderTable(m_cdsNavigationAffectArtic.get());
    ViderTable(m_cdsListeDocs.get());
    const QString dossier = m_dossier;
    OuvrirDossier(dossier);
}
