// The article assignment pages on generated company folders: which article
// rows a page lists, the page flags, the field rules, grouped and copy-down
// entry, the pending CPTAR changes, and the pick-list queries.
#include "ArticlesCompanyDm.h"

#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

using fixtures::CompanyData;
using fixtures::CompanyFolderGenerator;
using fixtures::CompanyOptions;

// CPTAR row of an article: country, situation, sales code and account, purchase code and account.
struct LigneCptar
{
    const char *pays, *situation, *tvaVt, *cptVt, *tvaAc, *cptAc;
};

class ArticlesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString root = dir.filePath(QStringLiteral("donnees"));
    WizardDataSettings settings = [this] {
        WizardDataSettings s;
        s.baseTemporaire = dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(s.baseTemporaire);
        return s;
    }();
    CompanyOptions options = [] {
        CompanyOptions o;
        o.articleCount = 0;
        o.documentCount = 0;
        o.withTarif = false;
        return o;
    }();
    CompanyData data;
    std::unique_ptr<ArticlesCompanyDm> dm;

    void SetUp() override
    {
        data = CompanyFolderGenerator().build(options);
        // Pages: purchases A2 (5,5); sales V4 (2,1), V2 (5,5), V3 (7). V1 and A1 go to all articles.
        article("ART01", "ALIM", "M", 0,
                {{"FR", "F", "V2", "707100", "A2", "607100"}, {"MC", "F", "V2", "707100", "A2", "607100"},
                 {"BE", "U", "V5", "707080", "A5", "607100"}});
        // Left out: deleted, lines of types L, P and T, a family FAMART does not hold.
        article("ART02", "ALIM", "M", 2, {{"FR", "F", "V2", "707100", "A2", "607100"}});
        article("ART03", "ALIM", "L", 0, {{"FR", "F", "V2", "707100", "A2", "607100"}});
        article("ART04", "ALIM", "P", 0, {{"FR", "F", "V2", "707100", "A2", "607100"}});
        article("ART05", "ALIM", "T", 0, {{"FR", "F", "V2", "707100", "A2", "607100"}});
        article("ART06", "NOFAM", "M", 0, {{"FR", "F", "V2", "707100", "A2", "607100"}});
        article("ART07", "LIVRE", "M", 0,
                {{"FR", "F", "V3", "707200", "A3", "607200"}, {"FR", "E", "V3", "707200", "A3", "607200"}});
        article("ART08", "MAT", "M", 0,
                {{"FR", "F", "V1", "707000", "A1", "607000"}, {"MC", "F", "V1", "707000", "A1", "607000"}});
        article("ART09", "MAT", "M", 2, {{"FR", "F", "V1", "707000", "A1", "607000"}});
        article("ART10", "MAT", "L", 0, {{"FR", "F", "V1", "707000", "A3", "607000"}});
        // A sales account of ten characters.
        article("ART11", "RESTO", "M", 0, {{"FR", "F", "V3", "7072000001", "A3", "607200"}});
        article("ART12", "ALIM", "M", 0,
                {{"FR", "F", "V2", "707100", "A3", "607100"}, {"FR", "E", "V2", "707100", "A3", "607100"}});
        article("ART13", "PRESSE", "M", 0, {{"FR", "F", "V4", "707300", "A4", "607300"}});
    }

    void article(const char *code, const char *famille, const char *type, int sup, const QList<LigneCptar> &lignes)
    {
        data.addRow(QStringLiteral("Artic"), {{"Code", code}, {"FamAr", famille},
                                              {"LibCourt", QStringLiteral("Article %1").arg(code)},
                                              {"Type", type}, {"Sup", sup}});
        for (const LigneCptar &l : lignes) {
            data.addRow(QStringLiteral("Cptar"), {{"Artic", code}, {"Pays", l.pays}, {"STva", l.situation},
                                                  {"CptVt", l.cptVt}, {"TvaVt", l.tvaVt}, {"TvaAc", l.tvaAc},
                                                  {"CptAc", l.cptAc}});
        }
    }

    // Writes the folder, opens it and enters the correspondences.
    void ouvrir()
    {
        CompanyFolderGenerator::writeData(root, data, options);
        dm = std::make_unique<ArticlesCompanyDm>(settings);
        dm->setAchats(true);
        dm->ouvrir(root, data);
        correspondance(dm->cdsCorrespTauxTvaVt(), "ve", 19.6, "V1", 20, "V6", "Tous");
        correspondance(dm->cdsCorrespTauxTvaVt(), "ve", 5.5, "V2", 10, "V7", "Certains");
        correspondance(dm->cdsCorrespTauxTvaVt(), "ve", 7, "V3", 10, "V7", "Certains");
        correspondance(dm->cdsCorrespTauxTvaVt(), "ve", 2.1, "V4", 20, "V6", "Certains");
        correspondance(dm->cdsCorrespTauxTvaAc(), "ac", 19.6, "A1", 20, "A6", "Tous");
        correspondance(dm->cdsCorrespTauxTvaAc(), "ac", 5.5, "A2", 10, "A7", "Certains");
    }

    void correspondance(TDataSet *table, const char *type, double ancienTaux, const char *ancienCode,
                        double nouveauTaux, const char *nouveauCode, const char *mode)
    {
        dm->sansRegles([&] {
            table->AppendRecord({ancienTaux, ancienCode, nouveauTaux, nouveauCode, type, Variant::Null(),
                                 Variant::Null(), mode});
        });
    }

    TKDClientDataSet *articles() { return dm->cdsAffectArtic(); }
    TField *field(TDataSet *table, const char *name) { return table->FieldByName(QString::fromLatin1(name)); }

    // Forward from the correspondence page, then to the page-th page (1-based).
    void allerPage(int page)
    {
        ASSERT_EQ(dm->PageArticlesSuivante(2, false), 3);
        for (int i = 1; i < page; ++i)
            ASSERT_EQ(dm->PageArticlesSuivante(3, false), 3);
    }

    // The rows of the page, "article country situation", sorted.
    QStringList lignesPage()
    {
        QStringList lignes;
        for (articles()->First(); !articles()->Eof(); articles()->Next())
            lignes << QStringLiteral("%1 %2 %3").arg(field(articles(), "ArticCode")->AsString(),
                                                     field(articles(), "PaysCode")->AsString(),
                                                     field(articles(), "STvaCode")->AsString());
        articles()->First();
        lignes.sort();
        return lignes;
    }

    void saisir(int ligne, const Variant &code, const Variant &taux)
    {
        dm->sansRegles([&] {
            articles()->SetRecNo(ligne);
            articles()->Edit();
            field(articles(), "NouveauTVACode")->SetAsVariant(code);
            field(articles(), "NouveauTVATaux")->SetAsVariant(taux);
            articles()->Post();
        });
    }

    // Every pending change as "Artic Pays STva | CptVt TvaVt | TvaAc CptAc".
    QStringList modifs()
    {
        QStringList lignes;
        TDataSet *c = dm->cdsCptar();
        for (c->First(); !c->Eof(); c->Next())
            lignes << QStringLiteral("%1 %2 %3 | %4 %5 | %6 %7")
                          .arg(field(c, "Artic")->AsString(), field(c, "Pays")->AsString(),
                               field(c, "STva")->AsString(), field(c, "CptVt")->AsString(),
                               field(c, "TvaVt")->AsString(), field(c, "TvaAc")->AsString(),
                               field(c, "CptAc")->AsString());
        return lignes;
    }

    // Articles whose sales code changes: code -> its correspondences "old>new country situation".
    QMap<QString, QStringList> articlesModifies()
    {
        QMap<QString, QStringList> resultat;
        TArticleList &liste = dm->Articles();
        for (int i = 0; i < liste.Count(); ++i) {
            const TArticle *a = liste.Items(i);
            EXPECT_FALSE(resultat.contains(a->Code)) << a->Code.toStdString() << " listed twice";
            for (int j = 0; j < a->Correspondances.Count(); ++j) {
                const TCorrespTVA *c = a->Correspondances.Items(j);
                resultat[a->Code] << QStringLiteral("%1>%2 %3 %4")
                                         .arg(c->AncienneTva.Code, c->NouvelleTva.Code, c->Pays, c->SituationTva);
            }
        }
        return resultat;
    }

    void ajouterProposition()
    {
        dm->sansRegles([&] {
            TDataSet *p = dm->cdsMajTarifProp();
            p->Append();
            field(p, "ArticCode")->SetAsString(QStringLiteral("ART01"));
            p->Post();
        });
    }

    void ajouterModifCptar()
    {
        dm->EnregistrerModifCptar(QStringLiteral("ARTX"), QStringLiteral("FR"), QStringLiteral("F"), QString(), 5.5,
                                  QStringLiteral("V2"), 10, QString(), QStringLiteral("V7"), QStringLiteral("ve"));
    }
};

