// The RTF export: word-processing bodies appended to one document, written
// when the export ends, and appended to an existing file.
#include "ExportRun.h"

#include "platform/rtf/RtfReader.h"
#include "reportg/export/TRGExportRTFGenerator.h"
#include "reportg/model/base/RGExceptions.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using exporttest::ExportRun;

const QString rtfTestBold = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Premier\\b0\\par}");
const QString rtfTestCentred = QStringLiteral("{\\rtf1\\ansi\\qc Deuxi\\'e8me\\par}");
const QString rtfTestItalic = QStringLiteral("{\\rtf1\\ansi\\i Troisi\\'e8me \\u8364?\\i0\\par}");

// Each paragraph of the file: its text, "b" when bold, "i" when italic, "c"
// when centred.
QStringList rtfTestParagraphs(const QString &path)
{
    // A missing file gives one marker paragraph, so a comparison fails with a readable reason
    // instead of an empty list.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<absent>")};
    QTextDocument document;
    RtfReader::read(file.readAll(), document);
    QStringList result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Only the first fragment of the paragraph is looked at: bold or italic that starts
        // further on gives no mark.
        const QTextCharFormat format = block.begin().fragment().charFormat();
        QString marks;
        if (format.fontWeight() >= QFont::Bold)
            marks += QLatin1Char('b');
        if (format.fontItalic())
            marks += QLatin1Char('i');
        // The alignment is a set of flags that may also hold a vertical part, so the horizontal
        // bit is masked out and not compared for equality.
        if (block.blockFormat().alignment() & Qt::AlignHCenter)
            marks += QLatin1Char('c');
        result << block.text() + QLatin1Char('/') + marks;
    }
    return result;
}

TEST(TRGExportRTFGenerator, AppendsEachBodyAsItsOwnParagraphsInOrder)
{
    ExportRun r(rgeftRTF, QStringLiteral("lettres/sortie.rtf"));
    TRGExportCustomGenerator *generator = r.settings().Generator();
    ASSERT_NE(dynamic_cast<TRGExportRTFGenerator *>(generator), nullptr);

    QString name = r.path;
    generator->BeginExport(name);
    for (const QString &body : {rtfTestBold, rtfTestCentred, rtfTestItalic})
        generator->AppendData(body);
    EXPECT_FALSE(generator->IsExporting()) << "an RTF export never counts as one";
    EXPECT_FALSE(QFile::exists(r.path)) << "written when the export ends";
    // The bodies are held in memory from BeginExport on, and this call is what creates the file.
    generator->EndExport();
    const QStringList three{"Premier/b", "Deuxième/c", QStringLiteral("Troisième €/i")};
    EXPECT_EQ(rtfTestParagraphs(r.path), three);

    // Appending (the default) goes on after what the file holds.
    generator->BeginExport(name);
    generator->AppendData(rtfTestBold);
    generator->EndExport();
    // Three paragraphs were in the file and one body was appended, so four are expected, the old
    // ones with their formatting intact.
    EXPECT_EQ(rtfTestParagraphs(r.path), three + QStringList{"Premier/b"});

    // Rewriting starts again.
    r.settings().SetRTFFileWriteMode(rgwmErase);
    generator->BeginExport(name);
    generator->AppendData(rtfTestCentred);
    generator->EndExport();
    EXPECT_EQ(rtfTestParagraphs(r.path), QStringList{"Deuxième/c"});
}

TEST(TRGExportRTFGenerator, RefusesFieldsAndAFileItCannotWrite)
{
    ExportRun r(rgeftRTF, QStringLiteral("sortie.rtf"));
    TRGExportCustomGenerator *generator = r.settings().Generator();
    try {
        // The RTF export takes whole bodies through AppendData; the calls made for single fields
        // and containers are refused by exception. The messages are compared letter for letter,
        // accents included, so their spelling here must stay the generator's.
        generator->AppendToFile(nullptr, 0);
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("méthode TRGExportRTFGenerator.AppendToFile(TControl,Integer) non impléméntée"));
    }
    try {
        generator->CloseContainer(nullptr, false);
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("méthode TRGExportRTFGenerator.CloseContainer(IRGXMLCloseContext,Boolean) non impléméntée"));
    }

    // The file's name is taken by a folder: the export fails naming the file.
    QDir(r.folder.path()).mkdir(QStringLiteral("sortie.rtf"));
    r.settings().SetRTFFileWriteMode(rgwmErase);
    QString name = r.path;
    generator->BeginExport(name);
    generator->AppendData(rtfTestBold);
    try {
        generator->EndExport();
        ADD_FAILURE() << "reported as written";
    } catch (const ERGException &e) {
        // Only the start of the message is compared, so text after the file's name does not
        // matter.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(r.path)));
    }
    // A failed end must still leave the generator idle and its document released, as after a
    // successful one.
    EXPECT_EQ(generator->IsExporting(), false);
    EXPECT_EQ(dynamic_cast<TRGExportRTFGenerator *>(generator)->Document(), nullptr);
}

} // namespace
