// The data module's price proposals and pending documents over a real
// company folder: when the proposals are computed, which TARIF rows they
// hold, their field events, the documents list and its address lines.
#include "TarifFixtures.h"
#include "kordan/app/EKDAppli.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "quenor/data/gAssistantQueNorDm.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tarifs;

namespace {

// The module with the company's TVA answered from the fixture's codes; the
// other pages' look-ups and the parameter file are left out.
class TarifsDm : public TdmAssistantQUENor, public IAssistantQueNorEvents
{
public:
    explicit TarifsDm(const WizardDataSettings &settings) : TdmAssistantQUENor(nullptr, settings)
    {
        // The module is its own listener, so the On... overrides below receive the notifications
        // it raises while it computes or deletes proposals.
        SetEvenements(this);
    }

    // Number of times a computation of the proposals has started; a pass that keeps the existing
    // ones leaves it unchanged.
    int calculs = 0;
    // One "Article CodeTva" entry per deletion notified, in order, for example "A0001 V6".
    QStringList suppressions;

    void setAchats(bool value) { m_achatsGeres = value; }
    // Sets the currency members directly, whatever the company folder says. The fields read them
    // when they format, so a change shows on rows already posted.
    void setMonnaie(int decimales, const QString &symbole)
    {
        m_nbDecimales = decimales;
        m_symboleMonnaie = symbole;
    }
    // Runs f as the module's own writes.
    template <class F>
    void sansRegles(F f)
    {
        // The flag is lowered to false at the end, not put back to its earlier value, so a nested
        // call would turn the rules on again for the rest of the outer one.
        m_enTraitement = true;
        try {
            f();
        } catch (...) {
            // A failed assertion helper or dataset error in f must not leave the flag raised:
            // later edits would then skip the field events under test.
            m_enTraitement = false;
            throw;
        }
        m_enTraitement = false;
    }
    using TdmAssistantQUENor::CalculerPropositionTarifs;
    using TdmAssistantQUENor::ChargerDocuments;

    int GetExercice() override { return 3; }
    void LireParametresDossier() override {}
    bool PlusieursCodesParTaux(const QString &) override { return false; }
    void ChargerParametrage() override {}

