// The data module on real company folders written by the fixture generator:
// the session and datasets pointed at a folder, the settings read at
// opening, the look-ups, and the move from one folder to another.
#include "quenor/data/gAssistantQueNorDm.h"

#include "fixtures/CompanyFolderGenerator.h"
#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"
#include "platform/paradox/TSessionList.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <algorithm>

using namespace fixtures;

namespace {

// The module with its look-ups within reach of the tests.
class CompanyDm : public TdmAssistantQUENor
{
public:
    using TdmAssistantQUENor::TdmAssistantQUENor;
    using TdmAssistantQUENor::ChercherArticle;
    using TdmAssistantQUENor::ChercherTva;
    using TdmAssistantQUENor::CodesDepuisTaux;
    using TdmAssistantQUENor::CodesTvaCptar;
    using TdmAssistantQUENor::TauxDepuisCodeTva;
};

CompanyOptions company(const QString &code)
{
    CompanyOptions options;
    options.code = code;
    options.articleCount = 10;
    options.priceRowsPerArticle = 1;
    options.documentCount = 0;
    return options;
}

void setValue(CompanyData &data, const QString &table, int row, const QString &field, const QVariant &value)
{
    data.rows(table)[row][CompanySchema::table(table).fieldIndex(field)] = value;
}

int rowOf(const CompanyData &data, const QString &table, const QString &field, const QVariant &value)
{
    const QList<QVariantList> rows = data.rows(table);
    const int index = CompanySchema::table(table).fieldIndex(field);
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r][index] == value)
            return r;
    return -1;
}

class CompanyTablesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString dataRoot = dir.filePath(QStringLiteral("Donnees"));
    WizardDataSettings settings = [this] {
        WizardDataSettings s;
        s.baseTemporaire = dir.filePath(QStringLiteral("tmp"));
        s.motDePasseTables1 = QStringLiteral("premier");
        s.motDePasseTables2 = QStringLiteral("SECOND1234");
        QDir().mkpath(s.baseTemporaire);
        return s;
    }();

    // Writes a company under the data root; answers its folder's name.
    QString write(const CompanyOptions &options, const std::function<void(CompanyData &)> &adjust = {})
    {
        CompanyData data = CompanyFolderGenerator(7).build(options);
        if (adjust)
            adjust(data);
        CompanyFolderGenerator::writeData(dataRoot, data, options);
        return CompanyFolderGenerator::folderName(options.code);
    }

    std::unique_ptr<CompanyDm> open(const QString &folderName)
    {
        auto dm = std::make_unique<CompanyDm>(nullptr, settings);
        dm->SetCheminDonnees(dataRoot);
        dm->OuvrirDossier(folderName);
        return dm;
    }
};

} // namespace

