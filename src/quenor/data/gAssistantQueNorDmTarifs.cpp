// The data module's price proposals (pages 5) and pending documents (page 6).
#include "gAssistantQueNorDm.h"
#include "EditionTable.h"

#include "ControlesDesactives.h"
#include "Drapeau.h"
#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"
#include "platform/data/DatabaseError.h"
#include "platform/rtl/CaseInsensitivePath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <QFileInfo>
#include <QSet>

namespace {

const QString ChampPxVtHt = QStringLiteral("PxVtHt");
const QString ChampPxVtTtc = QStringLiteral("PxVtTtc");
const QString ChampNouveauTVACode = QStringLiteral("NouveauTVACode");
const QString ChampNouveauTVATaux = QStringLiteral("NouveauTVATaux");

// Field name to column heading. Libeller applies the whole list to both the proposals and the
// indirect rows, and uses each lookup's result at once, so a name added here must exist in both
// datasets.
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
    {QStringLiteral("NouveauTVACode"), QStringLiteral("Nouveau code TVA")},
    {QStringLiteral("NouveauTVATaux"), QStringLiteral("Nouveau taux TVA")},
    {QStringLiteral("AncienPxBaseHt"), QStringLiteral("Prix de base HT actuel")},
    {QStringLiteral("AncienPxBaseTtc"), QStringLiteral("Prix de base TTC actuel")},
    {QStringLiteral("AncienPxVtHt"), QStringLiteral("Prix de vente HT actuel")},
    {QStringLiteral("AncienPxVtTtc"), QStringLiteral("Prix de vente TTC actuel")}};

// ChargerDocuments also fills Tiers, which has no entry here, so Libeller sets no heading for it.
const QList<QPair<QString, QString>> LibellesDocuments = {
    {QStringLiteral("Typdoc"), QStringLiteral("Type")},
    {QStringLiteral("Nr"), QStringLiteral("Numéro")},
    {QStringLiteral("Dt"), QStringLiteral("Date")},
    {QStringLiteral("Adres"), QStringLiteral("Adresse tiers")},
    {QStringLiteral("MtHt"), QStringLiteral("Montant HT")},
    {QStringLiteral("MtTtc"), QStringLiteral("Montant TTC")},
    {QStringLiteral("MtRDu"), QStringLiteral("Montant restant dû")},
    {QStringLiteral("Ref"), QStringLiteral("Référence")}};

// The fields whose text goes through PrixGetText. Those left out, such as CoefPr and TxRem, are
// ratios and must not take a currency symbol.
const QStringList PrixProposition = {
    QStringLiteral("PxRevient"),      QStringLiteral("PxBaseHt"),        QStringLiteral("PxBaseTtc"),
    QStringLiteral("PxVtHt"),         QStringLiteral("PxVtTtc"),         QStringLiteral("AncienPxBaseHt"),
    QStringLiteral("AncienPxBaseTtc"), QStringLiteral("AncienPxVtHt"), QStringLiteral("AncienPxVtTtc")};

void Libeller(TDataSet *Table, const QList<QPair<QString, QString>> &Libelles)
{
    for (const auto &libelle : Libelles)
        Table->FieldByName(libelle.first)->SetDisplayLabel(libelle.second);
}

// The checks of a proposal before a post and before the page is left.
void ControlerLigneProposition(const TDataSet *Table)
{
    // The checks stop at the first blank field, in the order price without tax, price with tax,
    // code. Thrown from BeforePost, the exception keeps the row from being posted.
    if (Vide(Table->FieldByName(ChampPxVtHt)))
        throw EKDWarning(QStringLiteral("Le nouveau prix HT doit être renseigné"));
    if (Vide(Table->FieldByName(ChampPxVtTtc)))
        throw EKDWarning(QStringLiteral("Le nouveau prix TTC doit être renseigné"));
    if (Vide(Table->FieldByName(ChampNouveauTVACode)))
        throw EKDWarning(QStringLiteral("Le nouveau code de TVA doit être renseigné"));
}

// The DOCEN index of the documents not yet validated, on their validation
// flag ("N" while not validated), and the application's name of that flag.
const QString IndexValidation = QStringLiteral("I_validation");
const QString NonValide = QStringLiteral("N");

