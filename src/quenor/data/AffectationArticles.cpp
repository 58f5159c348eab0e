/*
 * Gives article rows their new VAT code, rate and account, one page per old code, and turns the
 * result into pending CPTAR changes. The navigation table holds one row per page; moving through
 * it sets a range on the article table, and Affectation describes the current page for the checks
 * and lists. Field and table events validate what is typed and drop results that an edit makes
 * stale. The pick lists write through AffecterCodeTaux and AffecterCompte, to the current row or
 * to a selection. Leaving the last page merges the article rows, then the codes applied to all
 * articles, into cdsCptar and the in-memory article list. BrancherArticles has to run before the
 * rest, since it creates the queries and installs the events.
 */
#include "AffectationArticles.h"

#include "NomsChamps.h"
#include "IMemoRcd.h"
#include "TextesAssistant.h"

#include "ControlesDesactives.h"
#include "EditionTable.h"
#include "ModesApplication.h"

#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"
#include "platform/rtl/CaseInsensitivePath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSet>

namespace {

// These two values are stored in the rows' TypeTva field and compared with the navigation table's
// TypeTVA, partly with an exact comparison, so their spelling and case matter.
const QString Vente = QStringLiteral("ve");
const QString Achat = QStringLiteral("ac");

// What the record buffer keeps of an article row before it is edited.
const QStringList ChampsMemoireArticle = {QStringLiteral("NouveauCompte"), ChampNouveauTVACode,
                                          QStringLiteral("NouveauTVATaux")};

// The grouped assignment finds a row by these six values, the rate compared exactly.
QString CleLigne(const QString &TypeTva, const QString &Code, double Taux, const QString &Artic, const QString &Pays,
                 const QString &STva)
{
    // Seventeen significant digits identify a double uniquely, so two different rates never give
    // the same text: 5.5 stays "5.5" while 0.1 becomes "0.10000000000000001". The control
    // character between the parts keeps "AB" + "C" apart from "A" + "BC".
    return QStringList{TypeTva, Code, QString::number(Taux, 'g', 17), Artic, Pays, STva}.join(QChar(0x1f));
}

} // namespace

// m_liens takes over the argument and is then read to build m_mrcdAffecArtic, so it has to be
// declared before that member in the class: members are initialised in declaration order, not in
// the order written here.
AffectationArticles::AffectationArticles(Liens Liens)
    : m_liens(std::move(Liens)), m_mrcdAffecArtic(new TIMemoRcd(m_liens.Proprietaire))
{
}

// --- components and field rules ------------------------------------------------------

void AffectationArticles::BrancherArticles()
{
    // Their SQL is made here and, for the article query, for each page.
    m_kdqRecupAffectArtic = m_liens.CreerRequete(QStringLiteral("kdqRecupAffectArtic"));
    // These two queries keep one text for the object's life and only change their parameter,
    // unlike the article query, whose text depends on the codes to load.
    m_kdqRechCodeTvaVtCptar = m_liens.CreerRequete(QStringLiteral("kdqRechCodeTvaVtCptar"));
    m_kdqRechCodeTvaAcCptar = m_liens.CreerRequete(QStringLiteral("kdqRechCodeTvaAcCptar"));
    // Only rows of articles that exist and are not deleted (Sup 2) count:
    // the look-up in ARTIC is part of the query. Sup blank counts as not deleted.
    for (const auto &[requete, cote] : {std::pair{m_kdqRechCodeTvaVtCptar, QStringLiteral("Vt")},
                                        std::pair{m_kdqRechCodeTvaAcCptar, QStringLiteral("Ac")}}) {
        // A repeated %1 is replaced at each place by the one arg call, so "Vt" gives "CP.TvaVt as
        // TvaVt".
        requete->SQL().Add(QStringLiteral("Select CP.Artic as Artic, CP.Pays as Pays, CP.STva as STva, CP.Tva%1 as "
                                          "Tva%1 from Cptar CP INNER JOIN Artic A ON A.Code = CP.Artic")
                               .arg(cote));
        // The parameter's name carries the side in capitals: "Vt" gives :CODETVAVT and "Ac" gives
        // :CODETVAAC. PreparerModifCptar passes these same names to AjouterArticlesTous, so the
        // two places have to change together.
        requete->SQL().Add(QStringLiteral("where CP.Tva%1 = :CODETVA%2 and (A.Sup is null or A.Sup <> 2)")
                               .arg(cote, cote.toUpper()));
    }
    // The buffer's fields come from the same list that ArticlesAvantModif fills and
    // ArticlesApresPost compares; a field added to ChampsMemoireArticle is therefore followed
    // through all three steps.
    TStringList champs;
    for (const QString &nom : ChampsMemoireArticle)
        champs.Add(nom);
    m_mrcdAffecArtic->SetFieldList(champs);

    TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
    const std::pair<const char *, const char *> libelles[] = {
        {"AncienTVACode", "Code TVA actuel"}, {"AncienTVATaux", "Taux TVA actuel"},
        {"FamArtCode", "Code famille"},       {"FamArtLib", "Famille"},
        {"ArticCode", "Code article"},        {"ArticLib", "Libellé article"},
        {"PaysCode", "Pays"},                 {"STvaCode", "Situation TVA"},
        {"NouveauCompte", "Compte"},          {ChampNouveauTVACode.data(), "Nouveau code TVA"},
        {"NouveauTVATaux", "Nouveau taux TVA"}};
    // Field names are plain ASCII, but the labels hold accented letters and have to be decoded as
    // UTF-8. AncienCompte and TypeTva get no label here.
    for (const auto &[champ, libelle] : libelles)
        articles->FieldByName(QString::fromLatin1(champ))->SetDisplayLabel(QString::fromUtf8(libelle));

    // Insertion stays open during loading and processing because ChargerArticles appends its rows
    // through this same table, while PageArticlesSuivante holds EnTraitement raised. Without that
    // exception the load would abort on its first row.
    articles->BeforeInsert = [this](TDataSet *) {
        // The operator cannot add rows.
        if (!m_liens.Gardes.EnChargement && !m_liens.Gardes.EnTraitement)
            throw EAbort();
    };
    // The two events work as a pair: the first stores the row's values before the edit, the second
    // compares them with what was posted.
    articles->BeforeEdit = [this](TDataSet *table) { ArticlesAvantModif(table); };
    articles->AfterPost = [this](TDataSet *table) { ArticlesApresPost(table); };

    TField *compte = articles->FieldByName(QStringLiteral("NouveauCompte"));
    TField *code = articles->FieldByName(ChampNouveauTVACode);
    TField *taux = articles->FieldByName(QStringLiteral("NouveauTVATaux"));
    // An empty account is accepted, so the operator can clear the field; any other value is looked
    // up in the chart of accounts at once, and raising here refuses it.
    compte->OnValidate = [this](TField *champ) {
        if (!m_liens.Gardes.EvenementsActifs() || Vide(champ))
            return;
        if (!CompteExiste(champ->AsString()))
            throw EKDWarning(Format(QStringLiteral("Le compte %s n'existe pas"), {champ->AsString()}));
    };
    code->OnValidate = [this](TField *champ) { ControlerNouveauCode(champ); };
    // Code and rate fill each other in: a typed code fetches its rate here, and a typed rate
    // fetches its code in the handler below. Both take the type from the navigation row, so that
    // table has to stand on the page being edited. The field pointers are captured, which ties
    // these handlers to the life of the table's fields.
    code->OnChange = [this, code, taux](TField *) {
        if (m_liens.Gardes.EvenementsActifs())
            m_liens.Correspondances.TauxDepuisCode(taux, code, TypeTvaNavigation());
    };
    taux->OnChange = [this, code, taux](TField *) {
        if (m_liens.Gardes.EvenementsActifs())
            m_liens.Correspondances.CodeDepuisTaux(taux, code, TypeTvaNavigation());
    };
    // Display and entry of the rate use CorrespondancesTva's own conversions, so a rate reads and
    // is typed by the same rules in both places. Both handlers stand aside during loading.
    taux->OnGetText = [this](TField *champ, QString &texte, bool affichage) {
        if (!m_liens.Gardes.EnChargement)
            CorrespondancesTva::cdsCorrespTauxGetText(champ, texte, affichage);
    };
    taux->OnSetText = [this](TField *champ, const QString &texte) {
        if (!m_liens.Gardes.EnChargement)
            CorrespondancesTva::TauxTvaSetText(champ, texte);
    };
}

