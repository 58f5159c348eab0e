// The price-list module: its settings, the arithmetic of the three modes,
// a typed sale price, the carrying of a base price and the building of the
// proposals from TARIF.
#include "CorrespondancesVente.h"
#include "TarifFixtures.h"
#include "kordan/app/EKDAppli.h"
#include "quenor/data/gMajTarifDm.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarifs;

namespace {

// Two company folders, one without price rounding and one rounding to 0.05.
class PrixModule : public ::testing::Test
{
protected:
    // The folders are written once and shared by the tests of the suite, so a test that changed
    // one would disturb those after it. A test that needs other data writes its own folder, as
    // LitLesParametresDeLaSociete does.
    static void SetUpTestSuite()
    {
        racine = new QTemporaryDir;
        for (int i = 0; i < 2; ++i) {
            QTemporaryDir *dossier = new QTemporaryDir;
            dossiers[i] = dossier;
            // Index 0 is the folder without rounding, index 1 the one rounding to 0.05. module()
            // relies on this order. The path is usable as long as dossiers[i] lives, because a
            // QTemporaryDir removes its directory when destroyed.
            chemins[i] = ecrire(*dossier, societe(i == 0 ? 0.0 : 0.05));
        }
    }
    static void TearDownTestSuite()
    {
        // The loop variable is a reference to the pointer, so the array entry itself is set to
        // null and no dangling pointer stays behind.
        for (QTemporaryDir *&d : dossiers) {
            delete d;
            d = nullptr;
        }
        delete racine;
        racine = nullptr;
    }

    // A module on the folder that rounds to arrondi (0 or 0.05), settings read.
    std::unique_ptr<TDmMiseAJourTarif> module(double arrondi)
    {
        auto m = std::make_unique<TDmMiseAJourTarif>(nullptr);
        // Any value other than 0 selects the 0.05 folder: module(0.1) would still round to 0.05.
        m->SetDatabaseName(chemins[arrondi == 0 ? 0 : 1]);
        m->SetCodeSociete(QStringLiteral("DEMO"));
        m->SetExercice(3);
        // Comes after the database name and company code are set: without a database name
        // LireParametres raises EKDWarning.
        m->LireParametres();
        return m;
    }

