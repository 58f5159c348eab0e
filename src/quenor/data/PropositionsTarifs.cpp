/*
 * Fills, edits, checks and deletes the price proposals in cdsMajTarifProp, leaving the price
 * arithmetic to the price-list module it owns. Brancher ties the table's events to that module: a
 * typed price leads to RecalculerApresSaisie, a new VAT code to its rate and then to CalculerPrix.
 * Both write into the same row and so fire the same OnChange handlers again; m_enSaisiePrix and
 * m_enChangementCode stop that second round. The shared guards in Gardes silence the handlers
 * while rows are loaded or computed. Calculer drops the old rows through Supprimer before the
 * module fills the table again.
 */
#include "PropositionsTarifs.h"

#include "NomsChamps.h"
#include "ControlesDesactives.h"
#include "Drapeau.h"
#include "EditionTable.h"
#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace {

const QString ChampPxVtHt = QStringLiteral("PxVtHt");
const QString ChampPxVtTtc = QStringLiteral("PxVtTtc");
const QString ChampNouveauTVATaux = QStringLiteral("NouveauTVATaux");

// Applied to the proposals and to the indirect rows alike, so each name here has to be a field of
// both tables. DtDeb is the one field of theirs without an entry and keeps its own label.
const QList<QPair<QString, QString>> LibellesTarif = {
    {QStringLiteral("ArticCode"), QStringLiteral("Article")},
    {QStringLiteral("Unite"), QStringLiteral("Unité")},
    {QStringLiteral("Catar"), QStringLiteral("Catégorie tarifaire")},
    {QStringLiteral("Clien"), QStringLiteral("Code Client")},
    {QStringLiteral("QtBasse"), QStringLiteral("Qté mini")},
    {QStringLiteral("Devise"), QStringLiteral("Monnaie")},
    {QStringLiteral("PxRevient"), QStringLiteral("Prix de revient")},
    {QStringLiteral("ArticLib"), QStringLiteral("Libellé article")},
    {QStringLiteral("AncienTVACode"), QStringLiteral("Code TVA actuel")},
    {QStringLiteral("CoefPr"), QStringLiteral("Coeff. prix de revient")},
    {QStringLiteral("TxRem"), QStringLiteral("Taux de remise")},
    {QStringLiteral("PxBaseHt"), QStringLiteral("Nouveau prix de base HT")},
    {QStringLiteral("PxBaseTtc"), QStringLiteral("Nouveau prix de base TTC")},
    {QStringLiteral("MtRem"), QStringLiteral("Nouveau montant de remise")},
    {QStringLiteral("PxVtHt"), QStringLiteral("Nouveau prix de vente HT")},
    {QStringLiteral("PxVtTtc"), QStringLiteral("Nouveau prix de vente TTC")},
    {ChampNouveauTVACode, QStringLiteral("Nouveau code TVA")},
    {QStringLiteral("NouveauTVATaux"), QStringLiteral("Nouveau taux TVA")},
    {QStringLiteral("AncienPxBaseHt"), QStringLiteral("Prix de base HT actuel")},
    {QStringLiteral("AncienPxBaseTtc"), QStringLiteral("Prix de base TTC actuel")},
    {QStringLiteral("AncienPxVtHt"), QStringLiteral("Prix de vente HT actuel")},
    {QStringLiteral("AncienPxVtTtc"), QStringLiteral("Prix de vente TTC actuel")}};

const QStringList PrixProposition = {
    QStringLiteral("PxRevient"),      QStringLiteral("PxBaseHt"),        QStringLiteral("PxBaseTtc"),
    QStringLiteral("PxVtHt"),         QStringLiteral("PxVtTtc"),         QStringLiteral("AncienPxBaseHt"),
    QStringLiteral("AncienPxBaseTtc"), QStringLiteral("AncienPxVtHt"), QStringLiteral("AncienPxVtTtc")};

// The checks of a proposal before a post and before the page is left.
void ControlerLigneProposition(const TDataSet *Table)
{
    // The order of the tests decides the message: a row lacking both prices and the code is
    // refused for its HT price first.
    if (Vide(Table->FieldByName(ChampPxVtHt)))
        throw EKDWarning(QStringLiteral("Le nouveau prix HT doit être renseigné"));
    if (Vide(Table->FieldByName(ChampPxVtTtc)))
        throw EKDWarning(QStringLiteral("Le nouveau prix TTC doit être renseigné"));
    if (Vide(Table->FieldByName(ChampNouveauTVACode)))
        throw EKDWarning(QStringLiteral("Le nouveau code de TVA doit être renseigné"));
}

} // namespace

