// The data module's datasets on a company folder: closed, unprepared and
// pointed at another folder together.
#include "quenor/data/CompanyDatasets.h"

#include "fixtures/CompanyFolderGenerator.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fixtures;

TEST(CompanyDatasets, ClosesAndPointsEveryDatasetAtOnce)
{
    QTemporaryDir dir;
    CompanyOptions options;
    options.articleCount = 2;
    options.documentCount = 0;
    options.code = QStringLiteral("UN");
    const QString un = CompanyFolderGenerator().write(dir.path(), options);
    options.code = QStringLiteral("DEUX");
    const QString deux = CompanyFolderGenerator().write(dir.path(), options);

    CompanyDatasets datasets;
    TKDTable *tva = datasets.addTable(QStringLiteral("kdtTVA"), QStringLiteral("TVA"), QStringLiteral("SessionSaisie"),
                                      QStringLiteral("dmAssistantQUENor"));
    TKDQuery *exo = datasets.addQuery(QStringLiteral("kdqExo"),
                                      {QStringLiteral("SELECT Exo FROM Exo"), QStringLiteral("WHERE Socie = :SOCIE")},
                                      QStringLiteral("SessionSaisie"), QStringLiteral("dmAssistantQUENor"));
    TKDTable *adres = datasets.addTable(QStringLiteral("kdtAdres"), QStringLiteral("Adres"), QString(), QString());
    EXPECT_EQ(datasets.datasets(), (std::vector<TDataSet *>{tva, exo, adres}));
    ASSERT_EQ(exo->SQL().Count(), 2); // one line each
    EXPECT_EQ(exo->SQL().Strings(1), QStringLiteral("WHERE Socie = :SOCIE"));
    EXPECT_EQ(tva->GetContextDescription().left(24), QStringLiteral("dmAssistantQUENor.kdtTVA"));
    EXPECT_EQ(adres->SessionName(), QString());

    datasets.pointAt(un);
    tva->Open();
    exo->ParamByName(QStringLiteral("SOCIE"))->SetAsString(QStringLiteral("UN"));
    exo->Prepare();
    exo->Open();
    EXPECT_EQ(exo->RecordCount(), 3);

    datasets.pointAt(deux);
    for (TDataSet *dataset : datasets.datasets())
        EXPECT_FALSE(dataset->Active()) << dataset->Name().toStdString();
    EXPECT_FALSE(exo->Prepared());
    EXPECT_EQ(tva->DatabaseName(), deux);
    EXPECT_EQ(exo->DatabaseName(), deux);
    EXPECT_EQ(adres->DatabaseName(), deux);

    // The bound value stays with its name; the other folder's rows are read.
    exo->Open();
    EXPECT_EQ(exo->RecordCount(), 0);
    exo->ParamByName(QStringLiteral("SOCIE"))->SetAsString(QStringLiteral("DEUX"));
    exo->Close();
    exo->Open();
    EXPECT_EQ(exo->RecordCount(), 3);
    datasets.closeAll();
    EXPECT_FALSE(exo->Active());
}
