// The update's journal: its opening and closing blocks, the stamped entries,
// the view that follows the first 2,000 lines and is rebuilt past them, and
// the whole journal saved as text.
#include "quenor/data/TJournalList.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringList.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

class VueTest : public IJournalAffichage
{
public:
    QStringList lignes;
    int vidages = 0;
    bool enDestruction = false;

    void AjouterLigne(const QString &Ligne) override { lignes << Ligne; }
    void Vider() override
    {
        lignes.clear();
        ++vidages;
    }
    bool EnDestruction() const override { return enDestruction; }
};

const QString Regle = QString(55, QLatin1Char('='));
const QString Titre = QStringLiteral("Résultat de la mise à jour de TVA dans le dossier \"SDEMO.KPX\"");

class JournalTest : public ::testing::Test
{
protected:
    VueTest vue;
    TJournalList journal{&vue};
    TDateTime moment = EncodeDateTime(2026, 3, 4, 9, 5, 7, 0);

    void SetUp() override
    {
        journal.SetHorloge([this] { return moment; });
    }

    QString entree(int i) const { return QStringLiteral("Erreur : ligne %1").arg(i); }
    static QString horodatee(const QString &texte) { return QStringLiteral("04/03/26 - 09:05:07 : ") + texte; }

    void remplir(int entrees)
    {
        journal.Debuter(Titre);
        for (int i = 1; i <= entrees; ++i)
            journal.Add(entree(i));
    }
};

TEST_F(JournalTest, OneEntryShowsEightLines)
{
    remplir(1);
    moment = EncodeDateTime(2026, 3, 4, 9, 6, 0, 0);
    journal.TerminerRapport(QString());

    const QStringList attendu = {Titre,
                                 QStringLiteral("Date : 04/03/26 - Heure début : 09:05:07"),
                                 Regle,
                                 horodatee(entree(1)),
                                 QString(),
                                 Regle,
                                 QStringLiteral("Date : 04/03/26 - Heure fin : 09:06:00"),
                                 QStringLiteral("Fin du rapport")};
    EXPECT_EQ(journal.toQStringList(), attendu);
    EXPECT_EQ(vue.lignes, attendu);
}

TEST_F(JournalTest, StampsOnlyEntriesAndOnlyWhenAsked)
{
    journal.Debuter(Titre);
    journal.SetHorodater(false);
    journal.Add(QStringLiteral("brute"));
    journal.SetHorodater(true);
    EXPECT_EQ(journal.Add(QStringLiteral("datée")), 4);
    EXPECT_EQ(journal.Strings(3), QStringLiteral("brute"));
    EXPECT_EQ(journal.Strings(4), horodatee(QStringLiteral("datée")));
}

TEST_F(JournalTest, StampsFollowTheRegionalSeparators)
{
    const TFormatSettings avant = FormatSettings();
    const auto remettre = qScopeGuard([&] { FormatSettings() = avant; });
    FormatSettings().DateSeparator = QLatin1Char('.');
    FormatSettings().TimeSeparator = QLatin1Char('h');
    journal.Add(QStringLiteral("x"));
    EXPECT_EQ(journal.Strings(0), QStringLiteral("04.03.26 - 09h05h07 : x"));
}

TEST_F(JournalTest, OpeningStartsAfreshAndClearingSparesAViewBeingDestroyed)
{
    remplir(3);
    journal.Debuter(Titre);
    EXPECT_EQ(journal.Count(), 3);
    EXPECT_EQ(vue.lignes.size(), 3);

    vue.enDestruction = true;
    journal.Clear();
    EXPECT_EQ(journal.Count(), 0);
    EXPECT_EQ(vue.lignes.size(), 3);
}

TEST_F(JournalTest, DestroyingTheJournalEmptiesTheView)
{
    VueTest autre;
    {
        TJournalList j(&autre);
        j.Add(QStringLiteral("x"));
    }
    EXPECT_TRUE(autre.lignes.isEmpty());
}

TEST_F(JournalTest, TheViewFollowsTheFirstTwoThousandLinesOnly)
{
    remplir(1997); // 2,000 lines
    EXPECT_EQ(vue.lignes, journal.toQStringList());
    journal.Add(entree(1998));
    EXPECT_EQ(journal.Count(), 2001);
    EXPECT_EQ(vue.lignes.size(), 2000);
}

TEST_F(JournalTest, PastTheLimitTheViewIsRebuiltAndTheFileHoldsEverything)
{
    remplir(2500);
    journal.TerminerRapport(QString());

    ASSERT_EQ(journal.Count(), 2507);
    QStringList attendu = journal.toQStringList().mid(0, 2001);
    attendu << QStringLiteral("...");
    for (int i = 2491; i <= 2500; ++i)
        attendu << horodatee(entree(i));
    attendu << QString() << QStringLiteral("(Longueur totale du rapport : 2500 lignes)");
    EXPECT_EQ(vue.lignes, attendu); // the closing block is in the journal only
    EXPECT_EQ(journal.Strings(2506), QStringLiteral("Fin du rapport"));

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("Rapport.txt"));
    journal.SaveToFile(fichier);
    TStringList relu;
    relu.LoadFromFile(fichier);
    EXPECT_EQ(relu.toQStringList(), journal.toQStringList());
}

TEST_F(JournalTest, JustPastTheLimitTheLastLinesRepeatTheHead)
{
    remplir(1999); // 2,002 lines before the closing block
    EXPECT_EQ(vue.lignes.size(), 2000);
    journal.TerminerRapport(QString());

    ASSERT_EQ(vue.lignes.size(), 2001 + 1 + 10 + 2);
    EXPECT_EQ(vue.lignes.at(2001), QStringLiteral("..."));
    const QStringList tete = vue.lignes.mid(0, 2001);
    const QStringList fin = vue.lignes.mid(2002, 10);
    EXPECT_EQ(fin, journal.toQStringList().mid(1992, 10));
    EXPECT_EQ(std::count_if(fin.cbegin(), fin.cend(), [&](const QString &l) { return tete.contains(l); }), 9);
    EXPECT_EQ(vue.lignes.last(), QStringLiteral("(Longueur totale du rapport : 1999 lignes)"));
}

TEST_F(JournalTest, ShowingEverythingKeepsMirroring)
{
    journal.SetToutAfficher(true);
    journal.SetLimiteAffichage(2);
    remplir(3);
    EXPECT_EQ(vue.lignes, journal.toQStringList());
}

} // namespace