// Runs before an article row enters edit mode: asks for confirmation when tariff proposals would
// be lost, then stores the values that ArticlesApresPost compares. Raising EAbort keeps the row
// out of edit mode.
void AffectationArticles::ArticlesAvantModif(TDataSet *Table)
{
    if (!m_liens.Gardes.ModifActive())
        return;
    // Consent is the default: with no listener, no tariffs or no proposals yet, nothing would be
    // lost and the operator is not asked.
    bool continuer = true;
    if (m_liens.Notifications.Evenements() && m_liens.TarifsPresents && !m_liens.Tables.cdsMajTarifProp()->IsEmpty())
        m_liens.Notifications.Evenements()->OnConfirmerModifAffectation(continuer);
    // The buffer describes one row at a time, so the previous row's values go first. It is filled
    // even when the operator has refused; the next edit clears it again.
    m_mrcdAffecArtic->Clear();
    for (const QString &nom : ChampsMemoireArticle)
        m_mrcdAffecArtic->AddValue(nom, Table->FieldByName(nom)->AsVariant());
    if (!continuer)
        throw EAbort();
}

// Drops what was worked out from the rows, but only after a real change. Opening a row and posting
// it with the same account, code and rate leaves the proposals and the pending changes alone.
void AffectationArticles::ArticlesApresPost(TDataSet *Table)
{
    if (!m_liens.Gardes.ModifActive())
        return;
    bool identiques = true;
    for (const QString &nom : ChampsMemoireArticle) {
        // Both sides are compared as text, so a value that merely comes back as another variant
        // type does not count as a change.
        if (VarToStr(m_mrcdAffecArtic->GetValue(nom)) != Table->FieldByName(nom)->AsString())
            identiques = false;
    }
    if (identiques)
        return;
    // The proposals and cdsCptar were both derived from the former values. The emptied cdsCptar is
    // built again by PreparerModifCptar on the next move past the last page.
    m_liens.SupprimerPropositionTarifs();
    m_liens.Tables.ViderTable(m_liens.Tables.cdsCptar());
}

// Accepts a typed code in two steps: it has to be one of the new codes the correspondence table
// gives for the page's old code, and then pass the general check of Correspondances. Raising from
// the validation refuses the value.
void AffectationArticles::ControlerNouveauCode(TField *Champ)
{
    if (!m_liens.Gardes.EvenementsActifs() || Vide(Champ))
        return;
    const QString valeur = Champ->AsString();
    // The list depends on Affectation.Code and Affectation.TypeTva, so PageArticlesSuivante has to
    // have filled them for the page being edited.
    const std::unique_ptr<TStringList> codes = ListeNouveauxCodes();
    bool propose = false;
    for (int i = 0; i < codes->Count() && !propose; ++i)
        propose = MemeTexte(codes->Strings(i), valeur);
    if (!propose)
        throw EKDWarning(QStringLiteral("Vous souhaitez saisir une TVA n'ayant pas de correspondance connue. Veuillez "
                                        "créer la correspondance dans l'étape précédente"));
    m_liens.Correspondances.ControlerCodeTva(valeur, TypeTvaPage());
}

// Gives the stored type ("ve" or "ac") of the navigation table's current row; its answer changes
// as soon as that cursor moves.
QString AffectationArticles::TypeTvaNavigation() const
{
    return m_liens.Tables.cdsNavigationAffectArtic()->FieldByName(QStringLiteral("TypeTVA"))->AsString();
}

// Works back from the label that PageArticlesSuivante stored in Affectation, not from the
// navigation cursor. Any label other than "Vente" counts as a purchase.
QString AffectationArticles::TypeTvaPage()
{
    return MemeTexte(m_liens.Affectation.TypeTva, QStringLiteral("Vente")) ? Vente : Achat;
}

// --- pages -------------------------------------------------------------------------

int AffectationArticles::PageArticlesSuivante(int Page, bool Retour)
{
    // Takes the step being left and the direction, and returns the step to show: 2 before the
    // article pages, 3 for an article page, 4 or 6 after them. With three navigation rows, going
    // forward from step 3 on row 1 moves to row 2 and returns 3; from row 3 it returns 4 or 6.
    // Going back from row 1 returns 2. EnTraitement stays raised throughout, which lets the load
    // append rows, and is restored on any exit.
    QScopedValueRollback<bool> traitement(m_liens.Gardes.EnTraitement, true);
    TKDClientDataSet *navigation = m_liens.Tables.cdsNavigationAffectArtic();
    TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
    // Without tariffs there are no tariff steps to show, so the wizard goes straight to step 6.
    const int apresArticles = m_liens.TarifsPresents ? 4 : 6;
    int reponse = 3;

    // The way out past the last page, shared by the normal end and by the case with no page at
    // all. The pending changes are built here, once the article rows are final for this pass.
    const auto quitterEnAvant = [&] {
        reponse = apresArticles;
        articles->CancelRange();
        PreparerModifCptar();
    };

    // Coming from the correspondences, the pages are rebuilt from nothing since the modes may have
    // changed. The order matters: the article load reads the navigation rows, and it leaves that
    // cursor at the end, hence the First before the range is set.
    if (Page == 2) {
        m_liens.Tables.ViderTable(navigation);
        AjouterCodesCertains(m_liens.Tables.cdsCorrespTauxTvaVt());
        if (m_liens.AchatsGeres)
            AjouterCodesCertains(m_liens.Tables.cdsCorrespTauxTvaAc());
        ChargerArticles();
        navigation->First();
        FiltrerArticlesCodeCourant();
    } else if (Page == 4 || Page == 6) {
        // Coming back from a later step opens the last article page. Nothing is reloaded, so the
        // rows keep what was typed.
        navigation->Last();
        FiltrerArticlesCodeCourant();
    } else if (Page == 3 && !navigation->IsEmpty()) {
        if (Retour) {
            // RecNo counts from 1, so 1 or less means there is no page before this one.
            if (navigation->RecNo() <= 1) {
                reponse = 2;
                articles->CancelRange();
            } else {
                navigation->Prior();
                FiltrerArticlesCodeCourant();
            }
        } else if (navigation->RecNo() >= navigation->RecordCount()) {
            quitterEnAvant();
        } else {
            navigation->Next();
            FiltrerArticlesCodeCourant();
        }
    }

    // No code is applied article by article. Going back returns step 2; going forward still has to
    // build the pending changes, because codes applied to all articles are added there.
    if (navigation->IsEmpty()) {
        if (Retour)
            return 2;
        quitterEnAvant();
        return reponse;
    }
    // RecordCount follows the range in force, so on an article page this is the number of rows of
    // that page. AffectationComplete later compares its own count with it.
    m_liens.Affectation.NbArticles = articles->RecordCount();
    m_liens.Affectation.NbArticlesAffectes = 0;
    {
        // The inner block ends the display lock as soon as the count is done and the cursor is
        // back on the first row.
        auto controles = ControlesDesactives(articles);
        TField *nouveauCode = articles->FieldByName(ChampNouveauTVACode);
        for (articles->First(); !articles->Eof(); articles->Next()) {
            // At this point a new code alone makes a row count; CompterArticlesAffectes, used when
            // the page is checked, asks for the rate too.
            if (!Vide(nouveauCode))
                ++m_liens.Affectation.NbArticlesAffectes;
        }
        articles->First();
    }
    // From here on Affectation describes the page. ListeNouveauxCodes, TypeTvaPage and the
    // validation of a typed code read it instead of the navigation table.
    m_liens.Affectation.Code = navigation->FieldByName(QStringLiteral("AncienCode"))->AsString();
    m_liens.Affectation.Taux = navigation->FieldByName(QStringLiteral("AncienTaux"))->AsFloat();
    m_liens.Affectation.Libelle = navigation->FieldByName(QStringLiteral("LibTva"))->AsString();
    m_liens.Affectation.TypeTva = LibelleTypeTva(TypeTvaNavigation());
    m_numPageArticles = navigation->RecNo();
    return reponse;
}