    // Static because SetUpTestSuite runs without a fixture object, while gtest builds a new
    // PrixModule for each test.
    static QTemporaryDir *racine;
    static QTemporaryDir *dossiers[2];
    static QString chemins[2];
};

QTemporaryDir *PrixModule::racine = nullptr;
QTemporaryDir *PrixModule::dossiers[2] = {nullptr, nullptr};
QString PrixModule::chemins[2];

// One price computation. Traced for mode 1 on a base row at 20 % with PxRevient=8 and
// PxBaseTtc=12: 12 / 1.2 = 10 goes to PxBaseHt and PxVtHt, and CoefPr becomes 10 / 8 = 1.25. For
// mode 2 on a PUB row with PxVtHt=9 and PxBaseTtc=12: 9 x 1.2 = 10.8, MtRem = 12 - 10.8 = 1.2,
// TxRem = 1.2 / 12 = 10 %.
struct CasCalcul
{
    const char *nom;
    // Mode 1 derives HT from TTC, mode 2 TTC from HT, and mode 3 starts from the price the
    // category is set in. Modes 0 and 4 stand for values outside that range, which must leave the
    // row alone.
    quint8 mode;
    // Chooses the folder, hence the module. The rounding reaches category rows but not base rows:
    // 11.96 becomes 11.95 on a REV row and stays 11.96 on a base row.
    double arrondi;
    double taux;
    // Pairs of field and value joined by ";". A value of "-" stands for Null, which is not the
    // same as 0 in these computations.
    const char *ligne;   // the row before
    const char *attendu; // the fields that change; every other one keeps its value
};

// Categories: PUB prices set including tax, REV excluding tax. A base row has
// no category and QtBasse -1.
const CasCalcul CasModes[] = {
    {"mode 2, ligne de base : TTC depuis HT", 2, 0, 20,
     "QtBasse=-1;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=10;PxVtTtc=11.96", "PxBaseTtc=12;PxVtTtc=12"},
    {"mode 1, ligne de base : HT et coefficient depuis TTC", 1, 0, 20,
     "QtBasse=-1;PxRevient=8;CoefPr=1.2;PxBaseHt=10.03;PxBaseTtc=12;PxVtHt=10.03;PxVtTtc=12",
     "PxBaseHt=10;CoefPr=1.25;PxVtHt=10"},
    {"mode 1, prix de revient nul : coefficient 1", 1, 0, 20,
     "QtBasse=-1;PxRevient=0;CoefPr=1.2;PxBaseHt=10.03;PxBaseTtc=12;PxVtHt=10.03;PxVtTtc=12",
     "PxBaseHt=10;CoefPr=1;PxVtHt=10"},
    {"mode 1, sans prix de revient : coefficient 1", 1, 0, 20,
     "QtBasse=-1;PxRevient=-;CoefPr=1.2;PxBaseHt=10.03;PxBaseTtc=12;PxVtHt=10.03;PxVtTtc=12",
     "PxBaseHt=10;CoefPr=1;PxVtHt=10"},
    {"mode 1, coefficient à quatre décimales", 1, 0, 20,
     "QtBasse=-1;PxRevient=3;CoefPr=2;PxBaseHt=9;PxBaseTtc=12;PxVtHt=9;PxVtTtc=12",
     "PxBaseHt=10;CoefPr=3.3333;PxVtHt=10"},
    // 2.0001 / 2 = 1.00005: the framework's rounding takes halves away from zero.
    {"mode 1, coefficient à la demie", 1, 0, 0,
     "QtBasse=-1;PxRevient=2;CoefPr=1;PxBaseHt=2;PxBaseTtc=2.0001;PxVtHt=2;PxVtTtc=2.0001",
     "PxBaseHt=2.0001;CoefPr=1.0001;PxVtHt=2.0001"},
    {"mode 2, catégorie à 19,6 % arrondie à 0,05", 2, 0.05, 19.6,
     "Catar=REV;QtBasse=0;PxBaseHt=12;PxBaseTtc=14.35;PxVtHt=10;PxVtTtc=11.96;MtRem=2;TxRem=16",
     "PxVtTtc=11.95"},
    {"mode 2, la ligne de base n'est pas arrondie", 2, 0.05, 19.6,
     "QtBasse=-1;PxBaseHt=10;PxBaseTtc=11;PxVtHt=10;PxVtTtc=11", "PxBaseTtc=11.96;PxVtTtc=11.96"},
    // 11.925 / 0.05 = 238.5 and 11.975 / 0.05 = 239.5: halves go to the even multiple.
    {"mode 2, demi-unité vers le multiple pair (238,5)", 2, 0.05, 25,
     "Catar=REV;QtBasse=0;PxVtHt=9.54;PxVtTtc=11", "PxVtTtc=11.9"},
    {"mode 2, demi-unité vers le multiple pair (239,5)", 2, 0.05, 25,
     "Catar=REV;QtBasse=0;PxVtHt=9.58;PxVtTtc=11", "PxVtTtc=12"},
    // 0.0375 x 1.196 = 0.04485 and 0.0125 x 1.196 = 0.01495: halves of 1/10000 to even.
    {"mode 2, demi dix-millième vers le pair (0,04485)", 2, 0, 19.6,
     "QtBasse=-1;PxBaseHt=0.0375;PxBaseTtc=0;PxVtTtc=0", "PxBaseTtc=0.0448;PxVtTtc=0.0448"},
    {"mode 2, demi dix-millième vers le pair (0,01495)", 2, 0, 19.6,
     "QtBasse=-1;PxBaseHt=0.0125;PxBaseTtc=0;PxVtTtc=0", "PxBaseTtc=0.015;PxVtTtc=0.015"},
    // 0.0003 / 1.2 = 0.00025 and 0.0009 / 1.2 = 0.00075.
    {"mode 1, demi dix-millième vers le pair (0,00025)", 1, 0, 20,
     "QtBasse=-1;PxBaseTtc=0.0003;PxBaseHt=0;PxVtHt=0;CoefPr=2", "PxBaseHt=0.0002;PxVtHt=0.0002;CoefPr=1"},
    {"mode 1, demi dix-millième vers le pair (0,00075)", 1, 0, 20,
     "QtBasse=-1;PxBaseTtc=0.0009;PxBaseHt=0;PxVtHt=0;CoefPr=2", "PxBaseHt=0.0008;PxVtHt=0.0008;CoefPr=1"},
    {"mode 2, catégorie TTC : remise recalculée", 2, 0, 20,
     "Catar=PUB;QtBasse=0;PxBaseHt=10;PxBaseTtc=12;PxVtHt=9;PxVtTtc=11;MtRem=1;TxRem=8",
     "PxVtTtc=10.8;MtRem=1.2;TxRem=10"},
    {"mode 2, catégorie HT : remise gardée", 2, 0, 20,
     "Catar=REV;QtBasse=0;PxBaseHt=10;PxBaseTtc=12;PxVtHt=9;PxVtTtc=11;MtRem=5;TxRem=50", "PxVtTtc=10.8"},
    {"mode 1, catégorie HT : remise recalculée", 1, 0, 20,
     "Catar=REV;QtBasse=0;PxBaseHt=10;PxBaseTtc=12;PxVtHt=8;PxVtTtc=10.8;MtRem=2;TxRem=20",
     "PxVtHt=9;MtRem=1;TxRem=10"},
    {"mode 1, catégorie TTC : remise gardée", 1, 0, 20,
     "Catar=PUB;QtBasse=0;PxBaseHt=10;PxBaseTtc=12;PxVtHt=8;PxVtTtc=10.8;MtRem=5;TxRem=50", "PxVtHt=9"},
    {"mode 1, catégorie HT sans prix de base : pas de taux de remise", 1, 0, 20,
     "Catar=REV;QtBasse=0;PxBaseHt=0;PxVtHt=8;PxVtTtc=10.8;MtRem=2;TxRem=20", "PxVtHt=9;MtRem=-9"},
    {"mode 3, catégorie HT : TTC depuis HT, remise gardée", 3, 0.05, 20,
     "Catar=REV;QtBasse=0;PxBaseHt=10;PxVtHt=9;PxVtTtc=1;MtRem=5;TxRem=50", "PxVtTtc=10.8"},
    {"mode 3, catégorie TTC : HT depuis TTC, remise gardée", 3, 0.05, 20,
     "Catar=PUB;QtBasse=0;PxBaseTtc=12;PxVtHt=1;PxVtTtc=10.8;MtRem=5;TxRem=50", "PxVtHt=9"},
    {"mode 3, ligne de base comme en mode 2", 3, 0.05, 19.6,
     "QtBasse=-1;PxBaseHt=10;PxBaseTtc=11;PxVtHt=10;PxVtTtc=11", "PxBaseTtc=11.96;PxVtTtc=11.96"},
    {"mode 1, ligne de quantité laissée telle quelle", 1, 0.05, 20,
     "QtBasse=10;PxRevient=5;CoefPr=2;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=9;PxVtTtc=10.76;MtRem=1;TxRem=10", ""},
    {"mode 2, ligne de quantité laissée telle quelle", 2, 0.05, 20,
     "QtBasse=10;PxRevient=5;CoefPr=2;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=9;PxVtTtc=10.76;MtRem=1;TxRem=10", ""},
    {"mode 3, ligne de quantité laissée telle quelle", 3, 0.05, 20,
     "QtBasse=10;PxRevient=5;CoefPr=2;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=9;PxVtTtc=10.76;MtRem=1;TxRem=10", ""},
    {"mode 2, prix client sans catégorie laissé tel quel", 2, 0, 20,
     "Clien=C00001;QtBasse=0;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=9;PxVtTtc=10.76", ""},
    {"mode 0 : rien", 0, 0, 20, "QtBasse=-1;PxBaseHt=10;PxBaseTtc=11.96;PxVtTtc=11.96", ""},
    {"mode 4 : rien", 4, 0, 20, "Catar=PUB;QtBasse=0;PxVtHt=10;PxVtTtc=11.96", ""},
    // A missing amount gives a missing price, never 0.
    {"mode 2, prix HT absent : TTC et remise absents", 2, 0, 20,
     "Catar=PUB;QtBasse=0;PxBaseTtc=12;PxVtHt=-;PxVtTtc=11;MtRem=1;TxRem=8", "PxVtTtc=-;MtRem=-;TxRem=-"},
    {"mode 1, prix de base TTC absent : HT et coefficient absents", 1, 0, 20,
     "QtBasse=-1;PxRevient=8;CoefPr=1.2;PxBaseHt=10;PxBaseTtc=-;PxVtHt=10;PxVtTtc=12",
     "PxBaseHt=-;CoefPr=-;PxVtHt=-"},
};

} // namespace