QString avertissement(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EKDWarning &e) {
        return e.Message();
    }
    return QString();
}

TEST_F(ArticlesTest, PagesComeFromTheCertainsCodesPurchasesFirst)
{
    ouvrir();
    ASSERT_EQ(dm->PageArticlesSuivante(2, false), 3);
    TDataSet *navigation = dm->cdsNavigationAffectArtic();
    QStringList pages;
    for (navigation->First(); !navigation->Eof(); navigation->Next())
        pages << field(navigation, "TypeTVA")->AsString() + QLatin1Char(' ')
                     + field(navigation, "AncienCode")->AsString() + QLatin1Char(' ')
                     + field(navigation, "LibTva")->AsString();
    EXPECT_EQ(pages, QStringList({QStringLiteral("ac A2 TVA déductible 5,5 %"),
                                  QStringLiteral("ve V4 TVA collectée 2,1 %"),
                                  QStringLiteral("ve V2 TVA collectée 5,5 %"), QStringLiteral("ve V3 TVA collectée 7 %")}));
    navigation->First();
    EXPECT_EQ(dm->NumPageArticles(), 1);
    EXPECT_EQ(dm->Affectation().TypeTva, QStringLiteral("Achat"));
    EXPECT_EQ(dm->Affectation().Code, QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(dm->Affectation().Taux, 5.5);
    EXPECT_EQ(dm->Affectation().NbArticles, 2);
    EXPECT_EQ(dm->Affectation().NbArticlesAffectes, 0);

    // Back from the first page: the correspondences; forward from the last: the documents (no price list).
    EXPECT_EQ(dm->PageArticlesSuivante(3, true), 2);
    EXPECT_FALSE(articles()->RangeActive());
    ASSERT_EQ(dm->PageArticlesSuivante(2, false), 3);
    for (int page = 2; page <= 4; ++page) {
        ASSERT_EQ(dm->PageArticlesSuivante(3, false), 3);
        EXPECT_EQ(dm->NumPageArticles(), page);
    }
    EXPECT_EQ(dm->PageArticlesSuivante(3, false), 6);
    EXPECT_FALSE(articles()->RangeActive());
    // Coming back from the documents lands on the last page.
    EXPECT_EQ(dm->PageArticlesSuivante(6, true), 3);
    EXPECT_EQ(dm->NumPageArticles(), 4);
    EXPECT_EQ(dm->Affectation().Code, QStringLiteral("V3"));
}

TEST_F(ArticlesTest, ACertainsCodeThatNoArticleUsesStillGetsItsPage)
{
    ouvrir();
    correspondance(dm->cdsCorrespTauxTvaVt(), "ve", 20, "V6", 10, "V7", "Certains");
    allerPage(5);
    EXPECT_EQ(dm->Affectation().Code, QStringLiteral("V6"));
    EXPECT_EQ(dm->Affectation().NbArticles, 0);
    EXPECT_TRUE(lignesPage().isEmpty());
    EXPECT_TRUE(dm->AffectationComplete());
    EXPECT_EQ(dm->PageArticlesSuivante(3, false), 6);
}

TEST_F(ArticlesTest, FilterLeavesOutDeletedArticlesExcludedTypesAndArticlesWithoutFamily)
{
    ouvrir();
    allerPage(1);
    EXPECT_EQ(lignesPage(), QStringList({QStringLiteral("ART01 FR F"), QStringLiteral("ART01 MC F")}));
    ASSERT_EQ(dm->PageArticlesSuivante(3, false), 3);
    ASSERT_EQ(dm->PageArticlesSuivante(3, false), 3);
    EXPECT_EQ(dm->Affectation().Code, QStringLiteral("V2"));
    EXPECT_EQ(lignesPage(), QStringList({QStringLiteral("ART01 FR F"), QStringLiteral("ART01 MC F"),
                                         QStringLiteral("ART12 FR E"), QStringLiteral("ART12 FR F")}));
    EXPECT_EQ(field(articles(), "FamArtCode")->AsString(), QStringLiteral("ALIM"));
    EXPECT_EQ(field(articles(), "FamArtLib")->AsString(), QStringLiteral("Épicerie fine"));
    EXPECT_EQ(field(articles(), "AncienCompte")->AsString(), QStringLiteral("707100"));
    EXPECT_EQ(field(articles(), "NouveauCompte")->AsString(), QStringLiteral("707100"));
    EXPECT_DOUBLE_EQ(field(articles(), "AncienTVATaux")->AsFloat(), 5.5);
}

TEST_F(ArticlesTest, WithoutFamArtTheFamilyCodeIsAlsoItsLabel)
{
    options.withFamArt = false;
    SetUp();
    ouvrir();
    EXPECT_FALSE(dm->FamillesDisponibles());
    allerPage(3);
    // No family to join: the article of an unknown family is listed too.
    EXPECT_EQ(lignesPage(), QStringList({QStringLiteral("ART01 FR F"), QStringLiteral("ART01 MC F"),
                                         QStringLiteral("ART06 FR F"), QStringLiteral("ART12 FR E"),
                                         QStringLiteral("ART12 FR F")}));
    for (articles()->First(); !articles()->Eof(); articles()->Next())
        EXPECT_EQ(field(articles(), "FamArtLib")->AsString(), field(articles(), "FamArtCode")->AsString());
}

TEST_F(ArticlesTest, TvaRowsOfAnotherCompanyDoNotRepeatArticles)
{
    // TVA's key holds the company: another company's codes of the same year, another rate.
    data.addRow(QStringLiteral("Tva"), {{"Socie", "AUTRE"}, {"Exo", 3}, {"Code", "V2"}, {"Lib", "Autre"},
                                        {"TypTva", "ve"}, {"Tx", 6.0}});
    data.addRow(QStringLiteral("Tva"), {{"Socie", "AUTRE"}, {"Exo", 3}, {"Code", "A2"}, {"Lib", "Autre"},
                                        {"TypTva", "ac"}, {"Tx", 6.0}});
    ouvrir();
    allerPage(1);
    EXPECT_EQ(lignesPage(), QStringList({QStringLiteral("ART01 FR F"), QStringLiteral("ART01 MC F")}));
    allerPage(3);
    EXPECT_EQ(articles()->RecordCount(), 4);
    for (articles()->First(); !articles()->Eof(); articles()->Next())
        EXPECT_DOUBLE_EQ(field(articles(), "AncienTVATaux")->AsFloat(), 5.5);
}

TEST_F(ArticlesTest, CodesAreBoundNotSplicedIntoTheQuery)
{
    data.addRow(QStringLiteral("Tva"), {{"Socie", "DEMO"}, {"Exo", 3}, {"Code", "V'"}, {"Lib", "Cote"},
                                        {"TypTva", "ve"}, {"Tx", 8.0}});
    article("ART14", "ALIM", "M", 0, {{"FR", "F", "V'", "707100", "A3", "607100"}});
    ouvrir();
    correspondance(dm->cdsCorrespTauxTvaVt(), "ve", 8, "V'", 10, "V7", "Certains");
    allerPage(5);
    EXPECT_EQ(dm->Affectation().Code, QStringLiteral("V'"));
    EXPECT_EQ(lignesPage(), QStringList({QStringLiteral("ART14 FR F")}));
}

TEST_F(ArticlesTest, PageFlagsSayWhetherAnArticleHasSeveralSituationsOrCountries)
{
    ouvrir();
    const struct
    {
        const char *code;
        bool situations, pays;
    } cas[] = {
        {"A2", false, true}, // ART01 in France and Monaco
        {"V4", false, false}, // one row
        // ART01 in two countries, ART12 under two situations: both, whichever pair comes first.
        {"V2", true, true},
        {"V3", true, false}, // ART07 under two situations, ART11 once
    };
    ASSERT_EQ(dm->PageArticlesSuivante(2, false), 3);
    for (const auto &c : cas) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(dm->Affectation().Code, QString::fromLatin1(c.code));
        dm->AnalyserPageArticles();
        EXPECT_EQ(dm->Affectation().PlusieursSituations, c.situations);
        EXPECT_EQ(dm->Affectation().PlusieursPays, c.pays);
        // The grid's cursor is left where it was.
        EXPECT_EQ(articles()->RecNo(), 1);
        dm->PageArticlesSuivante(3, false);
    }
}