    void OnDebutCalculProposition(TObject *) override { ++calculs; }
    void OnProgressionSuppressionTarif(TObject *, const QString &Article, const QString &, const QString &CodeTva) override
    {
        suppressions << Article + QLatin1Char(' ') + CodeTva;
    }

protected:
    void PointerTablesSurDossier(const QString &Chemin) override { PointerTablesTarifs(Chemin); }
    void ViderTablesDossier(const QString &) override {}
    void SauverParametrage() override {}
    // The comparison is exact, case included. V2, V4 and ZZ are not among the codes, so a look-up
    // for them returns false and leaves Ligne untouched.
    bool ChercherTva(const QString &Code, LigneTva &Ligne) override
    {
        for (const LigneTva &l : codes())
            if (l.Code == Code) {
                Ligne = l;
                return true;
            }
        return false;
    }
    // Both the code and the type must match. The fixture's codes all have type "ve", so a purchase
    // type gets an empty list.
    QList<double> TauxDepuisCodeTva(const QString &Code, const QString &TypeTva) override
    {
        QList<double> taux;
        for (const LigneTva &l : codes())
            if (l.Code == Code && l.TypTva == TypeTva)
                taux << l.Tx;
        return taux;
    }

private:
    // V1 at 19.6 and V3 at 7 are the old sales codes; V6 at 20 and V7 at 10 are the ones that
    // replace them.
    static QList<LigneTva> codes()
    {
        return {{QStringLiteral("V1"), 19.6, QStringLiteral("ve"), {}, {}}, {QStringLiteral("V3"), 7, QStringLiteral("ve"), {}, {}},
                {QStringLiteral("V6"), 20, QStringLiteral("ve"), {}, {}}, {QStringLiteral("V7"), 10, QStringLiteral("ve"), {}, {}}};
    }
};

// Articles: A (V1, "Tous" to V6 20 %) in units U and KG; B and C (V3,
// "Certains" to V7 10 %), C with a second correspondence for Belgium; D with
// V3 rows and V4 rows (no correspondence at all for V4); E with a code TVA
// does not know; F at V3 without being assigned.
fixtures::CompanyData societeAvecTarifs(bool avecSituation)
{
    fixtures::CompanyData data = societe(0.05);
    // Without the STVA_TARIF parameter the company gives no situation to choose between several
    // correspondences, which is what leaves C0001 without a code in the test that passes false.
    if (!avecSituation) {
        auto &parac = data.rows(QStringLiteral("Parac"));
        // Goes from the last row to the first because removeAt shifts the rows after it; going
        // forward would skip the row that follows a removed one.
        for (int i = parac.size() - 1; i >= 0; --i)
            if (data.value(QStringLiteral("Parac"), i, QStringLiteral("Code")) == QLatin1String("STVA_TARIF"))
                parac.removeAt(i);
    }
    // %1 is the selling price without tax and %2 the one with tax, filled in that order by the two
    // arg calls. The base prices agree at 19.6 %: 10 x 1.196 = 11.96.
    const QString prix = QStringLiteral("PxRevient=5;CoefPr=2;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=%1;PxVtTtc=%2");
    for (const char *a : {"A", "B", "C", "D", "F"}) {
        const QString code = QLatin1String(a) + QStringLiteral("0001");
        const QString tva = *a == 'A' ? QStringLiteral("V1") : QStringLiteral("V3");
        // Each article gets four rows in unit U. This one, with no category and quantity -1, is
        // the base row, whose price the tests expect to reach the other rows of the unit.
        ajouterTarif(data, code, "U", QString(), -1, tva, prix.arg(10).arg(11.96));
        // REV is a category priced without tax: the discount is taken on the HT base, 10 - 9 = 1,
        // or 10 %.
        ajouterTarif(data, code, "U", "REV", 0, tva, prix.arg(9).arg(10.76) + QStringLiteral(";MtRem=1;TxRem=10"));
        // PUB is priced with tax: the discount is taken on the TTC base, 11.96 - 11 = 0.96, or
        // about 8 %.
        ajouterTarif(data, code, "U", "PUB", 0, tva, prix.arg(9).arg(11) + QStringLiteral(";MtRem=0.96;TxRem=8"));
        // A quantity row, from 10 units and without category. It differs from the base row only by
        // QtBasse and its prices, so look-ups need the quantity too.
        ajouterTarif(data, code, "U", QString(), 10, tva, prix.arg(9.5).arg(11.36));
    }
    // A second unit with its own base price shows that a change to the U base stays within U.
    ajouterTarif(data, "A0001", "KG", QString(), -1, "V1", "PxBaseHt=50;PxBaseTtc=59.8;PxVtHt=50;PxVtTtc=59.8");
    ajouterTarif(data, "A0001", "KG", "REV", 0, "V1", "PxBaseHt=50;PxBaseTtc=59.8;PxVtHt=45;PxVtTtc=53.82");
    // The prices fit a rate of 2.1 %: 10 x 1.021 = 10.21 and 8 x 1.021 = 8.17 once rounded.
    ajouterTarif(data, "D0001", "U", "GROS", 5, "V4", "PxBaseHt=10;PxBaseTtc=10.21;PxVtHt=8;PxVtTtc=8.17");
    ajouterTarif(data, "E0001", "U", QString(), -1, "ZZ", "PxBaseHt=10;PxBaseTtc=11;PxVtHt=10;PxVtTtc=11");
    for (const char *a : {"A", "B", "C", "D", "E", "F"})
        data.addRow(QStringLiteral("Artic"), {{"Code", QLatin1String(a) + QStringLiteral("0001")},
                                              {"LibCourt", QStringLiteral("Article ") + QLatin1String(a)}});
    return data;
}

// A company folder written to a temporary directory with the module opened on it. The helpers fill
// in what the wizard's earlier pages would have given, move to page 5 and read the resulting
// tables.
struct Dossier
{
    explicit Dossier(const fixtures::CompanyData &data)
    {
        settings.baseTemporaire = racine.filePath(QStringLiteral("tmp"));
        QDir().mkpath(settings.baseTemporaire);
        // The tables must be on disk before OuvrirDossier, which opens them from this folder.
        ecrire(racine, data);
        dm = std::make_unique<TarifsDm>(settings);
        dm->SetCheminDonnees(racine.path());
        dm->OuvrirDossier(fixtures::CompanyFolderGenerator::folderName(QStringLiteral("DEMO")));
    }

