/*
 * Writes the pending VAT changes into the company's CPTAR and TARIF tables, then archives the
 * parameter file and resets the wizard. Lancer drives the run: index repair, checks and
 * confirmations, a writability check of the tables that have changes, CPTAR, the two sets of TARIF
 * rows, then the archive. Both writers work alike: they find the stored row by its key, compare,
 * and post only rows that differ, which is what lets a second run finish an interrupted one. Rows
 * not found go to the journal and do not stop the run. The counts kept in m_ecrituresCptar and
 * m_ecrituresTarif tell an error message how far the writing went.
 */
#include "MiseAJourTva.h"

#include "NomsChamps.h"
#include "LotEcritures.h"
#include "platform/component/Component.h"
#include "gFichiers.h"
#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"
#include "platform/data/TextCase.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateFile.h"
#include "platform/rtl/ProcessSnapshot.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <utility>
#include <vector>

namespace {

// CPTAR fields a pending change may rewrite (same names in cdsCptar).
const QStringList ChampsCptar = {QStringLiteral("CptVt"), QStringLiteral("TvaVt"), QStringLiteral("CptAc"),
                                 QStringLiteral("TvaAc")};

// TARIF amounts a proposal may rewrite (same names in the proposals).
const QStringList MontantsTarif = {QStringLiteral("PxBaseTtc"), QStringLiteral("PxVtTtc"), QStringLiteral("MtRem"),
                                   QStringLiteral("TxRem"),     QStringLiteral("PxBaseHt"), QStringLiteral("CoefPr"),
                                   QStringLiteral("PxVtHt")};

// A text of a change differs when it is given and differs without regard to case.
bool TexteDifferent(const TField *Nouveau, const TField *Stocke)
{
    // One buffer per field: the new text is still in use when the stored one is read.
    QString tamponNouveau;
    QString tamponStocke;
    const QString &nouveau = Nouveau->TextInPlace(tamponNouveau);
    return !nouveau.isEmpty() && !SameTextNoCase(nouveau, Stocke->TextInPlace(tamponStocke));
}

// Amounts compare as doubles (a blank stored amount counts as 0). A null
// proposed amount is no value: the stored one is kept. The stored amount,
// still in its row's bytes, is read from there (AsFloat, the same value as
// NumberOrZero's) with no Variant made.
bool MontantDifferent(const TField *Propose, const TField *Stocke)
{
    // A proposed 0 against a blank stored amount is therefore no difference, and causes no write.
    return !Propose->HeldBlank() && Propose->NumberOrZero() != Stocke->AsFloat();
}

// The key values of a row, where the row holds them: a blank field searches
// a blank stored field. Taken again for each row, whose buffer may move.
void ValeursCle(const std::vector<TField *> &Champs, std::vector<const Variant *> &Cle)
{
    Cle.resize(Champs.size());
    for (size_t i = 0; i < Champs.size(); ++i)
        Cle[i] = &Champs[i]->HeldValue();
}

} // namespace

bool ProcessusEnCours(const QString &NomExe)
{
    return ProcessSnapshot::isRunning(NomExe);
}

MiseAJourTva::MiseAJourTva(Liens Liens) : m_liens(std::move(Liens)) {}

QString MiseAJourTva::NomArchiveParametrage(const QString &Fichier, TDateTime Moment)
{
    // Only the last extension is dropped: "param.v2.xml" gives "param.v2-ddmmyy-hhmmss.xml.maj" in
    // the same folder. The time stops at seconds, so two archives made within the same second
    // share a name.
    const QFileInfo info(Fichier);
    const QString horodatage = FormatDateTime(QStringLiteral("ddmmyy@hhmmss"), Moment).replace(QLatin1Char('@'),
                                                                                               QLatin1Char('-'));
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('-') + horodatage + QStringLiteral(".xml.maj"));
}

bool MiseAJourTva::ModeReseau()
{
    TKDTable parac;
    parac.SetName(QStringLiteral("kdtParac"));
    parac.SetTableName(QStringLiteral("Parac"));
    OuvrirTable(parac);
    // The key is searched first because Vn1 is read from the row it finds; with no XRESEAU row the
    // answer is false.
    return parac.FindKey({QStringLiteral("XRESEAU")}) && parac.FieldByName(QStringLiteral("Vn1"))->AsFloat() == 1.0;
}