TEST_F(ArticlesTest, RowsAlreadyLoadedKeepWhatWasTypedUntilTheirCodeIsNoLongerCertains)
{
    ouvrir();
    allerPage(3);
    saisir(1, QStringLiteral("V7"), 10.0);
    ASSERT_EQ(dm->PageArticlesSuivante(2, false), 3);
    allerPage(3);
    EXPECT_EQ(articles()->RecordCount(), 4);
    EXPECT_EQ(dm->Affectation().NbArticlesAffectes, 1);
    EXPECT_EQ(dm->CompterArticlesAffectes(), 1);
    EXPECT_FALSE(dm->AffectationComplete());

    // V2 now goes to all articles: its rows go, its page too.
    dm->sansRegles([&] {
        TDataSet *vt = dm->cdsCorrespTauxTvaVt();
        ASSERT_TRUE(vt->Locate(QStringLiteral("AncienCode"), QStringLiteral("V2")));
        vt->Edit();
        field(vt, "ModeApplicationArticles")->SetAsString(QStringLiteral("Tous"));
        vt->Post();
    });
    allerPage(1);
    EXPECT_EQ(dm->NbLignesAffectation(), 2);
    articles()->CancelRange();
    EXPECT_FALSE(articles()->Locate(QStringLiteral("AncienTVACode"), QStringLiteral("V2")));
}