    // The sales correspondences, and the articles assigned article by article.
    void correspondances()
    {
        // Written as the module's own rows, so that the rules for a user's input do not apply to
        // them.
        dm->sansRegles([this] {
            TDataSet *vt = dm->cdsCorrespTauxTvaVt();
            // The values go by position: old rate and code, new rate and code, type, two values
            // left null, then the scope. "Tous" covers every article at V1, while "Certains"
            // covers only those assigned below.
            vt->AppendRecord({19.6, "V1", 20.0, "V6", "ve", Variant::Null(), Variant::Null(), "Tous"});
            vt->AppendRecord({7.0, "V3", 10.0, "V7", "ve", Variant::Null(), Variant::Null(), "Certains"});
        });
        const auto ajouter = [this](const char *article, const char *nouveau, double taux, const char *situation,
                                    const char *pays) {
            // Looks for the article first, so that C0001's second call adds to the same TArticle
            // rather than creating another one with the same code.
            TArticle *a = dm->Articles().Chercher(QLatin1String(article));
            if (!a) {
                a = new TArticle;
                a->Code = QLatin1String(article);
                dm->Articles().Add(a);
            }
            auto *c = new TCorrespTVA;
            c->AncienneTva.Code = QStringLiteral("V3");
            c->AncienneTva.Taux = 7;
            c->NouvelleTva.Code = QLatin1String(nouveau);
            c->NouvelleTva.Taux = taux;
            c->SituationTva = QLatin1String(situation);
            c->Pays = QLatin1String(pays);
            a->Correspondances.Add(c);
        };
        ajouter("B0001", "V7", 10, "F", "FR");
        // The Belgian correspondence comes first on purpose: a choice by position would give V6,
        // while the tests with a situation expect the French V7.
        ajouter("C0001", "V6", 20, "U", "BE");
        ajouter("C0001", "V7", 10, "F", "FR");
        ajouter("D0001", "V7", 10, "F", "FR");
    }

    // Page 4 to 5, as the step machine and the main form do it.
    void versPage5()
    {
        // The step change starts the computation of the proposals when one is needed.
        dm->EtapeSuivante(4, false);
        // Records the mode the proposals were computed with. A later pass compares it with the
        // current mode, and the same mode keeps the rows along with any typed price.
        dm->SetModeTarifCalcule(dm->ModeTarif());
    }

    // "Article Unité Catégorie QtBasse -> code" for every row of a table.
    static QStringList lignes(TDataSet *table)
    {
        // A row without category yields an empty text, hence the two spaces in expected lines such
        // as "A0001 U  -1 -> V6". The walk moves the table's cursor, so callers must locate their
        // row again afterwards.
        QStringList l;
        for (table->First(); !table->Eof(); table->Next())
            l << QStringLiteral("%1 %2 %3 %4 -> %5")
                     .arg(table->FieldByName(QStringLiteral("ArticCode"))->AsString(),
                          table->FieldByName(QStringLiteral("Unite"))->AsString(),
                          table->FieldByName(QStringLiteral("Catar"))->AsString(),
                          table->FieldByName(QStringLiteral("QtBasse"))->AsString(),
                          table->FieldByName(QStringLiteral("NouveauTVACode"))->AsString());
        table->First();
        return l;
    }

    // Moves the proposals' cursor to one row, which the field checks and edits that follow then
    // work on. An empty category is searched as null, since that is how such rows hold it;
    // quantity -1 tells the base row from the one at 10.
    bool aller(const QString &article, const QString &unite, const QString &catar, double qt)
    {
        return dm->cdsMajTarifProp()->Locate(QStringLiteral("ArticCode;Unite;Catar;QtBasse"),
                                             {Variant(article), Variant(unite),
                                              catar.isEmpty() ? Variant::Null() : Variant(catar), Variant(qt)});
    }