void MiseAJourTva::ControlerAvant()
{
    // Without tariffs, the proposals are not looked at and the CPTAR changes alone decide.
    if ((!m_liens.TarifsPresents || m_liens.Tables.cdsMajTarifProp()->IsEmpty()) && m_liens.Tables.cdsCptar()->IsEmpty())
        throw EKDWarning(QStringLiteral("Il n'y a pas de mise à jour de taux de TVA à faire"));
    // Each refusal raises the silent abort, which leaves this method and Lancer before anything is
    // posted.
    m_liens.Notifications.Confirmer(&IAssistantQueNorEvents::OnConfirmerSauvegarde);
    if (ModeReseau())
        m_liens.Notifications.Confirmer(&IAssistantQueNorEvents::OnConfirmerConfigReseau);
    // Tested after the questions, since the program may have been started while they were waiting
    // for an answer.
    if (ProcessusEnCours(m_liens.Settings.programmeGestion))
        throw EKDWarning(QStringLiteral("Le logiciel de KPX est actuellement en cours d'utilisation.\r\nVeuillez "
                                        "quitter le logiciel de KPX avant de lancer la mise à jour des taux"));
}

void MiseAJourTva::OuvrirTable(TKDTable &Table)
{
    // Never the current directory: the tables of another folder could be written.
    if (m_liens.DatabaseName.isEmpty())
        throw EKDAppli(QStringLiteral("Aucun dossier n'est ouvert : la table « %1 » ne peut pas être ouverte.")
                           .arg(Table.TableName()));
    // Closed first, so that a table still open from an earlier use is reopened on the current
    // folder.
    Table.Close();
    Table.SetDatabaseName(m_liens.DatabaseName);
    Table.SetOwnerName(m_liens.Module.Name());
    Table.Open();
}

void MiseAJourTva::ReparerIndex(TKDTable &Table)
{
    // Nothing is written while the commercial application runs.
    if (ProcessusEnCours(m_liens.Settings.programmeGestion))
        return;
    // Set before the opening, so the table is closed again on success and on failure alike; the
    // writers later open it afresh if they need it.
    const auto fermer = qScopeGuard([&Table] { Table.Close(); });
    // A failed repair must not prevent the run: the error stops here, and Lancer goes on to its
    // own checks.
    try {
        OuvrirTable(Table);
        Table.CheckWritable();
    } catch (const Exception &) {
        // Left as it is: nothing else is written there.
    }
}

void MiseAJourTva::ControlerTablesAEcrire()
{
    // Only a table with rows waiting is opened here. It stays open on return, and its writer
    // carries on with it as it is.
    if (!m_liens.Tables.cdsCptar()->IsEmpty()) {
        OuvrirTable(*m_kdtCptarDef);
        m_kdtCptarDef->CheckWritable();
    }
    if (!m_liens.Tables.cdsMajTarifProp()->IsEmpty() || !m_liens.Tables.cdsMajTarifBaseIndirecte()->IsEmpty()) {
        OuvrirTable(*m_kdtTarifDef);
        m_kdtTarifDef->CheckWritable();
    }
}

QString MiseAJourTva::MessageInterrompue(const QString &Cause) const
{
    // terminee is tested before the count, so a table gone through to its end without any row to
    // write still reads as updated. With CPTAR finished and TARIF stopped after 120 posts, the
    // text says CPTAR was updated and TARIF partly, 120 lines written.
    const auto etat = [](const QString &table, const EcrituresTable &e) {
        if (e.terminee)
            return QStringLiteral("la table %1 a été mise à jour").arg(table);
        if (e.lignes > 0)
            return QStringLiteral("la table %1 a été mise à jour en partie (%2 lignes écrites)").arg(table).arg(e.lignes);
        return QStringLiteral("la table %1 n'a pas été modifiée").arg(table);
    };
    // The three texts are given in one arg call, which replaces them in a single pass: a "%1"
    // inside Cause is left as it is. Chained calls would substitute into it.
    return QStringLiteral("La mise à jour s'est arrêtée avant la fin : %1, %2. Une nouvelle exécution de la mise à "
                          "jour la terminera : elle n'écrit que ce qui reste à faire.\r\n\r\n%3")
        .arg(etat(QStringLiteral("CPTAR"), m_ecrituresCptar), etat(QStringLiteral("TARIF"), m_ecrituresTarif), Cause);
}