TEST_F(ArticlesTest, TenCharacterAccountIsKeptWhole)
{
    ouvrir();
    allerPage(4);
    ASSERT_TRUE(articles()->Locate(QStringLiteral("ArticCode"), QStringLiteral("ART11")));
    EXPECT_EQ(field(articles(), "AncienCompte")->AsString(), QStringLiteral("7072000001"));
    EXPECT_EQ(field(articles(), "NouveauCompte")->AsString(), QStringLiteral("7072000001"));
    saisir(articles()->RecNo(), QStringLiteral("V7"), 10.0);
    EXPECT_EQ(dm->PageArticlesSuivante(3, false), 6);
    // The account is unchanged: the pending change carries it whole.
    EXPECT_TRUE(modifs().contains(QStringLiteral("ART11 FR F | 7072000001 V7 |  ")));
}

TEST_F(ArticlesTest, PendingChangesComeFromArticleRowsAndTousCorrespondences)
{
    ouvrir();
    allerPage(1); // A2
    saisir(1, QStringLiteral("A7"), 10.0);
    saisir(2, QStringLiteral("A7"), 10.0);
    allerPage(3); // V2: ART01 FR F, ART01 MC F, ART12 FR E, ART12 FR F in some order
    for (int i = 1; i <= 4; ++i) {
        articles()->SetRecNo(i);
        if (field(articles(), "ArticCode")->AsString() == QLatin1String("ART01"))
            saisir(i, QStringLiteral("V7"), 10.0);
        else if (field(articles(), "STvaCode")->AsString() == QLatin1String("F"))
            saisir(i, QStringLiteral("V6"), 20.0);
    }
    ASSERT_EQ(dm->PageArticlesSuivante(3, false), 3); // V3: only ART11's account changes
    ASSERT_TRUE(articles()->Locate(QStringLiteral("ArticCode"), QStringLiteral("ART11")));
    dm->sansRegles([&] {
        articles()->Edit();
        field(articles(), "NouveauCompte")->SetAsString(QStringLiteral("707700"));
        articles()->Post();
    });
    ASSERT_EQ(dm->PageArticlesSuivante(3, false), 6);

    const QStringList attendu = {
        QStringLiteral("ART01 FR F | 707100 V7 | A7 607100"),
        QStringLiteral("ART01 MC F | 707100 V7 | A7 607100"),
        // V1 and A1 go to all articles: the deleted one is left out, a line of type L is not.
        QStringLiteral("ART08 FR F |  V6 | A6 "),
        QStringLiteral("ART08 MC F |  V6 | A6 "),
        QStringLiteral("ART10 FR F |  V6 |  "),
        // Only the account changes.
        QStringLiteral("ART11 FR F | 707700  |  "),
        QStringLiteral("ART12 FR F | 707100 V6 |  "),
    };
    EXPECT_EQ(modifs(), attendu);
    QMap<QString, QStringList> attendus = {
        {QStringLiteral("ART01"), {QStringLiteral("V2>V7 FR F"), QStringLiteral("V2>V7 MC F")}},
        {QStringLiteral("ART08"), {QStringLiteral("V1>V6 FR F"), QStringLiteral("V1>V6 MC F")}},
        {QStringLiteral("ART10"), {QStringLiteral("V1>V6 FR F")}},
        {QStringLiteral("ART11"), {QStringLiteral("V3> FR F")}},
        {QStringLiteral("ART12"), {QStringLiteral("V2>V6 FR F")}},
    };
    QMap<QString, QStringList> trouves = articlesModifies();
    for (QStringList &l : trouves)
        l.sort();
    EXPECT_EQ(trouves, attendus);

    // A second pass finds the same rows and the same articles, once each.
    EXPECT_EQ(dm->PageArticlesSuivante(6, true), 3);
    EXPECT_EQ(dm->PageArticlesSuivante(3, false), 6);
    EXPECT_EQ(modifs(), attendu);
    trouves = articlesModifies();
    for (QStringList &l : trouves)
        l.sort();
    EXPECT_EQ(trouves, attendus);
}

