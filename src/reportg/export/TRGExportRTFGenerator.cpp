/*
 * Assembles RTF bodies in one in-memory QTextDocument and writes it out in a single step at the
 * end. BeginExport creates the document, each AppendData parses its text into a temporary document
 * and copies that to the end, and EndExport serialises the result. A non-null m_document marks an
 * open export; without one, AppendData and EndExport do nothing.
 */
#include "TRGExportRTFGenerator.h"

#include "platform/rtf/RtfBookmarkTable.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateSaveFile.h"
#include "platform/rtl/WholeFile.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/export/TRGExport.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

TRGExportRTFGenerator::TRGExportRTFGenerator(TRGExport *export_) : TRGExportCustomGenerator(export_) {}

TRGExportRTFGenerator::~TRGExportRTFGenerator() = default;

void TRGExportRTFGenerator::BeginExport(QString &fileName)
{
    TRGExportCustomGenerator::BeginExport(fileName);
    OpenForExport(fileName, [this](QString &name) {
        ChooseFileName(name, Export()->RTFFileExtension());
        auto document = std::make_unique<QTextDocument>();
        // Tests the name as ChooseFileName left it. The members are set only after reading
        // succeeds, so a failed read leaves them as they were.
        if (Export()->RTFFileWriteMode() == rgwmAppend && QFileInfo::exists(name))
            RtfReader::read(WholeFile::read(name), *document);
        m_rtfFileName = name;
        m_document = std::move(document);
    });
}

void TRGExportRTFGenerator::EndExport()
{
    if (!m_document)
        return;
    // Moving the document out first ends the export even when writing throws: the document is
    // freed and a second EndExport returns at once.
    const std::unique_ptr<QTextDocument> document = std::move(m_document);
    try {
        CreateFolders(m_rtfFileName);
        const QByteArray rtf = RtfWriter::write(*document);
        PrivateSaveFile file(m_rtfFileName, PrivateSaveFile::LinkAtName::Refuse);
        // A short write counts as a failure and stops before commit, so a truncated file is not
        // put in place.
        if (!file.open() || file.device().write(rtf) != rtf.size() || !file.commit())
            throw EFCreateError(file.errorString());
    } catch (const Exception &e) {
        throw ERGException(QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(m_rtfFileName)
                           + QStringLiteral(" : ") + e.Message());
    }
}

void TRGExportRTFGenerator::AppendData(const QString &data)
{
    if (!m_document)
        return;
    QTextDocument body;
    // Parsed apart from m_document, so data that raises an error leaves the assembled document
    // unchanged.
    RtfReader::read(CodePage::cp1252().encode(data), body);
    QTextCursor end(m_document.get());
    end.movePosition(QTextCursor::End);
    // A body starts a paragraph of its own, formatted as its first one: the
    // insertion merges that one into the paragraph at the cursor.
    if (!m_document->isEmpty())
        end.insertBlock();
    end.setBlockFormat(body.begin().blockFormat());
    end.setBlockCharFormat(body.begin().charFormat());
    RtfBookmarkTable::insertDocument(end, body);
}

void TRGExportRTFGenerator::AppendToFile(TControl *, int)
{
    // Raises instead of ignoring the call, so a field sent here is not lost silently.
    throw Exception(QStringLiteral("méthode TRGExportRTFGenerator.AppendToFile(TControl,Integer) non impléméntée"));
}

void TRGExportRTFGenerator::CloseContainer(IRGXMLCloseContext *, bool)
{
    throw Exception(
        QStringLiteral("méthode TRGExportRTFGenerator.CloseContainer(IRGXMLCloseContext,Boolean) non impléméntée"));
}