TEST_F(PrixModule, LitLesParametresDeLaSociete)
{
    const auto m = module(0.05);
    EXPECT_EQ(m->SituationTarif(), QStringLiteral("F"));
    EXPECT_EQ(m->MonnaiePreferee(), QStringLiteral("EUR"));
    EXPECT_EQ(m->PaysSociete(), QStringLiteral("FR"));
    // Currency counts in units of 1/10000, so the raw value 500 is 0.05.
    EXPECT_EQ(m->ArrondiPrix(), Currency::fromRaw(500));
    // Reading the settings must not open the TARIF table as a side effect.
    EXPECT_FALSE(m->kdtTarif()->Active());

    // Without the company's rows the settings are empty and nothing is rounded.
    QTemporaryDir dir;
    // Starts from a complete folder and empties two tables, so that the missing rows are the one
    // difference from the normal case.
    fixtures::CompanyData data = societe(0.05);
    data.rows(QStringLiteral("Parac")).clear();
    data.rows(QStringLiteral("Socie")).clear();
    TDmMiseAJourTarif vide(nullptr);
    vide.SetDatabaseName(ecrire(dir, data));
    vide.SetCodeSociete(QStringLiteral("DEMO"));
    vide.LireParametres();
    EXPECT_TRUE(vide.SituationTarif().isEmpty());
    EXPECT_TRUE(vide.PaysSociete().isEmpty());
    EXPECT_EQ(vide.ArrondiPrix(), Currency());

    TDmMiseAJourTarif sansDossier(nullptr);
    // A try block instead of EXPECT_THROW, because the message is checked as well. ADD_FAILURE
    // reports the case where nothing is raised.
    try {
        sansDossier.LireParametres();
        ADD_FAILURE() << "EKDWarning attendu";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TDmMiseAJourTarif.DatabaseName is not defined"));
    }
}

TEST_F(PrixModule, CalculeLesPrixSelonLeMode)
{
    // Two modules serve all the cases, so each CalculerPrix has to set LigneBaseRecalculee afresh:
    // a category row computed after a base row must find it false again.
    const auto sans = module(0);
    const auto arrondi = module(0.05);
    for (const CasCalcul &c : CasModes) {
        TDmMiseAJourTarif &m = c.arrondi == 0 ? *sans : *arrondi;
        const auto table = tableTarifs();
        // The new row stays in insert state until the Post below, so CalculerPrix can write to its
        // fields.
        table->Append();
        remplir(table.get(), QString::fromUtf8(c.ligne));
        // Taken before the computation, so that verifier can also catch a change in a field the
        // case does not list.
        const auto avant = valeurs(table.get());
        m.CalculerPrix(table.get(), c.mode, c.taux);
        verifier(table.get(), QString::fromUtf8(c.attendu), avant, c.nom);
        // Base rows are recognised by the start of the text, so a new base case has to begin with
        // QtBasse=-1 for this check to hold.
        const bool base = QString::fromUtf8(c.ligne).startsWith(QLatin1String("QtBasse=-1"));
        // The flag depends on the kind of row and the mode, not on whether a price really changed.
        EXPECT_EQ(m.LigneBaseRecalculee(), base && c.mode >= 1 && c.mode <= 3) << c.nom;
        table->Post();
    }
}