    // Declared before dm, so it is destroyed after it: the module lets go of its tables before the
    // temporary directory is removed.
    QTemporaryDir racine;
    WizardDataSettings settings;
    std::unique_ptr<TarifsDm> dm;
};

// One text with a row per line, which makes a failed comparison readable.
std::string joined(const QStringList &l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// Eighteen proposals are expected: six for A and four each for B, C and D. F0001 is at V3 but not
// assigned and E0001's ZZ has no correspondence, so both are in neither table.
TEST(PropositionTarifs, LesLignesQuiChangentDeCodeDeviennentDesPropositions)
{
    Dossier d(societeAvecTarifs(true));
    d.correspondances();
    d.dm->SetModeTarif(TDmMiseAJourTarif::MaintienHT);
    d.versPage5();

    // Every V1 row ("Tous"), the assigned articles' V3 rows with the French
    // correspondence; D's V4 row has no correspondence at all: indirect.
    EXPECT_EQ(joined(Dossier::lignes(d.dm->cdsMajTarifProp())),
              joined({"A0001 KG  -1 -> V6", "A0001 KG REV 0 -> V6", "A0001 U  -1 -> V6", "A0001 U  10 -> V6",
                     "A0001 U PUB 0 -> V6", "A0001 U REV 0 -> V6", "B0001 U  -1 -> V7", "B0001 U  10 -> V7",
                     "B0001 U PUB 0 -> V7", "B0001 U REV 0 -> V7", "C0001 U  -1 -> V7", "C0001 U  10 -> V7",
                     "C0001 U PUB 0 -> V7", "C0001 U REV 0 -> V7", "D0001 U  -1 -> V7", "D0001 U  10 -> V7",
                     "D0001 U PUB 0 -> V7", "D0001 U REV 0 -> V7"}));
    EXPECT_EQ(joined(Dossier::lignes(d.dm->cdsMajTarifBaseIndirecte())), joined({"D0001 U GROS 5 -> V4"}));
    // C0001 has two correspondences, but the company's situation settles which one applies.
    EXPECT_EQ(d.dm->PrixModule()->ArticlesSansCode().Count(), 0);
    EXPECT_TRUE(d.dm->cdsMajTarifProp()->Bof());

    // Mode 2 at 20 %: the base price including tax follows, and reaches the
    // rows of the same unit with their discounts; the KG rows keep theirs.
    ASSERT_TRUE(d.aller("A0001", "U", QString(), -1));
    // 10 x 1.20 = 12, while the old price with tax stays available beside it.
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "PxBaseTtc", "12"));
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "NouveauTVATaux", "20"));
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "AncienPxBaseTtc", "11.96"));
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "ArticLib", "Article A"));
    ASSERT_TRUE(d.aller("A0001", "U", "PUB", 0));
    // The price without tax is held at 9, so 9 x 1.20 = 10.8. Against the new base of 12 the
    // discount becomes 1.2, or 10 % instead of 8.
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "PxVtTtc", "10.8"));
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "PxBaseTtc", "12"));
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "MtRem", "1.2"));
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "TxRem", "10"));
    ASSERT_TRUE(d.aller("A0001", "KG", "REV", 0));
    // The KG base gives 50 x 1.20 = 60, and the REV row 45 x 1.20 = 54.
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "PxBaseTtc", "60"));
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "PxVtTtc", "54"));
    // The indirect row keeps its code and prices and takes the new base price.
    d.dm->cdsMajTarifBaseIndirecte()->First();
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifBaseIndirecte(), "NouveauTVATaux", "2.1"));
    // 11 is D0001's own base in unit U after its move to V7, 10 x 1.10; the row's selling price
    // remains at the 2.1 % rate.
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifBaseIndirecte(), "PxBaseTtc", "11"));
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifBaseIndirecte(), "PxVtTtc", "8.17"));
}

// A proposal holds its TARIF row's values as they are: its date, client and
// currency, an empty text as nothing, the old code and prices.
TEST(PropositionTarifs, UneLigneGardeSaDateSonClientEtSesPrixDeTarif)
{
    fixtures::CompanyData data = societeAvecTarifs(true);
    // 8.75 x 1.196 = 10.465 has three decimals and is no multiple of 0.05, so the old price
    // checked below shows that it was copied without rounding.
    data.addRow(QStringLiteral("Tarif"), {{"Artic", "A0001"}, {"Unite", "U"}, {"DtDeb", QDate(2026, 1, 31)},
                                          {"Catar", "PUB"}, {"Clien", "C0042"}, {"QtBasse", 0.0}, {"Devise", "EUR"},
                                          {"PxRevient", 4.5}, {"CoefPr", 2.25}, {"PxBaseHt", 10.0},
                                          {"PxBaseTtc", 11.96}, {"PxVtHt", 8.75}, {"PxVtTtc", 10.465}, {"TVA", "V1"}});
    Dossier d(data);
    d.correspondances();
    d.dm->SetModeTarif(TDmMiseAJourTarif::MaintienHT);
    d.versPage5();

    TDataSet *p = d.dm->cdsMajTarifProp();
    // Located by client because article, unit, category and quantity are now shared with the
    // ordinary PUB row.
    ASSERT_TRUE(p->Locate(QStringLiteral("ArticCode;Clien"), {Variant(QStringLiteral("A0001")), Variant(QStringLiteral("C0042"))}));
    EXPECT_EQ(p->FieldByName(QStringLiteral("DtDeb"))->AsDateTime(), EncodeDate(2026, 1, 31));
    EXPECT_EQ(p->FieldByName(QStringLiteral("Catar"))->AsString(), QStringLiteral("PUB"));
    EXPECT_EQ(p->FieldByName(QStringLiteral("Devise"))->AsString(), QStringLiteral("EUR"));
    EXPECT_EQ(p->FieldByName(QStringLiteral("AncienTVACode"))->AsString(), QStringLiteral("V1"));
    EXPECT_EQ(p->FieldByName(QStringLiteral("NouveauTVACode"))->AsString(), QStringLiteral("V6"));
    EXPECT_EQ(p->FieldByName(QStringLiteral("PxRevient"))->AsFloat(), 4.5);
    EXPECT_EQ(p->FieldByName(QStringLiteral("AncienPxVtTtc"))->AsFloat(), 10.465);
    EXPECT_EQ(p->FieldByName(QStringLiteral("PxVtHt"))->AsFloat(), 8.75);
    // A row without date nor client holds nothing there.
    ASSERT_TRUE(d.aller("A0001", "U", "PUB", 0));
    EXPECT_TRUE(p->FieldByName(QStringLiteral("Clien"))->IsNull());
    EXPECT_TRUE(p->FieldByName(QStringLiteral("DtDeb"))->IsNull());
    // The variant must be null too, not a zero date that would read as a real day.
    EXPECT_TRUE(p->FieldByName(QStringLiteral("DtDeb"))->AsVariant().isNull());
}