void MiseAJourTva::Lancer()
{
    // A table with no change to write is not opened for writing below: its
    // indexes are mended here, before anything decides what is left to
    // write (the others are when their writers open, ControlerTablesAEcrire).
    if (m_liens.Tables.cdsCptar()->IsEmpty())
        ReparerIndex(*m_kdtCptarDef);
    if (m_liens.Tables.cdsMajTarifProp()->IsEmpty() && m_liens.Tables.cdsMajTarifBaseIndirecte()->IsEmpty())
        ReparerIndex(*m_kdtTarifDef);
    // Comes before the start notification, so a refusal or an abort here sends the main form
    // neither a start nor an end.
    ControlerAvant();
    m_journal.Clear();
    // Both counts start again with each run; otherwise an early failure would report the lines of
    // the run before.
    m_ecrituresCptar = {};
    m_ecrituresTarif = {};
    m_liens.Notifications.Notifier(&IAssistantQueNorEvents::OnDebutMiseAJour);
    // From here on the main form has been told of the start, so the end is notified on each way
    // out: once in either handler, or once after the try.
    try {
        {
            // Both tables are checked before either is written: a refusal
            // found on TARIF once CPTAR is written would leave half an update.
            const auto fermer = qScopeGuard([this] {
                // This guard belongs to the inner block, which ends before the archiving: both
                // tables are closed by the time the folder is reopened.
                m_kdtCptarDef->Close();
                m_kdtTarifDef->Close();
            });
            ControlerTablesAEcrire();
            MettreAJourCptar();
            // Set only when the writer has returned normally; after an exception the message
            // relies on the line count instead.
            m_ecrituresCptar.terminee = true;
            // Open already when ControlerTablesAEcrire had rows to check. Opening it here
            // otherwise lets the two passes below share one opening, since MettreAJourTarifs
            // closes only a table it opened itself.
            if (!m_kdtTarifDef->Active())
                OuvrirTable(*m_kdtTarifDef);
            if (m_liens.TarifsPresents && m_liens.Tables.cdsMajTarifProp()->IsEmpty())
                m_journal.Add(QStringLiteral(
                    "Information : il n'y a pas eu de tarifs à actualiser suite à la mise à jour de TVA."));
            MettreAJourTarifs(m_liens.Tables.cdsMajTarifProp());
            MettreAJourTarifs(m_liens.Tables.cdsMajTarifBaseIndirecte());
            m_ecrituresTarif.terminee = true;
        }
        const QString &fichier = m_liens.NomFichierParametrage;
        // The reset deletes the parameter file, so it runs only once the archive is known to be in
        // place. A failed archive is journalled and does not undo or fail the update.
        if (!fichier.isEmpty() && QFileInfo::exists(fichier) && ArchiverParametrage())
            ReinitialiserParametrage();
    } catch (Exception &e) {
        m_liens.Notifications.Notifier(&IAssistantQueNorEvents::OnFinMiseAJour);
        // The message is rewritten only when rows have been posted. Before that the tables hold
        // nothing new, and the cause alone is shown.
        if (m_ecrituresCptar.lignes > 0 || m_ecrituresTarif.lignes > 0)
            e.SetMessage(MessageInterrompue(e.Message()));
        throw;
    } catch (...) {
        // Errors not derived from Exception have no message to complete, but the main form must
        // still learn that the operation ended.
        m_liens.Notifications.Notifier(&IAssistantQueNorEvents::OnFinMiseAJour);
        throw;
    }
    m_liens.Notifications.Notifier(&IAssistantQueNorEvents::OnFinMiseAJour);
}

