// The step machine as one table: the page left, the direction and the
// company's data decide the next page, the step recorded for resuming and
// whether the parameter file is written (with the step recorded before).
#include "ScriptedCompanyDm.h"

#include "kordan/app/EKDAppli.h"
#include "platform/data/TField.h"

#include <gtest/gtest.h>

namespace {

constexpr int Inchange = 99; // the recorded step before the move

struct Case
{
    int page;
    bool retour;
    bool tarifs;
    int pagesCertains; // assignment pages ("Certains" correspondences)
    int pageCourante;  // assignment page shown when leaving page 3
    int suivante;
    int etape;         // recorded step afterwards
    bool fichier;      // parameter file written (holding Inchange)
    const char *action; // operation run on the way, "" none
};

// The writer clears the recorded step: a move answering below 2 leaves 0.
const Case Cases[] = {
    // forward
    {0, false, true, 0, 0, 1, Inchange, false, ""},
    {1, false, true, 0, 0, 2, 2, true, "CodesTvaCptar Vt"},
    {2, false, true, 0, 0, 4, 4, true, "PageArticlesSuivante 2"},
    {2, false, false, 0, 0, 6, 6, true, "PageArticlesSuivante 2"},
    {2, false, true, 2, 0, 3, 3, true, "AnalyserPageArticles"},
    {3, false, true, 2, 1, 3, 3, true, "AnalyserPageArticles"},
    {3, false, true, 2, 2, 4, 4, true, "PageArticlesSuivante 3"},
    {3, false, false, 2, 2, 6, 6, true, "PageArticlesSuivante 3"},
    {4, false, true, 2, 2, 5, 5, true, "CalculerPropositionTarifs"},
    {5, false, true, 0, 0, 6, 6, true, "ChargerDocuments"},
    {6, false, true, 0, 0, 7, 6, true, ""},
    {7, false, true, 0, 0, -1, 0, true, ""},
    {8, false, true, 0, 0, -1, 0, true, ""},
    // back
    {0, true, true, 0, 0, 0, Inchange, false, ""},
    {1, true, true, 0, 0, 0, 0, true, ""},
    {2, true, true, 0, 0, 1, 0, true, ""},
    {3, true, true, 2, 2, 3, 3, true, "AnalyserPageArticles"},
    {3, true, true, 2, 1, 2, 2, true, "PageArticlesSuivante 3"},
    {4, true, true, 2, 0, 3, 3, true, "AnalyserPageArticles"},
    {4, true, true, 0, 0, 2, 2, true, "PageArticlesSuivante 4"},
    {5, true, true, 0, 0, 4, 4, true, ""},
    {6, true, true, 2, 0, 5, 5, true, ""},
    {6, true, false, 2, 0, 3, 3, true, "PageArticlesSuivante 6"},
    {6, true, false, 0, 0, 2, 2, true, "PageArticlesSuivante 6"},
    {7, true, true, 0, 0, 6, 6, true, ""},
    {8, true, true, 0, 0, -1, 0, true, ""},
    {-1, true, true, 0, 0, -1, Inchange, false, ""},
};

} // namespace

TEST(EtapeSuivanteTest, NextPageRecordedStepAndParameterFile)
{
    for (const Case &c : Cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << (c.retour ? " back" : " forward") << " tarifs "
                                        << c.tarifs << " pages " << c.pagesCertains << " at " << c.pageCourante);
        ScriptedDmFolder folder;
        ScriptedCompanyDm dm(folder.settings);
        dm.setTarifs(c.tarifs);
        dm.setEtape(Inchange);
        dm.pagesCertains = c.pagesCertains;
        dm.pageCourante = c.pageCourante;
        for (int i = 0; i < c.pagesCertains; ++i)
            dm.cdsNavigationAffectArtic()->AppendRecord({Variant(i * 5.5), QStringLiteral("V%1").arg(i)});

        EXPECT_EQ(dm.EtapeSuivante(c.page, c.retour), c.suivante);
        EXPECT_EQ(dm.EtapeEnregistree(), c.etape);
        EXPECT_EQ(dm.fichiers, c.fichier ? QList<int>{Inchange} : QList<int>());
        const std::string calls = dm.calls.join(QLatin1Char(',')).toStdString();
        if (*c.action) {
            EXPECT_TRUE(dm.calls.contains(QString::fromUtf8(c.action))) << calls;
        } else {
            EXPECT_TRUE(dm.calls.isEmpty()) << calls;
        }
        if (c.page == 2 && !c.retour) {
            EXPECT_EQ(dm.NbPagesArticles(), c.pagesCertains);
        }
    }
}

TEST(EtapeSuivanteTest, ForwardFromTheCompanyPageKeepsCorrespondencesAlreadyThere)
{
    ScriptedDmFolder folder;
    ScriptedCompanyDm dm(folder.settings);
    dm.setAchats(true);
    dm.tva = {{QStringLiteral("A1"), 19.6, QStringLiteral("ac"), QString(), QString()}};
    dm.cptar[QStringLiteral("Ac")] = {QStringLiteral("A1")};
    dm.sansRegles([&] { dm.cdsCorrespTauxTvaVt()->AppendRecord({19.6, QStringLiteral("V1")}); });

    EXPECT_EQ(dm.EtapeSuivante(1, false), 2);
    EXPECT_EQ(dm.calls, QStringList{QStringLiteral("CodesTvaCptar Ac")});
    EXPECT_EQ(dm.cdsCorrespTauxTvaVt()->RecordCount(), 1);
    EXPECT_EQ(dm.cdsCorrespTauxTvaAc()->RecordCount(), 1);
}

TEST(EtapeSuivanteTest, ARefusedPendingRowStopsTheMoveAfterTheFileWasWritten)
{
    ScriptedDmFolder folder;
    ScriptedCompanyDm dm(folder.settings);
    dm.setEtape(2);
    dm.cdsCorrespTauxTvaVt()->Append(); // no old rate
    EXPECT_THROW(dm.EtapeSuivante(2, false), EKDWarning);
    EXPECT_EQ(dm.fichiers, QList<int>{2});
    EXPECT_EQ(dm.cdsCorrespTauxTvaVt()->State(), dsInsert);
    EXPECT_TRUE(dm.calls.isEmpty());
}
