#pragma once
// The update of the data module: CPTAR and TARIF rows written where a value
// changes, the journal of the rows not found, the archive of the parameter
// file and the reset. There is no transaction: each row is posted on its
// own, so a run cut short leaves the rows already written and a new run
// writes only what is left.
#include "CompanyDatasets.h"
#include "NotificationsAssistant.h"
#include "TablesAssistant.h"
#include "WizardDataSettings.h"
#include "kordan/data/kdTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

#include <QString>
#include <functional>
#include <memory>

class TComponent;

class MiseAJourTva
{
public:
    // What the update works with; all outlive it.
    struct Liens
    {
        const TComponent &Module; // names the tables in fault reports
        TablesAssistant &Tables;  // the pending changes written, and the tables a reset empties
        NotificationsAssistant &Notifications;
        const WizardDataSettings &Settings;
        const bool &TarifsPresents;
        // The open company folder and its parameter file.
        const QString &DatabaseName;
        const QString &Dossier;
        const QString &NomFichierParametrage;
        // Opens a company folder of the data root again.
        std::function<void(const QString &Dossier)> OuvrirDossier;
    };

    explicit MiseAJourTva(Liens Liens);

    void Lancer();
    // Raise EKDWarning when there is nothing to write or the commercial
    // application runs on this computer; EAbort when a confirmation is
    // refused (the backup question, then network mode).
    void ControlerAvant();
    // Writes the TARIF rows of one price table (the proposals or the
    // indirect rows), in its index order; it ends on its first row.
    void MettreAJourTarifs(TDataSet *Table);
    void ReinitialiserParametrage();
    // PARAC's "XRESEAU" row has Vn1 = 1.
    bool ModeReseau();

    // The lines of the last update, emptied when the module starts.
    TStringList &Journal() { return m_journal; }
    TKDTable *CptarDef() const { return m_kdtCptarDef.get(); }
    TKDTable *TarifDef() const { return m_kdtTarifDef.get(); }
    static QString NomArchiveParametrage(const QString &Fichier, TDateTime Moment);
    void SetHorloge(std::function<TDateTime()> Horloge) { m_horloge = std::move(Horloge); }
    TDateTime Maintenant() const { return m_horloge(); }

private:
    // What the update wrote to a table: its step ended, and its posts.
    struct EcrituresTable
    {
        bool terminee = false;
        int lignes = 0;
    };

    void MettreAJourCptar();
    // Opens one of the tables on the open company folder.
    void OuvrirTable(TKDTable &Table);
    // Opens a table the update writes and makes its writer, which rebuilds
    // the indexes a write cut short left behind its rows (marked as being
    // written, or not written yet), then closes it. A table that cannot be
    // written now (in use, read-only, damaged ...) is left as it is.
    void ReparerIndex(TKDTable &Table);
    // Raises the refusal a post to CPTAR or TARIF would meet, for each of
    // the two that the update will write.
    void ControlerTablesAEcrire();
    // The message of a failure that came once rows were written.
    QString MessageInterrompue(const QString &Cause) const;
    // Copies the parameter file to its archive; false, with a journal line,
    // when the archive cannot be written.
    bool ArchiverParametrage();
    Liens m_liens;
    TStringList m_journal;
    EcrituresTable m_ecrituresCptar;
    EcrituresTable m_ecrituresTarif;
    std::unique_ptr<TKDTable> m_kdtCptarDef = CompanyDatasets::makeTable(QStringLiteral("kdtCptarDef"), QStringLiteral("CPTAR"));
    std::unique_ptr<TKDTable> m_kdtTarifDef = CompanyDatasets::makeTable(QStringLiteral("kdtTarifDef"), QStringLiteral("TARIF"));
    std::function<TDateTime()> m_horloge = Now;
};

// True when a running process's executable (its file name, or its whole
// text) is NomExe, without regard to case.
bool ProcessusEnCours(const QString &NomExe);