TEST_F(ArticlesTest, FieldRulesOfTheArticleRows)
{
    ouvrir();
    allerPage(3); // V2 -> V7
    EXPECT_THROW(articles()->Append(), EAbort);
    EXPECT_FALSE(IsEditState(articles()->State()));

    articles()->Edit();
    EXPECT_EQ(avertissement([&] { field(articles(), "NouveauTVACode")->SetAsString(QStringLiteral("V6")); }),
              QStringLiteral("Vous souhaitez saisir une TVA n'ayant pas de correspondance connue. Veuillez créer la "
                             "correspondance dans l'étape précédente"));
    field(articles(), "NouveauTVACode")->SetAsString(QStringLiteral("V7"));
    EXPECT_DOUBLE_EQ(field(articles(), "NouveauTVATaux")->AsFloat(), 10);
    EXPECT_EQ(field(articles(), "NouveauTVATaux")->DisplayText(), QStringLiteral("10,00 %"));
    EXPECT_EQ(avertissement([&] { field(articles(), "NouveauCompte")->SetAsString(QStringLiteral("709999")); }),
              QStringLiteral("Le compte 709999 n'existe pas"));
    field(articles(), "NouveauCompte")->SetAsString(QStringLiteral("707700"));
    articles()->Post();
    EXPECT_EQ(field(articles(), "NouveauCompte")->AsString(), QStringLiteral("707700"));

    // An edit asks its confirmation while price proposals exist; declined, nothing changes.
    dm->setTarifs(true);
    ajouterProposition();
    ajouterModifCptar();
    dm->confirmation = false;
    EXPECT_THROW(articles()->Edit(), EAbort);
    EXPECT_EQ(dm->confirmations, 1);
    EXPECT_FALSE(dm->cdsMajTarifProp()->IsEmpty());

    // A post that changes nothing keeps the proposals and the pending changes; a change drops both.
    dm->confirmation = true;
    articles()->Edit();
    articles()->Post();
    EXPECT_FALSE(dm->cdsMajTarifProp()->IsEmpty());
    EXPECT_FALSE(dm->cdsCptar()->IsEmpty());
    articles()->Edit();
    field(articles(), "NouveauCompte")->SetAsString(QStringLiteral("707100"));
    articles()->Post();
    EXPECT_TRUE(dm->cdsMajTarifProp()->IsEmpty());
    EXPECT_TRUE(dm->cdsCptar()->IsEmpty());
}