// Turns the correspondences set to ModeCertains into navigation rows, one per distinct type, old
// rate and old code. It adds to what is there, so sales and purchases can be gathered by two calls
// after the table has been emptied.
void AffectationArticles::AjouterCodesCertains(TKDClientDataSet *Table)
{
    auto controles = ControlesDesactives(Table);
    TKDClientDataSet *navigation = m_liens.Tables.cdsNavigationAffectArtic();
    // A range left on the table would hide correspondences and lose their pages.
    Table->CancelRange();
    TField *mode = Table->FieldByName(QStringLiteral("ModeApplicationArticles"));
    TField *type = Table->FieldByName(QStringLiteral("TypeTVA"));
    TField *taux = Table->FieldByName(QStringLiteral("AncienTaux"));
    TField *code = Table->FieldByName(QStringLiteral("AncienCode"));
    for (Table->First(); !Table->Eof(); Table->Next()) {
        if (!MemeTexte(mode->AsString(), ModeCertains))
            continue;
        // The values follow the key order of the navigation table: type, rate, code. One old code
        // split over several new codes has several rows in the source, and this test keeps it to a
        // single page.
        if (navigation->FindKey({type->AsVariant(), taux->AsVariant(), code->AsVariant()}))
            continue;
        LigneTva ligne;
        // A code that is not found still gets its page; its label is simply left unset.
        const bool trouve = m_liens.Recherches.ChercherTva(code->AsString(), ligne);
        navigation->Append();
        navigation->FieldByName(QStringLiteral("TypeTVA"))->SetAsVariant(type->AsVariant());
        navigation->FieldByName(QStringLiteral("AncienTaux"))->SetAsVariant(taux->AsVariant());
        navigation->FieldByName(QStringLiteral("AncienCode"))->SetAsVariant(code->AsVariant());
        if (trouve)
            navigation->FieldByName(QStringLiteral("LibTva"))->SetAsString(ligne.Lib);
        navigation->Post();
    }
    Table->First();
}

// Brings the article table in line with the navigation rows in two passes: rows whose old code has
// no page any more are deleted, then rows of codes not loaded yet are appended. Codes already
// present are left as they are, which preserves the operator's entries when going back and forth.
// Both cursors are moved.
void AffectationArticles::ChargerArticles()
{
    TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
    TKDClientDataSet *navigation = m_liens.Tables.cdsNavigationAffectArtic();
    auto controles = ControlesDesactives(articles);
    // Lifted first, since the range of the last page shown would hide the other pages' rows from
    // the clean-up below.
    articles->CancelRange();

    // Rows of codes no longer applied article by article go; the others
    // keep what the operator typed.
    QSet<QString> codesPages;
    TField *codeNavigation = navigation->FieldByName(QStringLiteral("AncienCode"));
    for (navigation->First(); !navigation->Eof(); navigation->Next())
        codesPages.insert(codeNavigation->AsString());
    TField *ancienCode = articles->FieldByName(QStringLiteral("AncienTVACode"));
    articles->First();
    // Delete already brings the cursor onto the following row. With rows A, B, C, deleting A
    // leaves it on B, so a Next after it would skip B unchecked.
    while (!articles->Eof()) {
        if (codesPages.contains(ancienCode->AsString()))
            articles->Next();
        else
            articles->Delete();
    }

    for (const QString &cote : {QStringLiteral("Vt"), QStringLiteral("Ac")}) {
        if (cote == QStringLiteral("Ac") && !m_liens.AchatsGeres)
            continue;
        // False means the rows of all pages of this side are already loaded; the query must not be
        // opened then, as its text would still be that of an earlier load.
        if (!PreparerRequeteArticles(cote))
            continue;
        TKDQuery *requete = m_kdqRecupAffectArtic;
        requete->Open();
        // The query object serves both sides in turn, so it is closed at the end of each one, also
        // when a row raises an error, before its text is rewritten.
        auto fermeture = qScopeGuard([requete] { requete->Close(); });
        static const char *const colonnes[] = {"AncienTVACode", "AncienTVATaux", "FamArtCode", "FamArtLib",
                                               "ArticCode",     "ArticLib",      "PaysCode",   "STvaCode",
                                               "AncienCompte"};
        // Source and target fields are paired once, after the query is open, so the row loop needs
        // no look-up by name.
        std::vector<std::pair<TField *, TField *>> copies;
        for (const char *colonne : colonnes) {
            const QString nom = QString::fromLatin1(colonne);
            copies.emplace_back(requete->FieldByName(nom), articles->FieldByName(nom));
        }
        TField *typeTva = articles->FieldByName(QStringLiteral("TypeTva"));
        TField *ancienCompte = requete->FieldByName(QStringLiteral("AncienCompte"));
        TField *nouveauCompte = articles->FieldByName(QStringLiteral("NouveauCompte"));
        const QString type = cote == QStringLiteral("Vt") ? Vente : Achat;
        for (requete->First(); !requete->Eof(); requete->Next()) {
            articles->Append();
            for (const auto &[source, cible] : copies)
                cible->SetAsVariant(source->AsVariant());
            // The new account starts equal to the old one, so EnregistrerModifCptar sees no
            // account change on an untouched row. The new code and rate stay empty, which marks
            // the row as not assigned.
            nouveauCompte->SetAsVariant(ancienCompte->AsVariant());
            typeTva->SetAsString(type);
            articles->Post();
        }
    }
    articles->First();
}

