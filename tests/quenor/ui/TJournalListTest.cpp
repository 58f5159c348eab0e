// The journal and its frame: the stamped lines, the opening and closing
// blocks, the view's limit and its rebuild, and the file saved whole.
#include "quenor/ui/TfrReport.h"

#include "kordan/app/EKDAppli.h"

#include "platform/rtl/DateTime.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList lignesVue(const TfrReport &f)
{
    return f.reRapport->toPlainText().split(QLatin1Char('\n'));
}

void fixerHorloge(TfrReport &f)
{
    f.Journal().SetHorloge([] { return EncodeDate(2026, 12, 14) + EncodeTime(9, 5, 7, 0); });
}

} // namespace

TEST(TJournalListTest, OneEntryGivesEightLines)
{
    TfrReport f;
    fixerHorloge(f);
    f.DebuterRapport(QStringLiteral("Résultat de la mise à jour de TVA dans le dossier \"DEMO.KPX\""));
    f.Journal().Add(QStringLiteral("Ligne TARIF non trouvée"));
    f.TerminerRapport(QString());
    const QStringList attendu = {
        QStringLiteral("Résultat de la mise à jour de TVA dans le dossier \"DEMO.KPX\""),
        QStringLiteral("Date : 14/12/26 - Heure début : 09:05:07"),
        QString(55, QLatin1Char('=')),
        QStringLiteral("14/12/26 - 09:05:07 : Ligne TARIF non trouvée"),
        QString(),
        QString(55, QLatin1Char('=')),
        QStringLiteral("Date : 14/12/26 - Heure fin : 09:05:07"),
        QStringLiteral("Fin du rapport"),
    };
    EXPECT_EQ(f.Journal().toQStringList(), attendu);
    EXPECT_EQ(lignesVue(f), attendu);
}

TEST(TJournalListTest, LongJournalIsCutInTheViewAndSavedWhole)
{
    TfrReport f;
    fixerHorloge(f);
    f.DebuterRapport(QStringLiteral("Titre"));
    for (int i = 1; i <= 2500; ++i)
        f.Journal().Add(QStringLiteral("entrée %1").arg(i));
    f.TerminerRapport(QString());
    EXPECT_EQ(f.Journal().Count(), 2507);

    const QStringList vue = lignesVue(f);
    // 2,001 lines, "...", the last ten entries, an empty line, the length.
    ASSERT_EQ(vue.size(), 2001 + 1 + 10 + 1 + 1);
    EXPECT_EQ(vue.at(2000), f.Journal().Strings(2000));
    EXPECT_EQ(vue.at(2001), QStringLiteral("..."));
    EXPECT_TRUE(vue.at(2002).endsWith(QStringLiteral("entrée 2491")));
    EXPECT_TRUE(vue.at(2011).endsWith(QStringLiteral("entrée 2500")));
    EXPECT_EQ(vue.at(2012), QString());
    EXPECT_EQ(vue.at(2013), QStringLiteral("(Longueur totale du rapport : 2500 lignes)"));

    QTemporaryDir dir;
    const QString fichier = dir.filePath(QStringLiteral("Rapport.txt"));
    f.DemanderFichier = [&](QWidget *) { return fichier; };
    f.miReportSaveClick();
    const QByteArray contenu = testsupport::readAll(fichier);
    EXPECT_EQ(contenu.count("\r\n"), 2507);
    EXPECT_TRUE(contenu.endsWith("Fin du rapport\r\n"));
    // The Windows program's code page: "é" is one byte.
    EXPECT_TRUE(contenu.contains("entr\xe9" "e 1\r\n"));
}

TEST(TJournalListTest, JustPastTheLimitRebuildsWithRepeatedLines)
{
    // 1,999 entries: 2,002 lines before the closing block.
    TfrReport f;
    f.DebuterRapport(QStringLiteral("Titre"));
    for (int i = 1; i <= 1999; ++i)
        f.Journal().Add(QStringLiteral("e%1").arg(i));
    f.TerminerRapport(QString());
    const QStringList vue = lignesVue(f);
    ASSERT_EQ(vue.size(), 2014);
    EXPECT_EQ(vue.last(), QStringLiteral("(Longueur totale du rapport : 1999 lignes)"));
}

TEST(TJournalListTest, CancelledSaveWritesNothing)
{
    TfrReport f;
    f.DebuterRapport(QStringLiteral("Titre"));
    int demandes = 0;
    f.DemanderFichier = [&](QWidget *) {
        ++demandes;
        return QString();
    };
    f.miReportSaveClick();
    EXPECT_EQ(demandes, 1);
}

// A file that cannot be written is a warning naming it, not a fault that
// ends the program: the journal stays whole, to be saved elsewhere.
TEST(TJournalListTest, UnwritableFileIsAWarningAndTheJournalCanBeSavedElsewhere)
{
    TfrReport f;
    f.DebuterRapport(QStringLiteral("Titre"));
    f.Journal().Add(QStringLiteral("Ligne TARIF non trouvée"));
    f.TerminerRapport(QString());
    const QStringList avant = f.Journal().toQStringList();

    QTemporaryDir dir;
    const QString absent = dir.filePath(QStringLiteral("absent/Rapport.txt"));
    f.DemanderFichier = [&](QWidget *) { return absent; };
    try {
        f.miReportSaveClick();
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Impossible d'enregistrer le rapport dans \"%1\"").arg(absent));
    }
    EXPECT_FALSE(QFileInfo::exists(absent));
    EXPECT_EQ(f.Journal().toQStringList(), avant);
    EXPECT_EQ(lignesVue(f), avant);

    const QString ailleurs = dir.filePath(QStringLiteral("Rapport.txt"));
    f.DemanderFichier = [&](QWidget *) { return ailleurs; };
    f.miReportSaveClick();
    EXPECT_EQ(testsupport::readAll(ailleurs).count("\r\n"), avant.size());
}
