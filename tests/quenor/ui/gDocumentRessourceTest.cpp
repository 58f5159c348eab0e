// The help documents: written afresh over whatever stands at their path,
// then opened; refusals for a missing path or resource.
#include "quenor/ui/gDocumentRessource.h"

#include "kordan/app/EKDAppli.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(gDocumentRessourceTest, TheThreeDocumentsArePdf)
{
    for (const char *nom : {"TVAAideGenerale", "TVAAideModifLigneDoc", "TVAAideParamCompta"}) {
        const QByteArray pdf = DocumentRessource(QString::fromLatin1(nom));
        EXPECT_TRUE(pdf.startsWith("%PDF-")) << nom;
        EXPECT_GT(pdf.size(), 2000) << nom;
    }
}

TEST(gDocumentRessourceTest, AnExistingCopyIsReplacedNeverTrusted)
{
    QTemporaryDir dir;
    const QString chemin = dir.filePath(QStringLiteral("TVA_AideGen.pdf"));
    testsupport::writeAll(chemin, QByteArray("ancienne copie, peut-être piégée"));
    QStringList ouverts;
    const TOuvrirDocument ouvrir = [&](QWidget *, const QString &c) { ouverts << c; };

    OuvrirDocumentRessource(nullptr, QStringLiteral("TVAAideGenerale"), chemin, ouvrir);
    EXPECT_EQ(testsupport::readAll(chemin), DocumentRessource(QStringLiteral("TVAAideGenerale")));
    EXPECT_EQ(ouverts, QStringList{chemin});

    // Twice: written and opened twice, the same bytes.
    OuvrirDocumentRessource(nullptr, QStringLiteral("TVAAideGenerale"), chemin, ouvrir);
    EXPECT_EQ(ouverts.size(), 2);
    EXPECT_EQ(testsupport::readAll(chemin), DocumentRessource(QStringLiteral("TVAAideGenerale")));
}

TEST(gDocumentRessourceTest, ALinkAtThePathIsReplacedAndItsTargetLeftAlone)
{
    QTemporaryDir dir;
    const QString cible = dir.filePath(QStringLiteral("autre.txt"));
    testsupport::writeAll(cible, QByteArray("à ne pas toucher"));
    const QString chemin = dir.filePath(QStringLiteral("TVA_AideModifLigneDoc.pdf"));
    ASSERT_TRUE(QFile::link(cible, chemin));

    OuvrirDocumentRessource(nullptr, QStringLiteral("TVAAideModifLigneDoc"), chemin, {});
    EXPECT_FALSE(QFileInfo(chemin).isSymLink());
    EXPECT_TRUE(testsupport::readAll(chemin).startsWith("%PDF-"));
    EXPECT_EQ(testsupport::readAll(cible), QByteArray("à ne pas toucher"));
}

TEST(gDocumentRessourceTest, EmptyPathOrMissingResourceIsRefused)
{
    int ouvertures = 0;
    const TOuvrirDocument ouvrir = [&](QWidget *, const QString &) { ++ouvertures; };
    try {
        OuvrirDocumentRessource(nullptr, QStringLiteral("TVAAideGenerale"), QString(), ouvrir);
        FAIL() << "accepted";
    } catch (const EKDWarning &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Le fichier n'a pas été trouvé"));
    }
    QTemporaryDir dir;
    EXPECT_THROW(OuvrirDocumentRessource(nullptr, QStringLiteral("Inconnu"), dir.filePath(QStringLiteral("x.pdf")), ouvrir),
                 EInOutError);
    EXPECT_EQ(ouvertures, 0);
}