// Writes the article query for one side and binds its parameters, without opening it. Returns
// false, leaving the query untouched, when no code needs loading; a side other than "Vt" or "Ac"
// raises.
bool AffectationArticles::PreparerRequeteArticles(const QString &Cote)
{
    QString type;
    if (Cote == QStringLiteral("Vt"))
        type = Vente;
    else if (Cote == QStringLiteral("Ac"))
        type = Achat;
    else
        throw EKDWarning(QStringLiteral("Type de tva non gérée"));

    TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
    TKDClientDataSet *navigation = m_liens.Tables.cdsNavigationAffectArtic();
    // An edit in progress is posted before the ranges below move the cursor.
    PosterSiEdition(articles);
    // The codes of the pages whose rows are not loaded yet.
    QStringList codes;
    {
        auto controles = ControlesDesactives(articles);
        // Declared after the display lock, so it runs first: the range is gone before the controls
        // show the table again, even after an error.
        auto sansFiltre = qScopeGuard([articles] { articles->CancelRange(); });
        TField *typeNavigation = navigation->FieldByName(QStringLiteral("TypeTVA"));
        TField *codeNavigation = navigation->FieldByName(QStringLiteral("AncienCode"));
        for (navigation->First(); !navigation->Eof(); navigation->Next()) {
            if (typeNavigation->AsString() != type)
                continue;
            const QString code = codeNavigation->AsString();
            // The range uses type and code alone, the first two parts of the page key that
            // FiltrerArticlesCodeCourant completes with the rate.
            articles->SetRange({type, code}, {type, code});
            // One code can have several pages with different old rates. It is kept once: code N1
            // at 20 and at 10 gives a single parameter and its rows are fetched in one go.
            if (articles->IsEmpty() && !codes.contains(code))
                codes.append(code);
        }
    }
    if (codes.isEmpty())
        return false;

    // The codes are bound, one parameter each, never written into the text.
    QStringList parametres;
    // Three codes give ":CODE1, :CODE2, :CODE3"; the numbering starts at 1 here and again where
    // the values are bound.
    for (int i = 0; i < codes.size(); ++i)
        parametres.append(QStringLiteral(":CODE%1").arg(i + 1));
    // In a folder without the family table the join is left out and the article's own family code
    // serves as both code and label, so the result keeps the same columns either way.
    const bool familles = FamArtExiste();
    TKDQuery *requete = m_kdqRecupAffectArtic;
    requete->Close();
    requete->SetDatabaseName(m_liens.DatabaseName);
    requete->SQL().Clear();
    // The side goes straight into column names, which cannot be parameters. The test at the top
    // has already limited it to two fixed values.
    requete->SQL().Add(QStringLiteral("SELECT CP.Tva%1 as AncienTVACode, T.Tx as AncienTVATaux, ").arg(Cote));
    requete->SQL().Add(familles ? QStringLiteral("FA.Code as FamArtCode, FA.Libelle as FamArtLib, ")
                                : QStringLiteral("A.FamAr as FamArtCode, A.FamAr as FamArtLib, "));
    requete->SQL().Add(QStringLiteral("CP.Artic as ArticCode, A.LibCourt as ArticLib, CP.Pays as PaysCode, "
                                      "CP.STva as STvaCode, CP.Cpt%1 as AncienCompte ")
                           .arg(Cote));
    // All the joins are inner ones: a CPTAR row whose VAT code is missing for this company and
    // year, or whose article or family does not exist, is not loaded.
    requete->SQL().Add(QStringLiteral("FROM CPTAR CP "));
    // TVA holds a row per company and year: both are fixed, so that an
    // article row comes once whatever other companies the table holds.
    requete->SQL().Add(QStringLiteral("INNER JOIN Tva T ON T.Code = CP.Tva%1 ").arg(Cote));
    requete->SQL().Add(QStringLiteral("INNER JOIN Artic A ON A.Code = CP.Artic "));
    if (familles)
        requete->SQL().Add(QStringLiteral("INNER JOIN FamArt FA ON FA.Code = A.FamAr "));
    requete->SQL().Add(QStringLiteral("WHERE T.Socie = :SOCIE AND T.Exo = :EXO "));
    requete->SQL().Add(QStringLiteral("AND A.Sup <> 2 AND A.Type <> 'L' AND A.Type <> 'P' AND A.Type <> 'T' "));
    requete->SQL().Add(QStringLiteral("AND CP.Tva%1 IN (%2)").arg(Cote, parametres.join(QStringLiteral(", "))));
    // Bound after the last line of text has been added, since these names have to exist in the
    // finished statement.
    requete->ParamByName(QStringLiteral("SOCIE"))->SetAsString(m_liens.Recherches.GetCodeSociete());
    requete->ParamByName(QStringLiteral("EXO"))->SetAsInteger(m_liens.Recherches.GetExercice());
    for (int i = 0; i < codes.size(); ++i)
        requete->ParamByName(QStringLiteral("CODE%1").arg(i + 1))->SetAsString(codes.at(i));
    return true;
}

// Shows one page by using the same three values as both ends of the range. Their order is type,
// code, rate, as the article table's index needs; the navigation table's own key puts the rate
// before the code.
void AffectationArticles::FiltrerArticlesCodeCourant()
{
    TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
    TKDClientDataSet *navigation = m_liens.Tables.cdsNavigationAffectArtic();
    auto controles = ControlesDesactives(articles);
    const std::vector<Variant> page{navigation->FieldByName(QStringLiteral("TypeTVA"))->AsVariant(),
                                    navigation->FieldByName(QStringLiteral("AncienCode"))->AsVariant(),
                                    navigation->FieldByName(QStringLiteral("AncienTaux"))->AsVariant()};
    articles->SetRange(page, page);
    articles->First();
}

// Tells whether an article of the page appears with more than one VAT situation or more than one
// country, which sets the two flags in Affectation.
void AffectationArticles::AnalyserPageArticles()
{
    m_liens.Affectation.PlusieursSituations = false;
    m_liens.Affectation.PlusieursPays = false;
    // Every article of the page is compared with its first row: when two of
    // its rows differ in a column, one of them differs from the first. So
    // one pass finds both flags, whichever rows differ.
    TKDClientDataSet *curseur = m_cdsAffectArticClone.get();
    // The clone starts with the page's range and has its own cursor, so the scan covers this page
    // alone and leaves the displayed row in place.
    curseur->CloneCursor(m_liens.Tables.cdsAffectArtic(), false, false);
    auto fermeture = qScopeGuard([curseur] { curseur->Close(); });
    TField *artic = curseur->FieldByName(QStringLiteral("ArticCode"));
    TField *situation = curseur->FieldByName(QStringLiteral("STvaCode"));
    TField *pays = curseur->FieldByName(QStringLiteral("PaysCode"));
    // Maps an article code to the situation and country of its first row. Rows (A1, S1, FR) and
    // (A1, S1, BE) set PlusieursPays and leave PlusieursSituations false; a row of another article
    // is never compared with them.
    QHash<QString, std::pair<QString, QString>> premieres;
    for (curseur->First(); !curseur->Eof(); curseur->Next()) {
        const auto premiere = premieres.constFind(artic->AsString());
        if (premiere == premieres.constEnd()) {
            premieres.insert(artic->AsString(), {situation->AsString(), pays->AsString()});
            continue;
        }
        if (premiere->first != situation->AsString())
            m_liens.Affectation.PlusieursSituations = true;
        if (premiere->second != pays->AsString())
            m_liens.Affectation.PlusieursPays = true;
        // Flags only go from false to true, so once both are set the remaining rows cannot change
        // the result.
        if (m_liens.Affectation.PlusieursSituations && m_liens.Affectation.PlusieursPays)
            break;
    }
}