// A base row has a quantity of -1 as a whole number: a missing quantity is
// not -1, and a fraction counts as its nearest whole number (halves to even).
TEST_F(PrixModule, LaQuantiteDUneLigneDeBaseEstLuEnNombreEntier)
{
    const auto m = module(0);
    const struct
    {
        const char *quantite;
        // Traced with halves to even: -0.6 and -1.4 become -1 and count as base rows, -1.5 becomes
        // -2 and -0.5 becomes 0, so neither does.
        bool base;
    } cas[] = {{"-", false}, {"-1", true}, {"-0.6", true}, {"-1.4", true}, {"-1.5", false}, {"-0.5", false}, {"0", false}};
    for (const auto &c : cas) {
        const auto table = tableTarifs();
        table->Append();
        remplir(table.get(), QStringLiteral("QtBasse=%1;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=10;PxVtTtc=11.96")
                                 .arg(QLatin1String(c.quantite)));
        m->CalculerPrix(table.get(), TDmMiseAJourTarif::MaintienHT, 20);
        EXPECT_EQ(m->LigneBaseRecalculee(), c.base) << c.quantite;
        // At 20 %, 10 gives 12 on a base row. The others have no category either, so they keep
        // 11.96.
        EXPECT_TRUE(vaut(table.get(), QStringLiteral("PxBaseTtc"), c.base ? QStringLiteral("12") : QStringLiteral("11.96")))
            << c.quantite;
        table->Cancel();
    }
}

TEST_F(PrixModule, UnPrixSaisiRecalculeLaLigne)
{
    const auto m = module(0.05);
    const auto table = tableTarifs();
    // A typed price, at 19.6 % with rounding to 0.05. A TTC price of 10.76 on a PUB row gives
    // 10.76 / 1.196 = 8.9967, rounded to 9; the typed price itself stays 10.76, and MtRem = 11.96
    // - 10.76 = 1.2. On a base row 23.92 / 1.196 = 20, and CoefPr = 20 / 5 = 4. An HT price of 20
    // there gives 23.92, not 23.90, since base rows skip the rounding.
    struct Cas
    {
        const char *nom;
        // Tells which price was typed: 1 for HT, 2 for TTC. The other one is computed from it.
        quint8 saisi;
        const char *ligne;
        const char *attendu;
        bool base;
    } cas[] = {
        // 9.13 x 1.196 = 10.91948, to 0.05: 10.90; HT category: discount against the HT base.
        {"HT saisi, catégorie HT", 1, "Catar=REV;QtBasse=0;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=9.13;PxVtTtc=10",
         "PxVtTtc=10.9;MtRem=0.87;TxRem=8.7", false},
        {"HT saisi, catégorie TTC", 1, "Catar=PUB;QtBasse=0;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=9.13;PxVtTtc=10",
         "PxVtTtc=10.9;MtRem=1.06;TxRem=8.862876254180602", false},
        {"HT saisi, ligne de base", 1, "QtBasse=-1;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=20;PxVtTtc=11.96",
         "PxBaseHt=20;PxBaseTtc=23.92;PxVtTtc=23.92", true},
        {"TTC saisi, catégorie TTC", 2, "Catar=PUB;QtBasse=0;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=9;PxVtTtc=10.76",
         "PxVtHt=9;MtRem=1.2;TxRem=10.033444816053512", false},
        {"TTC saisi, ligne de base", 2,
         "QtBasse=-1;PxRevient=5;CoefPr=1;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=10;PxVtTtc=23.92",
         "PxBaseTtc=23.92;PxBaseHt=20;CoefPr=4;PxVtHt=20", true},
    };
    for (const Cas &c : cas) {
        table->Append();
        remplir(table.get(), QString::fromUtf8(c.ligne));
        const auto avant = valeurs(table.get());
        m->RecalculerApresSaisie(table.get(), c.saisi, 19.6);
        verifier(table.get(), QString::fromUtf8(c.attendu), avant, c.nom);
        EXPECT_EQ(m->LigneBaseRecalculee(), c.base) << c.nom;
        // Drops the row, so the shared table is empty again for the next case.
        table->Cancel();
    }
}

namespace {

// Proposals of articles A (units U and KG) and B; indirect rows of A.
struct Propagation
{
    std::unique_ptr<TKDClientDataSet> propositions = tableTarifs();
    std::unique_ptr<TKDClientDataSet> indirectes = tableTarifs();

