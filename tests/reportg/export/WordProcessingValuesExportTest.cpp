// A word-processing body showing iterate fields, exported as RTF by the
// export run: the RTF file, read back, carries the values the PDF of the
// same report shows, row by row (a null amount empty, a zero "0,00").
#include "ExportRun.h"

#include "kordan/utils/kdRichText.h"
#include "platform/rtf/RtfReader.h"
#include "reportg/wordprocessing/TRGWordProcessingControl.h"
#include "reportg/engine/support/SalesPages.h"
#include "reportg/engine/support/WordProcessingMarks.h"
#include "reportg/model/base/RGReportTypes.h"
#include "reportg/model/controls/TRGField.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// A body listing LIGNES: "q<quantity> m<amount>;" per row, the amount with
// "#,##0.00".
void buildValuesBody(exporttest::ExportRun &r)
{
    rgfixtures::ReportBuilder &builder = r.fx.builder;
    builder.report().SetKind(rgrkWordProcessing);
    TRGStructure *body = builder.addStructure(TRGReport::BodyIndex, "Corps", 200);
    TRGIteration *lines = builder.addIteration("Lignes", "LIGNES", body, 10, 20);
    TRGCustomField *quantity = builder.addIterateField("QteChamp", "QTE", rgdtNumeric, lines);
    TRGCustomField *amount = builder.addIterateField("MontantChamp", "MONTANT", rgdtNumeric, lines);
    builder.addFieldControl("Qte", quantity, lines, QRect(0, 0, 50, 20))->SetDisplayFormat("0");
    builder.addFieldControl("Montant", amount, lines, QRect(60, 0, 80, 20))->SetDisplayFormat("#,##0.00");
    // The third row has no MONTANT at all while the second holds an explicit 0, so the two
    // together tell a null amount from a zero one. 1234.5 is large enough to bring out the
    // thousands separator.
    r.fx.host->setRows("LIGNES", {{{"QTE", "3"}, {"MONTANT", "1234.5"}},
                                  {{"QTE", "0"}, {"MONTANT", "0"}},
                                  {{"QTE", "7"}},
                                  {{"QTE", "2"}, {"MONTANT", "12.25"}}});
    auto *control = new TRGWordProcessingControl(&builder.form());
    control->SetName("WP");
    control->SetParent(body);
    control->SetBounds(0, 150, 600, 40);
    // The marks refer to the iteration and to the field controls by name: IF_Lignes.Qte reaches
    // the control Qte, not its field QteChamp. Renaming a control above means changing its mark
    // here too.
    control->SetDataRTF(kdRichTextString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 \\pard Ventes\\par "
                                         + wpRow(wpMark("I_Lignes") + wpMark("IR_T_"))
                                         + wpRow(wpMark("IR_B_"))
                                         + wpRow("q" + wpField("IF_Lignes.Qte") + " m"
                                                     + wpField("IF_Lignes.Montant") + ";")
                                         + "\\pard fin\\par}"));
}

// The "q... m...;" of a text, in order, blanks of every kind as spaces.
QStringList rowsIn(QString text)
{
    // The row pattern accepts the plain blank alone, so a no-break blank used as thousands
    // separator has to be replaced first; otherwise "1 234,50" would not match and its row would
    // be missing from the list.
    text.replace(QChar(0x202F), QLatin1Char(' ')).replace(QChar(0x00A0), QLatin1Char(' '));
    QStringList rows;
    // Both groups may be empty, so a row with a null amount is still found, as "q7 m;".
    static const QRegularExpression row(QStringLiteral("q(\\d*) m([\\d ,]*);"));
    for (auto it = row.globalMatch(text); it.hasNext();)
        rows << it.next().captured(0);
    return rows;
}

TEST(WordProcessingValuesExport, TheRtfFileCarriesTheValuesThePdfShows)
{
    if (!salespages::havePdfTools())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    QStringList printed;
    {
        // This run is generated and printed, but its run() is not called. The block ends its life
        // before the second run starts; the list of rows is what outlives it.
        exporttest::ExportRun preview(rgeftRTF, QStringLiteral("corps.rtf"));
        buildValuesBody(preview);
        preview.fx.generate();
        const QString pdf = preview.folder.filePath(QStringLiteral("corps.pdf"));
        ASSERT_TRUE(salespages::writePagesAsPdf(*preview.fx.print, pdf));
        QProcess tool;
        // The "-" makes the tool write the extracted text to standard output, which is read once
        // it has ended.
        tool.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        tool.waitForFinished(60000);
        printed = rowsIn(QString::fromUtf8(tool.readAllStandardOutput()));
    }
    // Pinning the printed rows to literal values keeps the last comparison from passing on two
    // empty lists.
    EXPECT_EQ(printed, (QStringList{"q3 m1 234,50;", "q0 m0,00;", "q7 m;", "q2 m12,25;"}));

    exporttest::ExportRun exported(rgeftRTF, QStringLiteral("corps.rtf"));
    buildValuesBody(exported);
    exported.run();
    QTextDocument document;
    RtfReader::read(exported.written(), document);
    EXPECT_EQ(rowsIn(document.toPlainText()), printed) << document.toPlainText().toStdString();
}

} // namespace