// Counts within the range in force: the rows of the page while one is shown.
int AffectationArticles::NbLignesAffectation() const
{
    return m_liens.Tables.cdsAffectArtic()->RecordCount();
}

// Counts the rows holding both a new code and a new rate. It walks the displayed table itself and
// ends on its first row, so the caller's position is lost.
int AffectationArticles::CompterArticlesAffectes()
{
    TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
    auto controles = ControlesDesactives(articles);
    TField *code = articles->FieldByName(ChampNouveauTVACode);
    TField *taux = articles->FieldByName(QStringLiteral("NouveauTVATaux"));
    int nombre = 0;
    for (articles->First(); !articles->Eof(); articles->Next()) {
        if (!Vide(code) && !Vide(taux))
            ++nombre;
    }
    articles->First();
    return nombre;
}

// Compares a fresh count with the number of rows noted when the page was opened. The row being
// typed is posted first; otherwise its values would not be settled when the count moves off it. A
// page with no rows counts as complete.
bool AffectationArticles::AffectationComplete()
{
    PosterSiEdition(m_liens.Tables.cdsAffectArtic());
    m_liens.Affectation.NbArticlesAffectes = CompterArticlesAffectes();
    return m_liens.Affectation.NbArticlesAffectes == m_liens.Affectation.NbArticles;
}

// Collects the new codes offered for the page's old code. Matching is on the code, not on the old
// rate, and a new code present on two rows is listed twice. The correspondence table is left on
// its first row, and the list belongs to the caller.
std::unique_ptr<TStringList> AffectationArticles::ListeNouveauxCodes()
{
    TKDClientDataSet *table =
        MemeTexte(m_liens.Affectation.TypeTva, QStringLiteral("Vente")) ? m_liens.Tables.cdsCorrespTauxTvaVt() : m_liens.Tables.cdsCorrespTauxTvaAc();
    auto liste = std::make_unique<TStringList>();
    auto controles = ControlesDesactives(table);
    TField *ancienCode = table->FieldByName(QStringLiteral("AncienCode"));
    TField *nouveauCode = table->FieldByName(QStringLiteral("NouveauCode"));
    for (table->First(); !table->Eof(); table->Next()) {
        if (MemeTexte(ancienCode->AsString(), m_liens.Affectation.Code) && !Vide(nouveauCode))
            liste->Add(nouveauCode->AsString());
    }
    table->First();
    return liste;
}

// True from two families upwards, since with none or one there is nothing to choose between. The
// file test comes first because the count needs the table to exist.
bool AffectationArticles::FamillesDisponibles()
{
    if (!FamArtExiste())
        return false;
    const std::unique_ptr<TKDQuery> requete = NouvelleRequete(QStringLiteral("kdqNbFamilles"));
    requete->SQL().Add(QStringLiteral("SELECT COUNT(*) AS NbFamilles FROM FamArt"));
    requete->Open();
    return requete->FieldByName(QStringLiteral("NbFamilles"))->AsInteger() > 1;
}

// --- assignment from the pick lists --------------------------------------------------

TDataSet *AffectationArticles::CibleAffectation(quint8 Cible, const QString &TypeTva) const
{
    // An unknown target gives null rather than an error; both callers test for null and for a
    // closed table, and then do nothing.
    switch (Cible) {
    case CibleCorrespondances:
        // Any type other than Achat leads to the sales correspondences.
        return TypeTva == Achat ? m_liens.Tables.cdsCorrespTauxTvaAc() : m_liens.Tables.cdsCorrespTauxTvaVt();
    case CibleArticles:
        return m_liens.Tables.cdsAffectArtic();
    case CiblePropositions:
        return m_liens.Tables.cdsMajTarifProp();
    default:
        return nullptr;
    }
}

// Writes one value set to the selected rows in two steps: index the page's rows by key, then jump
// to each selected one and post it. Table has to be the article table, as the bookmarks come from
// its clone; both callers ensure this by testing for CibleArticles.
void AffectationArticles::AffecterLignes(TDataSet *Table, const QString &TypeTva, const TArticleList &Articles,
                                        const std::function<void(TDataSet *)> &Ecrire)
{
    m_liens.Notifications.Notifier(&IAssistantQueNorEvents::OnDebutAffectationMultiple);
    // The closing event is tied to the scope, so a listener that saw the start also sees the end
    // when a row is refused by a validation.
    auto fin = qScopeGuard([this] { m_liens.Notifications.Notifier(&IAssistantQueNorEvents::OnFinAffectationMultiple); });

    // The page's rows by their six values, read once: a selection of the
    // whole page costs one pass, not one search per row.
    QHash<QString, TBookmark> lignes;
    {
        // The index is built on a clone and the clone closed before any write, so the display
        // cursor is not moved by this pass. The bookmarks remain usable on the article table,
        // since both cursors share the same data.
        TKDClientDataSet *curseur = m_cdsAffectArticClone.get();
        curseur->CloneCursor(m_liens.Tables.cdsAffectArtic(), false, false);
        auto fermeture = qScopeGuard([curseur] { curseur->Close(); });
        TField *type = curseur->FieldByName(QStringLiteral("TypeTva"));
        TField *code = curseur->FieldByName(QStringLiteral("AncienTVACode"));
        TField *taux = curseur->FieldByName(QStringLiteral("AncienTVATaux"));
        TField *artic = curseur->FieldByName(QStringLiteral("ArticCode"));
        TField *pays = curseur->FieldByName(QStringLiteral("PaysCode"));
        TField *situation = curseur->FieldByName(QStringLiteral("STvaCode"));
        for (curseur->First(); !curseur->Eof(); curseur->Next()) {
            const QString cle = CleLigne(type->AsString(), code->AsString(), taux->AsFloat(), artic->AsString(),
                                         pays->AsString(), situation->AsString());
            // If two rows share all six values, the first in the page's order is the one that gets
            // written.
            if (!lignes.contains(cle))
                lignes.insert(cle, curseur->Bookmark());
        }
    }

    for (int i = 0; i < Articles.Count(); ++i) {
        const TArticle *article = Articles.Items(i);
        if (!article)
            continue;
        for (int j = 0; j < article->Correspondances.Count(); ++j) {
            const TCorrespTVA *correspondance = article->Correspondances.Items(j);
            if (!correspondance)
                continue;
            // Progress is announced before the look-up, so a selected entry with no row on this
            // page is reported too, then skipped.
            if (m_liens.Notifications.Evenements())
                m_liens.Notifications.Evenements()->OnProgressionAffectationMultiple(m_liens.Notifications.Sender(), article->Code, correspondance->Pays,
                                                              correspondance->SituationTva);
            const auto ligne = lignes.constFind(CleLigne(TypeTva, correspondance->AncienneTva.Code,
                                                         correspondance->AncienneTva.Taux, article->Code,
                                                         correspondance->Pays, correspondance->SituationTva));
            if (ligne == lignes.constEnd())
                continue;
            // Each row is posted separately. If a later one raises an error, the rows already
            // written keep their new values.
            Table->GotoBookmark(*ligne);
            Table->Edit();
            Ecrire(Table);
            Table->Post();
            // Only the first row asks its confirmation and drops what depends on the rows.
            m_liens.Gardes.EnAffectation = false;
        }
    }
}