TEST_F(CompanyTablesTest, OpeningPointsTheSessionAndEveryDatasetAtTheFolder)
{
    const QString name = write(company(QStringLiteral("DEMO")));
    const auto dm = open(name);
    const QString folder = QDir(dataRoot).filePath(name);

    EXPECT_EQ(dm->DatabaseName(), folder);
    TSession *session = dm->sSessionManager();
    EXPECT_EQ(session->SessionName(), QStringLiteral("SessionSaisie"));
    EXPECT_TRUE(session->Active());
    EXPECT_EQ(session->PrivateDir(), dm->RepertoireTravail());
    EXPECT_EQ(session->NetFileDir(), dm->RepertoireTravail());
    EXPECT_EQ(session->AliasPath(QStringLiteral("quenor")), folder);
    EXPECT_EQ(Sessions().CurrentSession(), session);
    EXPECT_EQ(Sessions().FindSession(QStringLiteral("SESSIONSAISIE")), session);
    // Both passwords land on the module's session, the default one since creation.
    EXPECT_TRUE(session->HasPassword(settings.motDePasseTables1));
    EXPECT_TRUE(session->HasPassword(settings.motDePasseTables2));

    QStringList names;
    for (TDataSet *dataset : dm->DatasetsDossier()) {
        SCOPED_TRACE(dataset->Name().toStdString());
        names << dataset->Name();
        // The addresses name no session: they work on the current one.
        const QString sessionName =
            dataset->Name() == QStringLiteral("kdtAdres") ? QString() : QStringLiteral("SessionSaisie");
        if (auto *table = dynamic_cast<TTable *>(dataset)) {
            EXPECT_EQ(table->DatabaseName(), folder);
            EXPECT_EQ(table->SessionName(), sessionName);
        } else {
            auto *query = dynamic_cast<TQuery *>(dataset);
            ASSERT_NE(query, nullptr);
            EXPECT_EQ(query->DatabaseName(), folder);
            EXPECT_EQ(query->SessionName(), sessionName);
        }
    }
    for (const char *name : {"kdtModap", "kdtSocie", "kdtTVA", "kdtArtic", "kdtFamArt", "kdtTarif", "kdtParac",
                             "kdtpcexo", "kdtDevise", "kdtCatar", "kdqTVACodeFromTaux", "kdqTVATauxFromCode",
                             "kdqTVAMultiCodePourUnTaux", "kdqExo", "kdqCodeTvaCptar", "qRecupNetFileDir"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
}

TEST_F(CompanyTablesTest, TheSessionStopsBeingCurrentWithItsModule)
{
    {
        TdmAssistantQUENor dm(nullptr, settings);
        EXPECT_EQ(Sessions().CurrentSession(), dm.sSessionManager());
    }
    EXPECT_EQ(Sessions().CurrentSession(), nullptr);
    EXPECT_EQ(Sessions().FindSession(QStringLiteral("SessionSaisie")), nullptr);
}

TEST_F(CompanyTablesTest, CompanySettingsComeFromModapParacDeviseTarifAndFamart)
{
    struct Case
    {
        const char *name;
        std::function<void(CompanyOptions &)> options;
        std::function<void(CompanyData &)> adjust;
        bool achats, multiSites, tarifs, familleTypeV, plusieursFamilles;
        int decimales;
        const char *symbole;
    };
    const auto devise = [](const QString &field, const QVariant &value) {
        return [field, value](CompanyData &d) { setValue(d, QStringLiteral("Devise"), 0, field, value); };
    };
    const Case cases[] = {
        {"usual company", {}, {}, true, false, true, true, true, 2, "€"},
        {"no purchases, several sites, no prices",
         [](CompanyOptions &o) { o.purchasesManaged = false; o.multiSites = true; o.withTarif = false; }, {},
         false, true, false, true, true, 2, "€"},
        {"simplified purchases only", {},
         [](CompanyData &d) {
             setValue(d, QStringLiteral("Modap"), rowOf(d, QStringLiteral("Modap"), QStringLiteral("Module"), "H"),
                      QStringLiteral("Present"), QStringLiteral("N"));
             setValue(d, QStringLiteral("Modap"), rowOf(d, QStringLiteral("Modap"), QStringLiteral("Module"), "L"),
                      QStringLiteral("Present"), QStringLiteral("O"));
         },
         true, false, true, true, true, 2, "€"},
        {"no FAMART table", [](CompanyOptions &o) { o.withFamArt = false; }, {}, true, false, true, false, false,
         2, "€"},
        {"no family of type V", [](CompanyOptions &o) { o.familiesOfTypeV = false; }, {}, true, false, true, false,
         true, 2, "€"},
        {"one family, its type in lower case", {},
         [](CompanyData &d) {
             d.rows(QStringLiteral("FamArt")) = {d.rows(QStringLiteral("FamArt")).first()};
             setValue(d, QStringLiteral("FamArt"), 0, QStringLiteral("TypeFamArt"), QStringLiteral("v"));
         },
         true, false, true, true, false, 2, "€"},
        {"currency of three decimals with a plain symbol", {},
         [devise](CompanyData &d) {
             devise(QStringLiteral("Symbole"), QStringLiteral("F"))(d);
             devise(QStringLiteral("NbDecPu"), 3)(d);
         },
         true, false, true, true, true, 3, "F"},
        {"currency without symbol", {}, devise(QStringLiteral("Symbole"), QVariant()), true, false, true, true,
         true, 2, ""},
        {"preferred currency missing from DEVISE", {},
         [](CompanyData &d) {
             setValue(d, QStringLiteral("Parac"), 0, QStringLiteral("Va1"), QStringLiteral("XXX"));
         },
         true, false, true, true, true, 2, ""},
        {"no preferred currency", {},
         [](CompanyData &d) { d.rows(QStringLiteral("Parac")).removeFirst(); }, true, false, true, true, true, 2,
         ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CompanyOptions options = company(QStringLiteral("C%1").arg(++n));
        if (c.options)
            c.options(options);
        const auto dm = open(write(options, c.adjust));
        EXPECT_EQ(dm->AchatsGeres(), c.achats);
        EXPECT_EQ(dm->MultiSites(), c.multiSites);
        EXPECT_EQ(dm->TarifsPresents(), c.tarifs);
        EXPECT_EQ(dm->FamilleTypeV(), c.familleTypeV);
        EXPECT_EQ(dm->PlusieursFamilles(), c.plusieursFamilles);
        EXPECT_EQ(dm->NbDecimales(), c.decimales);
        EXPECT_EQ(dm->SymboleMonnaie(), QString::fromUtf8(c.symbole));
        EXPECT_FALSE(dm->kdtModap()->Active());
        EXPECT_FALSE(dm->kdtFamArt()->Active());
    }
}

TEST_F(CompanyTablesTest, CompanyNameAndOpenFiscalYear)
{
    CompanyOptions options = company(QStringLiteral("DEMO"));
    options.raisonSociale = QStringLiteral("Épicerie Lefèvre & Fils");
    auto dm = open(write(options));
    EXPECT_EQ(dm->GetRaisonSociale(), options.raisonSociale);
    EXPECT_FALSE(dm->kdtSocie()->Active());
    EXPECT_EQ(dm->GetExercice(), 3); // years 2 and 3 are open: the one that ends last
    EXPECT_TRUE(dm->kdqExo()->Active());

    CompanyOptions closed = company(QStringLiteral("FERME"));
    closed.openFiscalYear = false;
    dm = open(write(closed, [](CompanyData &d) { d.rows(QStringLiteral("Socie")).clear(); }));
    EXPECT_EQ(dm->GetRaisonSociale(), QString());
    EXPECT_EQ(dm->GetExercice(), 0);
    // Without an open year every look-up is made in year 0, where TVA has nothing.
    LigneTva ligne;
    EXPECT_FALSE(dm->ChercherTva(QStringLiteral("V1"), ligne));
    try {
        dm->ControlerCodeTva(QStringLiteral("V1"), QStringLiteral("ve"));
        FAIL() << "no warning";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Le code TVA 'V1' n'existe pas pour l'exercice '0' et la société 'FERME'."));
    }
}

TEST_F(CompanyTablesTest, SeveralCodesForOneRate)
{
    CompanyOptions several = company(QStringLiteral("PLUS"));
    several.severalCodesPerRate = true;
    auto dm = open(write(several));
    EXPECT_TRUE(dm->PlusieursCodesVente());
    EXPECT_FALSE(dm->PlusieursCodesAchat());
    EXPECT_FALSE(dm->kdqTVAMultiCodePourUnTaux()->Active());
    EXPECT_EQ(dm->CodesDepuisTaux(19.6, QStringLiteral("ve")), (QStringList{QStringLiteral("V1"), QStringLiteral("V8")}));

    dm = open(write(company(QStringLiteral("SEUL"))));
    EXPECT_FALSE(dm->PlusieursCodesVente());
    EXPECT_FALSE(dm->PlusieursCodesAchat());
    // The year matters: the extra code of year 2 alone is not seen in year 3.
    CompanyOptions older = company(QStringLiteral("ANCIEN"));
    older.severalCodesPerRate = true;
    dm = open(write(older, [](CompanyData &d) {
        QList<QVariantList> &tva = d.rows(QStringLiteral("Tva"));
        const int exo = CompanySchema::table(QStringLiteral("Tva")).fieldIndex(QStringLiteral("Exo"));
        const int code = CompanySchema::table(QStringLiteral("Tva")).fieldIndex(QStringLiteral("Code"));
        tva.erase(std::remove_if(tva.begin(), tva.end(),
                                 [&](const QVariantList &row) { return row[exo] == 3 && row[code] == "V8"; }),
                  tva.end());
    }));
    EXPECT_FALSE(dm->PlusieursCodesVente());
}

TEST_F(CompanyTablesTest, VatLookUps)
{
    const auto dm = open(write(company(QStringLiteral("DEMO"))));

    LigneTva ligne;
    ASSERT_TRUE(dm->ChercherTva(QStringLiteral("V2"), ligne));
    EXPECT_EQ(ligne.Code, QStringLiteral("V2"));
    EXPECT_DOUBLE_EQ(ligne.Tx, 5.5);
    EXPECT_EQ(ligne.TypTva, QStringLiteral("ve"));
    EXPECT_EQ(ligne.Lib, QStringLiteral("TVA collectée 5,5 %"));
    EXPECT_EQ(ligne.Cpte, QStringLiteral("445712"));
    ASSERT_TRUE(dm->ChercherTva(QStringLiteral("A5"), ligne));
    EXPECT_EQ(ligne.TypTva, QStringLiteral("ac"));
    EXPECT_DOUBLE_EQ(ligne.Tx, 0.0);
    // The key compares as stored, letter case included.
    EXPECT_FALSE(dm->ChercherTva(QStringLiteral("v2"), ligne));
    EXPECT_FALSE(dm->ChercherTva(QStringLiteral("ZZ"), ligne));
    EXPECT_FALSE(dm->ChercherTva(QString(), ligne));

    const struct
    {
        double taux;
        const char *type;
        QStringList codes;
    } parTaux[] = {
        {19.6, "ve", {QStringLiteral("V1")}},
        {19.6, "ac", {QStringLiteral("A1")}},
        {0.0, "ve", {QStringLiteral("V5")}},
        {20.0, "ac", {QStringLiteral("A6")}},
        {33.0, "ve", {}},
        {5.5, "VE", {}}, // the type as stored
    };
    for (const auto &k : parTaux) {
        SCOPED_TRACE(k.taux);
        EXPECT_EQ(dm->CodesDepuisTaux(k.taux, QString::fromLatin1(k.type)), k.codes);
    }
    EXPECT_FALSE(dm->kdqTVACodeFromTaux()->Active());

    const struct
    {
        const char *code;
        const char *type;
        QList<double> taux;
    } parCode[] = {
        {"V3", "ve", {7.0}},
        {"A4", "ac", {2.1}},
        {"V3", "ac", {}},
        {"v3", "ve", {}}, // the caller gives the code in upper case
        {"ZZ", "ve", {}},
    };
    for (const auto &k : parCode) {
        SCOPED_TRACE(k.code);
        EXPECT_EQ(dm->TauxDepuisCodeTva(QString::fromLatin1(k.code), QString::fromLatin1(k.type)), k.taux);
    }
}

TEST_F(CompanyTablesTest, RatesAndCodesTypedInTheCorrespondenceTable)
{
    CompanyOptions several = company(QStringLiteral("DEMO"));
    several.severalCodesPerRate = true;
    const auto dm = open(write(several));
    TDataSet *table = dm->cdsCorrespTauxTvaVt();
    table->Append();
    table->FieldByName(QStringLiteral("NouveauCode"))->SetAsString(QStringLiteral("V6"));
    EXPECT_DOUBLE_EQ(table->FieldByName(QStringLiteral("NouveauTaux"))->AsFloat(), 20.0);
    table->FieldByName(QStringLiteral("NouveauTaux"))->SetAsFloat(10.0);
    EXPECT_EQ(table->FieldByName(QStringLiteral("NouveauCode"))->AsString(), QStringLiteral("V7"));
    table->FieldByName(QStringLiteral("NouveauTaux"))->SetAsFloat(19.6); // V1 and V8: the operator chooses
    EXPECT_EQ(table->FieldByName(QStringLiteral("NouveauCode"))->AsString(), QString());
    EXPECT_THROW(table->FieldByName(QStringLiteral("NouveauTaux"))->SetAsFloat(33.0), EKDWarning);
    table->Cancel();
}

TEST_F(CompanyTablesTest, CodesUsedByTheArticleRowsFillTheCorrespondences)
{
    CompanyData data;
    const QString name = write(company(QStringLiteral("DEMO")), [&data](CompanyData &d) {
        // A code that TVA does not hold for the year gives no correspondence.
        d.addRow(QStringLiteral("Cptar"), {{"Artic", "INCONNU"}, {"Pays", "FR"}, {"STva", "F"}, {"TvaVt", "X9"},
                                          {"TvaAc", "A1"}});
        data = d;
    });
    const auto dm = open(name);
    for (const QString &cote : {QStringLiteral("Vt"), QStringLiteral("Ac")}) {
        SCOPED_TRACE(cote.toStdString());
        QSet<QString> expected;
        for (int r = 0; r < data.rows(QStringLiteral("Cptar")).size(); ++r)
            expected.insert(data.value(QStringLiteral("Cptar"), r, QStringLiteral("Tva") + cote).toString());
        const QStringList codes = dm->CodesTvaCptar(cote);
        EXPECT_EQ(codes.size(), expected.size()) << codes.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()), expected);
        EXPECT_FALSE(dm->kdqCodeTvaCptar()->Active());
    }
    EXPECT_THROW(dm->CodesTvaCptar(QStringLiteral("Vt FROM Tva --")), EKDWarning);

    dm->ChargerCorrespondances();
    TDataSet *ventes = dm->cdsCorrespTauxTvaVt();
    QStringList rows;
    for (ventes->First(); !ventes->Eof(); ventes->Next())
        rows << ventes->FieldByName(QStringLiteral("AncienCode"))->AsString() + QLatin1Char(' ')
                    + ventes->FieldByName(QStringLiteral("Compte"))->AsString();
    EXPECT_FALSE(rows.isEmpty());
    EXPECT_FALSE(rows.join(QLatin1Char(',')).contains(QStringLiteral("X9"))) << rows.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("V5 445710"))) << rows.join(QLatin1Char(',')).toStdString();
}