TEST(PropositionTarifs, PlusieursCorrespondancesSansSituationDonnentDesArticlesSansCode)
{
    Dossier d(societeAvecTarifs(false));
    d.correspondances();
    d.versPage5();
    const TStringList &sansCode = d.dm->PrixModule()->ArticlesSansCode();
    ASSERT_EQ(sansCode.Count(), 1);
    EXPECT_EQ(sansCode.Strings(0), QStringLiteral("C0001"));
    for (const char *catar : {"", "REV", "PUB"}) {
        // The base row has quantity -1 and the two category rows 0.
        ASSERT_TRUE(d.aller("C0001", "U", QLatin1String(catar), *catar ? 0 : -1)) << catar;
        EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "NouveauTVACode", "")) << catar;
        EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "NouveauTVATaux", "-")) << catar;
        // With no new rate the prices stay those of the TARIF row: 11 for PUB, 10.76 for REV and
        // 11.96 for the base.
        EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "PxVtTtc", *catar == 'P' ? "11" : *catar ? "10.76" : "11.96"))
            << catar;
    }
    // An article with one correspondence needs no situation.
    ASSERT_TRUE(d.aller("B0001", "U", QString(), -1));
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "NouveauTVACode", "V7"));
}

TEST(PropositionTarifs, DeuxPassagesAvecLeMemeModeCalculentUneFois)
{
    Dossier d(societeAvecTarifs(true));
    d.correspondances();
    d.versPage5();
    ASSERT_EQ(d.dm->calculs, 1);
    const int propositions = d.dm->cdsMajTarifProp()->RecordCount();

    // A typed price survives going back to page 4 and forward again.
    ASSERT_TRUE(d.aller("A0001", "U", "REV", 0));
    d.dm->cdsMajTarifProp()->Edit();
    d.dm->cdsMajTarifProp()->FieldByName(QStringLiteral("PxVtHt"))->SetAsFloat(8.5);
    d.dm->cdsMajTarifProp()->Post();
    // Going back from page 5 leads to page 4 and must not touch the proposals.
    EXPECT_EQ(d.dm->EtapeSuivante(5, true), 4);
    d.versPage5();
    EXPECT_EQ(d.dm->calculs, 1);
    ASSERT_TRUE(d.aller("A0001", "U", "REV", 0));
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "PxVtHt", "8.5"));

    // Another mode computes them again, without doubling any row.
    d.dm->EtapeSuivante(5, true);
    // The mode has to change before page 5 is entered again, since that is when it is compared
    // with the mode of the last computation.
    d.dm->SetModeTarif(TDmMiseAJourTarif::MaintienTTC);
    d.versPage5();
    EXPECT_EQ(d.dm->calculs, 2);
    EXPECT_EQ(d.dm->cdsMajTarifProp()->RecordCount(), propositions);
    EXPECT_EQ(d.dm->cdsMajTarifBaseIndirecte()->RecordCount(), 1);
    // One notification per old proposal, with its new code. The indirect row is replaced as well
    // but is not among them.
    EXPECT_EQ(d.dm->suppressions.size(), propositions);
    EXPECT_EQ(d.dm->suppressions.first(), QStringLiteral("A0001 V6"));
    ASSERT_TRUE(d.aller("A0001", "U", "REV", 0));
    EXPECT_TRUE(vaut(d.dm->cdsMajTarifProp(), "PxVtHt", "8.95")); // 10.76 / 1.2 = 8.9667 to the nearest 0.05
}