// The module gets no owner (nullptr), as the unique_ptr deletes it. The body reads m_liens because
// the parameter has been moved from by then.
PropositionsTarifs::PropositionsTarifs(Liens Liens)
    : m_liens(std::move(Liens)), m_prixModule(std::make_unique<TDmMiseAJourTarif>(nullptr))
{
    m_prixModule->SetSessionName(m_liens.Session);
    // The events are looked up at each call, not captured, so a form that sets or removes them
    // after construction is followed.
    m_prixModule->OnProgressionChargeTarif = [this](const QString &Article, const QString &CodeTva,
                                                    const QString &Categorie) {
        if (IAssistantQueNorEvents *evenements = m_liens.Notifications.Evenements())
            evenements->OnProgressionChargeTarif(Article, CodeTva, Categorie);
    };
}

void PropositionsTarifs::Reinitialiser()
{
    m_enSaisiePrix = false;
    m_enChangementCode = false;
}

// --- field and dataset events of the proposals -------------------------------------

void PropositionsTarifs::Brancher()
{
    TKDClientDataSet *propositions = m_liens.Tables.cdsMajTarifProp();
    TKDClientDataSet *indirectes = m_liens.Tables.cdsMajTarifBaseIndirecte();
    for (TDataSet *table : {static_cast<TDataSet *>(propositions), static_cast<TDataSet *>(indirectes)})
        for (const auto &libelle : LibellesTarif)
            table->FieldByName(libelle.first)->SetDisplayLabel(libelle.second);

    for (const QString &nom : PrixProposition)
        propositions->FieldByName(nom)->OnGetText = [this](TField *champ, QString &texte, bool affichage) {
            m_liens.PrixGetText(champ, texte, affichage);
        };
    propositions->FieldByName(QStringLiteral("QtBasse"))->OnGetText = QtBasseGetText;

    TField *taux = propositions->FieldByName(ChampNouveauTVATaux);
    TField *code = propositions->FieldByName(ChampNouveauTVACode);
    taux->OnGetText = CorrespondancesTva::cdsCorrespTauxGetText;
    // The rate is checked only while the guards let events through; a rate written during a load
    // or a calculation is not held to the operator's rule.
    taux->OnValidate = [this](TField *champ) {
        if (m_liens.Gardes.EvenementsActifs())
            CorrespondancesTva::ControlerTaux(champ);
    };

    propositions->BeforeInsert = [this](TDataSet *) {
        // The operator cannot add price rows.
        if (m_liens.Gardes.EvenementsActifs())
            throw EAbort();
    };
    // An exception here keeps the row from being posted. Rows the module posts while it propagates
    // a change skip the check, so that one incomplete row does not break off the propagation.
    propositions->BeforePost = [this](TDataSet *table) {
        if (m_liens.Gardes.EvenementsActifs() && !m_prixModule->EnPropagation())
            ControlerLigneProposition(table);
    };
    // Only EnChargement stops this step. Unlike BeforePost it does not test EnPropagation, so a
    // post the module makes to this table while propagating comes back into ApresValidationLigne.
    propositions->AfterPost = [this, propositions, indirectes](TDataSet *) {
        if (!m_liens.Gardes.EnChargement)
            m_prixModule->ApresValidationLigne(propositions, indirectes);
    };

    // Shared by both selling prices; saisi tells the module which one was typed and so which one
    // to keep. Typing PxVtHt raises m_enSaisiePrix, and when the module then writes PxVtTtc this
    // lambda is entered with SaisieTTC and returns at once. Without the flag each price would go
    // on recomputing the other.
    const auto saisiePrix = [this, propositions, taux](quint8 saisi) {
        if (!m_liens.Gardes.EvenementsActifs() || m_enChangementCode || m_enSaisiePrix)
            return;
        Drapeau saisie(m_enSaisiePrix);
        m_prixModule->RecalculerApresSaisie(propositions, saisi, taux->AsFloat());
    };
    propositions->FieldByName(ChampPxVtHt)->OnChange = [saisiePrix](TField *) {
        saisiePrix(TDmMiseAJourTarif::SaisieHT);
    };
    propositions->FieldByName(ChampPxVtTtc)->OnChange = [saisiePrix](TField *) {
        saisiePrix(TDmMiseAJourTarif::SaisieTTC);
    };
    code->OnChange = [this, propositions, taux, code](TField *) {
        if (!m_liens.Gardes.EvenementsActifs())
            return;
        LigneTva ligne;
        // The VAT type comes from the article's current code, not from the new one. When the
        // current code is not found, the new code stays in the row but its rate and prices are
        // left as they were.
        if (!m_liens.Recherches.ChercherTva(propositions->FieldByName(QStringLiteral("AncienTVACode"))->AsString(), ligne))
            return;
        // Raised before the rate and the prices are written, so that saisiePrix does not take the
        // computed prices for typed ones.
        Drapeau changement(m_enChangementCode);
        // Must come before CalculerPrix, which is given the rate just written to taux.
        m_liens.Correspondances.TauxDepuisCode(taux, code, ligne.TypTva);
        m_prixModule->CalculerPrix(propositions, m_liens.ModeTarif, taux->AsFloat());
    };
}