// Writes a chosen code and its rate together, either to the selected article rows or to the
// target's current row. The field names come from the caller because the targets do not name these
// columns alike.
void AffectationArticles::AffecterCodeTaux(const QString &TypeTva, const QString &Code, double Taux,
                                          const QString &ChampCode, const QString &ChampTaux, quint8 Cible,
                                          const TArticleList *Articles)
{
    TDataSet *table = CibleAffectation(Cible, TypeTva);
    if (!table || !table->Active())
        return;
    auto controles = ControlesDesactives(table);
    QScopedValueRollback<bool> traitement(m_liens.Gardes.EnTraitement, true);
    // AffecterLignes lowers this flag after its first row; the rollback puts back the value found
    // on entry, whatever happened in between.
    QScopedValueRollback<bool> affectation(m_liens.Gardes.EnAffectation, true);
    const auto ecrire = [&](TDataSet *ligne) {
        ligne->FieldByName(ChampCode)->SetAsString(Code);
        ligne->FieldByName(ChampTaux)->SetAsFloat(Taux);
    };
    // A selection has meaning for the article table alone. For the other targets, or with an empty
    // selection, the current row is written.
    if (Cible == CibleArticles && Articles && Articles->Count() > 0) {
        AffecterLignes(table, TypeTva, *Articles, ecrire);
        return;
    }
    // The row is left in edit mode: no Post follows, so the operator can still cancel. For article
    // rows, AffectationComplete posts it.
    table->Edit();
    ecrire(table);
    // Comes after the write, since the proposed price is worked out again from the row's new
    // values.
    if (Cible == CiblePropositions)
        m_liens.RecalculerPrixProposition();
}

// The counterpart of AffecterCodeTaux for the account. The difference lies in the guards:
// EnTraitement is not raised here, so an account that does not exist is refused while it is being
// written.
void AffectationArticles::AffecterCompte(const QString &TypeTva, const QString &Compte, const QString &ChampCompte,
                                        quint8 Cible, const TArticleList *Articles)
{
    TDataSet *table = CibleAffectation(Cible, TypeTva);
    if (!table || !table->Active())
        return;
    auto controles = ControlesDesactives(table);
    // The field rules run: the account is checked against the chart of accounts.
    QScopedValueRollback<bool> affectation(m_liens.Gardes.EnAffectation, true);
    const auto ecrire = [&](TDataSet *ligne) { ligne->FieldByName(ChampCompte)->SetAsString(Compte); };
    if (Cible == CibleArticles && Articles && Articles->Count() > 0) {
        AffecterLignes(table, TypeTva, *Articles, ecrire);
        return;
    }
    table->Edit();
    ecrire(table);
}

// Copies the new code and rate of the row above into the current row, but not its account, then
// moves down one row, so that repeated calls fill a column.
void AffectationArticles::RecopierLignePrecedente()
{
    TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
    if (!articles->Active() || articles->IsEmpty())
        return;
    // The row above in the page's order.
    TKDClientDataSet *precedente = m_cdsAffectArticClone.get();
    precedente->CloneCursor(articles, false, false);
    auto fermeture = qScopeGuard([precedente] { precedente->Close(); });
    // The clone is placed on the current row and steps back from there, so the displayed cursor
    // does not move while the row above is read.
    precedente->GotoBookmark(articles->Bookmark());
    precedente->Prior();
    // Bof is set when Prior finds nothing before the row. From row 1 the method stops here; from
    // row 2 the clone stands on row 1 and Bof stays false.
    if (precedente->Bof())
        return;

    QScopedValueRollback<bool> traitement(m_liens.Gardes.EnTraitement, true);
    articles->Edit();
    articles->FieldByName(ChampNouveauTVACode)
        ->SetAsVariant(precedente->FieldByName(ChampNouveauTVACode)->AsVariant());
    articles->FieldByName(QStringLiteral("NouveauTVATaux"))
        ->SetAsVariant(precedente->FieldByName(QStringLiteral("NouveauTVATaux"))->AsVariant());
    articles->Post();
    // Called after the Post, since it reads the finished row. It brings a cdsCptar that has
    // already been built up to date instead of leaving it for a full rebuild.
    RemplacerModifCptar(articles);
    articles->Next();
}

// --- pending CPTAR changes ---------------------------------------------------------

void AffectationArticles::PreparerModifCptar()
{
    // Builds the pending changes in two steps: the rows of all article pages, then the articles
    // reached by codes applied to all. Rows already in cdsCptar are found by key and updated, so
    // running it again adds no duplicates.
    TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
    auto controles = ControlesDesactives(articles);
    IndexArticles index;
    for (int i = 0; i < m_liens.Articles.Count(); ++i) {
        TArticle *article = m_liens.Articles.Items(i);
        // Codes are folded so that the look-up ignores case. When two articles differ by case
        // alone, the first in the list is kept.
        if (article && !index.contains(article->Code.toCaseFolded()))
            index.insert(article->Code.toCaseFolded(), article);
    }
    // EnregistrerModifCptar uses this map in place of a list search for each row. It is a local
    // variable, so the pointer has to be cleared before the method ends; the guard is declared
    // after the map and therefore runs before the map is destroyed.
    m_indexArticles = &index;
    auto sansIndex = qScopeGuard([this] { m_indexArticles = nullptr; });

    {
        TKDClientDataSet *curseur = m_cdsAffectArticClone.get();
        curseur->CloneCursor(articles, false, false);
        auto fermeture = qScopeGuard([curseur] { curseur->Close(); });
        // Lifts the range of the clone alone. The rows of all pages are read while the displayed
        // table keeps its own range.
        curseur->CancelRange();
        TField *artic = curseur->FieldByName(QStringLiteral("ArticCode"));
        TField *pays = curseur->FieldByName(QStringLiteral("PaysCode"));
        TField *situation = curseur->FieldByName(QStringLiteral("STvaCode"));
        TField *ancienCompte = curseur->FieldByName(QStringLiteral("AncienCompte"));
        TField *ancienTaux = curseur->FieldByName(QStringLiteral("AncienTVATaux"));
        TField *ancienCode = curseur->FieldByName(QStringLiteral("AncienTVACode"));
        TField *nouveauTaux = curseur->FieldByName(QStringLiteral("NouveauTVATaux"));
        TField *nouveauCompte = curseur->FieldByName(QStringLiteral("NouveauCompte"));
        TField *nouveauCode = curseur->FieldByName(ChampNouveauTVACode);
        TField *type = curseur->FieldByName(QStringLiteral("TypeTva"));
        for (curseur->First(); !curseur->Eof(); curseur->Next()) {
            EnregistrerModifCptar(artic->AsString(), pays->AsString(), situation->AsString(), ancienCompte->AsString(),
                                  ancienTaux->AsFloat(), ancienCode->AsString(), nouveauTaux->AsFloat(),
                                  nouveauCompte->AsString(), nouveauCode->AsString(), type->AsString());
        }
    }
    AjouterArticlesTous(m_liens.Tables.cdsCorrespTauxTvaVt(), m_kdqRechCodeTvaVtCptar, QStringLiteral("CODETVAVT"));
    if (m_liens.AchatsGeres)
        AjouterArticlesTous(m_liens.Tables.cdsCorrespTauxTvaAc(), m_kdqRechCodeTvaAcCptar, QStringLiteral("CODETVAAC"));
}

