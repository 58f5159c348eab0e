// The correspondence tables: rate texts, code and rate look-ups, the checks
// before a row is posted, what a change drops, and the leave-page check.
#include "ScriptedCompanyDm.h"
#include "support/RaisedMessage.h"

#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

const QString CodeInconnu = QStringLiteral("Le code TVA '%1' n'existe pas pour l'exercice '2026' et la société ''.");

class CorrespondancesTest : public ::testing::Test
{
protected:
    ScriptedDmFolder folder;
    ScriptedCompanyDm dm{folder.settings};
    TKDClientDataSet *vt = dm.cdsCorrespTauxTvaVt();
    TKDClientDataSet *ac = dm.cdsCorrespTauxTvaAc();

    void SetUp() override
    {
        dm.tva = {{QStringLiteral("V1"), 19.6, QStringLiteral("ve"), QStringLiteral("Normal"), QStringLiteral("445710")},
                  {QStringLiteral("V2"), 5.5, QStringLiteral("ve"), QStringLiteral("Réduit"), QStringLiteral("445711")},
                  {QStringLiteral("V3"), 5.5, QStringLiteral("ve"), QStringLiteral("Réduit bis"), QStringLiteral("445712")},
                  {QStringLiteral("V4"), 20, QStringLiteral("ve"), QStringLiteral("Nouveau"), QStringLiteral("445713")},
                  {QStringLiteral("A1"), 19.6, QStringLiteral("ac"), QStringLiteral("Achats"), QStringLiteral("445660")},
                  {QStringLiteral("A4"), 20, QStringLiteral("ac"), QStringLiteral("Achats 20"), QStringLiteral("445661")}};
    }

    TField *field(TDataSet *table, const char *name) { return table->FieldByName(QString::fromLatin1(name)); }

    // A row as the module would write it (no rule runs).
    void addRow(TDataSet *table, double ancienTaux, const QString &ancienCode, const Variant &nouveauTaux,
                const QString &nouveauCode, const QString &mode)
    {
        dm.sansRegles([&] {
            table->Append();
            field(table, "AncienTaux")->SetAsFloat(ancienTaux);
            field(table, "AncienCode")->SetAsString(ancienCode);
            field(table, "NouveauTaux")->SetValue(nouveauTaux);
            field(table, "NouveauCode")->SetAsString(nouveauCode);
            field(table, "ModeApplicationArticles")->SetAsString(mode);
            table->Post();
        });
    }

    void addArticle(const QString &type, const QString &code, double taux, const QString &article)
    {
        // Article rows come from the module only: the operator cannot add any.
        dm.sansRegles([&] {
            TKDClientDataSet *articles = dm.cdsAffectArtic();
            articles->Append();
            field(articles, "TypeTva")->SetAsString(type);
            field(articles, "AncienTVACode")->SetAsString(code);
            field(articles, "AncienTVATaux")->SetAsFloat(taux);
            field(articles, "ArticCode")->SetAsString(article);
            articles->Post();
        });
    }

    QStringList articleCodes()
    {
        QStringList codes;
        TKDClientDataSet *articles = dm.cdsAffectArtic();
        for (articles->First(); !articles->Eof(); articles->Next())
            codes << field(articles, "ArticCode")->AsString();
        return codes;
    }
};

} // namespace