TEST(PropositionTarifs, EvenementsDesChampsDesPropositions)
{
    Dossier d(societeAvecTarifs(true));
    d.correspondances();
    d.dm->SetModeTarif(TDmMiseAJourTarif::MaintienHT);
    d.versPage5();
    TKDClientDataSet *p = d.dm->cdsMajTarifProp();

    // Users may edit proposals but not add any: the append is aborted and the table stays in
    // browse state.
    EXPECT_THROW(p->Append(), EAbort);
    EXPECT_EQ(p->State(), dsBrowse);

    // A typed HT price on an HT category: TTC to 0.05 at the row's new rate, and the discount.
    ASSERT_TRUE(d.aller("A0001", "U", "REV", 0));
    p->Edit();
    // Setting the field is enough to recompute the row; the checks come before Post. The discount
    // is 10 - 9.13 = 0.87.
    p->FieldByName(QStringLiteral("PxVtHt"))->SetAsFloat(9.13);
    EXPECT_TRUE(vaut(p, "PxVtTtc", "10.95")); // 10.956 to the nearest 0.05
    EXPECT_TRUE(vaut(p, "MtRem", "0.87"));
    p->Post();

    // On the base row it sets the base price, and the post carries it to the unit's rows.
    ASSERT_TRUE(d.aller("A0001", "U", QString(), -1));
    p->Edit();
    p->FieldByName(QStringLiteral("PxVtHt"))->SetAsFloat(12.5);
    // The rows of the unit are updated at the post, not while the price is being typed.
    p->Post();
    EXPECT_TRUE(vaut(p, "PxBaseHt", "12.5"));
    ASSERT_TRUE(d.aller("A0001", "U", "REV", 0));
    EXPECT_TRUE(vaut(p, "PxBaseHt", "12.5"));
    // The selling price stays at 9.13 and only the base moves: 12.5 - 9.13 = 3.37.
    EXPECT_TRUE(vaut(p, "MtRem", "3.37"));
    ASSERT_TRUE(d.aller("A0001", "KG", "REV", 0));
    EXPECT_TRUE(vaut(p, "PxBaseHt", "50"));

    // A new code takes its rate and recomputes the row.
    ASSERT_TRUE(d.aller("A0001", "U", "PUB", 0));
    p->Edit();
    p->FieldByName(QStringLiteral("NouveauTVACode"))->SetAsString(QStringLiteral("V7"));
    EXPECT_TRUE(vaut(p, "NouveauTVATaux", "10"));
    // 9 x 1.10 = 9.9, from the price without tax that this mode maintains.
    EXPECT_TRUE(vaut(p, "PxVtTtc", "9.9"));
    p->Post();

    // An empty new code is refused before a post and when the page is left.
    ASSERT_TRUE(d.aller("B0001", "U", "REV", 0));
    p->Edit();
    p->FieldByName(QStringLiteral("NouveauTVACode"))->Clear();
    try {
        p->Post();
        ADD_FAILURE() << "EKDWarning attendu";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Le nouveau code de TVA doit être renseigné"));
    }
    // The refused post left the row in edit state. Posting it without the rules stores the empty
    // code, so that the check made on leaving the page has something to find.
    d.dm->sansRegles([p] { p->Post(); });
    try {
        d.dm->ControlerPropositionTarifs();
        ADD_FAILURE() << "EKDWarning attendu";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Le nouveau code de TVA doit être renseigné"));
    }
    EXPECT_EQ(p->FieldByName(QStringLiteral("ArticCode"))->AsString(), QStringLiteral("B0001"));
    EXPECT_EQ(p->FieldByName(QStringLiteral("Catar"))->AsString(), QStringLiteral("REV"));

    // The answer depends on the current row: the cursor is still on B0001's REV row, then moves to
    // a PUB row, which is priced with tax.
    EXPECT_TRUE(d.dm->TarifCourantHT());
    ASSERT_TRUE(d.aller("A0001", "U", "PUB", 0));
    EXPECT_FALSE(d.dm->TarifCourantHT());
}

TEST(PropositionTarifs, UnCodeChoisiDansLaListeRecalculeLaLigne)
{
    Dossier d(societeAvecTarifs(true));
    d.correspondances();
    d.dm->SetModeTarif(TDmMiseAJourTarif::MaintienHT);
    d.versPage5();
    TKDClientDataSet *p = d.dm->cdsMajTarifProp();

    // The same row and result as typing the code: the rate, then the prices at that rate.
    ASSERT_TRUE(d.aller("A0001", "U", "PUB", 0));
    // Acts on the current proposal, so the row has to be located first. The code and rate go to
    // the two fields named here, and the price follows: 9 x 1.10 = 9.9.
    d.dm->AffecterCodeTaux(QStringLiteral("ve"), QStringLiteral("V7"), 10, QStringLiteral("NouveauTVACode"),
                           QStringLiteral("NouveauTVATaux"), 2, nullptr);
    EXPECT_EQ(p->State(), dsEdit); // left for the grid to post
    EXPECT_TRUE(vaut(p, "NouveauTVACode", "V7"));
    EXPECT_TRUE(vaut(p, "NouveauTVATaux", "10"));
    EXPECT_TRUE(vaut(p, "PxVtTtc", "9.9"));
    p->Post();
}

