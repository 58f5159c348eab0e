// The wizard's data module: the work folder, the notifications, and the
// opening of the only company folder of a generated data root, with the
// table operations answered by script and on the real tables.
#include "quenor/data/gAssistantQueNorDm.h"

#include "fixtures/DataRootWriter.h"
#include "kordan/app/EKDAppli.h"
#include "platform/rtl/EnvironmentGuard.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateTempFolder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// The main form's side, answered by script: records every call in order.
class ScriptedEvents : public IAssistantQueNorEvents
{
public:
    QStringList calls;
    QMap<QString, bool> answers; // confirmations; absent: left as received

    void OnConfirmerSauvegarde(bool &Continuer) override { confirm(QStringLiteral("ConfirmerSauvegarde"), Continuer); }
    void OnConfirmerConfigReseau(bool &Continuer) override { confirm(QStringLiteral("ConfirmerConfigReseau"), Continuer); }
    void OnDebutOuvertureDossier(TObject *Sender) override { record(QStringLiteral("DebutOuvertureDossier"), Sender); }
    void OnFinOuvertureDossier(TObject *Sender) override { record(QStringLiteral("FinOuvertureDossier"), Sender); }
    void OnDossierOuvert(TObject *Sender) override { record(QStringLiteral("DossierOuvert"), Sender); }
    void OnDebutMiseAJour(TObject *Sender) override { record(QStringLiteral("DebutMiseAJour"), Sender); }

    TObject *lastSender = nullptr;

private:
    void confirm(const QString &name, bool &Continuer)
    {
        calls.append(name + (Continuer ? QStringLiteral("(true)") : QStringLiteral("(false)")));
        if (answers.contains(name))
            Continuer = answers.value(name);
    }
    void record(const QString &name, TObject *Sender)
    {
        calls.append(name);
        lastSender = Sender;
    }
};

// The table operations by script: the folder logic around them is what is tested.
class ScriptedDm : public TdmAssistantQUENor
{
public:
    using TdmAssistantQUENor::TdmAssistantQUENor;

    QStringList pointed;  // every folder the tables were pointed at
    int failuresLeft = 0; // pointing fails this many times
    int recordedStep = 4; // what the parameter file says

protected:
    void PointerTablesSurDossier(const QString &Chemin) override
    {
        pointed.append(Chemin);
        if (failuresLeft > 0) {
            --failuresLeft;
            throw EKDWarning(QStringLiteral("Une erreur a été rencontrée lors de l'initialisation."));
        }
    }
    void ViderTablesDossier(const QString &) override {}

public:
    void LireParametresDossier() override { m_achatsGeres = true; }
    bool PlusieursCodesParTaux(const QString &) override { return false; }
    void ChargerParametrage() override { m_etapeEnregistree = recordedStep; }
};

class DataModuleTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString prefix = dir.filePath(QStringLiteral("prefix"));
    EnvironmentGuard noRegistryFile{"QUENOR_REGISTRY_FILE", QByteArray()};
    EnvironmentGuard winePrefix{"WINEPREFIX", prefix.toUtf8()};
    WizardDataSettings settings = [this] {
        WizardDataSettings s;
        s.baseTemporaire = dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(s.baseTemporaire);
        return s;
    }();
};

} // namespace

TEST_F(DataModuleTest, TheWorkFolderIsEmptiedAtStartAndRemovedAtTheEnd)
{
    const QString work = PrivateTempFolder(settings.baseTemporaire).subFolder(QStringLiteral("QUENOR"));
    testsupport::writeAll(work + QStringLiteral("/ancien.xml"), "x");
    testsupport::writeAll(work + QStringLiteral("/sous/garde.txt"), "x");
    {
        TdmAssistantQUENor dm(nullptr, settings);
        EXPECT_EQ(dm.RepertoireTravail(), work);
        EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/ancien.xml")));
        EXPECT_TRUE(QFileInfo::exists(work + QStringLiteral("/sous/garde.txt")));
        EXPECT_EQ(QFile::permissions(QFileInfo(work).path()) & (QFileDevice::ReadOther | QFileDevice::ExeOther),
                  QFileDevice::Permissions());
        EXPECT_EQ(dm.ModeTarif(), 3);
        EXPECT_EQ(dm.EtapeEnregistree(), 0);
        EXPECT_EQ(dm.Articles().Count(), 0);
        EXPECT_FALSE(dm.EnChargement() || dm.EnTraitement() || dm.EnAffectation() || dm.EnVidage());
    }
    EXPECT_FALSE(QFileInfo::exists(work));
}