void PropositionsTarifs::RecalculerPrix()
{
    TKDClientDataSet *propositions = m_liens.Tables.cdsMajTarifProp();
    // The prices are the module's: the typed-price rules must not run on them.
    Drapeau changement(m_enChangementCode);
    m_prixModule->CalculerPrix(propositions, m_liens.ModeTarif,
                               propositions->FieldByName(ChampNouveauTVATaux)->AsFloat());
}

// The text is made from the float value, so a quantity of 12.5 keeps its decimals; the integer
// reading serves only to recognise -1.
void PropositionsTarifs::QtBasseGetText(TField *Sender, QString &Text, bool)
{
    if (Sender->IsNull() || Sender->AsInteger() == -1)
        Text.clear();
    else
        Text = FloatToStr(Sender->AsFloat());
}

// Answers HT when the table is closed or the row has no price category; otherwise the category
// decides.
bool PropositionsTarifs::TarifCourantHT()
{
    TKDClientDataSet *propositions = m_liens.Tables.cdsMajTarifProp();
    if (!propositions->Active())
        return true;
    const QString categorie = propositions->FieldByName(QStringLiteral("Catar"))->AsString();
    return categorie.isEmpty() || m_prixModule->CategorieHT(categorie);
}

// Stops at the first row that fails. The exception skips the final First, so the cursor stays on
// the row to be corrected; it goes back to the top only when every row passes.
void PropositionsTarifs::Controler()
{
    TKDClientDataSet *propositions = m_liens.Tables.cdsMajTarifProp();
    ControlesDesactives controles(propositions);
    for (propositions->First(); !propositions->Eof(); propositions->Next())
        ControlerLigneProposition(propositions);
    propositions->First();
}

// --- computing and dropping the proposals -------------------------------------------

void PropositionsTarifs::Supprimer(bool OublierArticles)
{
    m_liens.Notifications.Notifier(&IAssistantQueNorEvents::OnDebutSuppressionProposition);
    // Calculer passes false because it still needs this list to make the new proposals.
    if (OublierArticles)
        m_liens.Articles.Clear();
    TKDClientDataSet *propositions = m_liens.Tables.cdsMajTarifProp();
    {
        ControlesDesactives controles(propositions);
        propositions->First();
        // Delete leaves the cursor on a following row, so the loop needs no Next. The progress
        // texts are read before the row goes.
        while (!propositions->IsEmpty()) {
            if (IAssistantQueNorEvents *evenements = m_liens.Notifications.Evenements())
                evenements->OnProgressionSuppressionTarif(
                    m_liens.Notifications.Sender(), propositions->FieldByName(QStringLiteral("ArticCode"))->AsString(),
                    propositions->FieldByName(QStringLiteral("Catar"))->AsString(),
                    propositions->FieldByName(ChampNouveauTVACode)->AsString());
            propositions->Delete();
        }
    }
    m_liens.Tables.ViderTable(m_liens.Tables.cdsMajTarifBaseIndirecte());
}

void PropositionsTarifs::Calculer()
{
    TKDClientDataSet *propositions = m_liens.Tables.cdsMajTarifProp();
    // Existing proposals for the same mode are kept, and with them the prices the operator typed.
    // An empty table is computed again whatever the mode. ModeTarifCalcule is only read here; its
    // owner has to record the mode computed.
    if (!propositions->IsEmpty() && m_liens.ModeTarifCalcule == m_liens.ModeTarif)
        return;
    ControlesDesactives controles(propositions);
    // The base prices carried into the indirect rows are shown once, at the end.
    ControlesDesactives controlesIndirectes(m_liens.Tables.cdsMajTarifBaseIndirecte());
    // Has to precede the calculation, or rows of the former mode would remain among the new ones.
    Supprimer(false);
    m_liens.Notifications.Notifier(&IAssistantQueNorEvents::OnDebutCalculProposition);
    // Asked for again at each calculation and handed over before the parameters are read, so the
    // module does not go on with the values of an earlier company.
    m_prixModule->SetCodeSociete(m_liens.Recherches.GetCodeSociete());
    m_prixModule->SetExercice(m_liens.Recherches.GetExercice());
    m_prixModule->LireParametres();
    {
        // The block ends before First is called, so the flag is down again when the cursor moves
        // to the top row.
        Drapeau traitement(m_liens.Gardes.EnTraitement);
        // Only the sales correspondences drive prices.
        m_prixModule->CalculerProposition(m_liens.Articles, m_liens.ModeTarif, propositions,
                                          m_liens.Tables.cdsCorrespTauxTvaVt(), m_liens.Tables.cdsMajTarifBaseIndirecte());
    }
    propositions->First();
}
