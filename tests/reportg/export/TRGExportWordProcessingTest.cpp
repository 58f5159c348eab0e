// A word-processing body in an export run: its generated document goes once
// to the RTF export, whatever its number of pages.
#include "ExportRun.h"

#include "kordan/utils/kdRichText.h"
#include "platform/rtf/RtfReader.h"
#include "reportg/wordprocessing/TRGWordProcessingControl.h"
#include "reportg/model/base/RGReportTypes.h"

#include <QTextDocument>

#include <gtest/gtest.h>

TEST(WordProcessingExport, GeneratedDocumentGoesOnceToTheRtfFile)
{
    exporttest::ExportRun r(rgeftRTF, QStringLiteral("corps.rtf"));
    // The report has to be of the word-processing kind for its body to be exported as a document
    // rather than as fields.
    r.report().SetKind(rgrkWordProcessing);
    TRGStructure *body = r.fx.builder.addStructure(TRGReport::BodyIndex, "Corps", 200);
    auto *control = new TRGWordProcessingControl(&r.fx.builder.form());
    control->SetName("WP");
    control->SetParent(body);
    control->SetBounds(0, 0, 600, 40);
    // The \page between the two words spreads the body over two pages. An export made once per
    // page would write the text twice, which the counts below would show.
    control->SetDataRTF(kdRichTextString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Premier\\page Second {\\b gras}\\par}"));
    r.run();
    QTextDocument document;
    RtfReader::read(r.written(), document);
    const QString text = document.toPlainText();
    EXPECT_EQ(text.count("Premier"), 1) << text.toStdString();
    EXPECT_EQ(text.count("Second"), 1) << text.toStdString();
    // The run must not leave an edit control behind on the exported control.
    EXPECT_EQ(control->EditControl(), nullptr);
}
