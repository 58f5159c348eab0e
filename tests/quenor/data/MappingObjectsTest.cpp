// The VAT mapping objects: look-ups in list order without regard to case,
// filtered views that never own what they show.
#include "quenor/data/gArticle.h"
#include "quenor/data/gCorrespTVA.h"

#include <gtest/gtest.h>

namespace {

TCorrespTVA *correspondance(const QString &ancien, const QString &nouveau, const QString &situation,
                            const QString &pays)
{
    auto *item = new TCorrespTVA;
    item->AncienneTva.Code = ancien;
    item->NouvelleTva.Code = nouveau;
    item->SituationTva = situation;
    item->Pays = pays;
    return item;
}

} // namespace

TEST(TCorrespTVAList, ChercherOnAnEmptyListAnswersNone)
{
    const TCorrespTVAList liste;
    EXPECT_EQ(liste.Chercher(QStringLiteral("1"), QString(), QString(), 0), nullptr);
    EXPECT_EQ(liste.Chercher(QStringLiteral("1"), QString(), QString(), 1), nullptr);
}

TEST(TCorrespTVAList, ChercherAnswersTheFirstMatchInListOrder)
{
    TCorrespTVAList liste;
    liste.Add(nullptr); // an empty slot is skipped
    TCorrespTVA *a = correspondance(QStringLiteral("1"), QStringLiteral("n5"), QStringLiteral("F"), QStringLiteral("FRA"));
    TCorrespTVA *b = correspondance(QStringLiteral("1"), QStringLiteral("N5"), QStringLiteral("F"), QStringLiteral("FRA"));
    TCorrespTVA *c = correspondance(QStringLiteral("1"), QStringLiteral("N6"), QStringLiteral("E"), QStringLiteral("FRA"));
    liste.Add(a);
    liste.Add(b);
    liste.Add(c);

    struct Case {
        const char *code, *situation, *pays;
        quint8 mode;
        TCorrespTVA *expected;
    } cases[] = {
        {"N5", "", "", 0, a},         // new code, case ignored, first of two
        {"n6", "x", "y", 0, c},       // mode 0 ignores situation and country
        {"1", "f", "fra", 1, a},      // old code with situation and country, case ignored
        {"1", "E", "FRA", 1, c},
        {"1", "E", "BEL", 1, nullptr}, // country differs
        {"2", "F", "FRA", 1, nullptr},
        {"N5", "F", "FRA", 1, nullptr}, // a new code is not an old one
        {"N5", "", "", 2, nullptr},     // unknown mode
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.code) + " mode " + std::to_string(k.mode));
        EXPECT_EQ(liste.Chercher(QString::fromLatin1(k.code), QString::fromLatin1(k.situation),
                                 QString::fromLatin1(k.pays), k.mode),
                  k.expected);
    }
}

TEST(TArticle, FiltrerCorrespondancesSelectsInOrderWithoutOwning)
{
    TArticle article;
    TCorrespTVA *a = correspondance(QStringLiteral("a1"), QStringLiteral("N5"), QStringLiteral("F"), QStringLiteral("FRA"));
    TCorrespTVA *b = correspondance(QStringLiteral("A2"), QStringLiteral("N5"), QStringLiteral("F"), QStringLiteral("BEL"));
    TCorrespTVA *c = correspondance(QStringLiteral("A1"), QStringLiteral("N6"), QStringLiteral("E"), QStringLiteral("FRA"));
    article.Correspondances.Add(a);
    article.Correspondances.Add(b);
    article.Correspondances.Add(c);

    struct Case {
        const char *code;
        quint8 mode;
        QList<TCorrespTVA *> expected;
    } cases[] = {
        {"A1", 1, {a, c}}, // old code in another case still selects
        {"n5", 0, {a, b}},
        {"N6", 0, {c}},
        {"N5", 1, {}},
        {"A1", 7, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.code) + " mode " + std::to_string(k.mode));
        // Starts owning and holding an item of its own: it is cleared, then only views.
        TCorrespTVAList filtre(true);
        filtre.Add(correspondance(QStringLiteral("X"), QStringLiteral("Y"), QString(), QString()));
        article.FiltrerCorrespondances(QString::fromLatin1(k.code), k.mode, &filtre);
        EXPECT_FALSE(filtre.OwnsObjects());
        QList<TCorrespTVA *> got;
        for (int i = 0; i < filtre.Count(); ++i)
            got.append(filtre[i]);
        EXPECT_EQ(got, k.expected);
    } // each filtered list dies here; the article's items must survive it
    EXPECT_EQ(article.Correspondances.Count(), 3);
    EXPECT_EQ(article.Correspondances[0]->AncienneTva.Code, QStringLiteral("a1"));

    article.FiltrerCorrespondances(QStringLiteral("A1"), 1, nullptr); // nothing happens
}

TEST(TArticleList, ChercherIgnoresCaseAndAnswersTheFirst)
{
    auto liste = std::make_unique<TArticleList>();
    EXPECT_EQ(liste->Chercher(QStringLiteral("VIS")), nullptr);
    auto *premier = new TArticle;
    premier->Code = QStringLiteral("vis");
    premier->Correspondances.Add(correspondance(QStringLiteral("1"), QStringLiteral("N5"), QString(), QString()));
    auto *second = new TArticle;
    second->Code = QStringLiteral("VIS");
    liste->Add(premier);
    liste->Add(second);
    EXPECT_EQ(liste->Chercher(QStringLiteral("Vis")), premier);
    EXPECT_EQ(liste->Chercher(QStringLiteral("ECROU")), nullptr);
    // Freeing the list frees articles, their lists and every TTVA (AddressSanitizer checks).
    liste.reset();
}
