// The journal printed from its frame's "Imprimer" item, through the
// application's event loop and the process-wide printer object over a
// scripted backend: the built-in PDF printer read back with pdftotext, a
// cancelled file name, no printer at all.
#include "quenor/ui/TfrReport.h"

#include "kordan/ScriptedAppliUi.h"
#include "kordan/app/kdAppli.h"
#include "platform/print/PdfFileNameRequest.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "platform/print/support/ScriptedPrinterBackend.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/model/printer/RGPrinter.h"
#include "kordan/TestAppli.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TfrReportImpressionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        application.emplace(dossier.path(), ui);
        frame.setWindowTitle(QStringLiteral("Rapport de mise à jour"));
        frame.DebuterRapport(QStringLiteral("Mise à jour des taux de TVA"));
        for (int i = 1; i <= 120; ++i)
            frame.Journal().Add(QStringLiteral("Ligne de journal numéro %1").arg(i));
        frame.TerminerRapport(QString());
        journal = frame.reRapport->toPlainText();
    }
    void TearDown() override
    {
        rgSetPrinterFactory(nullptr);
        application.reset();
    }

    // The program's printers: the scripted queues and the built-in PDF
    // printer; the file name is then answered by `reponse` (empty: cancel).
    void installer(const QStringList &files, bool avecPdf)
    {
        rgSetPrinterFactory([files, avecPdf] {
            return std::make_unique<TRGPrinter>(
                std::make_unique<ProgramPrinterBackend>(std::make_unique<ScriptedPrinterBackend>(files, QString()),
                                                        avecPdf),
                QStringList());
        });
        rgPrinter(); // made now, so that its own file-name question is replaced below
        setPdfFileNameRequest([this](const QString &titre, QString &fichier) {
            titres << titre;
            propositions << fichier;
            if (reponse.isEmpty())
                return false;
            fichier = reponse;
            return true;
        });
    }

    // "Imprimer" chosen from the menu: the action triggered from the loop.
    void imprimer()
    {
        QMetaObject::invokeMethod(frame.miReportPrint, &QAction::trigger, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    }

    QString texte(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir dossier;
    ScriptedAppliUi ui;
    std::optional<kdtest::AppliScope> application;
    TfrReport frame;
    QString journal;
    QStringList titres;
    QStringList propositions;
    QString reponse;
};

TEST_F(TfrReportImpressionTest, PdfPrinterWritesEveryLineUnderTheFrameTitle)
{
    installer({}, true);
    reponse = dossier.filePath(QStringLiteral("journal.pdf"));
    imprimer();

    EXPECT_TRUE(ui.warnings.isEmpty()) << ui.warnings.join('\n').toStdString();
    EXPECT_TRUE(ui.errorForms.empty());
    EXPECT_EQ(titres, QStringList{QStringLiteral("Rapport de mise à jour")});
    ASSERT_EQ(propositions.size(), 1);
    EXPECT_EQ(QFileInfo(propositions.first()).fileName(), QStringLiteral("Rapport de mise à jour.pdf"));
    ASSERT_TRUE(QFile::exists(reponse));

    // Blanks as pdftotext spaces them out; the font's ligatures ("fi") split.
    const QString imprime = texte(reponse);
    const QString lu = imprime.normalized(QString::NormalizationForm_KC).simplified();
    for (const QString &ligne : journal.split(QLatin1Char('\n')))
        EXPECT_TRUE(lu.contains(ligne.simplified())) << ligne.toStdString() << "\n" << imprime.toStdString();
    // 120 lines and the blocks do not fit one sheet: pages follow.
    EXPECT_GE(imprime.count(QLatin1Char('\f')), 2);
    EXPECT_EQ(frame.reRapport->toPlainText(), journal);
}

TEST_F(TfrReportImpressionTest, CancelledFileNameLeavesNothingAndSaysNothing)
{
    installer({}, true);
    imprimer();

    EXPECT_EQ(titres.size(), 1);
    EXPECT_TRUE(ui.warnings.isEmpty());
    EXPECT_TRUE(ui.errorForms.empty());
    EXPECT_TRUE(QDir(dossier.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    EXPECT_EQ(frame.reRapport->toPlainText(), journal);
    EXPECT_FALSE(dynamic_cast<TRGPrinter &>(rgPrinter()).Printing());
}

TEST_F(TfrReportImpressionTest, WithoutAnyPrinterTheHandlerShowsWhy)
{
    installer({}, false);
    imprimer();

    EXPECT_TRUE(titres.isEmpty());
    QStringList montre = ui.warnings;
    for (const TKDErrorFormData &f : ui.errorForms)
        montre << f.Lines();
    EXPECT_TRUE(montre.join('\n').contains(QStringLiteral("Aucune imprimante installée"))) << montre.join('\n').toStdString();
    EXPECT_EQ(frame.reRapport->toPlainText(), journal);
}

} // namespace