TEST_F(ArticlesTest, GroupedAssignmentAsksItsConfirmationOnce)
{
    ouvrir();
    allerPage(3); // V2
    dm->setTarifs(true);
    ajouterProposition();
    ajouterModifCptar();
    TArticleList choisis;
    const auto choisir = [&](const char *code, const QList<std::pair<const char *, const char *>> &lignes) {
        auto *a = new TArticle;
        a->Code = QString::fromLatin1(code);
        for (const auto &[pays, situation] : lignes) {
            auto *c = new TCorrespTVA;
            c->AncienneTva.Code = QStringLiteral("V2");
            c->AncienneTva.Taux = 5.5;
            c->Pays = QString::fromLatin1(pays);
            c->SituationTva = QString::fromLatin1(situation);
            a->Correspondances.Add(c);
        }
        choisis.Add(a);
    };
    choisir("ART01", {{"FR", "F"}, {"MC", "F"}});
    choisir("ART12", {{"FR", "F"}});
    // A row the page does not hold is passed over.
    choisir("ART99", {{"FR", "F"}});

    dm->confirmation = false;
    EXPECT_THROW(dm->AffecterCodeTaux(QStringLiteral("ve"), QStringLiteral("V7"), 10, QStringLiteral("NouveauTVACode"),
                                      QStringLiteral("NouveauTVATaux"), TdmAssistantQUENor::CibleArticles, &choisis),
                 EAbort);
    EXPECT_EQ(dm->calls, QStringList({QStringLiteral("Debut"), QStringLiteral("ART01 FR F"), QStringLiteral("Fin")}));
    EXPECT_EQ(dm->CompterArticlesAffectes(), 0);
    EXPECT_FALSE(dm->EnTraitement());
    EXPECT_FALSE(dm->EnAffectation());

    dm->calls.clear();
    dm->confirmations = 0;
    dm->confirmation = true;
    dm->AffecterCodeTaux(QStringLiteral("ve"), QStringLiteral("V7"), 10, QStringLiteral("NouveauTVACode"),
                         QStringLiteral("NouveauTVATaux"), TdmAssistantQUENor::CibleArticles, &choisis);
    EXPECT_EQ(dm->confirmations, 1);
    EXPECT_EQ(dm->calls, QStringList({QStringLiteral("Debut"), QStringLiteral("ART01 FR F"),
                                      QStringLiteral("ART01 MC F"), QStringLiteral("ART12 FR F"),
                                      QStringLiteral("ART99 FR F"), QStringLiteral("Fin")}));
    EXPECT_EQ(dm->CompterArticlesAffectes(), 3);
    EXPECT_TRUE(dm->cdsMajTarifProp()->IsEmpty());
    EXPECT_TRUE(dm->cdsCptar()->IsEmpty());
    EXPECT_FALSE(dm->EnTraitement());
    EXPECT_FALSE(dm->EnAffectation());
    EXPECT_FALSE(IsEditState(articles()->State()));

    // Accounts: checked against the chart of accounts, row by row.
    dm->calls.clear();
    EXPECT_EQ(avertissement([&] {
                  dm->AffecterCompte(QStringLiteral("ve"), QStringLiteral("709999"), QStringLiteral("NouveauCompte"),
                                     TdmAssistantQUENor::CibleArticles, &choisis);
              }),
              QStringLiteral("Le compte 709999 n'existe pas"));
    EXPECT_EQ(dm->calls.last(), QStringLiteral("Fin"));
    articles()->Cancel();
    dm->AffecterCompte(QStringLiteral("ve"), QStringLiteral("707700"), QStringLiteral("NouveauCompte"),
                       TdmAssistantQUENor::CibleArticles, &choisis);
    int comptes = 0;
    for (articles()->First(); !articles()->Eof(); articles()->Next())
        comptes += field(articles(), "NouveauCompte")->AsString() == QLatin1String("707700");
    EXPECT_EQ(comptes, 3);
}