void MiseAJourTva::MettreAJourCptar()
{
    TKDTable &cptar = *m_kdtCptarDef;
    TKDClientDataSet &changements = *m_liens.Tables.cdsCptar();
    IAssistantQueNorEvents *evenements = m_liens.Notifications.Evenements();
    if (!cptar.Active())
        OuvrirTable(cptar);
    // Its posts are counted once the batch has ended, abandoned posts gone.
    const auto fermer = qScopeGuard([this, &cptar] {
        m_ecrituresCptar.lignes = cptar.PostCount();
        cptar.Close();
    });
    // Keeps attached views from following the scan row by row; the guard below enables them again
    // even after an error.
    changements.DisableControls();
    const auto reactiver = qScopeGuard([&changements] { changements.EnableControls(); });

    if (changements.IsEmpty())
        m_journal.Add(QStringLiteral("Information : il n'y a pas eu de mise à jour de TVA à faire pour les \"infos "
                                     "comptables\" des articles."));
    // Fields are looked up by name once, before the scan, and the same pointers serve every row.
    TField *artic = changements.FieldByName(QStringLiteral("Artic"));
    TField *pays = changements.FieldByName(QStringLiteral("Pays"));
    TField *situation = changements.FieldByName(QStringLiteral("STva"));
    // The order counts: FindKey receives the values as article, country, VAT situation.
    const std::vector<TField *> champsCle = {artic, pays, situation};
    std::vector<const Variant *> valeursCle;
    std::vector<std::pair<TField *, TField *>> champs; // change, stored
    for (const QString &nom : ChampsCptar)
        champs.emplace_back(changements.FieldByName(nom), cptar.FieldByName(nom));
    std::vector<std::pair<TField *, TField *>> differents;
    // Three buffers, because the three texts are alive together in one event call.
    QString tampons[3];
    // Declared after the closing guard and so destroyed before it: if an exception leaves the
    // loop, the batch ends while the table is still open, and the posts are counted afterwards.
    LotEcritures lot(cptar);
    for (changements.First(); !changements.Eof(); changements.Next()) {
        if (evenements)
            evenements->OnProgressionMajCptar(m_liens.Notifications.Sender(), artic->TextInPlace(tampons[0]),
                                              pays->TextInPlace(tampons[1]), situation->TextInPlace(tampons[2]));
        ValeursCle(champsCle, valeursCle);
        // A missing row is not created: it is journalled and the scan goes on with the next
        // change.
        if (!cptar.FindKey(valeursCle)) {
            m_journal.Add(Format(QStringLiteral("Erreur : Article %s - Pays %s - Situation TVA %s : infos comptables "
                                                "non trouvées => infos TVA non mises à jour."),
                                 {artic->AsString(), pays->AsString(), situation->AsString()}));
            continue;
        }
        // The differences are gathered before Edit, so an unchanged row is neither edited nor
        // posted. A change with TvaVt "N1", stored "n1", and an empty CptVt gives no difference
        // and is skipped.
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
    // Ended here rather than left to the destructor, which swallows errors: a failure of the last
    // write must reach Lancer.
    lot.Terminer();
    // Puts the changes back on their first row before the guard enables the views again.
    changements.First();
}

// Lancer calls this for the proposals, then for the indirect base rows. Both datasets must have
// the seven key fields, the amounts of MontantsTarif and the old and new code fields, all looked
// up by name before the scan.
void MiseAJourTva::MettreAJourTarifs(TDataSet *Table)
{
    TKDTable &tarif = *m_kdtTarifDef;
    IAssistantQueNorEvents *evenements = m_liens.Notifications.Evenements();
    // Remembers who opened the table: when the caller did, it stays open for the next pass.
    const bool ouverte = tarif.Active();
    if (!ouverte)
        OuvrirTable(tarif);
    // Runs after the batch has ended, since lot is declared later and destroyed first. The count
    // is taken before any closing.
    const auto fermer = qScopeGuard([this, &tarif, ouverte] {
        m_ecrituresTarif.lignes = tarif.PostCount();
        if (!ouverte)
            tarif.Close();
    });
    Table->DisableControls();
    // The return to the first row is in the guard here, so it also happens when the scan fails.
    const auto reactiver = qScopeGuard([Table] {
        Table->First();
        Table->EnableControls();
    });

    // The values are passed to FindKey in this order, so it has to match the order of the fields
    // in TARIF's key.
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
    // Serves only the journal lines below; the code written to TARIF is the new one.
    TField *ancienCode = Table->FieldByName(QStringLiteral("AncienTVACode"));
    TField *nouveauCode = Table->FieldByName(ChampNouveauTVACode);
    TField *codeStocke = tarif.FieldByName(QStringLiteral("TVA"));

    std::vector<const Variant *> valeursCle;
    std::vector<std::pair<TField *, TField *>> differents;
    QString tampons[3];
    LotEcritures lot(tarif);
    for (Table->First(); !Table->Eof(); Table->Next()) {
        if (evenements)
            evenements->OnProgressionMajTarif(m_liens.Notifications.Sender(), article->TextInPlace(tampons[0]),
                                              categorie->TextInPlace(tampons[1]), nouveauCode->TextInPlace(tampons[2]));
        ValeursCle(champsCle, valeursCle);
        if (!tarif.FindKey(valeursCle)) {
            // The price category is named only when the row has one, so the journal shows no blank
            // category.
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
        // Kept apart from the amounts because it is a text: a new code alone is enough to write
        // the row, and an empty one leaves the stored code in place.
        const bool codeDifferent = TexteDifferent(nouveauCode, codeStocke);
        if (differents.empty() && !codeDifferent)
            continue;
        tarif.Edit();
        // Only the differing amounts are set. With PxVtTtc proposed at 12.06 for a stored 12.00
        // and a null MtRem, the price is replaced and the discount stays.
        for (const auto &[propose, stocke] : differents)
            stocke->SetAsFloat(propose->AsFloat());
        if (codeDifferent)
            codeStocke->SetAsString(nouveauCode->AsString());
        tarif.Post();
        lot.Poste();
    }
    // As for CPTAR, an error of the last batch is raised here instead of being lost in the
    // destructor.
    lot.Terminer();
}

bool MiseAJourTva::ArchiverParametrage()
{
    const QString &fichier = m_liens.NomFichierParametrage;
    const QString archive = NomArchiveParametrage(fichier, m_horloge());
    // Written beside its final name first, so that an older archive of the
    // same name is replaced only by a complete copy.
    const QString provisoire = archive + QStringLiteral(".tmp");
    // Clears what an interrupted copy may have left under that name, so the copy starts from
    // nothing.
    QFile::remove(provisoire);
    bool copie = PrivateFile::copyToNew(fichier, provisoire);
    if (copie) {
        // QFile::rename does not replace an existing file, so an archive of the same name has to
        // go first. This is reached only once the copy is complete.
        QFile::remove(archive);
        copie = QFile::rename(provisoire, archive);
    }
    // After a successful rename nothing is left under this name; after a failure this removes the
    // partial or unused copy.
    QFile::remove(provisoire);
    if (!copie)
        m_journal.Add(Format(QStringLiteral("Erreur : le fichier de paramétrage \"%s\" n'a pas pu être archivé "
                                            "sous \"%s\" => il est conservé et l'assistant n'a pas été réinitialisé."),
                             {QDir::toNativeSeparators(fichier), QDir::toNativeSeparators(archive)}));
    // False makes Lancer skip the reset, so the parameter file and the wizard's tables stay as
    // they are.
    return copie;
}

void MiseAJourTva::ReinitialiserParametrage()
{
    const QString &fichier = m_liens.NomFichierParametrage;
    // With no file there is nothing to reset: the tables keep their rows and the folder is not
    // reopened.
    if (fichier.isEmpty() || !QFileInfo::exists(fichier))
        return;
    SupprimerFichier(fichier);
    // Reopening the folder already open reads the new, empty file, which
    // empties only the tables a file holds; the pending CPTAR changes, the
    // assignment pages and the documents go too.
    m_liens.Tables.ViderTable(m_liens.Tables.cdsCptar());
    m_liens.Tables.ViderTable(m_liens.Tables.cdsNavigationAffectArtic());
    m_liens.Tables.ViderTable(m_liens.Tables.cdsListeDocs());
    // A copy, so the name handed to the opening stays the same even if Dossier changes while the
    // folder is being reopened.
    const QString dossier = m_liens.Dossier;
    m_liens.OuvrirDossier(dossier);
}