    Propagation()
    {
        const char *const lignes[] = {
            "ArticCode=A;Unite=U;QtBasse=-1;CoefPr=2;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=10;PxVtTtc=11.96",
            "ArticCode=A;Unite=U;Catar=REV;QtBasse=0;CoefPr=2;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=9;PxVtTtc=10.76",
            "ArticCode=A;Unite=U;Catar=PUB;QtBasse=0;CoefPr=2;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=9;PxVtTtc=11",
            "ArticCode=A;Unite=U;QtBasse=10;CoefPr=2;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=9;PxVtTtc=10.8",
            "ArticCode=A;Unite=KG;Catar=REV;QtBasse=0;CoefPr=2;PxBaseHt=50;PxBaseTtc=59.8;PxVtHt=45;PxVtTtc=53.82",
            "ArticCode=B;Unite=U;Catar=REV;QtBasse=0;CoefPr=2;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=9;PxVtTtc=10.76",
        };
        for (const char *ligne : lignes) {
            propositions->Append();
            remplir(propositions.get(), QString::fromLatin1(ligne));
            propositions->Post();
        }
        for (const char *ligne :
             {"ArticCode=A;Unite=U;Catar=GROS;QtBasse=0;CoefPr=2;PxBaseHt=10;PxBaseTtc=11.96;PxVtHt=8;PxVtTtc=9.57",
              "ArticCode=A;Unite=KG;Catar=GROS;QtBasse=0;CoefPr=2;PxBaseHt=50;PxBaseTtc=59.8;PxVtHt=40;PxVtTtc=47.84"}) {
            indirectes->Append();
            remplir(indirectes.get(), QString::fromLatin1(ligne));
            indirectes->Post();
        }
    }

    // Moves the cursor to the row with these four key values and tells whether it was found. An
    // empty catar is searched as Null, because base rows and quantity breaks are stored without a
    // category. Callers read fields at the cursor, so a false result must stop the test.
    bool aller(TKDClientDataSet *table, const QString &article, const QString &unite, const QString &catar, double qt)
    {
        return table->Locate(QStringLiteral("ArticCode;Unite;Catar;QtBasse"),
                             {Variant(article), Variant(unite), catar.isEmpty() ? Variant::Null() : Variant(catar),
                              Variant(qt)});
    }

    // The base row's price excluding tax entered and posted, then the
    // post's handler run as the wizard runs it; false when the row is missing.
    bool saisirPrixDeBase(TDmMiseAJourTarif &m)
    {
        if (!aller(propositions.get(), "A", "U", QString(), -1))
            return false;
        propositions->Edit();
        propositions->FieldByName(QStringLiteral("PxVtHt"))->SetAsFloat(12.5);
        m.RecalculerApresSaisie(propositions.get(), TDmMiseAJourTarif::SaisieHT, 20);
        propositions->Post();
        m.ApresValidationLigne(propositions.get(), indirectes.get());
        return true;
    }
};

} // namespace

TEST_F(PrixModule, UnPrixDeBaseRecalculeGagneLesLignesDeLaMemeUnite)
{
    const auto m = module(0);
    Propagation p;
    ASSERT_TRUE(p.aller(p.propositions.get(), "A", "U", QString(), -1));
    // The steps of saisirPrixDeBase written out, because a bookmark has to be taken between the
    // post and the handler.
    p.propositions->Edit();
    p.propositions->FieldByName(QStringLiteral("PxVtHt"))->SetAsFloat(12.5);
    m->RecalculerApresSaisie(p.propositions.get(), TDmMiseAJourTarif::SaisieHT, 20);
    p.propositions->Post();
    // Marks the base row before the handler walks through other rows, to check that the cursor
    // comes back to it.
    const TBookmark base = p.propositions->GetBookmark();
    m->ApresValidationLigne(p.propositions.get(), p.indirectes.get());

    // CompareBookmarks answers 0 for the same row: the user does not lose the place in the grid.
    EXPECT_EQ(p.propositions->CompareBookmarks(p.propositions->GetBookmark(), base), 0);
    // The handler uses up the flag. Left set, it could make a later post carry prices again.
    EXPECT_FALSE(m->LigneBaseRecalculee());
    EXPECT_FALSE(m->EnPropagation());
    // The handler limits both tables to the rows of the unit while it works, and has to lift that
    // range so the other rows can be seen again.
    EXPECT_FALSE(p.propositions->RangeActive());
    EXPECT_FALSE(p.indirectes->RangeActive());

    // The sale price stays and the discount is worked out again from the new base. REV: 12.5 - 9 =
    // 3.5, and 3.5 / 12.5 = 28 %. PUB: 15 - 11 = 4, and 4 / 15 = 26.67 %. Quantity break: 15 -
    // 10.8 = 4.2, and 4.2 / 15 = 28 %. Indirect GROS: 12.5 - 8 = 4.5, and 4.5 / 12.5 = 36 %.
    struct Attendu
    {
        TKDClientDataSet *table;
        const char *unite, *catar;
        double qt;
        const char *valeurs;
    } attendus[] = {
        // HT category: discount against the HT base; TTC category and quantity break: against the TTC base.
        {p.propositions.get(), "U", "REV", 0, "PxBaseHt=12.5;PxBaseTtc=15;CoefPr=2;MtRem=3.5;TxRem=28"},
        {p.propositions.get(), "U", "PUB", 0, "PxBaseHt=12.5;PxBaseTtc=15;MtRem=4;TxRem=26.666666666666668"},
        {p.propositions.get(), "U", "", 10, "PxBaseHt=12.5;PxBaseTtc=15;MtRem=4.2;TxRem=28"},
        {p.indirectes.get(), "U", "GROS", 0, "PxBaseHt=12.5;PxBaseTtc=15;MtRem=4.5;TxRem=36"},
        // Another unit and another article keep their base price.
        {p.propositions.get(), "KG", "REV", 0, "PxBaseHt=50;PxBaseTtc=59.8;MtRem=-"},
        {p.indirectes.get(), "KG", "GROS", 0, "PxBaseHt=50;PxBaseTtc=59.8;MtRem=-"},
    };
    for (const Attendu &a : attendus) {
        ASSERT_TRUE(p.aller(a.table, "A", a.unite, a.catar, a.qt)) << a.unite << a.catar;
        for (const QString &paire : QString::fromLatin1(a.valeurs).split(QLatin1Char(';'))) {
            const QStringList kv = paire.split(QLatin1Char('='));
            EXPECT_TRUE(vaut(a.table, kv.at(0), kv.at(1))) << a.unite << " " << a.catar;
        }
    }
    // Same unit and category as a row that was changed, so the article alone keeps this one out.
    ASSERT_TRUE(p.aller(p.propositions.get(), "B", "U", "REV", 0));
    EXPECT_TRUE(vaut(p.propositions.get(), QStringLiteral("PxBaseHt"), QStringLiteral("10")));
}