// Records one row's change in cdsCptar and, for sales, in the article list as well. The index is
// used while PreparerModifCptar runs, and a plain list search otherwise.
void AffectationArticles::EnregistrerModifCptar(const QString &Artic, const QString &Pays, const QString &STva,
                                               const QString &AncienCompte, double AncienTaux,
                                               const QString &AncienCode, double NouveauTaux,
                                               const QString &NouveauCompte, const QString &NouveauCode,
                                               const QString &TypeTva)
{
    // An empty new account means "leave it alone", not "erase it". Old 707100 with new 707100 or
    // blank is no change; with 707200 it is one, and the row is recorded even without a new code.
    const bool compteChange = !NouveauCompte.isEmpty() && !MemeTexte(NouveauCompte, AncienCompte);
    if (NouveauCode.isEmpty() && !compteChange)
        return;
    TKDClientDataSet *cptar = m_liens.Tables.cdsCptar();
    // A row's key is article, country and situation, without the type. Sales and purchases thus
    // share one row: the second call finds the first one's row and fills in the other pair of
    // columns.
    if (cptar->FindKey({Artic, Pays, STva})) {
        cptar->Edit();
    } else {
        cptar->Append();
        cptar->FieldByName(QStringLiteral("Artic"))->SetAsString(Artic);
        cptar->FieldByName(QStringLiteral("Pays"))->SetAsString(Pays);
        cptar->FieldByName(QStringLiteral("STva"))->SetAsString(STva);
    }
    if (MemeTexte(TypeTva, Vente)) {
        cptar->FieldByName(QStringLiteral("TvaVt"))->SetAsString(NouveauCode);
        cptar->FieldByName(QStringLiteral("CptVt"))->SetAsString(NouveauCompte);

        TArticle *article = nullptr;
        if (m_indexArticles) {
            article = m_indexArticles->value(Artic.toCaseFolded());
        } else {
            article = m_liens.Articles.Chercher(Artic);
        }
        if (!article) {
            // The new article goes to the list and, when present, to the index. Without the second
            // step the next row of the same article would miss it and add it twice.
            article = new TArticle;
            article->Code = Artic;
            m_liens.Articles.Add(article);
            if (m_indexArticles)
                m_indexArticles->insert(Artic.toCaseFolded(), article);
        }
        // The old code is part of the search along with situation and country, so one article can
        // hold several correspondences.
        TCorrespTVA *correspondance =
            article->Correspondances.Chercher(AncienCode, STva, Pays, TCorrespTVAList::ParAncienCode);
        if (!correspondance) {
            correspondance = new TCorrespTVA;
            correspondance->AncienneTva.Code = AncienCode;
            correspondance->AncienneTva.Taux = AncienTaux;
            correspondance->NouvelleTva.Code = NouveauCode;
            correspondance->NouvelleTva.Taux = NouveauTaux;
            correspondance->Pays = Pays;
            correspondance->SituationTva = STva;
            article->Correspondances.Add(correspondance);
        } else if (!MemeTexte(correspondance->NouvelleTva.Code, NouveauCode)) {
            // Code and rate are replaced together, and only when the code differs. With the same
            // code the stored rate stays, which is why RemplacerModifCptar removes the entry
            // before recording again.
            correspondance->NouvelleTva.Code = NouveauCode;
            correspondance->NouvelleTva.Taux = NouveauTaux;
        }
    } else if (MemeTexte(TypeTva, Achat)) {
        // Purchases end up in cdsCptar only; the article list holds the sales side.
        cptar->FieldByName(QStringLiteral("TvaAc"))->SetAsString(NouveauCode);
        cptar->FieldByName(QStringLiteral("CptAc"))->SetAsString(NouveauCompte);
    }
    cptar->Post();
}

// Replaces what one article row contributed to the pending changes: its former part is taken out,
// then recorded again from the row's current values. Removing first matters because
// EnregistrerModifCptar returns early when nothing is changed any more and would leave the old
// entry behind.
void AffectationArticles::RemplacerModifCptar(TDataSet *Ligne)
{
    TKDClientDataSet *cptar = m_liens.Tables.cdsCptar();
    // Nothing built yet: the next move past the last page builds it from the rows.
    if (cptar->IsEmpty())
        return;
    const QString artic = Ligne->FieldByName(QStringLiteral("ArticCode"))->AsString();
    const QString pays = Ligne->FieldByName(QStringLiteral("PaysCode"))->AsString();
    const QString situation = Ligne->FieldByName(QStringLiteral("STvaCode"))->AsString();
    const QString ancienCode = Ligne->FieldByName(QStringLiteral("AncienTVACode"))->AsString();
    const QString type = Ligne->FieldByName(QStringLiteral("TypeTva"))->AsString();
    const bool vente = MemeTexte(type, Vente);

    // The row's part of the pending change goes (the other type's part stays) ...
    if (cptar->FindKey({artic, pays, situation})) {
        const QString autreCode = vente ? QStringLiteral("TvaAc") : QStringLiteral("TvaVt");
        const QString autreCompte = vente ? QStringLiteral("CptAc") : QStringLiteral("CptVt");
        // With nothing recorded for the other type, the row would hold just its key, so it is
        // deleted. Otherwise only this type's two columns are cleared.
        if (Vide(cptar->FieldByName(autreCode)) && Vide(cptar->FieldByName(autreCompte))) {
            cptar->Delete();
        } else {
            cptar->Edit();
            cptar->FieldByName(vente ? QStringLiteral("TvaVt") : QStringLiteral("TvaAc"))->Clear();
            cptar->FieldByName(vente ? QStringLiteral("CptVt") : QStringLiteral("CptAc"))->Clear();
            cptar->Post();
        }
    }
    if (vente) {
        if (TArticle *article = m_liens.Articles.Chercher(artic)) {
            if (TCorrespTVA *correspondance =
                    article->Correspondances.Chercher(ancienCode, situation, pays, TCorrespTVAList::ParAncienCode))
                article->Correspondances.Remove(correspondance);
            // An article left without correspondences goes too; if the row still carries a change,
            // the call below creates it again.
            if (article->Correspondances.Count() == 0)
                m_liens.Articles.Remove(article);
        }
    }
    // ... and comes back from what the row now holds.
    EnregistrerModifCptar(artic, pays, situation, Ligne->FieldByName(QStringLiteral("AncienCompte"))->AsString(),
                          Ligne->FieldByName(QStringLiteral("AncienTVATaux"))->AsFloat(), ancienCode,
                          Ligne->FieldByName(QStringLiteral("NouveauTVATaux"))->AsFloat(),
                          Ligne->FieldByName(QStringLiteral("NouveauCompte"))->AsString(),
                          Ligne->FieldByName(ChampNouveauTVACode)->AsString(), type);
}

