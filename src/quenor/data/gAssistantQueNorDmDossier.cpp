// The data module's company tables: its session, its datasets on the open
// folder, the company settings read at opening and the look-ups in TVA,
// EXO, SOCIE, CPTAR, ARTIC and FAMART.
#include "gAssistantQueNorDm.h"

#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"
#include "platform/paradox/TSessionList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Closes a query when the scope ends, also on failure.
class FermetureRequete
{
public:
    // Takes a query that belongs to m_datasets and never deletes it. Built just before Open, it
    // also covers an Open that throws and a return from inside the reading loop.
    explicit FermetureRequete(TDataSet *requete) : m_requete(requete) {}
    ~FermetureRequete()
    {
        try {
            m_requete->Close();
        } catch (...) {
            // Closing a read query holds no file; the failure that is
            // leaving the scope is the one to report.
        }
    }
    FermetureRequete(const FermetureRequete &) = delete;
    FermetureRequete &operator=(const FermetureRequete &) = delete;

private:
    TDataSet *m_requete;
};

// Where the euro sign is stored in DEVISE (its code page has none).
const QChar EuroStocke = QLatin1Char('#');

// The %s receives the engine's message in SonderVerrous, which passes Format one argument, so the
// text must keep exactly one placeholder.
const QString MessageInitialisation = QStringLiteral(
    "Une erreur a été rencontrée lors de l'initialisation.\r\nVeuillez fermer et relancer l'assistant.\r\n\r\n"
    "Si le problème persiste, veuillez fermer, s'ils sont ouverts, les \r\nlogiciels de gestion commerciale et "
    "de comptabilité et \r\nrelancer à nouveau l'assistant\r\n\r\n(Erreur code : %s)");

} // namespace

// --- the session and the datasets ------------------------------------------------------

void TdmAssistantQUENor::CreerDatasetsDossier()
{
    m_sSessionManager = new TSession(this);
    // NomSessionSaisie is also what CreerRequete hands to the queries: the shared name ties them
    // to this session, so it must not be changed on one side alone.
    m_sSessionManager->SetName(QStringLiteral("sSessionManager"));
    m_sSessionManager->SetSessionName(NomSessionSaisie);

    m_kdtModap = CreerTable(QStringLiteral("kdtModap"), QStringLiteral("MODAP"));
    m_kdtSocie = CreerTable(QStringLiteral("kdtSocie"), QStringLiteral("SOCIE"));
    m_kdtTVA = CreerTable(QStringLiteral("kdtTVA"), QStringLiteral("TVA"));
    m_kdtArtic = CreerTable(QStringLiteral("kdtArtic"), QStringLiteral("ARTIC.DB"));
    m_kdtFamArt = CreerTable(QStringLiteral("kdtFamArt"), QStringLiteral("FAMART.DB"));
    // Searched on its code through the index "I_Code", or through the key
    // when the code leads it: the index file is not in every folder.
    m_kdtFamArt->SetIndexFieldNames(QStringLiteral("Code"));
    m_kdtTarif = CreerTable(QStringLiteral("kdtTarif"), QStringLiteral("TARIF.DB"));
    m_kdtParac = CreerTable(QStringLiteral("kdtParac"), QStringLiteral("Parac.DB"));
    m_kdtpcexo = CreerTable(QStringLiteral("kdtpcexo"), QStringLiteral("pcexo"));
    m_kdtDevise = CreerTable(QStringLiteral("kdtDevise"), QStringLiteral("DEVISE"));
    m_kdtCatar = CreerTable(QStringLiteral("kdtCatar"), QStringLiteral("CATAR"));

    // The rate is compared by plain equality, so a caller must pass the value as TVA stores it,
    // not a rounded one.
    m_kdqTVACodeFromTaux = CreerRequete(
        QStringLiteral("kdqTVACodeFromTaux"),
        {QStringLiteral("Select Socie, Exo, Code, Lib, Cpte, TypTva, Tx from TVA where Socie = :CODESOCIE and "
                        "Exo = :CODEEXO and Tx = :TAUX and TypTva = :TYPETVA")});
    m_kdqTVATauxFromCode = CreerRequete(
        QStringLiteral("kdqTVATauxFromCode"),
        {QStringLiteral("SELECT Tx FROM TVA "),
         QStringLiteral("WHERE Socie = :CODESOCIE and Exo = :CODEEXO and Code = :CODETVA and TypTva = :TYPETVA")});
    // Gives one row per rate with its number of codes. If codes 1 and 4 both stand at 20, the row
    // is (20, 2).
    m_kdqTVAMultiCodePourUnTaux = CreerRequete(
        QStringLiteral("kdqTVAMultiCodePourUnTaux"),
        {QStringLiteral("Select Tx, Count(Code) as TotalCodeTVA from Tva where Socie = :CODESOCIE and "
                        "Exo = :CODEEXO and TypTva = :TYPETVA  group by Tx")});
    // The descending order matters: GetExercice reads the first row alone and relies on it being
    // the year that ends last.
    m_kdqExo = CreerRequete(
        QStringLiteral("kdqExo"),
        {QStringLiteral("SELECT Exo, DtFin FROM Exo WHERE Flclo=0 AND Socie = :SOCIE ORDER BY DtFin Desc")});
    // Its SQL is made for each use (CodesTvaCptar).
    m_kdqCodeTvaCptar = CreerRequete(QStringLiteral("kdqCodeTvaCptar"), {});
    m_qRecupNetFileDir = CreerRequete(QStringLiteral("qRecupNetFileDir"), {QStringLiteral("SELECT Nom FROM Verrous")});
}