// An indirect table without rows receives nothing; what the propagation's
// range does to it stays seen: a range of its own is dropped, a scroll
// handler or listener hears the range's first row, a filter that hides
// every row is still asked about those of the range. Disabled data
// controls hear nothing either way.
TEST_F(PrixModule, UneTableIndirecteVideVoitLaPropagationCommeAvant)
{
    // What a case attaches to the indirect table, kept for the propagation.
    struct Temoins
    {
        int appels = 0;
        TKDDataSource source;
        TKDDataInfo ecouteur;
    };
    struct Cas
    {
        const char *nom;
        // Runs once the rows are deleted, if they are, and before the base price is entered. What
        // it attaches therefore hears the propagation and not the emptying.
        std::function<void(TKDClientDataSet *, Temoins &)> preparer;
        bool vider;   // the table's rows are deleted first
        bool entendu; // what preparer attached is called
    } cas[] = {
        {"sans témoin", [](TKDClientDataSet *, Temoins &) {}, true, false},
        {"avec sa plage",
         [](TKDClientDataSet *t, Temoins &) {
             // No row of the fixture has a key starting at Z. The range is there to be replaced
             // and then gone afterwards.
             t->SetRange({Variant(QStringLiteral("Z"))}, {Variant(QStringLiteral("Z"))});
         },
         true, false},
        {"avec un gestionnaire de défilement",
         [](TKDClientDataSet *t, Temoins &w) { t->AfterScroll = [&w](TDataSet *) { ++w.appels; }; }, true, true},
        {"avec un écouteur du défilement",
         [](TKDClientDataSet *t, Temoins &w) {
             w.source.SetDataSet(t);
             w.ecouteur.SetDataSource(&w.source);
             w.ecouteur.BeforeScroll = [&w](TDataSet *) { ++w.appels; };
             t->DisableControls(); // the listener hears the dataset events all the same
         },
         true, true},
        {"avec des contrôles désactivés",
         [](TKDClientDataSet *t, Temoins &w) {
             w.source.SetDataSet(t);
             w.source.OnDataChange = [&w](TDataSource *, TField *) { ++w.appels; };
             t->DisableControls();
         },
         true, false},
        {"ses lignes filtrées",
         [](TKDClientDataSet *t, Temoins &w) {
             t->SetOnFilterRecord([&w](TDataSet *, bool &accepte) {
                 ++w.appels;
                 accepte = false;
             });
             t->SetFiltered(true);
             // Turning the filter on may already call the handler. The count restarts here so that
             // it covers the propagation alone.
             w.appels = 0;
         },
         false, true},
    };
    for (const Cas &c : cas) {
        const auto m = module(0);
        Propagation p;
        // The filtered case keeps its two rows, since the filter needs rows to be asked about. To
        // the outside the table looks just as empty.
        if (c.vider)
            p.indirectes->EmptyDataSet();
        Temoins temoins;
        c.preparer(p.indirectes.get(), temoins);
        ASSERT_TRUE(p.saisirPrixDeBase(*m));

        // Checks whether something was heard, not how many times, so the number of moves inside
        // the handler is free to change.
        EXPECT_EQ(temoins.appels > 0, c.entendu) << c.nom;
        EXPECT_FALSE(p.indirectes->RangeActive()) << c.nom;
        EXPECT_TRUE(p.indirectes->IsEmpty()) << c.nom;
        EXPECT_EQ(p.indirectes->State(), dsBrowse) << c.nom;
        // The proposals must receive their price whatever hangs on the indirect table: 12.5 x 1.2
        // = 15.
        ASSERT_TRUE(p.aller(p.propositions.get(), "A", "U", "REV", 0)) << c.nom;
        EXPECT_TRUE(vaut(p.propositions.get(), QStringLiteral("PxBaseTtc"), QStringLiteral("15"))) << c.nom;
        // Answers the DisableControls made by two of the cases.
        p.indirectes->EnableControls();
        // temoins is destroyed before p, so its source lets go of the table first.
        temoins.source.SetDataSet(nullptr);
    }
}

