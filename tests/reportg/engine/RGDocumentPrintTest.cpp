// A text document printed on the process's printer object over a scripted
// backend: one job per canvas, each drawing the same pages.
#include "reportg/engine/RGDocumentPrint.h"

#include "platform/print/support/ScriptedPrinterBackend.h"
#include "reportg/engine/TRGPrinter.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

struct DocumentPrintRun
{
    QStringList log;
    QList<QByteArray> drawings;
};

// The document printed with count canvases on a printer over one queue.
DocumentPrintRun printOnCanvases(const QTextDocument &document, int count)
{
    std::shared_ptr<QStringList> log;
    std::shared_ptr<QList<QByteArray>> drawings;
    rgSetPrinterFactory([&] {
        auto backend = std::make_unique<ScriptedPrinterBackend>(QStringList{"Laser"}, "Laser");
        log = backend->log;
        drawings = backend->drawings;
        return std::make_unique<TRGPrinter>(std::move(backend), QStringList());
    });
    auto &printer = dynamic_cast<TRGPrinter &>(rgPrinter());
    printer.SetCanvasCount(count);
    rgPrintDocument(document, QStringLiteral("Rapport"));
    EXPECT_FALSE(printer.Printing());
    DocumentPrintRun run{*log, *drawings};
    rgSetPrinterFactory(nullptr);
    return run;
}

TEST(DocumentPrint, TwoCanvasesPrintTheDocumentTwiceAsOneDoes)
{
    QTextDocument document;
    QString text;
    // Enough lines for two pages of the scripted A4 sheet.
    for (int line = 1; line <= 120; ++line)
        text += QStringLiteral("Ligne %1 du rapport : TVA à 20 %\n").arg(line);
    document.setPlainText(text);

    const DocumentPrintRun one = printOnCanvases(document, 1);
    ASSERT_EQ(one.drawings.size(), 1);
    EXPECT_EQ(one.log.count(QStringLiteral("page")), 2) << one.log.join(QLatin1Char(',')).toStdString();

    const DocumentPrintRun two = printOnCanvases(document, 2);
    ASSERT_EQ(two.drawings.size(), 2);
    EXPECT_EQ(two.log.mid(0, 4), QStringList({"begin Rapport", "begin Rapport", "page", "page"}));
    EXPECT_EQ(two.log.count(QStringLiteral("page")), 4);
    EXPECT_EQ(two.log.count(QStringLiteral("end")), 2);
    EXPECT_EQ(two.drawings.at(0), one.drawings.at(0));
    EXPECT_EQ(two.drawings.at(1), one.drawings.at(0));
    EXPECT_GT(one.drawings.at(0).size(), 10000) << "the text was drawn";
}

} // namespace