TKDTable *TdmAssistantQUENor::CreerTable(const QString &Nom, const QString &NomTable, const QString &Session)
{
    return m_datasets.addTable(Nom, NomTable, Session, Name());
}

TKDQuery *TdmAssistantQUENor::CreerRequete(const QString &Nom, const QStringList &Sql)
{
    return m_datasets.addQuery(Nom, Sql, NomSessionSaisie, Name());
}

// A table that is already open is left alone, with its cursor where it was. Callers may therefore
// call this before each look-up, but must not expect a fresh position.
void TdmAssistantQUENor::Ouvrir(TDataSet *Table)
{
    if (!Table->Active())
        Table->Open();
}

// --- pointing at a company folder ----------------------------------------------------------

void TdmAssistantQUENor::PointerTablesSurDossier(const QString &Chemin)
{
    // The look-ups leave several tables open on the previous folder, so all datasets are closed
    // before the session is. They are pointed at the new folder last, once the session is open
    // again and the probe has passed.
    m_datasets.closeAll();
    PointerTablesTarifs(Chemin);

    TSession *session = m_sSessionManager;
    session->Close();
    // Both directories are changed between Close and Open, so the session starts with them in
    // place. Case is ignored because two spellings of one Windows path are the same folder.
    if (session->PrivateDir().compare(m_repertoireTravail, Qt::CaseInsensitive) != 0)
        session->SetPrivateDir(m_repertoireTravail);
    if (session->NetFileDir().compare(m_repertoireTravail, Qt::CaseInsensitive) != 0)
        session->SetNetFileDir(m_repertoireTravail);
    session->Open();

    // Registered, not used: the datasets name the folder itself.
    const QString alias = QStringLiteral("QuENOR");
    // An alias that already exists is left as it is, whatever path it holds, so no dataset may
    // come to rely on it for the current folder.
    if (!session->IsAlias(alias)) {
        session->SetConfigMode(TSession::cmSession);
        try {
            session->AddStandardAlias(alias, Chemin, QStringLiteral("PARADOX"));
        } catch (...) {
            // The configuration mode belongs to the session and outlasts this call. It is put back
            // on both ways out, or later alias work would stay limited to cmSession.
            session->SetConfigMode(TSession::cmAll);
            throw;
        }
        session->SetConfigMode(TSession::cmAll);
    }

    // A failure here leaves by exception, before the passwords are added and before pointAt gives
    // the datasets the new folder.
    SonderVerrous(Chemin);

    // The two passwords go to two sessions: the first to the module's own, the second to whichever
    // session is current, if there is one.
    session->AddPassword(m_settings.motDePasseTables1);
    if (TSession *courante = Sessions().CurrentSession())
        courante->AddPassword(m_settings.motDePasseTables2);

    m_datasets.pointAt(Chemin);
}

