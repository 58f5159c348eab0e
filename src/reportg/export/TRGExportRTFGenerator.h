#pragma once
// The RTF export: the report's word-processing bodies, each given as RTF
// text, appended one after the other to one document, which is written when
// the export ends. The generator never counts as exporting (IsExporting
// stays false), so a group's new file (ChangeFile) leaves the export
// writing into its first document.
#include "reportg/model/export/TRGExportCustomGenerator.h"

#include <memory>

class QTextDocument;

class TRGExportRTFGenerator : public TRGExportCustomGenerator
{
public:
    explicit TRGExportRTFGenerator(TRGExport *export_);
    ~TRGExportRTFGenerator() override;

    // Asks for the file when fileName has no file part; starts an empty
    // document, or (export RTF write mode rgwmAppend) the existing file's.
    // Failures as OpenForExport raises them.
    void BeginExport(QString &fileName) override;
    // Writes the document to the file (beside it, then renamed in) and
    // frees it. Raise ERGException "Impossible d'écrire dans le fichier
    // '%s'" when it cannot be written (the file is then as it was).
    void EndExport() override;
    // data: a whole RTF document, appended at the end. Raise ERtfError for
    // data that is not RTF.
    void AppendData(const QString &data) override;
    // Raise Exception: fields are not exported one by one in RTF.
    void AppendToFile(TControl *control, int height) override;
    void CloseContainer(IRGXMLCloseContext *context, bool deferRecordEnd) override;

    // The document being assembled; null outside an export.
    const QTextDocument *Document() const { return m_document.get(); }
    const QString &RTFFileName() const { return m_rtfFileName; }

private:
    std::unique_ptr<QTextDocument> m_document;
    QString m_rtfFileName;
};