// Why the documents page lists nothing, in the operator's words: the table
// file and its index, and that the update can go on.
QString AvertissementDocumentsNonListes(const TKDTable &Docen)
{
    const QString nom = Docen.TableName() + QStringLiteral(".DB");
    // An empty result means that the folder has no such file, whatever the case of its name.
    // Otherwise the path found supplies the file name shown in the second message.
    const QString fichier = CaseInsensitivePath::resolve(Docen.DatabaseName(), nom);
    // Both messages end with this text, so the operator learns in either case that the update can
    // go on and what to check by hand.
    const QString suite = QStringLiteral(
        "\r\nCette liste n'est qu'un rappel : vous pouvez poursuivre la mise à jour de la TVA. Vérifiez alors "
        "vous-même, dans votre logiciel de gestion commerciale, les documents non comptabilisés qui portent "
        "les anciens taux.");
    if (fichier.isEmpty())
        return Format(QStringLiteral("Les documents non comptabilisés ne peuvent pas être listés : la table \"%s\" "
                                     "est absente du dossier."),
                      {nom})
               + suite;
    // With the file present, the failure is put down to the index.
    return Format(QStringLiteral("Les documents non comptabilisés ne peuvent pas être listés : l'index \"%s\" de la "
                                 "table \"%s\" est absent ou inutilisable."),
                  {IndexValidation, QFileInfo(fichier).fileName()})
           + suite;
}

} // namespace

// Builds the price module and the tables of the documents page, without opening anything: the
// folder comes later from PointerTablesTarifs, and ChargerDocuments opens the tables. The client
// datasets must already exist, because BrancherPropositions sets labels and handlers on their
// fields.
void TdmAssistantQUENor::CreerModuleTarifs()
{
    m_prixModule = std::make_unique<TDmMiseAJourTarif>(nullptr);
    m_prixModule->SetSessionName(QStringLiteral("SessionSaisie"));
    m_prixModule->OnProgressionChargeTarif = [this](const QString &Article, const QString &CodeTva,
                                                    const QString &Categorie) {
        // Tested at each call and not when the handler is set, since the listener may be absent
        // when a load reports its progress.
        if (m_evenements)
            m_evenements->OnProgressionChargeTarif(Article, CodeTva, Categorie);
    };

    const auto creerTable = [this](const QString &nom, const QString &table) {
        auto t = std::make_unique<TKDTable>();
        t->SetName(nom);
        t->SetOwnerName(Name());
        t->SetTableName(table);
        return t;
    };
    m_kdtListeDocDocen = creerTable(QStringLiteral("kdtListeDocDocen"), QStringLiteral("DOCEN"));
    m_kdtListeDocDocli = creerTable(QStringLiteral("kdtListeDocDocli"), QStringLiteral("DOCLI"));
    m_kdtAdres = creerTable(QStringLiteral("kdtAdres"), QStringLiteral("Adres"));
    m_kddDocen = std::make_unique<TKDDataSource>();
    // The source receives a plain pointer; m_kdtListeDocDocen keeps the ownership of the table.
    m_kddDocen->SetDataSet(m_kdtListeDocDocen.get());
    BrancherPropositions();
}

// Moves the documents tables and the price module to another folder. Each table is closed before
// its folder changes, so no cursor stays on the former one, and it remains closed until
// ChargerDocuments opens it.
void TdmAssistantQUENor::PointerTablesTarifs(const QString &Chemin)
{
    for (TKDTable *table : {m_kdtListeDocDocen.get(), m_kdtListeDocDocli.get(), m_kdtAdres.get()}) {
        table->Close();
        table->SetDatabaseName(Chemin);
    }
    m_prixModule->SetDatabaseName(Chemin);
}

// --- field and dataset events of the proposals -------------------------------------