void TdmAssistantQUENor::SonderVerrous(const QString &Chemin)
{
    // The engine keeps no network-control file, so no folder is ever found
    // controlled by another one: the session keeps the work folder as its
    // network-control directory. The probe still tells a folder the engine
    // cannot read.
    m_qRecupNetFileDir->SetDatabaseName(Chemin);
    try {
        // Only success or failure counts: no row is read. A database error becomes a warning for
        // the user; any other exception passes through unchanged.
        m_qRecupNetFileDir->ExecSQL();
    } catch (const EDatabaseError &e) {
        throw EKDWarning(Format(MessageInitialisation, {e.Message()}));
    }
}

void TdmAssistantQUENor::ViderTablesDossier(const QString &)
{
    // Only the working client datasets are emptied; the folder's own tables are not touched, and
    // the path parameter is ignored. A new working table that must start empty for each folder has
    // to be added to this list.
    for (TKDClientDataSet *table : {m_tables.cdsCorrespTauxTvaVt(), m_tables.cdsCorrespTauxTvaAc(), m_tables.cdsMajTarifProp(),
                                    m_tables.cdsMajTarifBaseIndirecte(), m_tables.cdsAffectArtic(), m_tables.cdsCptar(),
                                    m_tables.cdsNavigationAffectArtic(), m_tables.cdsListeDocs()})
        ViderTable(table);
}

// --- company settings ------------------------------------------------------------------------

void TdmAssistantQUENor::LireParametresDossier()
{
    Ouvrir(m_kdtModap);
    // A module with no row counts as absent, just like one whose Present is not exactly "O". The
    // && keeps Present from being read when FindKey has not found a row.
    const auto present = [this](const QString &module) {
        return m_kdtModap->FindKey({QStringLiteral("KPX"), module})
            && m_kdtModap->FieldByName(QStringLiteral("Present"))->AsString() == QStringLiteral("O");
    };
    // Either module is enough; L is looked up only when H is absent.
    m_achatsGeres = present(QStringLiteral("H")) || present(QStringLiteral("L"));
    m_multiSites = present(QStringLiteral("R"));
    m_kdtModap->Close();

    // These defaults stand if a link in the chain is missing: the MONNAIE_PREF row in PARAC, whose
    // Va1 holds the currency code, or the row with that code in DEVISE.
    m_nbDecimales = 2;
    m_symboleMonnaie.clear();
    Ouvrir(m_kdtParac);
    if (m_kdtParac->FindKey({QStringLiteral("MONNAIE_PREF")})) {
        Ouvrir(m_kdtDevise);
        if (m_kdtDevise->FindKey({m_kdtParac->FieldByName(QStringLiteral("Va1"))->AsString()})) {
            m_nbDecimales = m_kdtDevise->FieldByName(QStringLiteral("NbDecPu"))->AsInteger();
            const QString symbole = m_kdtDevise->FieldByName(QStringLiteral("Symbole"))->AsString();
            // With an empty symbol the decimals of the currency still apply and the symbol stays
            // blank. A stored "#" comes out as the euro sign, while a symbol without "#" is kept
            // as it is.
            if (!symbole.isEmpty())
                m_symboleMonnaie = QString(symbole).replace(EuroStocke, QChar(0x20AC));
        }
    }

    Ouvrir(m_kdtTarif);
    m_tarifsPresents = !m_kdtTarif->IsEmpty();

    m_familleTypeV = false;
    m_plusieursFamilles = false;
    // FAMART may be missing from a folder; both family flags then stay false.
    if (m_kdtFamArt->Exists()) {
        Ouvrir(m_kdtFamArt);
        m_plusieursFamilles = m_kdtFamArt->RecordCount() > 1;
        // The flag is overwritten at each row, so the loop must stop once it is true. With types
        // P, V, P the third row is never tested and the result stays true.
        for (m_kdtFamArt->First(); !m_kdtFamArt->Eof() && !m_familleTypeV; m_kdtFamArt->Next())
            m_familleTypeV = m_kdtFamArt->FieldByName(QStringLiteral("TypeFamArt"))
                                 ->AsString()
                                 .compare(QStringLiteral("V"), Qt::CaseInsensitive)
                             == 0;
        m_kdtFamArt->Close();
    }
}