TEST_F(DataModuleTest, AWorkFolderThatCannotBeMadeIsAWarning)
{
    // The place for the private folder is a plain file.
    QDir(settings.baseTemporaire).removeRecursively();
    testsupport::writeAll(settings.baseTemporaire, "x");
    try {
        TdmAssistantQUENor dm(nullptr, settings);
        FAIL() << "no warning";
    } catch (const EKDWarning &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Impossible de créer le répertoire \""))) << e.what();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("avant d'utiliser l'assistant"))) << e.what();
        // The folder that could not be made, not a name it was never given.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("quenor-%1").arg(::geteuid()))) << e.what();
    }
}

// The predictable name of the private folder taken first by someone else:
// the message gives the real folder and why, and asks for no administrator.
TEST_F(DataModuleTest, AWorkFolderTakenBySomeoneElseIsRefusedWithItsPathAndReason)
{
    const QString folder = QDir(settings.baseTemporaire).filePath(QStringLiteral("quenor-%1").arg(::geteuid()));
    struct Case
    {
        const char *name;
        std::function<bool()> plant;
        const char *reason;
    };
    QTemporaryDir elsewhere;
    const Case cases[] = {
        {"a link", [&] { return QFile::link(elsewhere.path(), folder); }, "c'est un lien symbolique"},
        {"another user's folder",
         [&] { return ::geteuid() == 0 && QDir().mkdir(folder) && ::chown(QFile::encodeName(folder).constData(), 12345, 12345) == 0; },
         "il appartient à un autre utilisateur"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        if (!c.plant())
            continue; // giving a folder to another user needs root
        try {
            TdmAssistantQUENor dm(nullptr, settings);
            ADD_FAILURE() << "no warning";
        } catch (const EKDWarning &e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("\"%1\"").arg(folder))) << e.what();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.reason))) << e.what();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("administrateur"))) << e.what();
        }
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    }
}

TEST_F(DataModuleTest, AConfirmationAnsweredFalseIsASilentAbort)
{
    TdmAssistantQUENor dm(nullptr, settings);
    EXPECT_NO_THROW(dm.Confirmer(&IAssistantQueNorEvents::OnConfirmerSauvegarde)); // no events set

    ScriptedEvents events;
    dm.SetEvenements(&events);
    EXPECT_NO_THROW(dm.Confirmer(&IAssistantQueNorEvents::OnConfirmerSauvegarde)); // left true
    events.answers[QStringLiteral("ConfirmerSauvegarde")] = true;
    EXPECT_NO_THROW(dm.Confirmer(&IAssistantQueNorEvents::OnConfirmerSauvegarde));
    events.answers[QStringLiteral("ConfirmerSauvegarde")] = false;
    EXPECT_THROW(dm.Confirmer(&IAssistantQueNorEvents::OnConfirmerSauvegarde), EAbort);
    // A confirmation the form does not answer lets the operation go on.
    EXPECT_NO_THROW(dm.Confirmer(&IAssistantQueNorEvents::OnConfirmerModifAffectation));
    EXPECT_EQ(events.calls, QStringList(3, QStringLiteral("ConfirmerSauvegarde(true)")));

    dm.Notifier(&IAssistantQueNorEvents::OnDebutMiseAJour);
    EXPECT_EQ(events.calls.last(), QStringLiteral("DebutMiseAJour"));
    EXPECT_EQ(events.lastSender, &dm);
}

