// "Imprimer le tableau" over a scripted data module: where the pop-up menu
// offers it, and the inputs that print nothing (no grid, no data source, no
// row, a pending edit whose post is refused), each with its message and
// the grid left as it was.
#include "ScriptedAssistant.h"

#include "kordan/app/EKDAppli.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exception.h"
#include "quenor/ui/TGrillePage.h"
#include "reportg/model/core/TRGPreview.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Counts the previews a print would open; none is made.
class ApercusComptes
{
public:
    ApercusComptes()
    {
        rgSetStandardPreviewFactory([this]() -> TRGPreview * {
            ++nombre;
            return nullptr;
        });
    }
    ~ApercusComptes() { rgSetStandardPreviewFactory(nullptr); }
    int nombre = 0;
};

// The menu item's handler run from the event loop, so that a refusal ends
// at the application's catch point as it does for the operator. (The
// action itself is triggered by a click in the end-to-end tests: a failure
// leaving QAction's own code skips the release of its guard.)
void choisirImprimer(TfAssistantQUENor &f)
{
    f.pmTravail->popup(QPoint());
    f.pmTravail->hide();
    ASSERT_TRUE(f.miImprimerGrid->isVisible());
    QMetaObject::invokeMethod(&f, [&f] { f.miImprimerGridClick(); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
}

QString messageDe(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TEST(ImpressionGrilleTest, TheMenuOffersThePrintOnlyOnPagesWithAGrid)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->pagesArticles = 1;
    for (int page = TfAssistantQUENor::tsChoixDuDossier; page < TfAssistantQUENor::NbPages; ++page) {
        SCOPED_TRACE(page);
        f.AllerAEtape(page);
        ASSERT_EQ(f.PageActive(), page);
        f.pmTravail->popup(QPoint());
        const bool grille = page == 2 || page == 3 || page == 5 || page == 6;
        EXPECT_EQ(f.miImprimerGrid->isVisible(), grille);
        EXPECT_EQ(f.miImprimerGrid->text(), QStringLiteral("Imprimer le tableau"));
        f.pmTravail->hide();
    }
}

TEST(ImpressionGrilleTest, NoGridNoDataSourceOrNoRowPrintsNothing)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->pagesArticles = 1;
    f.AllerAEtape(3);
    ASSERT_EQ(f.GrillePage(), f.kdgAffectArtic);
    ApercusComptes apercus;

    EXPECT_EQ(messageDe([&] { f.ImprimerGrille(nullptr, QStringLiteral("Titre")); }),
              QStringLiteral("TAncGridPrint.CheckProperty Error : TAncGridPrint.KdGrid not assigned"));
    TGrillePage sansSource(&f, QStringLiteral("kdgSansSource"), nullptr);
    EXPECT_EQ(messageDe([&] { f.ImprimerGrille(&sansSource, QStringLiteral("Titre")); }),
              QStringLiteral("TAncGridPrint.CheckProperty Error : TAncGridPrint.KdGrid.dataSource not assigned"));

    // The page's grid without a row: the warning box, from the menu.
    ASSERT_TRUE(a.donnees->articles.IsEmpty());
    choisirImprimer(f);
    EXPECT_EQ(a.ui.warnings, QStringList{QStringLiteral("Traitement impossible : l'ensemble de données est vide.")});
    EXPECT_FALSE(a.donnees->articles.ControlsDisabled());
    EXPECT_EQ(apercus.nombre, 0);
    EXPECT_TRUE(a.ui.errorForms.empty());
}

TEST(ImpressionGrilleTest, ARefusedPendingEditShowsItsWarningAndPrintsNothing)
{
    AssistantScripte a;
    TfAssistantQUENor &f = a.creer();
    a.donnees->pagesArticles = 1;
    TMemDataSet &articles = a.donnees->articles;
    for (const char *code : {"ART1", "ART2", "ART3"})
        articles.AppendRecord({Variant(QString::fromLatin1(code)), Variant(QStringLiteral("FR")),
                               Variant(QStringLiteral("F")), Variant(QStringLiteral("V1")), Variant(19.6)});
    f.AllerAEtape(3);
    ASSERT_EQ(f.GrillePage(), f.kdgAffectArtic);
    articles.First();
    articles.Next();
    articles.BeforePost = [](TDataSet *) { throw EKDWarning(QStringLiteral("Ce code TVA n'existe pas.")); };
    articles.Edit();
    articles.FieldByName(QStringLiteral("AncienTVACode"))->SetAsString(QStringLiteral("V9"));
    ApercusComptes apercus;

    choisirImprimer(f);
    EXPECT_EQ(a.ui.warnings, QStringList{QStringLiteral("Ce code TVA n'existe pas.")});
    EXPECT_EQ(apercus.nombre, 0);
    // The edit is still pending, on its row, and the grid follows its dataset again.
    EXPECT_EQ(articles.State(), dsEdit);
    EXPECT_EQ(articles.RecNo(), 2);
    EXPECT_EQ(articles.FieldByName(QStringLiteral("AncienTVACode"))->AsString(), QStringLiteral("V9"));
    EXPECT_FALSE(articles.ControlsDisabled());
    articles.BeforePost = nullptr;
    articles.Cancel();
}
