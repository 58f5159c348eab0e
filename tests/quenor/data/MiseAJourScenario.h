#pragma once
// A generated company folder and the pending changes of its VAT update:
// V1 19,6 % becomes V6 20 % and V3 7 % becomes V7 10 % (A1 and A3 the same
// on purchases), with new accounts; every price row of those codes keeps its
// prices including tax and gets new prices excluding tax. The same seed
// gives the same folder and the same changes, so a child process rebuilds
// exactly what its parent set up.
//
// The data module runs for real on the folder: its tables are the Paradox
// files, the parameter file sits in the data root; only the look-ups of the
// other pages are scripted (ScriptedCompanyDm).
#include "ScriptedCompanyDm.h"

#include "fixtures/CompanyData.h"
#include "fixtures/CompanyFolderGenerator.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QVariantMap>
#include <functional>

namespace miseajour {

// The module with the update's confirmations answered and its events counted.
class UpdateDm : public ScriptedCompanyDm
{
public:
    using ScriptedCompanyDm::ScriptedCompanyDm;

    bool sauvegarde = true;          // answer to "Avez-vous une sauvegarde ..."
    bool reseau = true;              // answer to the network-mode dialog
    QStringList evenements;          // confirmations, start and end, in order
    int progressionsCptar = 0;
    int progressionsTarif = 0;
    std::function<void()> auDebut;   // run at OnDebutMiseAJour
    std::function<void()> parLigne;  // run at each row's progress

    void OnConfirmerSauvegarde(bool &Continuer) override
    {
        evenements << QStringLiteral("ConfirmerSauvegarde");
        Continuer = sauvegarde;
    }
    void OnConfirmerConfigReseau(bool &Continuer) override
    {
        evenements << QStringLiteral("ConfirmerConfigReseau");
        Continuer = reseau;
    }
    void OnDebutMiseAJour(TObject *) override
    {
        evenements << QStringLiteral("DebutMiseAJour");
        if (auDebut)
            auDebut();
    }
    void OnFinMiseAJour(TObject *) override { evenements << QStringLiteral("FinMiseAJour"); }
    void OnProgressionMajCptar(TObject *, const QString &, const QString &, const QString &) override
    {
        ++progressionsCptar;
        if (parLigne)
            parLigne();
    }
    void OnProgressionMajTarif(TObject *, const QString &, const QString &, const QString &) override
    {
        ++progressionsTarif;
        if (parLigne)
            parLigne();
    }
};

// Rows of cdsCptar and of a price table, by field name; a field left out is blank.
struct Changements
{
    QList<QVariantMap> cptar;
    QList<QVariantMap> tarif;
};

fixtures::CompanyOptions optionsScenario(int articles);
fixtures::CompanyData donneesScenario(int articles, std::uint64_t graine = 11);

// The changes the wizard would have prepared for the data.
Changements changementsScenario(const fixtures::CompanyData &donnees);

// Appends the rows to cdsCptar and to cdsMajTarifProp (or Prix when given).
void remplir(UpdateDm &dm, const Changements &changements, TDataSet *Prix = nullptr);

// The data as an update of those changes leaves it: a text is written when
// it is given and differs without regard to case, an amount when it is
// given and differs as a double (a blank stored amount is 0).
fixtures::CompanyData attendu(const fixtures::CompanyData &avant, const Changements &changements);

// Differences between a table file and the rows expected in it, as
// readable lines (empty: equal). Rows are matched by primary key.
// motsDePasse: what opens a protected table.
QStringList ecartsTable(const QString &fichier, const fixtures::TableDef &table, const QList<QVariantList> &lignes,
                        const QStringList &motsDePasse = QStringList());

// The fields whose bytes changed between two states of one table file,
// as "key|key|...:Field"; a changed byte outside every record other than
// the header's change counter gives "hors enregistrement N".
QSet<QString> champsModifies(const QString &fichier, const QByteArray &avant, const QByteArray &apres,
                             const QStringList &motsDePasse = QStringList());

// The same, computed from two states of the rows.
QSet<QString> champsDifferents(const fixtures::TableDef &table, const QList<QVariantList> &avant,
                               const QList<QVariantList> &apres);

// A table file's bytes without its header's change counter, which counts posts.
QByteArray sansCompteur(QByteArray octets);

// The path of a table of the folder (its file name as the fixtures write it).
QString fichierTable(const QString &dossier, const QString &table);

} // namespace miseajour