// Records the changes of the codes set to ModeTous, reading the articles concerned from the
// folder's CPTAR table since they have no rows in the article table. Parametre has to be the
// parameter name written into Requete's text.
void AffectationArticles::AjouterArticlesTous(TKDClientDataSet *Table, TKDQuery *Requete, const QString &Parametre)
{
    auto controles = ControlesDesactives(Table);
    const QString indexAvant = Table->IndexName();
    Table->SetIndexName(QStringLiteral("I_ModeAffectArtic"));
    // The range is cancelled before the former index comes back, because it was set on the mode
    // index. The guard restores the table even when a query fails.
    auto retour = qScopeGuard([Table, indexAvant] {
        Table->CancelRange();
        Table->SetIndexName(indexAvant);
        Table->First();
    });
    Table->SetRange({ModeTous}, {ModeTous});

    // Closed first, as the folder can only be set on a closed query.
    Requete->Close();
    Requete->SetDatabaseName(m_liens.DatabaseName);
    auto fin = qScopeGuard([Requete] {
        Requete->Close();
        Requete->UnPrepare();
    });
    TField *ancienCode = Table->FieldByName(QStringLiteral("AncienCode"));
    TField *ancienTaux = Table->FieldByName(QStringLiteral("AncienTaux"));
    TField *nouveauCode = Table->FieldByName(QStringLiteral("NouveauCode"));
    TField *nouveauTaux = Table->FieldByName(QStringLiteral("NouveauTaux"));
    TField *type = Table->FieldByName(QStringLiteral("TypeTVA"));
    for (Table->First(); !Table->Eof(); Table->Next()) {
        Requete->ParamByName(Parametre)->SetAsString(ancienCode->AsString());
        // The text is the same for each code, so it is prepared once on the first turn and reused
        // with a new parameter value.
        if (!Requete->Prepared())
            Requete->Prepare();
        Requete->Open();
        // Looked up again after each Open, since the fields belong to the result just opened.
        TField *artic = Requete->FieldByName(QStringLiteral("Artic"));
        TField *pays = Requete->FieldByName(QStringLiteral("Pays"));
        TField *situation = Requete->FieldByName(QStringLiteral("STva"));
        for (Requete->First(); !Requete->Eof(); Requete->Next()) {
            // Both accounts are passed empty, which reads as "no account change": the article is
            // recorded only when the correspondence has a new code.
            EnregistrerModifCptar(artic->AsString(), pays->AsString(), situation->AsString(), QString(),
                                  ancienTaux->AsFloat(), ancienCode->AsString(), nouveauTaux->AsFloat(), QString(),
                                  nouveauCode->AsString(), type->AsString());
        }
        Requete->Close();
    }
}

// --- look-ups in the company folder --------------------------------------------------

std::unique_ptr<TKDQuery> AffectationArticles::NouvelleRequete(const QString &Nom) const
{
    // Returns a closed query set on the company folder, without text. The caller owns it, so a
    // query held in a local variable ends with the method that uses it.
    auto requete = std::make_unique<TKDQuery>();
    requete->SetName(Nom);
    requete->SetDatabaseName(m_liens.DatabaseName);
    return requete;
}

// Looks for the table's file in the folder whatever the case of its name, so "FamArt.db" is found
// too. With no folder set the answer is false.
bool AffectationArticles::FamArtExiste()
{
    return !m_liens.DatabaseName.isEmpty() && !CaseInsensitivePath::resolve(m_liens.DatabaseName, QStringLiteral("FAMART.DB")).isEmpty();
}

// An account exists if it is in the chart of the current company and year; the same number in
// another year does not count.
bool AffectationArticles::CompteExiste(const QString &Compte)
{
    const std::unique_ptr<TKDQuery> requete = NouvelleRequete(QStringLiteral("kdqCompteExiste"));
    requete->SQL().Add(QStringLiteral("SELECT Cpte FROM PCExo WHERE Socie = :SOCIE AND Exo = :EXO AND Cpte = :CPTE"));
    requete->ParamByName(QStringLiteral("SOCIE"))->SetAsString(m_liens.Recherches.GetCodeSociete());
    requete->ParamByName(QStringLiteral("EXO"))->SetAsInteger(m_liens.Recherches.GetExercice());
    requete->ParamByName(QStringLiteral("CPTE"))->SetAsString(Compte);
    requete->Open();
    return !requete->IsEmpty();
}

// Returns an opened query, owned by the caller, on the VAT codes of the current company and year.
// A list of allowed codes takes precedence over TypeListe, which is then not looked at.
std::unique_ptr<TKDQuery> AffectationArticles::ListeCodesTauxTva(int TypeListe, const QStringList *CodesAutorises)
{
    std::unique_ptr<TKDQuery> requete = NouvelleRequete(QStringLiteral("kdqListeTVA"));
    QString texte = QStringLiteral("SELECT Socie, Exo, Code, Lib, Cpte, TypTVA, Tx FROM TVA WHERE Socie = :CODE_SOCIE "
                                   "AND Exo = :CODE_EXO ");
    if (CodesAutorises) {
        QStringList parametres;
        for (int i = 0; i < CodesAutorises->size(); ++i)
            parametres.append(QStringLiteral(":CODE_%1").arg(i + 1));
        // An empty list adds no condition, since "in ()" would not be valid SQL; the query then
        // returns the codes of both types.
        if (!parametres.isEmpty())
            texte += QStringLiteral("AND Code in (%1) ").arg(parametres.join(QStringLiteral(", ")));
    } else if (TypeListe == 1) {
        texte += QStringLiteral(" AND (TypTva = 've') ");
    } else if (TypeListe == 2) {
        texte += QStringLiteral(" AND (TypTva = 'ac') ");
    }
    // Sorted by rate, then by code, so codes of equal rate stand together in a fixed order.
    texte += QStringLiteral(" ORDER BY Tx ASC, Code ASC");
    requete->SQL().Add(texte);
    requete->ParamByName(QStringLiteral("CODE_SOCIE"))->SetAsString(m_liens.Recherches.GetCodeSociete());
    requete->ParamByName(QStringLiteral("CODE_EXO"))->SetAsInteger(m_liens.Recherches.GetExercice());
    if (CodesAutorises) {
        // Binds the values under the numbers given above: the list counts from 0, the names from
        // 1.
        for (int i = 0; i < CodesAutorises->size(); ++i)
            requete->ParamByName(QStringLiteral("CODE_%1").arg(i + 1))->SetAsString(CodesAutorises->at(i));
    }
    requete->Open();
    return requete;
}

// Returns an opened query, owned by the caller, on the accounts of the current company and year.
// Type 1 keeps the numbers starting with 7 and type 2 those starting with 6; Tous, or any other
// type, lifts that filter.
std::unique_ptr<TKDQuery> AffectationArticles::ListeComptes(int TypeCompte, bool Tous)
{
    std::unique_ptr<TKDQuery> requete = NouvelleRequete(QStringLiteral("kdqListeCompte"));
    QString texte = QStringLiteral("SELECT Socie, Exo, Cpte, Lib FROM PCExo WHERE Socie = :CODE_SOCIE AND Exo = :CODE_EXO ");
    if (!Tous && TypeCompte == 1)
        texte += QStringLiteral(" AND (Cpte like '7%') ");
    else if (!Tous && TypeCompte == 2)
        texte += QStringLiteral(" AND (Cpte like '6%') ");
    requete->SQL().Add(texte);
    requete->ParamByName(QStringLiteral("CODE_SOCIE"))->SetAsString(m_liens.Recherches.GetCodeSociete());
    requete->ParamByName(QStringLiteral("CODE_EXO"))->SetAsInteger(m_liens.Recherches.GetExercice());
    requete->Open();
    return requete;
}