// Rows another cursor added to the indirect rows' store get the base price,
// though the indirect table has not shown them yet.
TEST_F(PrixModule, LesLignesAjouteesParUnAutreCurseurRecoiventLePrixDeBase)
{
    const auto m = module(0);
    Propagation p;
    p.indirectes->EmptyDataSet();
    TKDClientDataSet clone;
    // A cloned cursor works on the same store as the table it comes from, with its own position. A
    // row posted through it belongs to both.
    clone.CloneCursor(p.indirectes.get(), false);
    clone.Append();
    remplir(&clone, QStringLiteral("ArticCode=A;Unite=U;Catar=GROS;QtBasse=0;CoefPr=2;PxBaseHt=10;PxBaseTtc=11.96;"
                                   "PxVtHt=8;PxVtTtc=9.57"));
    clone.Post();
    // Checks the premise: were the new row already visible here, the test would prove nothing
    // about rows the table has not shown.
    ASSERT_TRUE(p.indirectes->IsEmpty());

    ASSERT_TRUE(p.saisirPrixDeBase(*m));

    // Read through the clone, which owns the position on the added row. The discount is 12.5 - 8 =
    // 4.5.
    clone.First();
    EXPECT_TRUE(vaut(&clone, QStringLiteral("PxBaseTtc"), QStringLiteral("15")));
    EXPECT_TRUE(vaut(&clone, QStringLiteral("MtRem"), QStringLiteral("4.5")));
}

// A flag left by a base row whose edit was cancelled must not carry the
// prices of the next row posted.
TEST_F(PrixModule, UnDrapeauRestantNePropagePasUneAutreLigne)
{
    const auto m = module(0);
    Propagation p;
    ASSERT_TRUE(p.aller(p.propositions.get(), "A", "U", QString(), -1));
    p.propositions->Edit();
    // Raises the flag on the base row. The rate of 50 has no bearing on the result, as the edit is
    // dropped next.
    m->CalculerPrix(p.propositions.get(), TDmMiseAJourTarif::MaintienHT, 50);
    // Cancel restores the fields of the row but does not reach the module, so the flag survives.
    p.propositions->Cancel();
    ASSERT_TRUE(m->LigneBaseRecalculee());

    ASSERT_TRUE(p.aller(p.propositions.get(), "A", "U", "REV", 0));
    p.propositions->Edit();
    // Written straight to the field, without a call to the module, so that the flag is still the
    // one from the cancelled row. The value 99 is easy to spot if it were carried.
    p.propositions->FieldByName(QStringLiteral("PxBaseHt"))->SetAsFloat(99);
    p.propositions->Post();
    m->ApresValidationLigne(p.propositions.get(), p.indirectes.get());
    // The handler clears the flag even when it finds a row that is not a base row and carries
    // nothing.
    EXPECT_FALSE(m->LigneBaseRecalculee());
    ASSERT_TRUE(p.aller(p.propositions.get(), "A", "U", "PUB", 0));
    EXPECT_TRUE(vaut(p.propositions.get(), QStringLiteral("PxBaseHt"), QStringLiteral("10")));
}

namespace {

// A folder of 60 articles of every shape: a base row, a quantity break and
// the HT and TTC categories, in one or two units, some prices missing; codes
// that change for all articles (V1), article by article (V3, for the
// articles listed), not at all (V3 unlisted), or with no correspondence for
// a listed article (V4: indirect rows).
fixtures::CompanyData societeVariee(double arrondi)
{
    fixtures::CompanyData data = societe(arrondi);
    for (int i = 0; i < 60; ++i) {
        const QString article = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        // Remainders 0 and 3 of i by 4 take V1, and 1 and 2 take V3. The test lists the articles
        // with remainder 1, which leaves those with remainder 2 as the unlisted V3 ones.
        const QString tva = i % 4 == 0 || i % 4 == 3 ? QStringLiteral("V1") : QStringLiteral("V3");
        // Spreads the prices between 5 and about 19.14. Since 37 and 100 share no factor, the 60
        // articles all differ, and dividing by 7 gives long decimals that put the rounding to
        // work. For i = 1: 5 + 37 / 7 = 10.2857.
        const double ht = 5 + (i * 37 % 100) / 7.0;
        const QString revient = i % 5 == 0 ? QStringLiteral("PxRevient=-") : QStringLiteral("PxRevient=%1").arg(ht / 3);
        // Builds the price part of a row; the two flags replace the base price including tax or
        // the sale price excluding tax by "-". Seventeen digits bring a double back unchanged from
        // its text, so the stored values carry no rounding of their own.
        const auto prix = [&](double vente, bool sansBaseTtc, bool sansVente) {
            return QStringLiteral("%1;CoefPr=2;PxBaseHt=%2;PxBaseTtc=%3;PxVtHt=%4;PxVtTtc=%5;MtRem=1;TxRem=10")
                .arg(revient)
                .arg(ht)
                .arg(sansBaseTtc ? QStringLiteral("-") : QString::number(ht * 1.196, 'g', 17))
                .arg(sansVente ? QStringLiteral("-") : QString::number(vente, 'g', 17))
                .arg(vente * 1.196, 0, 'g', 17);
        };
        for (const char *unite : {"U", "KG"}) {
            // One article in three also has the unit KG, which gives 20 more groups of five rows.
            if (*unite == 'K' && i % 3 != 0)
                continue;
            // The periods 5, 7 and 11 for the missing amounts are prime to one another, so the
            // gaps combine in different ways. Article 0 has them all at once: no PxRevient, no
            // base TTC and no HT sale price on its REV row.
            ajouterTarif(data, article, unite, QString(), -1, tva, prix(ht, i % 7 == 0, false));
            ajouterTarif(data, article, unite, QString(), 10, tva, prix(ht * 0.95, false, false));
            ajouterTarif(data, article, unite, "REV", 0, tva, prix(ht * 0.9, false, i % 11 == 0));
            ajouterTarif(data, article, unite, "PUB", 0, tva, prix(ht * 0.85, false, false));
            // V4 goes to the articles with remainder 1, the same ones the test lists. Giving it to
            // others would change which rows end up in the indirect table.
            ajouterTarif(data, article, unite, "GROS", 0, i % 4 == 1 ? QStringLiteral("V4") : tva,
                         prix(ht * 0.8, false, false));
        }
        data.addRow(QStringLiteral("Artic"), {{"Code", article}, {"LibCourt", QStringLiteral("Article %1").arg(i)}});
    }
    return data;
}

// Every row of a table in its order, every field as stored: numbers to the bit.
QStringList lignesExactes(TDataSet *table)
{
    QStringList lignes;
    for (table->First(); !table->Eof(); table->Next()) {
        QStringList champs;
        for (int i = 0; i < table->FieldCount(); ++i) {
            const TField *champ = table->Fields(i);
            // Seventeen significant digits tell any two different doubles apart, where the default
            // text of a number could hide a difference in the last bits.
            champs << (champ->IsNull()                     ? QStringLiteral("-")
                       : champ->DataType() == ftFloat ? QString::number(champ->AsFloat(), 'g', 17)
                                                      : champ->AsString());
        }
        lignes << champs.join(QLatin1Char('|'));
    }
    return lignes;
}

} // namespace

