// What the operator reads and reaches, with the real windows over a generated
// installation: the documents page of a folder whose DOCEN lacks its index,
// help with no program to open it, and the price grid's last column.
#include "InstallationReelle.h"
#include "RepondeurModal.h"

#include "kordan/controls/kdButton.h"
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "platform/data/TDataSet.h"
#include "quenor/ui/TGrillePage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// DOCEN's files (data, indexes), by name, with their bytes.
QMap<QString, QByteArray> fichiersDocen(const QDir &Dossier)
{
    QMap<QString, QByteArray> fichiers;
    for (const QFileInfo &fichier : Dossier.entryInfoList({QStringLiteral("docen.*")}, QDir::Files)) {
        QFile f(fichier.filePath());
        fichiers.insert(fichier.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return fichiers;
}

// The documents page's warning names the table's file as it is in the
// folder and its index, says the update can go on, and names none of the
// program's components (the engine's own message does).
void expectMessageDeLOperateur(const QString &Message, const QDir &Dossier)
{
    const QStringList docen = Dossier.entryList({QStringLiteral("docen.db")}, QDir::Files);
    ASSERT_EQ(docen.size(), 1);
    EXPECT_TRUE(Message.contains(QStringLiteral("l'index \"I_validation\" de la table \"%1\"").arg(docen.first())))
        << Message.toStdString();
    EXPECT_TRUE(Message.contains(QStringLiteral("vous pouvez poursuivre la mise à jour"))) << Message.toStdString();
    for (const char *interne : {"kdt", "dmAssistant", "ListeDoc", "Index '", " : …"})
        EXPECT_FALSE(Message.contains(QString::fromUtf8(interne), Qt::CaseInsensitive))
            << interne << " in " << Message.toStdString();
}

} // namespace

TEST(MessagesOperateur, DocumentsPageWithoutTheValidationIndexSaysWhyAndGoesOn)
{
    fixtures::CompanyOptions options = InstallationReelle::optionsParDefaut();
    options.withValidationIndex = false;
    InstallationReelle poste({options});
    poste.ecrireParametrage(6);
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    ASSERT_EQ(f->PageActive(), 6);
    EXPECT_TRUE(f->lListeDocsAvertissement->isVisible());
    const QString message = f->lListeDocsAvertissement->text();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Les documents non comptabilisés ne peuvent pas être listés")))
        << message.toStdString();
    expectMessageDeLOperateur(message, QDir(poste.disposition.companyFolders.first()));
    EXPECT_TRUE(f->kdgListeDocs->DataSet()->IsEmpty());

    cliquerBouton(f->kdbSuivant);
    EXPECT_EQ(f->PageActive(), 7);
    EXPECT_TRUE(operateur.fenetres.isEmpty());
}

// DOCEN lost the field its index "I_validation" names: the page says why no
// document is listed, and not a byte of DOCEN's files changes.
TEST(MessagesOperateur, DocumentsPageWhoseIndexNamesAMissingFieldSaysWhyAndWritesNothing)
{
    fixtures::CompanyOptions options = InstallationReelle::optionsParDefaut();
    options.validationFieldMissing = true;
    InstallationReelle poste({options});
    const QDir dossier(poste.disposition.companyFolders.first());
    const QMap<QString, QByteArray> docen = fichiersDocen(dossier);
    ASSERT_TRUE(docen.keys().join(u' ').contains(QStringLiteral(".XG0"), Qt::CaseInsensitive))
        << docen.keys().join(u' ').toStdString();
    poste.ecrireParametrage(6);
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    ASSERT_EQ(f->PageActive(), 6);
    EXPECT_TRUE(f->lListeDocsAvertissement->isVisible());
    const QString message = f->lListeDocsAvertissement->text();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Les documents non comptabilisés ne peuvent pas être listés")))
        << message.toStdString();
    expectMessageDeLOperateur(message, dossier);
    EXPECT_TRUE(f->kdgListeDocs->DataSet()->IsEmpty());

    cliquerBouton(f->kdbSuivant);
    EXPECT_EQ(f->PageActive(), 7);
    EXPECT_TRUE(operateur.fenetres.isEmpty());
    EXPECT_TRUE(fichiersDocen(dossier) == docen);
}

// The offscreen platform, like a desktop without a PDF reader, opens nothing.
TEST(MessagesOperateur, HelpWithoutAViewerSaysSoNamingTheFile)
{
    InstallationReelle poste;
    RepondeurModal operateur;
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    operateur.boutons = {QStringLiteral("OK")};
    cliquerBouton(f->kdbAide);
    ASSERT_EQ(operateur.fenetres.size(), 1);
    EXPECT_TRUE(operateur.fenetres.first().startsWith(QStringLiteral("Aucun programme n'a pu ouvrir le document \"")))
        << operateur.fenetres.first().toStdString();
    EXPECT_TRUE(operateur.fenetres.first().contains(f->AideGenerale()));
}

TEST(MessagesOperateur, ThePriceGridsLastColumnCanBeReached)
{
    // Enough price rows for the grid's vertical scroll bar.
    fixtures::CompanyOptions options = InstallationReelle::optionsParDefaut();
    options.articleCount = 60;
    options.priceRowsPerArticle = 3;
    InstallationReelle poste({options});
    poste.ecrireParametrage(5);
    std::unique_ptr<TfAssistantQUENor> f = poste.lancer();
    ASSERT_EQ(f->PageActive(), 5);
    TKDGrid *grille = f->kdgMajTarifProp->Grille();
    ASSERT_FALSE(grille->DataSet()->IsEmpty());
    QScrollBar *barre = grille->horizontalScrollBar();
    barre->setValue(barre->maximum());
    QApplication::processEvents();
    const int derniere = grille->VisibleColumnCount() - 1;
    const QRect cellule = grille->CellRect(derniere, 0);
    EXPECT_FALSE(cellule.isEmpty());
    EXPECT_LE(cellule.right(), grille->viewport()->width());
    EXPECT_GT(grille->DataSet()->RecordCount(), grille->VisibleRowCount());
}