TEST(PropositionTarifs, AffichageDesMontants)
{
    Dossier d(societeAvecTarifs(true));
    d.dm->setMonnaie(2, QStringLiteral("€"));
    // The proposals are empty, as page 5 was not entered, and a plain Append would be aborted; the
    // row is therefore added without the rules.
    d.dm->sansRegles([&d] {
        TKDClientDataSet *p = d.dm->cdsMajTarifProp();
        p->Append();
        p->FieldByName(QStringLiteral("ArticCode"))->SetAsString(QStringLiteral("A0001"));
        p->FieldByName(QStringLiteral("PxVtHt"))->SetAsFloat(1234.5);
        p->FieldByName(QStringLiteral("QtBasse"))->SetAsFloat(-1);
        p->FieldByName(QStringLiteral("NouveauTVATaux"))->SetAsFloat(20);
        p->Post();
    });
    TKDClientDataSet *p = d.dm->cdsMajTarifProp();
    TField *prix = p->FieldByName(QStringLiteral("PxVtHt"));
    // The display text has a no-break space between thousands and the currency symbol, while the
    // text for editing has neither.
    EXPECT_EQ(prix->DisplayText(), QStringLiteral("1\u00A0234,50 €"));
    EXPECT_EQ(prix->Text(), QStringLiteral("1234,50"));
    // A null price shows as empty, and so does the base row's quantity of -1.
    EXPECT_EQ(p->FieldByName(QStringLiteral("PxVtTtc"))->DisplayText(), QString());
    EXPECT_EQ(p->FieldByName(QStringLiteral("QtBasse"))->DisplayText(), QString());
    EXPECT_EQ(prix->DisplayLabel(), QStringLiteral("Nouveau prix de vente HT"));
    // No reload or edit comes between this and the checks: the new decimals apply to the value
    // already held.
    d.dm->setMonnaie(3, QString());
    EXPECT_EQ(prix->Text(), QStringLiteral("1234,500"));
    EXPECT_FALSE(prix->DisplayText().contains(QStringLiteral("€")));
    d.dm->sansRegles([p] {
        p->Edit();
        p->FieldByName(QStringLiteral("QtBasse"))->SetAsFloat(12.5);
        p->Post();
    });
    // Quantities do not follow the currency's decimals: 12.5 shows one decimal although three are
    // set.
    EXPECT_EQ(p->FieldByName(QStringLiteral("QtBasse"))->DisplayText(), QStringLiteral("12,5"));
}

TEST(PropositionTarifs, FormatDeLAdresse)
{
    // The spaces in the expected texts matter. Title, name and first name are each followed by
    // one, the postcode is written "- 69002 " and the town " LYON", which gives two spaces between
    // them. The dash comes with the postcode, so a town alone has none.
    const struct
    {
        const char *titre, *nom, *prenom, *cp, *commune, *attendu;
    } cas[] = {
        {"M.", "MARTIN", "Pierre", "69002", "LYON", "M. MARTIN Pierre - 69002  LYON"},
        {"SARL", "BOULANGERIE DUBOIS", "", "31000", "TOULOUSE", "SARL BOULANGERIE DUBOIS - 31000  TOULOUSE"},
        {"", "MARTIN", "", "", "", "MARTIN "},
        {"", "", "", "69002", "", "- 69002 "},
        {"", "", "", "", "LYON", " LYON"},
        {"", "", "", "", "", ""},
    };
    for (const auto &c : cas)
        EXPECT_EQ(TdmAssistantQUENor::FormaterAdresse(QString::fromUtf8(c.titre), QString::fromUtf8(c.nom),
                                                      QString::fromUtf8(c.prenom), QString::fromUtf8(c.cp),
                                                      QString::fromUtf8(c.commune))
                      .toStdString(),
                  c.attendu);
}

namespace {

// Adds one DOCEN header and one DOCLI line per code, numbered from 1. Nr, Typdoc and Socie are the
// same on both, which ties the lines to their header. Valide is "N" for a pending document and "O"
// for a validated one.
void ajouterDocument(fixtures::CompanyData &data, const char *nr, const char *typdoc, const char *valide,
                     const QVariant &adresse, const QStringList &codes)
{
    data.addRow(QStringLiteral("Docen"),
                {{"Nr", nr}, {"Typdoc", typdoc}, {"Socie", "DEMO"}, {"Dt", QDate(2013, 12, 2)}, {"Clien", "C00001"},
                 {"Adres", adresse}, {"MtHt", 100.0}, {"MtTtc", 119.6}, {"MtRDu", 50.0}, {"Ref", "Cde 1"},
                 {"Valide", valide}});
    for (int i = 0; i < codes.size(); ++i)
        data.addRow(QStringLiteral("Docli"),
                    {{"Nr", nr}, {"Typdoc", typdoc}, {"Socie", "DEMO"}, {"NoLig", i + 1}, {"Tva", codes.at(i)}});
}

} // namespace