TEST_F(CompanyTablesTest, ArticleLookUp)
{
    CompanyData data;
    const auto capture = [&data](CompanyData &d) { data = d; };
    auto dm = open(write(company(QStringLiteral("DEMO")), capture));
    // The family is found on its code although the folder has no file of the index "I_Code".
    EXPECT_TRUE(QDir(dm->DatabaseName())
                    .entryList({QStringLiteral("FAMART.X*"), QStringLiteral("FAMART.Y*")}, QDir::Files)
                    .isEmpty());
    const QString code = data.value(QStringLiteral("Artic"), 0, QStringLiteral("Code")).toString();
    const QString famille = data.value(QStringLiteral("Artic"), 0, QStringLiteral("FamAr")).toString();
    const int rangFamille = rowOf(data, QStringLiteral("FamArt"), QStringLiteral("Code"), famille);
    ASSERT_GE(rangFamille, 0);

    QString famArtCode, articLib, famArtLib;
    ASSERT_TRUE(dm->ChercherArticle(code, famArtCode, articLib, famArtLib));
    EXPECT_EQ(famArtCode, famille);
    EXPECT_EQ(articLib, data.value(QStringLiteral("Artic"), 0, QStringLiteral("LibCourt")).toString());
    EXPECT_EQ(famArtLib, data.value(QStringLiteral("FamArt"), rangFamille, QStringLiteral("Libelle")).toString());
    EXPECT_FALSE(dm->ChercherArticle(QStringLiteral("ABSENT"), famArtCode, articLib, famArtLib));
    EXPECT_FALSE(dm->ChercherArticle(code.toLower(), famArtCode, articLib, famArtLib));

    CompanyOptions sansFamilles = company(QStringLiteral("SANSFAM"));
    sansFamilles.withFamArt = false;
    dm = open(write(sansFamilles, capture));
    famArtLib = QStringLiteral("reste");
    ASSERT_TRUE(dm->ChercherArticle(data.value(QStringLiteral("Artic"), 0, QStringLiteral("Code")).toString(),
                                    famArtCode, articLib, famArtLib));
    EXPECT_EQ(famArtCode, data.value(QStringLiteral("Artic"), 0, QStringLiteral("FamAr")).toString());
    EXPECT_EQ(famArtLib, QString());
}