TEST_F(CorrespondancesTest, RateTextsAreReadWithEitherSeparatorAndOnePercentSign)
{
    struct Case
    {
        const char *text;
        Variant rate;           // Null: the field is left empty
        const char *code;       // new code after the look-up
        const char *warning;    // empty: accepted
    };
    const Case cases[] = {
        {"19,6", 19.6, "V1", ""},
        {"19.6", 19.6, "V1", ""},
        {"19,6 %", 19.6, "V1", ""},
        {" 20% ", 20.0, "V4", ""},
        {"", Variant::Null(), "", ""},
        {"%", Variant::Null(), "", ""},
        {"19,6 %%", Variant::Null(), "", "Le taux saisi n'est pas correct"},
        {"abc", Variant::Null(), "", "Le taux saisi n'est pas correct"},
        {"150", Variant::Null(), "", "Le taux doit être compris entre 0 et 100"},
        {"-1", Variant::Null(), "", "Le taux doit être compris entre 0 et 100"},
        // Two rates carried by one code: the operator picks the code.
        {"5,5", 5.5, "", ""},
        {"7", 7.0, "", "Il n'existe pas de taux à 7,00 %"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        vt->Append();
        const QString warning = testsupport::raisedMessage<EKDWarning>([&] { field(vt, "NouveauTaux")->SetText(QString::fromUtf8(c.text)); });
        EXPECT_EQ(warning, QString::fromUtf8(c.warning));
        if (c.rate.isNull()) {
            EXPECT_TRUE(field(vt, "NouveauTaux")->IsNull());
        } else {
            EXPECT_DOUBLE_EQ(field(vt, "NouveauTaux")->AsFloat(), c.rate.toDouble());
        }
        EXPECT_EQ(field(vt, "NouveauCode")->AsString(), QString::fromUtf8(c.code));
        vt->Cancel();
    }
    vt->Append();
    EXPECT_THROW(field(vt, "NouveauTaux")->SetText(QStringLiteral("1,2,3")), EConvertError);
    vt->Cancel();
}

TEST_F(CorrespondancesTest, RatesShowWithTwoDecimalsAndAPercentSign)
{
    addRow(vt, 19.6, QStringLiteral("V1"), Variant::Null(), QString(), QString());
    EXPECT_EQ(field(vt, "AncienTaux")->DisplayText(), QStringLiteral("19,60 %"));
    EXPECT_EQ(field(vt, "NouveauTaux")->DisplayText(), QString());
}

TEST_F(CorrespondancesTest, ANewCodeFillsItsRateOrIsRefused)
{
    struct Case
    {
        const char *code;
        Variant rate;        // rate after the code was typed
        const char *warning;
    };
    const Case cases[] = {
        {"V4", 20.0, ""},
        {"A4", Variant::Null(), "A4"},   // a purchase code on the sales table
        {"ZZ", Variant::Null(), "ZZ"},
        {"", Variant::Null(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        vt->Append();
        const QString warning = testsupport::raisedMessage<EKDWarning>([&] { field(vt, "NouveauCode")->SetAsString(QString::fromUtf8(c.code)); });
        EXPECT_EQ(warning, *c.warning ? CodeInconnu.arg(QString::fromUtf8(c.warning)) : QString());
        if (c.rate.isNull()) {
            EXPECT_TRUE(field(vt, "NouveauTaux")->IsNull());
        } else {
            EXPECT_DOUBLE_EQ(field(vt, "NouveauTaux")->AsFloat(), c.rate.toDouble());
        }
        vt->Cancel();
    }
}

TEST_F(CorrespondancesTest, TheOldCodeBringsItsDetailsAndTheOldRateOnlyWhenTypedItself)
{
    vt->Append();
    field(vt, "AncienCode")->SetAsString(QStringLiteral("V1"));
    EXPECT_DOUBLE_EQ(field(vt, "AncienTaux")->AsFloat(), 19.6);
    EXPECT_EQ(field(vt, "Lib")->AsString(), QStringLiteral("Normal"));
    EXPECT_EQ(field(vt, "Compte")->AsString(), QStringLiteral("445710"));
    EXPECT_EQ(field(vt, "TypeTVA")->AsString(), QStringLiteral("ve"));

    // The rate drove the code: the rate typed stays as typed.
    field(vt, "AncienTaux")->SetText(QStringLiteral("20"));
    EXPECT_EQ(field(vt, "AncienCode")->AsString(), QStringLiteral("V4"));
    EXPECT_EQ(field(vt, "Lib")->AsString(), QStringLiteral("Nouveau"));
    EXPECT_DOUBLE_EQ(field(vt, "AncienTaux")->AsFloat(), 20);

    // A rate of two codes clears the code and its details, not the rate.
    field(vt, "AncienTaux")->SetText(QStringLiteral("5,5"));
    EXPECT_TRUE(field(vt, "AncienCode")->IsNull());
    EXPECT_TRUE(field(vt, "Lib")->IsNull());
    EXPECT_DOUBLE_EQ(field(vt, "AncienTaux")->AsFloat(), 5.5);

    EXPECT_EQ(testsupport::raisedMessage<EKDWarning>([&] { field(vt, "AncienCode")->SetAsString(QStringLiteral("ZZ")); }),
              CodeInconnu.arg(QStringLiteral("ZZ")));
    EXPECT_EQ(testsupport::raisedMessage<EKDWarning>([&] { field(vt, "AncienCode")->Clear(); }), QStringLiteral("Le code TVA doit être renseigné"));
    vt->Cancel();
}

TEST_F(CorrespondancesTest, EveryRuleBeforePostInItsOrder)
{
    struct Case
    {
        Variant ancienTaux;
        const char *ancienCode;
        Variant nouveauTaux;
        const char *nouveauCode;
        const char *mode;
        const char *warning; // empty: posted
    };
    const Variant n = Variant::Null();
    const Case cases[] = {
        {n, "", n, "", "", "Le taux de TVA actuel est obligatoire"},
        {19.6, "", n, "", "", "Le code de TVA actuel est obligatoire"},
        {19.6, "V1", 20.0, "", "Tous", "Le nouveau taux TVA et le nouveau code TVA doivent être renseignés"},
        {19.6, "V1", n, "V4", "Tous", "Le nouveau taux TVA et le nouveau code TVA doivent être renseignés"},
        {19.6, "V1", 20.0, "v1", "Tous", "Le code TVA actuel et le nouveau code TVA ne peuvent pas être identiques"},
        {19.6, "V1", n, "", "Tous",
         "Vous devez renseigner un taux pour toutes les correspondances pour lesquelles un mode d'application "
         "(\"Tous\" ou \"Certains\") est défini"},
        {19.6, "V1", 20.0, "V4", "",
         "Veuillez compléter le mode d'application de cette ligne de correspondance par \"Tous\" ou \"Certains\" "
         "articles."},
        {19.6, "V1", 20.0, "V4", "Quelques", "Le mode d'application doit être \"Tous\" ou \"Certains\""},
        {19.6, "V1", 20.0, "V4", "tous", ""},
        {19.6, "V1", 20.0, "V4", "Certains", ""},
        {19.6, "V1", n, "", "", ""}, // an old code kept as it is
        // The rate 0 is a rate.
        {0.0, "V1", 20.0, "V4", "Tous", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.warning);
        dm.sansRegles([&] {
            vt->Append();
            field(vt, "AncienTaux")->SetValue(c.ancienTaux);
            field(vt, "AncienCode")->SetAsString(QString::fromUtf8(c.ancienCode));
            field(vt, "NouveauTaux")->SetValue(c.nouveauTaux);
            field(vt, "NouveauCode")->SetAsString(QString::fromUtf8(c.nouveauCode));
            field(vt, "ModeApplicationArticles")->SetAsString(QString::fromUtf8(c.mode));
        });
        EXPECT_EQ(testsupport::raisedMessage<EKDWarning>([&] { vt->Post(); }), QString::fromUtf8(c.warning));
        EXPECT_EQ(vt->State(), *c.warning ? dsInsert : dsBrowse);
        if (vt->State() == dsInsert)
            vt->Cancel();
    }
}

TEST_F(CorrespondancesTest, ChangingARowThatHasArticlesAsksAndDropsWhatDependedOnIt)
{
    addRow(vt, 19.6, QStringLiteral("V1"), 20.0, QStringLiteral("V4"), QStringLiteral("Certains"));
    addRow(vt, 5.5, QStringLiteral("V2"), 20.0, QStringLiteral("V4"), QStringLiteral("Certains"));
    addArticle(QStringLiteral("ve"), QStringLiteral("V1"), 19.6, QStringLiteral("ART1"));
    addArticle(QStringLiteral("ve"), QStringLiteral("V1"), 7, QStringLiteral("ART2")); // another old rate, same code
    addArticle(QStringLiteral("ve"), QStringLiteral("V2"), 5.5, QStringLiteral("ART3"));
    addArticle(QStringLiteral("ac"), QStringLiteral("V1"), 19.6, QStringLiteral("ART4"));
    dm.cdsCptar()->AppendRecord({QStringLiteral("ART1")});

    ASSERT_TRUE(vt->Locate(QStringLiteral("AncienCode"), QStringLiteral("V1")));
    // Refused: the row stays as it was.
    dm.confirmation = false;
    EXPECT_THROW(vt->Edit(), EAbort);
    EXPECT_EQ(vt->State(), dsBrowse);
    EXPECT_EQ(dm.calls, QStringList{QStringLiteral("Confirmer")});

    // Only the label changes: nothing compared differs, the articles stay.
    dm.confirmation = true;
    dm.calls.clear();
    vt->Edit();
    dm.sansRegles([&] { field(vt, "Lib")->SetAsString(QStringLiteral("Autre")); });
    vt->Post();
    EXPECT_EQ(dm.calls, QStringList{QStringLiteral("Confirmer")});
    EXPECT_EQ(articleCodes().size(), 4);

    dm.calls.clear();
    vt->Edit();
    field(vt, "ModeApplicationArticles")->SetAsString(QStringLiteral("Tous"));
    vt->Post();
    EXPECT_EQ(dm.calls, (QStringList{QStringLiteral("Confirmer"), QStringLiteral("DebutSuppression"),
                                     QStringLiteral("Affectation ve V1 7 ART2"),
                                     QStringLiteral("Affectation ve V1 19 ART1"), QStringLiteral("DebutProposition"),
                                     QStringLiteral("DebutCptar"), QStringLiteral("FinSuppression")}));
    EXPECT_EQ(articleCodes(), (QStringList{QStringLiteral("ART4"), QStringLiteral("ART3")}));
    EXPECT_TRUE(dm.cdsCptar()->IsEmpty());
}

TEST_F(CorrespondancesTest, DeletingARowDropsItsArticlesButEmptyingTheTableDoesNot)
{
    addRow(vt, 19.6, QStringLiteral("V1"), 20.0, QStringLiteral("V4"), QStringLiteral("Certains"));
    addRow(vt, 5.5, QStringLiteral("V2"), 20.0, QStringLiteral("V4"), QStringLiteral("Certains"));
    addArticle(QStringLiteral("ve"), QStringLiteral("V1"), 19.6, QStringLiteral("ART1"));
    addArticle(QStringLiteral("ve"), QStringLiteral("V2"), 5.5, QStringLiteral("ART3"));

    ASSERT_TRUE(vt->Locate(QStringLiteral("AncienCode"), QStringLiteral("V1")));
    vt->Delete();
    EXPECT_EQ(articleCodes(), QStringList{QStringLiteral("ART3")});
    EXPECT_TRUE(dm.calls.contains(QStringLiteral("Affectation ve V1 19 ART1")));

    dm.calls.clear();
    dm.ViderTable(vt);
    EXPECT_TRUE(vt->IsEmpty());
    EXPECT_TRUE(dm.calls.isEmpty());
    EXPECT_EQ(articleCodes(), QStringList{QStringLiteral("ART3")});
}

TEST_F(CorrespondancesTest, TablesAreFilledFromTheCodesInUseOnlyWhenEmpty)
{
    dm.cptar[QStringLiteral("Vt")] = {QStringLiteral("V1"), QStringLiteral("XX"), QStringLiteral("V2")};
    dm.cptar[QStringLiteral("Ac")] = {QStringLiteral("A1")};
    dm.ChargerCorrespondances();
    ASSERT_EQ(vt->RecordCount(), 2);
    EXPECT_TRUE(ac->IsEmpty()); // purchases not handled
    vt->First();                // by old rate
    EXPECT_EQ(field(vt, "AncienCode")->AsString(), QStringLiteral("V2"));
    EXPECT_DOUBLE_EQ(field(vt, "AncienTaux")->AsFloat(), 5.5);
    EXPECT_EQ(field(vt, "Lib")->AsString(), QStringLiteral("Réduit"));
    EXPECT_EQ(field(vt, "Compte")->AsString(), QStringLiteral("445711"));
    EXPECT_EQ(field(vt, "TypeTVA")->AsString(), QStringLiteral("ve"));
    EXPECT_TRUE(field(vt, "NouveauTaux")->IsNull());
    EXPECT_TRUE(field(vt, "ModeApplicationArticles")->IsNull());

    dm.setAchats(true);
    dm.calls.clear();
    dm.ChargerCorrespondances();
    EXPECT_EQ(dm.calls, QStringList{QStringLiteral("CodesTvaCptar Ac")});
    EXPECT_EQ(vt->RecordCount(), 2);
    EXPECT_EQ(ac->RecordCount(), 1);
    EXPECT_EQ(field(ac, "TypeTVA")->AsString(), QStringLiteral("ac"));
}

TEST_F(CorrespondancesTest, LeavingThePageNeedsOneCompleteRowAndWellAppliedSplits)
{
    struct Row
    {
        bool achat;
        double ancienTaux;
        const char *ancienCode;
        Variant nouveauTaux;
        const char *nouveauCode;
        const char *mode;
    };
    struct Case
    {
        const char *name;
        bool achats;
        std::vector<Row> rows;
        bool answer;
        const char *warning;
    };
    const Variant n = Variant::Null();
    const QString split = QStringLiteral(
        "Pour un taux actuel ayant plusieurs nouveaux taux, le mode d'application doit être \"Certains\"");
    const QString aucune = QStringLiteral("Vous devez renseigner au moins une correspondance");
    const Case cases[] = {
        {"no complete row", false, {{false, 19.6, "V1", n, "", ""}}, false, "aucune"},
        {"only a purchase row, purchases not handled", false, {{true, 19.6, "A1", 20.0, "A4", "Tous"}}, false, "aucune"},
        {"only a purchase row", true, {{true, 19.6, "A1", 20.0, "A4", "Tous"}}, true, ""},
        {"one sales row", false, {{false, 19.6, "V1", 20.0, "V4", "Tous"}}, true, ""},
        {"split applied to some", false,
         {{false, 19.6, "V1", 20.0, "V4", "Certains"}, {false, 19.6, "V1", 5.5, "V2", "Certains"}}, true, ""},
        {"split with one to all", false,
         {{false, 19.6, "V1", 20.0, "V4", "Tous"}, {false, 19.6, "V1", 5.5, "V2", "Certains"}}, false, "split"},
        // The purchase table is checked even though a sales row has a mode.
        {"purchase split with one to all", true,
         {{false, 19.6, "V1", 20.0, "V4", "Tous"}, {true, 19.6, "A1", 20.0, "A4", "Tous"},
          {true, 19.6, "A1", 5.5, "A4", "Certains"}},
         false, "split"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dm.ViderTable(vt);
        dm.ViderTable(ac);
        dm.setAchats(c.achats);
        for (const Row &r : c.rows)
            addRow(r.achat ? ac : vt, r.ancienTaux, QString::fromUtf8(r.ancienCode), r.nouveauTaux,
                   QString::fromUtf8(r.nouveauCode), QString::fromUtf8(r.mode));
        bool answer = false;
        const QString warning = testsupport::raisedMessage<EKDWarning>([&] { answer = dm.ControlerCorrespondances(); });
        const QString expected = QString::fromUtf8(c.warning) == QStringLiteral("split") ? split
            : QString::fromUtf8(c.warning) == QStringLiteral("aucune")                  ? aucune
                                                                                        : QString();
        EXPECT_EQ(warning, expected);
        if (expected.isEmpty()) {
            EXPECT_EQ(answer, c.answer);
        }
    }
}
