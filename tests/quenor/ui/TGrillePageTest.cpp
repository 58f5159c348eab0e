// A page's grid on an in-memory table: the copy of its visible columns and
// the selection read back as record numbers.
#include "quenor/ui/TGrillePage.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TMemDataSet.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

namespace {

struct GrilleArticles
{
    TMemDataSet articles;
    TDataSource source;
    std::unique_ptr<TGrillePage> grille;

    GrilleArticles()
    {
        for (const char *f : {"ArticCode", "ArticLib", "NouveauCompte"})
            articles.FieldDefs().Add(QString::fromLatin1(f), ftString, 20);
        articles.CreateDataSet();
        articles.AppendRecord({QStringLiteral("ART1"), QStringLiteral("Pain\r\nblanc"), QStringLiteral("707100")});
        articles.AppendRecord({QStringLiteral("ART2"), QStringLiteral("Lait"), QStringLiteral("707200")});
        articles.AppendRecord({QStringLiteral("ART3"), QStringLiteral("Riz"), QStringLiteral("707300")});
        articles.First();
        source.SetDataSet(&articles);
        grille.reset(CreerGrillePage(nullptr, QStringLiteral("kdgEssai"), &source));
        grille->AjouterColonne({QStringLiteral("ArticCode"), QStringLiteral("Article")});
        grille->AjouterColonne({QStringLiteral("ArticLib"), QStringLiteral("Libellé")});
        grille->AjouterColonne({QStringLiteral("NouveauCompte"), QStringLiteral("Compte"), 90, true, false});
        grille->resize(400, 200);
    }
};

} // namespace

TEST(TGrillePageTest, CopyHasTheVisibleColumnsWithTheirTitles)
{
    GrilleArticles g;
    g.grille->SetColonneVisible(QStringLiteral("nouveaucompte"), false);
    g.grille->SetTitreColonne(QStringLiteral("ArticLib"), QStringLiteral("Désignation"));
    const QString texte = g.grille->CopyAllToClipboard();
    EXPECT_EQ(texte, QApplication::clipboard()->text());
    const QStringList lignes = texte.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), 4);
    EXPECT_EQ(lignes[0], QStringLiteral("Article\tDésignation"));
    EXPECT_EQ(lignes[1], QStringLiteral("ART1\tPain#13#10blanc"));
    EXPECT_EQ(lignes[3], QStringLiteral("ART3\tRiz"));
    EXPECT_FALSE(g.grille->ColonneVisible(QStringLiteral("NouveauCompte")));
}

TEST(TGrillePageTest, SelectionIsReadAsRecordNumbersAndLeavesTheCursor)
{
    GrilleArticles g;
    EXPECT_TRUE(g.grille->SelectedRows().isEmpty());
    g.articles.SetRecNo(2);
    g.grille->SelectCurrentRow();
    EXPECT_EQ(g.grille->SelectedRows(), QList<int>{2});
    g.grille->InvertSelection();
    QList<int> inverse = g.grille->SelectedRows();
    std::sort(inverse.begin(), inverse.end());
    EXPECT_EQ(inverse, (QList<int>{1, 3}));
    EXPECT_EQ(g.articles.RecNo(), 2);
    g.grille->SelectAll();
    EXPECT_EQ(g.grille->SelectedRows().size(), 3);
    g.grille->ClearSelection();
    EXPECT_TRUE(g.grille->SelectedRows().isEmpty());
}