TEST_F(ArticlesTest, SingleAssignmentLeavesTheRowInEdit)
{
    ouvrir();
    allerPage(3);
    articles()->SetRecNo(2);
    dm->AffecterCodeTaux(QStringLiteral("ve"), QStringLiteral("V7"), 10, QStringLiteral("NouveauTVACode"),
                         QStringLiteral("NouveauTVATaux"), TdmAssistantQUENor::CibleArticles, nullptr);
    EXPECT_EQ(articles()->State(), dsEdit);
    EXPECT_EQ(articles()->RecNo(), 2);
    EXPECT_EQ(field(articles(), "NouveauTVACode")->AsString(), QStringLiteral("V7"));
    articles()->Post();
    EXPECT_EQ(dm->CompterArticlesAffectes(), 1);

    // Into the current correspondence row of the purchase table.
    dm->cdsCorrespTauxTvaAc()->First();
    dm->AffecterCodeTaux(QStringLiteral("ac"), QStringLiteral("A7"), 10, QStringLiteral("NouveauCode"),
                         QStringLiteral("NouveauTaux"), TdmAssistantQUENor::CibleCorrespondances, nullptr);
    EXPECT_EQ(dm->cdsCorrespTauxTvaAc()->State(), dsEdit);
    EXPECT_EQ(field(dm->cdsCorrespTauxTvaAc(), "NouveauCode")->AsString(), QStringLiteral("A7"));
    EXPECT_EQ(dm->cdsCorrespTauxTvaVt()->State(), dsBrowse);
}

TEST_F(ArticlesTest, CopyDownOnTheFirstAndTheLastRow)
{
    ouvrir();
    allerPage(3); // four rows
    dm->setTarifs(true);
    ajouterProposition();
    saisir(1, QStringLiteral("V7"), 10.0);

    articles()->SetRecNo(1);
    dm->RecopierLignePrecedente();
    EXPECT_EQ(articles()->RecNo(), 1);
    EXPECT_EQ(articles()->State(), dsBrowse);
    EXPECT_EQ(dm->CompterArticlesAffectes(), 1);

    articles()->SetRecNo(2);
    dm->RecopierLignePrecedente();
    EXPECT_EQ(articles()->RecNo(), 3);
    articles()->SetRecNo(2);
    EXPECT_EQ(field(articles(), "NouveauTVACode")->AsString(), QStringLiteral("V7"));
    EXPECT_DOUBLE_EQ(field(articles(), "NouveauTVATaux")->AsFloat(), 10);

    saisir(3, QStringLiteral("V7"), Variant::Null());
    articles()->SetRecNo(4);
    dm->RecopierLignePrecedente();
    EXPECT_EQ(articles()->RecNo(), 4);
    EXPECT_EQ(field(articles(), "NouveauTVACode")->AsString(), QStringLiteral("V7"));
    EXPECT_TRUE(field(articles(), "NouveauTVATaux")->IsNull());
    // The module's own write: no confirmation, the proposals stay.
    EXPECT_EQ(dm->confirmations, 0);
    EXPECT_FALSE(dm->cdsMajTarifProp()->IsEmpty());
    EXPECT_FALSE(dm->EnTraitement());
}