int TdmAssistantQUENor::GetExercice()
{
    // Zero means not known yet. If years 7 and 8 match and 8 ends later, 8 is kept and later calls
    // skip the query; if no row matches, 0 is returned and the next call asks again.
    if (m_exercice == 0) {
        // Left open: the open fiscal year stays at hand.
        m_kdqExo->Close();
        m_kdqExo->ParamByName(QStringLiteral("SOCIE"))->SetAsString(GetCodeSociete());
        m_kdqExo->Open();
        if (!m_kdqExo->IsEmpty())
            m_exercice = m_kdqExo->FieldByName(QStringLiteral("Exo"))->AsInteger();
    }
    return m_exercice;
}

QString TdmAssistantQUENor::GetRaisonSociale()
{
    Ouvrir(m_kdtSocie);
    // The name is copied out before the table closes. An unknown company code gives an empty
    // string, not an error.
    const QString raison =
        m_kdtSocie->FindKey({GetCodeSociete()}) ? m_kdtSocie->FieldByName(QStringLiteral("Lib"))->AsString() : QString();
    m_kdtSocie->Close();
    return raison;
}

bool TdmAssistantQUENor::PlusieursCodesParTaux(const QString &TypeTva)
{
    TKDQuery *requete = m_kdqTVAMultiCodePourUnTaux;
    requete->Close();
    requete->ParamByName(QStringLiteral("CODESOCIE"))->SetAsString(GetCodeSociete());
    requete->ParamByName(QStringLiteral("CODEEXO"))->SetAsInteger(GetExercice());
    requete->ParamByName(QStringLiteral("TYPETVA"))->SetAsString(TypeTva);
    FermetureRequete fermeture(requete);
    requete->Open();
    // One rate with two codes settles the answer, so the loop returns at once and leaves the
    // closing to the guard.
    for (requete->First(); !requete->Eof(); requete->Next())
        if (requete->FieldByName(QStringLiteral("TotalCodeTVA"))->AsInteger() > 1)
            return true;
    return false;
}

// --- look-ups ----------------------------------------------------------------------------------

QStringList TdmAssistantQUENor::CodesTvaCptar(const QString &Cote)
{
    // The side goes into the SQL text: only the two known ones.
    if (Cote != QStringLiteral("Vt") && Cote != QStringLiteral("Ac"))
        throw EKDWarning(QStringLiteral("Type de tva non gérée"));
    TKDQuery *requete = m_kdqCodeTvaCptar;
    requete->Close();
    requete->SQL().Clear();
    // A column name cannot be a query parameter, hence the text built here: "Vt" gives SELECT
    // TvaVt FROM Cptar GROUP BY TvaVt. The grouping returns each code once.
    requete->SQL().Add(QStringLiteral("SELECT Tva") + Cote + QStringLiteral(" FROM Cptar GROUP BY Tva") + Cote);
    FermetureRequete fermeture(requete);
    requete->Open();
    QStringList codes;
    for (requete->First(); !requete->Eof(); requete->Next())
        codes.append(requete->Fields(0)->AsString());
    return codes;
}