// The proposals are the same, field for field, whether or not someone
// listens to the proposal tables' fields: a listener makes the computation
// read every value again after each write, where it otherwise reuses what it
// read. Every mode, with and without price rounding.
TEST(PropositionsTarif, LesPropositionsSontLesMemesQuandOnEcouteLesChamps)
{
    for (const double arrondi : {0.0, 0.05}) {
        QTemporaryDir racine;
        // The folder is written once per rounding and read by the six runs on it. Their results go
        // to tables in memory.
        const QString chemin = ecrire(racine, societeVariee(arrondi));
        TKDClientDataSet correspondances;
        tarifs::correspondancesVente(correspondances);
        TArticleList articles;
        // Starts at 1 and steps by 4 to list the articles whose GROS row has V4 in societeVariee.
        // The two loops have to stay in step, or the indirect table would lose its rows.
        for (int i = 1; i < 60; i += 4) {
            tarifs::ajouterArticleV3VersV7(articles, QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')));
        }
        for (const quint8 mode : {TDmMiseAJourTarif::MaintienTTC, TDmMiseAJourTarif::MaintienHT,
                                  TDmMiseAJourTarif::ParCategorie}) {
            // Indexed first by ecoute (0 without a listener, 1 with one), then by table: 0 for the
            // proposals, 1 for the indirect rows.
            QStringList resultats[2][2];
            int changements = 0;
            for (const bool ecoute : {false, true}) {
                // A new module and new tables for each run, so no flag, cached value or row passes
                // from one to the other.
                TDmMiseAJourTarif m(nullptr);
                m.SetDatabaseName(chemin);
                m.SetCodeSociete(QStringLiteral("DEMO"));
                m.SetExercice(3);
                m.LireParametres();
                auto p = tableTarifs();
                auto ind = tableTarifs();
                for (TKDClientDataSet *table : {p.get(), ind.get()})
                    for (int i = 0; ecoute && i < table->FieldCount(); ++i)
                        table->Fields(i)->OnChange = [&changements](TField *) { ++changements; };
                // Set in both runs and before the computation, so that posts made while the
                // proposals are built go through the same handler as a user's post.
                p->AfterPost = [&m, &p, &ind](TDataSet *) { m.ApresValidationLigne(p.get(), ind.get()); };
                m.CalculerProposition(articles, mode, p.get(), &correspondances, ind.get());
                resultats[ecoute][0] = lignesExactes(p.get());
                resultats[ecoute][1] = lignesExactes(ind.get());
                // The list of articles without a code travels as one more line of the indirect
                // result, and so is compared as well.
                resultats[ecoute][1] << m.ArticlesSansCode().Text();
            }
            const std::string cas = "mode " + std::to_string(mode) + ", arrondi " + std::to_string(arrondi);
            // If no change had been heard, both runs would have taken the same path and their
            // equality would mean nothing.
            ASSERT_GT(changements, 0);
            // These floors guard against two empty results, which would compare as equal.
            ASSERT_GT(resultats[0][0].size(), 250) << cas;
            ASSERT_GT(resultats[0][1].size(), 10) << cas;
            // Rows are compared before sizes, so a failure names the first row that differs.
            // value(i) answers an empty string past the end, which keeps the loop in bounds when
            // the second result is shorter. The sizes below catch the opposite case.
            for (int t = 0; t < 2; ++t)
                for (int i = 0; i < resultats[0][t].size(); ++i)
                    ASSERT_EQ(resultats[0][t].value(i).toStdString(), resultats[1][t].value(i).toStdString())
                        << cas << ", table " << t << ", ligne " << i;
            ASSERT_EQ(resultats[0][0].size(), resultats[1][0].size()) << cas;
            ASSERT_EQ(resultats[0][1].size(), resultats[1][1].size()) << cas;
        }
    }
}