TEST_F(ArticlesTest, CopyDownReplacesThePendingChangeOfTheRowItOverwrites)
{
    ouvrir();
    allerPage(4); // V3: ART07 FR E, ART07 FR F, then ART11 FR F
    saisir(2, QStringLiteral("V7"), 10.0);
    saisir(3, QStringLiteral("V6"), 20.0);
    articles()->SetRecNo(2);
    const QString deuxieme = QStringLiteral("ART07 FR ") + field(articles(), "STvaCode")->AsString();
    ASSERT_EQ(dm->PageArticlesSuivante(3, false), 6);
    ASSERT_TRUE(modifs().contains(deuxieme + QStringLiteral(" | 707200 V7 |  ")));
    ASSERT_TRUE(modifs().contains(QStringLiteral("ART11 FR F | 7072000001 V6 |  ")));
    ASSERT_EQ(dm->PageArticlesSuivante(6, true), 3);

    // The last row takes V7 from the row above: its pending change follows.
    articles()->SetRecNo(3);
    dm->RecopierLignePrecedente();
    EXPECT_TRUE(modifs().contains(QStringLiteral("ART11 FR F | 7072000001 V7 |  ")));
    EXPECT_FALSE(modifs().contains(QStringLiteral("ART11 FR F | 7072000001 V6 |  ")));
    EXPECT_EQ(articlesModifies().value(QStringLiteral("ART11")), QStringList({QStringLiteral("V3>V7 FR F")}));

    // The second row takes the empty code of the first: its pending change goes.
    articles()->SetRecNo(2);
    dm->RecopierLignePrecedente();
    EXPECT_EQ(articles()->RecNo(), 3);
    articles()->SetRecNo(2);
    EXPECT_TRUE(field(articles(), "NouveauTVACode")->IsNull());
    for (const QString &ligne : modifs())
        EXPECT_FALSE(ligne.startsWith(deuxieme)) << ligne.toStdString();
    EXPECT_FALSE(articlesModifies().contains(QStringLiteral("ART07")));
    // The other changes stay.
    EXPECT_TRUE(modifs().contains(QStringLiteral("ART08 FR F |  V6 | A6 ")));
}

TEST_F(ArticlesTest, NewCodesOfThePageKeepDuplicates)
{
    ouvrir();
    correspondance(dm->cdsCorrespTauxTvaVt(), "ve", 5.5, "V2", 10, "V7", "Certains");
    correspondance(dm->cdsCorrespTauxTvaVt(), "ve", 5.5, "V2", 20, "V6", "Certains");
    allerPage(3);
    const std::unique_ptr<TStringList> codes = dm->ListeNouveauxCodes();
    QStringList liste;
    for (int i = 0; i < codes->Count(); ++i)
        liste << codes->Strings(i);
    liste.sort();
    EXPECT_EQ(liste, QStringList({QStringLiteral("V6"), QStringLiteral("V7"), QStringLiteral("V7")}));
}

TEST_F(ArticlesTest, PickListQueries)
{
    ouvrir();
    const auto codes = [&](int type, const QStringList *autorises) {
        const std::unique_ptr<TKDQuery> q = dm->ListeCodesTauxTva(type, autorises);
        QStringList liste;
        for (q->First(); !q->Eof(); q->Next())
            liste << q->FieldByName(QStringLiteral("Code"))->AsString();
        return liste;
    };
    // By rate, then code.
    EXPECT_EQ(codes(1, nullptr), QStringList({QStringLiteral("V5"), QStringLiteral("V4"), QStringLiteral("V2"),
                                              QStringLiteral("V3"), QStringLiteral("V7"), QStringLiteral("V1"),
                                              QStringLiteral("V6")}));
    EXPECT_EQ(codes(2, nullptr).size(), 7);
    EXPECT_EQ(codes(0, nullptr).mid(0, 4), QStringList({QStringLiteral("A5"), QStringLiteral("V5"),
                                                        QStringLiteral("A4"), QStringLiteral("V4")}));
    // Allowed codes: the type is not filtered, an empty list keeps every code, a quote is only a character.
    const QStringList autorises = {QStringLiteral("V6"), QStringLiteral("A7"), QStringLiteral("X'")};
    EXPECT_EQ(codes(1, &autorises), QStringList({QStringLiteral("A7"), QStringLiteral("V6")}));
    const QStringList aucun;
    EXPECT_EQ(codes(1, &aucun).size(), 14);

    const auto comptes = [&](int type, bool tous) {
        const std::unique_ptr<TKDQuery> q = dm->ListeComptes(type, tous);
        QStringList liste;
        for (q->First(); !q->Eof(); q->Next())
            liste << q->FieldByName(QStringLiteral("Cpte"))->AsString();
        return liste;
    };
    const QStringList achats = comptes(2, false);
    EXPECT_EQ(achats.size(), 7);
    for (const QString &c : achats)
        EXPECT_TRUE(c.startsWith(QLatin1Char('6'))) << c.toStdString();
    const QStringList ventes = comptes(1, false);
    EXPECT_EQ(ventes.size(), 9);
    for (const QString &c : ventes)
        EXPECT_TRUE(c.startsWith(QLatin1Char('7'))) << c.toStdString();
    EXPECT_EQ(comptes(2, true).size(), 34);
    EXPECT_EQ(comptes(0, false).size(), 34);
    EXPECT_TRUE(dm->FamillesDisponibles());
}

} // namespace