TEST_F(CompanyTablesTest, OpeningAnotherFolderRepointsTheTables)
{
    CompanyOptions premier = company(QStringLiteral("UN"));
    premier.raisonSociale = QStringLiteral("Première société");
    CompanyOptions second = company(QStringLiteral("DEUX"));
    second.raisonSociale = QStringLiteral("Seconde société");
    second.severalCodesPerRate = true;
    second.purchasesManaged = false;
    write(premier);
    write(second, [](CompanyData &d) {
        for (int r = 0; r < d.rows(QStringLiteral("Tva")).size(); ++r)
            if (d.value(QStringLiteral("Tva"), r, QStringLiteral("Code")) == "V2")
                setValue(d, QStringLiteral("Tva"), r, QStringLiteral("Lib"), QStringLiteral("Libellé de la seconde"));
    });

    const auto dm = open(QStringLiteral("SUN.KPX"));
    EXPECT_EQ(dm->GetRaisonSociale(), premier.raisonSociale);
    dm->ChargerCorrespondances();
    EXPECT_FALSE(dm->cdsCorrespTauxTvaVt()->IsEmpty());
    EXPECT_FALSE(dm->cdsCorrespTauxTvaAc()->IsEmpty());
    EXPECT_TRUE(dm->kdtTVA()->Active());

    dm->OuvrirDossier(QStringLiteral("SDEUX.KPX"));
    const QString folder = QDir(dataRoot).filePath(QStringLiteral("SDEUX.KPX"));
    EXPECT_EQ(dm->DatabaseName(), folder);
    EXPECT_EQ(dm->GetCodeSociete(), QStringLiteral("DEUX"));
    EXPECT_EQ(dm->GetRaisonSociale(), second.raisonSociale);
    EXPECT_TRUE(dm->PlusieursCodesVente());
    EXPECT_FALSE(dm->AchatsGeres());
    for (TDataSet *dataset : dm->DatasetsDossier()) {
        if (auto *table = dynamic_cast<TTable *>(dataset)) {
            EXPECT_EQ(table->DatabaseName(), folder) << table->Name().toStdString();
        } else if (auto *query = dynamic_cast<TQuery *>(dataset)) {
            EXPECT_EQ(query->DatabaseName(), folder) << query->Name().toStdString();
        }
    }
    EXPECT_EQ(dm->sSessionManager()->AliasPath(QStringLiteral("QuENOR")), QDir(dataRoot).filePath(QStringLiteral("SUN.KPX")))
        << "an alias already there is kept";
    LigneTva ligne;
    ASSERT_TRUE(dm->ChercherTva(QStringLiteral("V2"), ligne));
    EXPECT_EQ(ligne.Lib, QStringLiteral("Libellé de la seconde"));
    // The first folder's work is dropped with its folder.
    EXPECT_TRUE(dm->cdsCorrespTauxTvaVt()->IsEmpty());
    EXPECT_TRUE(dm->cdsCorrespTauxTvaAc()->IsEmpty());
}