void TdmAssistantQUENor::BrancherPropositions()
{
    // The handlers below copy these plain pointers, as well as those of the fields. If either
    // dataset or its fields were created again, this method would have to run again, or the
    // handlers would use freed objects.
    TKDClientDataSet *propositions = m_cdsMajTarifProp.get();
    TKDClientDataSet *indirectes = m_cdsMajTarifBaseIndirecte.get();
    Libeller(propositions, LibellesTarif);
    Libeller(indirectes, LibellesTarif);
    Libeller(m_cdsListeDocs.get(), LibellesDocuments);

    const auto prixGetText = [this](TField *champ, QString &texte, bool affichage) {
        PrixGetText(champ, texte, affichage);
    };
    // Only the direct proposals get the price format and the handlers below; the indirect rows
    // receive labels alone.
    for (const QString &nom : PrixProposition)
        propositions->FieldByName(nom)->OnGetText = prixGetText;
    for (const QString &nom : {QStringLiteral("MtHt"), QStringLiteral("MtTtc"), QStringLiteral("MtRDu")})
        m_cdsListeDocs->FieldByName(nom)->OnGetText = prixGetText;
    propositions->FieldByName(QStringLiteral("QtBasse"))->OnGetText = cdsMajTarifPropQtBasseGetText;

    TField *taux = propositions->FieldByName(ChampNouveauTVATaux);
    TField *code = propositions->FieldByName(ChampNouveauTVACode);
    taux->OnGetText = cdsCorrespTauxGetText;
    // The rate is checked only while EvenementsActifs() holds, so values written by the program
    // itself at other times are not subjected to the operator's rules.
    taux->OnValidate = [this](TField *champ) {
        if (EvenementsActifs())
            ControlerTaux(champ);
    };

    // EAbort is by convention the silent exception: the insertion stops with no error message.
    // Code that adds rows to this dataset must do so while EvenementsActifs() is false, or its own
    // insertion is stopped here too.
    propositions->BeforeInsert = [this](TDataSet *) {
        // The operator cannot add price rows.
        if (EvenementsActifs())
            throw EAbort();
    };
    // While the module propagates a change, its own posts skip the check, so a blank field in a
    // row it reaches does not interrupt the propagation halfway.
    propositions->BeforePost = [this](TDataSet *table) {
        if (EvenementsActifs() && !m_prixModule->EnPropagation())
            ControlerLigneProposition(table);
    };
    // Hands the posted row and the indirect rows to the module. The condition is m_enChargement
    // alone, not EvenementsActifs(), so it does not follow the same rule as the other handlers.
    propositions->AfterPost = [this, propositions, indirectes](TDataSet *) {
        if (!m_enChargement)
            m_prixModule->ApresValidationLigne(propositions, indirectes);
    };

    // Shared by both sale prices; the argument tells the module which one was typed. Writing a
    // price field fires its OnChange again: if the recalculation after a typed PxVtHt sets
    // PxVtTtc, that nested call finds m_enSaisiePrix raised and returns. Without the flag the two
    // prices would keep recalculating each other.
    const auto saisiePrix = [this, propositions, taux](quint8 saisi) {
        if (!EvenementsActifs() || m_enChangementCode || m_enSaisiePrix)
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
    // A new code brings its rate, then new prices. The type of tax is taken from the row's old
    // code; when that code is not found, the handler returns with the rate and the prices as they
    // were.
    code->OnChange = [this, propositions, taux, code](TField *) {
        if (!EvenementsActifs())
            return;
        LigneTva ligne;
        if (!ChercherTva(propositions->FieldByName(QStringLiteral("AncienTVACode"))->AsString(), ligne))
            return;
        // Raised before the prices are written, so that saisiePrix ignores the changes made by
        // CalculerPrix and does not treat them as typed.
        Drapeau changement(m_enChangementCode);
        // The rate has to be set first, since CalculerPrix on the next line is given the value
        // read back from this field.
        TauxDepuisCode(taux, code, ligne.TypTva);
        m_prixModule->CalculerPrix(propositions, m_modeTarif, taux->AsFloat());
    };
}

// Recomputes the current row only, from the rate it already holds. Unlike the code's OnChange, it
// looks up no code and leaves the rate alone.
void TdmAssistantQUENor::RecalculerPrixProposition()
{
    TKDClientDataSet *propositions = m_cdsMajTarifProp.get();
    // The prices are the module's: the typed-price rules must not run on them.
    Drapeau changement(m_enChangementCode);
    m_prixModule->CalculerPrix(propositions, m_modeTarif, propositions->FieldByName(ChampNouveauTVATaux)->AsFloat());
}

void TdmAssistantQUENor::PrixGetText(TField *Sender, QString &Text, bool DisplayText) const
{
    // A null price shows as blank, which keeps it distinct from a price of zero.
    if (Sender->IsNull()) {
        Text.clear();
        return;
    }
    // The company's symbol and decimals on a copy of the settings: the
    // process-wide ones are never changed.
    TFormatSettings reglages = FormatSettings();
    reglages.CurrencyString = m_symboleMonnaie;
    reglages.CurrencyDecimals = m_nbDecimales;
    // The displayed text carries the currency symbol, while the text to edit is a plain number
    // that can be typed over. With two decimals, 12.5 is edited as 12.50, with the decimal
    // separator of the settings, and displayed as the same figure with the symbol. 15 is the
    // number of significant digits.
    Text = FloatToStrF(Sender->AsFloat(), DisplayText ? ffCurrency : ffFixed, 15, m_nbDecimales, reglages);
}

void TdmAssistantQUENor::cdsMajTarifPropQtBasseGetText(TField *Sender, QString &Text, bool)
{
    // -1 stands for no minimum quantity here and shows as blank like a null, whereas 0 shows as 0.
    // Only the text changes: the row keeps its -1, and MettreAJourTarifs searches TARIF with that
    // stored value.
    if (Sender->IsNull() || Sender->AsInteger() == -1)
        Text.clear();
    else
        Text = FloatToStr(Sender->AsFloat());
}

// Tells whether the current row's prices are without tax. The answer defaults to true when the
// dataset is closed or the category is blank; the module is asked only for a category that is
// filled in.
bool TdmAssistantQUENor::TarifCourantHT()
{
    TKDClientDataSet *propositions = m_cdsMajTarifProp.get();
    if (!propositions->Active())
        return true;
    const QString categorie = propositions->FieldByName(QStringLiteral("Catar"))->AsString();
    return categorie.isEmpty() || m_prixModule->CategorieHT(categorie);
}

// Applies to every row the check made before a post, which also catches rows the operator never
// edited. The first faulty row throws, and the return to the first row is then skipped. With no
// rows, nothing is refused.
void TdmAssistantQUENor::ControlerPropositionTarifs()
{
    TKDClientDataSet *propositions = m_cdsMajTarifProp.get();
    ControlesDesactives controles(propositions);
    for (propositions->First(); !propositions->Eof(); propositions->Next())
        ControlerLigneProposition(propositions);
    propositions->First();
}

// --- computing and dropping the proposals -------------------------------------------

void TdmAssistantQUENor::SupprimerLignesPropositions()
{
    Notifier(&IAssistantQueNorEvents::OnDebutSuppressionProposition);
    TKDClientDataSet *propositions = m_cdsMajTarifProp.get();
    {
        ControlesDesactives controles(propositions);
        propositions->First();
        // Delete makes the following row current, so the loop needs no Next and ends when the
        // dataset is empty. Calling Next as well would skip rows.
        while (!propositions->IsEmpty()) {
            // The progress is reported before the deletion, while the fields still belong to the
            // row about to go.
            if (m_evenements)
                m_evenements->OnProgressionSuppressionTarif(
                    this, propositions->FieldByName(QStringLiteral("ArticCode"))->AsString(),
                    propositions->FieldByName(QStringLiteral("Catar"))->AsString(),
                    propositions->FieldByName(ChampNouveauTVACode)->AsString());
            propositions->Delete();
        }
    }
    // The indirect rows go with the proposals they accompany, otherwise MettreAJourTarifs would
    // still write them to TARIF.
    ViderTable(m_cdsMajTarifBaseIndirecte.get());
}

void TdmAssistantQUENor::CalculerPropositionTarifs()
{
    TKDClientDataSet *propositions = m_cdsMajTarifProp.get();
    // Proposals already computed in the current mode are kept, along with whatever the operator
    // changed in them. An empty dataset or another mode leads to a full rebuild.
    if (!propositions->IsEmpty() && m_modeTarifCalcule == m_modeTarif)
        return;
    ControlesDesactives controles(propositions);
    // The base prices carried into the indirect rows are shown once, at the end.
    ControlesDesactives controlesIndirectes(m_cdsMajTarifBaseIndirecte.get());
    SupprimerLignesPropositions();
    Notifier(&IAssistantQueNorEvents::OnDebutCalculProposition);
    // The company and the year are set before LireParametres, which takes no argument and can only
    // rely on what the module already holds.
    m_prixModule->SetCodeSociete(GetCodeSociete());
    m_prixModule->SetExercice(GetExercice());
    m_prixModule->LireParametres();
    {
        // The flag covers the calculation alone: its block ends before the return to the first
        // row.
        Drapeau traitement(m_enTraitement);
        // Only the sales correspondences drive prices.
        m_prixModule->CalculerProposition(m_articles, m_modeTarif, propositions, m_cdsCorrespTauxTvaVt.get(),
                                          m_cdsMajTarifBaseIndirecte.get());
    }
    propositions->First();
}

// --- pending documents --------------------------------------------------------------

QString TdmAssistantQUENor::FormaterAdresse(const QString &Titre, const QString &Nom, const QString &Prenom,
                                            const QString &CP, const QString &Commune)
{
    // Each part given adds its own separator, and blank parts add nothing. Titre "SARL", Nom "X",
    // CP "75001" and Commune "PARIS" give "SARL X - 75001  PARIS", with two spaces before the
    // town. When all parts are blank the result is empty, which ChargerDocuments tests.
    QString adresse;
    if (!Titre.isEmpty())
        adresse += Titre + QLatin1Char(' ');
    if (!Nom.isEmpty())
        adresse += Nom + QLatin1Char(' ');
    if (!Prenom.isEmpty())
        adresse += Prenom + QLatin1Char(' ');
    if (!CP.isEmpty())
        adresse += QStringLiteral("- ") + CP + QLatin1Char(' ');
    if (!Commune.isEmpty())
        adresse += QLatin1Char(' ') + Commune;
    return adresse;
}

// Lists the documents not yet validated that have at least one line under a tax code being
// replaced. The codes are gathered first, then each DOCEN row is matched against its DOCLI lines.
// The list is only a reminder, so an unusable DOCEN leads to a warning and an empty list, while
// other errors reach the caller.
void TdmAssistantQUENor::ChargerDocuments()
{
    // The old codes that change, each once.
    QStringList codes;
    // Holds the codes in upper case, so that "n1" and "N1" count as one, and the document lines
    // are compared the same way.
    QSet<QString> vus;
    const auto lireCodes = [&codes, &vus](TKDClientDataSet *table) {
        // A range left on the table would hide some of the correspondences. It is not put back
        // afterwards.
        table->CancelRange();
        for (table->First(); !table->Eof(); table->Next()) {
            const QString ancien = table->FieldByName(QStringLiteral("AncienCode"))->AsString();
            // A correspondence counts only when both codes are filled in: without a new code, the
            // old one is not being replaced.
            if (ancien.isEmpty() || table->FieldByName(QStringLiteral("NouveauCode"))->AsString().isEmpty())
                continue;
            if (!vus.contains(ancien.toUpper())) {
                vus.insert(ancien.toUpper());
                codes << ancien;
            }
        }
        table->First();
    };
    lireCodes(m_cdsCorrespTauxTvaVt.get());
    // Purchase codes matter only when purchases are managed; otherwise their correspondences are
    // left unread.
    if (m_achatsGeres)
        lireCodes(m_cdsCorrespTauxTvaAc.get());

    TKDTable &docen = *m_kdtListeDocDocen;
    TKDTable &docli = *m_kdtListeDocDocli;
    TKDTable &adres = *m_kdtAdres;
    TKDClientDataSet *liste = m_cdsListeDocs.get();
    // Emptied, and the warning cleared, before anything can fail: neither the rows nor the message
    // of an earlier build can pass for the result of this one.
    ViderTable(liste);
    m_avertissementDocuments.clear();
    ControlesDesactives controles(liste);
    // The tables are read afresh at each build: the documents may have
    // changed since the last one.
    const auto fermer = [&docen, &docli, &adres] {
        docen.Close();
        docli.Close();
        adres.Close();
    };
    // The tables must also be closed for the index name to be set below.
    fermer();
    try {
        // The index of the documents not yet validated gives them within
        // "N". Without it (or when it names a field DOCEN lacks) none can be
        // told apart: none is listed, the page says why, and the operator
        // goes on.
        docen.SetIndexName(IndexValidation);
        // This inner handler turns database errors on DOCEN into a warning. Any other exception
        // goes to the outer one, which closes the tables and passes it on.
        try {
            docen.Open();
            // Equal bounds keep just the rows whose flag is "N".
            docen.SetRange({NonValide}, {NonValide});
        } catch (const EDatabaseError &) {
            // The engine's message names the program's components: the
            // operator reads the file and the index instead.
            m_avertissementDocuments = AvertissementDocumentsNonListes(docen);
            fermer();
            // The index name is dropped once the table is closed, so that a later opening does not
            // fail on the same index.
            docen.SetIndexName(QString());
            liste->First();
            return;
        }
        // Opened only once DOCEN is usable. An error on these two tables is not turned into a
        // warning: it goes to the caller.
        docli.Open();
        adres.Open();

        // Fetched once for the whole loop: a field object follows its table's cursor, so each read
        // gives the current row's value.
        TField *typdoc = docen.FieldByName(QStringLiteral("Typdoc"));
        TField *nr = docen.FieldByName(QStringLiteral("Nr"));
        TField *socie = docen.FieldByName(QStringLiteral("Socie"));
        TField *tva = docli.FieldByName(QStringLiteral("Tva"));
        for (docen.First(); !docen.Eof(); docen.Next()) {
            // Documents of type "TD" are never listed, whatever codes their lines carry.
            if (typdoc->AsString().compare(QStringLiteral("TD"), Qt::CaseInsensitive) == 0)
                continue;
            // Both bounds are the full document key, which leaves only this document's lines. The
            // values must follow the order of the leading fields of the DOCLI index: number, type,
            // company.
            docli.SetRange({nr->AsString(), typdoc->AsString(), socie->AsString()},
                           {nr->AsString(), typdoc->AsString(), socie->AsString()});
            bool concerne = false;
            // One matching line is enough, so the walk stops there. A document without lines is
            // not listed.
            for (docli.First(); !docli.Eof() && !concerne; docli.Next())
                concerne = vus.contains(tva->AsString().toUpper());
            if (!concerne)
                continue;
            QString adresse;
            const QString codeAdresse = docen.FieldByName(QStringLiteral("Adres"))->AsString();
            // A blank or unknown address code does not exclude the document; it is listed without
            // an address.
            if (!codeAdresse.isEmpty() && adres.FindKey({codeAdresse}))
                adresse = FormaterAdresse(adres.FieldByName(QStringLiteral("Titre"))->AsString(),
                                          adres.FieldByName(QStringLiteral("Nom"))->AsString(),
                                          adres.FieldByName(QStringLiteral("Prenom"))->AsString(),
                                          adres.FieldByName(QStringLiteral("CP"))->AsString(),
                                          adres.FieldByName(QStringLiteral("Commu"))->AsString());
            liste->Append();
            liste->FieldByName(QStringLiteral("Typdoc"))->SetAsString(typdoc->AsString());
            liste->FieldByName(QStringLiteral("Nr"))->SetAsString(nr->AsString());
            // Copied as variants, so a missing date or amount stays null instead of becoming a
            // zero value; PrixGetText then shows a null amount as blank.
            liste->FieldByName(QStringLiteral("Dt"))->SetAsVariant(docen.FieldByName(QStringLiteral("Dt"))->AsVariant());
            liste->FieldByName(QStringLiteral("Tiers"))->SetAsVariant(docen.FieldByName(QStringLiteral("Clien"))->AsVariant());
            if (!adresse.isEmpty())
                liste->FieldByName(QStringLiteral("Adres"))->SetAsString(adresse);
            for (const QString &nom : {QStringLiteral("MtHt"), QStringLiteral("MtTtc"), QStringLiteral("MtRDu"),
                                       QStringLiteral("Ref")})
                liste->FieldByName(nom)->SetAsVariant(docen.FieldByName(nom)->AsVariant());
            liste->Post();
        }
    } catch (...) {
        // A failure between Append and Post leaves an unfinished row: it is cancelled before the
        // error is passed on, so the list is not left in edit state. Rows already posted stay in
        // the list.
        if (IsEditState(liste->State()))
            liste->Cancel();
        fermer();
        throw;
    }
    fermer();
    // Placed before the end of the function, where controles is released, so the views come back
    // on the first document and not on the last one added.
    liste->First();
}