TEST_F(DataModuleTest, OpensTheOnlyCompanyFolderAndAnswersItsStep)
{
    const struct {
        const char *name;
        QStringList codes;
        int expectedStep;
    } cases[] = {
        {"none", {}, 0},
        {"one", {QStringLiteral("DEMO")}, 4},
        {"two", {QStringLiteral("DEMO"), QStringLiteral("AUTRE")}, 0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        QDir(prefix).removeRecursively();
        std::vector<CompanyOptions> companies;
        for (const QString &code : k.codes)
            companies.push_back(CompanyOptions::small(code));
        const DataRootLayout layout = DataRootWriter::write(prefix, companies);

        ScriptedDm dm(nullptr, settings);
        ScriptedEvents events;
        dm.SetEvenements(&events);
        EXPECT_EQ(dm.OuvrirDossierUnique(), k.expectedStep);
        if (k.expectedStep == 0) {
            EXPECT_TRUE(dm.pointed.isEmpty());
            EXPECT_TRUE(events.calls.isEmpty());
            EXPECT_EQ(dm.DatabaseName(), QString());
            continue;
        }
        EXPECT_EQ(dm.pointed, layout.companyFolders);
        EXPECT_EQ(dm.DatabaseName(), layout.companyFolders.first());
        EXPECT_EQ(dm.Dossier(), QStringLiteral("SDEMO.KPX"));
        EXPECT_EQ(dm.GetCodeSociete(), QStringLiteral("DEMO"));
        EXPECT_EQ(events.calls, (QStringList{QStringLiteral("DebutOuvertureDossier"), QStringLiteral("DossierOuvert"),
                                             QStringLiteral("FinOuvertureDossier")}));
    }
}

TEST_F(DataModuleTest, AFailedOpeningIsTriedAgainOnTheSameFolder)
{
    const DataRootLayout layout = DataRootWriter::write(prefix, {CompanyOptions::small(QStringLiteral("DEMO"))});
    ScriptedDm dm(nullptr, settings);
    ScriptedEvents events;
    dm.SetEvenements(&events);
    dm.failuresLeft = 1;

    EXPECT_THROW(dm.OuvrirDossier(QStringLiteral("SDEMO.KPX")), EKDWarning);
    EXPECT_EQ(dm.DatabaseName(), QString());
    EXPECT_EQ(events.calls, (QStringList{QStringLiteral("DebutOuvertureDossier"), QStringLiteral("FinOuvertureDossier")}));

    // In another letter case: the same folder, really tried again.
    events.calls.clear();
    dm.OuvrirDossier(QStringLiteral("sdemo.kpx"));
    EXPECT_EQ(dm.pointed, QStringList(2, layout.companyFolders.first()));
    EXPECT_EQ(dm.DatabaseName(), layout.companyFolders.first());
    EXPECT_TRUE(events.calls.contains(QStringLiteral("DossierOuvert")));

    // Once open, the same folder keeps its tables and only re-reads its parameters.
    dm.recordedStep = 5;
    dm.OuvrirDossier(QStringLiteral("SDEMO.KPX"));
    EXPECT_EQ(dm.pointed.size(), 2);
    EXPECT_EQ(dm.EtapeEnregistree(), 5);
}

TEST_F(DataModuleTest, TheOnlyFolderOpensOnItsTablesWithANewParameterFile)
{
    const DataRootLayout layout = DataRootWriter::write(prefix, {CompanyOptions::small(QStringLiteral("DEMO"))});
    TdmAssistantQUENor dm(nullptr, settings);
    ScriptedEvents events;
    dm.SetEvenements(&events);
    EXPECT_EQ(dm.OuvrirDossierUnique(), 0); // a parameter file made now holds no step
    EXPECT_EQ(dm.DatabaseName(), layout.companyFolders.first());
    EXPECT_TRUE(dm.AchatsGeres());
    EXPECT_EQ(dm.NomFichierParametrage(),
              QDir(layout.dataRoot).filePath(QStringLiteral("QUENorParam_SDEMO.KPX.xml")));
    EXPECT_EQ(events.calls, (QStringList{QStringLiteral("DebutOuvertureDossier"), QStringLiteral("DossierOuvert"),
                                         QStringLiteral("FinOuvertureDossier")}));
}

// Page 1 opens the folder again: its file, empty since the first opening,
// still records no step, so "Suivant" there runs the folder checks.
TEST_F(DataModuleTest, TheOnlyFolderOpenedAgainStillRecordsNoStep)
{
    const DataRootLayout layout = DataRootWriter::write(prefix, {CompanyOptions::small(QStringLiteral("DEMO"))});
    TdmAssistantQUENor dm(nullptr, settings);
    ASSERT_EQ(dm.OuvrirDossierUnique(), 0);
    ASSERT_TRUE(QFileInfo::exists(dm.NomFichierParametrage()));
    dm.OuvrirDossier(QStringLiteral("SDEMO.KPX"));
    EXPECT_EQ(dm.EtapeEnregistree(), 0);
}

TEST(TdmAssistantQUENor, SmallConversions)
{
    EXPECT_EQ(TdmAssistantQUENor::LibelleTypeTva(QStringLiteral("ve")), QStringLiteral("Vente"));
    EXPECT_EQ(TdmAssistantQUENor::LibelleTypeTva(QStringLiteral("ac")), QStringLiteral("Achat"));
    EXPECT_THROW(TdmAssistantQUENor::LibelleTypeTva(QStringLiteral("VE")), EKDWarning);

    const struct {
        quint8 mode;
        const char *texte;
    } modes[] = {{0, "None"}, {1, "PrixHT"}, {2, "PrixTTC"}, {3, "Catar"}};
    for (const auto &k : modes) {
        EXPECT_EQ(TdmAssistantQUENor::ModeTarifVersTexte(k.mode), QString::fromLatin1(k.texte));
        EXPECT_EQ(TdmAssistantQUENor::TexteVersModeTarif(QString::fromLatin1(k.texte).toLower()), k.mode);
    }
    EXPECT_EQ(TdmAssistantQUENor::ModeTarifVersTexte(9), QString());
    EXPECT_EQ(TdmAssistantQUENor::TexteVersModeTarif(QStringLiteral("inconnu")), 3);
}