TEST_F(CompanyTablesTest, AMissingTableIsNamedInFrench)
{
    CompanyOptions sansDevise = company(QStringLiteral("SANSDEV"));
    sansDevise.missingTables = {QStringLiteral("Devise")};
    CompanyOptions sansVerrous = company(QStringLiteral("SANSVER"));
    sansVerrous.missingTables = {QStringLiteral("Verrous")};
    CompanyOptions sansExo = company(QStringLiteral("SANSEXO"));
    sansExo.missingTables = {QStringLiteral("Exo")};
    write(sansDevise);
    write(sansVerrous);
    write(sansExo);

    CompanyDm dm(nullptr, settings);
    dm.SetCheminDonnees(dataRoot);
    try {
        dm.OuvrirDossier(QStringLiteral("SSANSDEV.KPX"));
        FAIL() << "opened";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("DEVISE.db » est introuvable"))) << e.what();
    }
    EXPECT_EQ(dm.DatabaseName(), QString());

    try {
        dm.OuvrirDossier(QStringLiteral("SSANSVER.KPX"));
        FAIL() << "opened";
    } catch (const EKDWarning &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Une erreur a été rencontrée lors de l'initialisation.\r\n")))
            << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("(Erreur code : "))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Verrous"), Qt::CaseInsensitive)) << e.what();
    }
    EXPECT_EQ(dm.DatabaseName(), QString());

    // Found missing only when the fiscal year is asked for.
    try {
        dm.OuvrirDossier(QStringLiteral("SSANSEXO.KPX"));
        FAIL() << "opened";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Exo"), Qt::CaseInsensitive)) << e.what();
    }
}