TEST(PropositionTarifs, DocumentsEnAttenteAvecUnCodeQuiChange)
{
    fixtures::CompanyData data = societe(0);
    ajouterDocument(data, "FA000100", "FA", "N", "C00001", {"V1", "V2", "V1"}); // two changed lines: once
    // The lower-case "v3" is the only changing code here, so the document is listed only if case
    // is ignored.
    ajouterDocument(data, "FA000101", "FA", "N", QVariant(), {"V2", "v3"});     // no address
    ajouterDocument(data, "TD000100", "TD", "N", "C00001", {"V1"});             // type "TD": never
    // The type is excluded in lower case too, although its line has a changing code.
    ajouterDocument(data, "TD000101", "td", "N", "C00001", {"V1"});
    ajouterDocument(data, "BL000100", "BL", "O", "C00001", {"V1"});             // validated
    ajouterDocument(data, "CO000100", "CO", "N", "C00002", {"V2"});             // no changed code
    ajouterDocument(data, "CO000101", "CO", "N", "C00002", {"A1"});             // a purchase code
    ajouterDocument(data, "CO000102", "CO", "N", "C00002", {"V6"});             // a new code, not an old one
    Dossier d(data);
    d.dm->sansRegles([&d] {
        TDataSet *vt = d.dm->cdsCorrespTauxTvaVt();
        vt->AppendRecord({19.6, "V1", 20.0, "V6", "ve", Variant::Null(), Variant::Null(), "Tous"});
        vt->AppendRecord({7.0, "V3", 10.0, "V7", "ve", Variant::Null(), Variant::Null(), "Certains"});
        // V2 has a correspondence row but no new code, so it does not count as changing and
        // CO000100 stays out.
        vt->AppendRecord({5.5, "V2", Variant::Null(), Variant::Null(), "ve", Variant::Null(), Variant::Null(),
                          Variant::Null()});
        // The purchase correspondence is present from the start, yet CO000101 is listed only once
        // purchases are managed.
        d.dm->cdsCorrespTauxTvaAc()->AppendRecord(
            {19.6, "A1", 20.0, "A6", "ac", Variant::Null(), Variant::Null(), "Tous"});
    });

    const auto liste = [&d] {
        QStringList l;
        TDataSet *docs = d.dm->cdsListeDocs();
        for (docs->First(); !docs->Eof(); docs->Next())
            l << docs->FieldByName(QStringLiteral("Typdoc"))->AsString() + QLatin1Char(' ')
                     + docs->FieldByName(QStringLiteral("Nr"))->AsString();
        docs->First();
        return l;
    };
    d.dm->ChargerDocuments();
    EXPECT_EQ(joined(liste()), joined({"FA FA000100", "FA FA000101"}));
    TDataSet *docs = d.dm->cdsListeDocs();
    // The header holds only the address code; the text shown is built from that address's title,
    // names, postcode and town.
    EXPECT_TRUE(vaut(docs, "Adres", "M. MARTIN Pierre - 69002  LYON"));
    EXPECT_TRUE(vaut(docs, "Tiers", "C00001"));
    EXPECT_TRUE(vaut(docs, "MtTtc", "119.6"));
    EXPECT_TRUE(vaut(docs, "MtRDu", "50"));
    EXPECT_TRUE(vaut(docs, "Ref", "Cde 1"));
    EXPECT_EQ(docs->FieldByName(QStringLiteral("Dt"))->AsDateTime(), EncodeDate(2013, 12, 2));
    docs->Next();
    EXPECT_TRUE(vaut(docs, "Adres", "-"));

    // Purchases count when the company manages them; the list is rebuilt, not added to.
    d.dm->setAchats(true);
    d.dm->ChargerDocuments();
    // The CO document was added after the FA ones but comes first: the list is ordered by type,
    // then number.
    EXPECT_EQ(joined(liste()), joined({"CO CO000101", "FA FA000100", "FA FA000101"}));

    // The list came through DOCEN's index "I_validation"; without its files
    // no document can be told validated or not: none is listed, and why is said.
    const QDir dossier(d.dm->DatabaseName());
    const QStringList index = dossier.entryList({QStringLiteral("DOCEN.XG*"), QStringLiteral("DOCEN.YG*")}, QDir::Files);
    // Both files of the index must be there before they are removed, otherwise the next load would
    // prove nothing.
    ASSERT_EQ(index.size(), 2);
    for (const QString &fichier : index)
        ASSERT_TRUE(QFile::remove(dossier.filePath(fichier)));
    d.dm->ChargerDocuments();
    // The three documents of the previous load must be gone as well, not left in the list.
    EXPECT_TRUE(liste().isEmpty());
    EXPECT_TRUE(d.dm->AvertissementDocuments().contains(QStringLiteral("\"I_validation\" de la table \"DOCEN.DB\""),
                                                        Qt::CaseInsensitive))
        << d.dm->AvertissementDocuments().toStdString();
}