bool TdmAssistantQUENor::ChercherTva(const QString &Code, LigneTva &Ligne)
{
    const QString societe = GetCodeSociete();
    const int exercice = GetExercice();
    Ouvrir(m_kdtTVA);
    // The key values must follow this order: company, year, code. When nothing is found, Ligne
    // keeps what the caller had in it.
    if (!m_kdtTVA->FindKey({societe, exercice, Code}))
        return false;
    Ligne.Code = m_kdtTVA->FieldByName(QStringLiteral("Code"))->AsString();
    Ligne.Tx = m_kdtTVA->FieldByName(QStringLiteral("Tx"))->AsFloat();
    Ligne.TypTva = m_kdtTVA->FieldByName(QStringLiteral("TypTva"))->AsString();
    Ligne.Lib = m_kdtTVA->FieldByName(QStringLiteral("Lib"))->AsString();
    Ligne.Cpte = m_kdtTVA->FieldByName(QStringLiteral("Cpte"))->AsString();
    return true;
}

// Returns a list because several codes can share a rate; it is empty when none matches. The SQL
// sets no order, so the first code has no special standing.
QStringList TdmAssistantQUENor::CodesDepuisTaux(double Taux, const QString &TypeTva)
{
    TKDQuery *requete = m_kdqTVACodeFromTaux;
    requete->Close();
    requete->ParamByName(QStringLiteral("CODESOCIE"))->SetAsString(GetCodeSociete());
    requete->ParamByName(QStringLiteral("CODEEXO"))->SetAsInteger(GetExercice());
    requete->ParamByName(QStringLiteral("TAUX"))->SetAsFloat(Taux);
    requete->ParamByName(QStringLiteral("TYPETVA"))->SetAsString(TypeTva);
    FermetureRequete fermeture(requete);
    requete->Prepare();
    requete->Open();
    QStringList codes;
    for (requete->First(); !requete->Eof(); requete->Next())
        codes.append(requete->FieldByName(QStringLiteral("Code"))->AsString());
    return codes;
}

// The reverse of CodesDepuisTaux. Unlike ChercherTva it also filters on the type, so a code that
// exists under another type gives an empty list.
QList<double> TdmAssistantQUENor::TauxDepuisCodeTva(const QString &Code, const QString &TypeTva)
{
    TKDQuery *requete = m_kdqTVATauxFromCode;
    requete->Close();
    requete->ParamByName(QStringLiteral("CODESOCIE"))->SetAsString(GetCodeSociete());
    requete->ParamByName(QStringLiteral("CODEEXO"))->SetAsInteger(GetExercice());
    requete->ParamByName(QStringLiteral("CODETVA"))->SetAsString(Code);
    requete->ParamByName(QStringLiteral("TYPETVA"))->SetAsString(TypeTva);
    FermetureRequete fermeture(requete);
    requete->Prepare();
    requete->Open();
    QList<double> taux;
    for (requete->First(); !requete->Eof(); requete->Next())
        taux.append(requete->FieldByName(QStringLiteral("Tx"))->AsFloat());
    return taux;
}

bool TdmAssistantQUENor::ChercherArticle(const QString &Code, QString &FamArtCode, QString &ArticLib,
                                         QString &FamArtLib)
{
    Ouvrir(m_kdtArtic);
    // An unknown article returns false before any of the three outputs is written.
    if (!m_kdtArtic->FindKey({Code}))
        return false;
    FamArtCode = m_kdtArtic->FieldByName(QStringLiteral("FamAr"))->AsString();
    ArticLib = m_kdtArtic->FieldByName(QStringLiteral("LibCourt"))->AsString();
    // Cleared first because the family may not be found: the result is still true, with an empty
    // family label, and the caller keeps no label from an earlier article.
    FamArtLib.clear();
    // LireParametresDossier closes FAMART, so the first search may have to open it. It then stays
    // open, and later searches skip the Exists test.
    if (m_kdtFamArt->Active() || m_kdtFamArt->Exists()) {
        Ouvrir(m_kdtFamArt);
        if (m_kdtFamArt->FindKey({FamArtCode}))
            FamArtLib = m_kdtFamArt->FieldByName(QStringLiteral("Libelle"))->AsString();
    }
    return true;
}
