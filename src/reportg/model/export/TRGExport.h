#pragma once
// The export settings of a report (text, XML or RTF file) and the export
// generator of the current type, which writes the file. Created by the
// report, which it keeps; written as nested properties of the report.
// Characters are single bytes of the Windows code page.
#include "TRGXMLContext.h"
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"
#include "reportg/model/base/RGReportTypes.h"

#include <QChar>

#include <memory>

class TComponent;
class TRGReport;
class TRGAlphaNumericParser;
class TRGExportCustomGenerator;
class TControl;
class IRGXMLCloseContext;
class IRGPrintContext;

class TRGExport : public TPersistent
{
    DECLARE_CLASS(TRGExport, TPersistent)
public:
    static void PublishProperties(TPropertyPublisher<TRGExport> &p);

    // Text type (with its generator), fill characters spaces, XMLVersion
    // "1.0", attributes for XML fields, an empty XML context. The file-name
    // expressions belong to expressionOwner, the report as a component (the
    // export room knows the report by name only).
    TRGExport(TRGReport *report, TComponent *expressionOwner);
    ~TRGExport() override;

    // Every published setting of another export; raise EConvertError for
    // other sources.
    void Assign(const TPersistent *source) override;

    TRGReport *Report() const { return m_report; }
    // Owned; replaced whenever FileType is set.
    TRGExportCustomGenerator *Generator() const { return m_generator.get(); }

    QChar AlphanumericFillChar() const { return m_alphanumericFillChar; }
    void SetAlphanumericFillChar(QChar value) { m_alphanumericFillChar = value; }
    // #0 ends a text record with CR LF, "§" with nothing; any other
    // character is written as it is.
    QChar CarriageReturnChar() const { return m_carriageReturnChar; }
    void SetCarriageReturnChar(QChar value) { m_carriageReturnChar = value; }
    QChar DecimalChar() const { return m_decimalChar; }
    void SetDecimalChar(QChar value) { m_decimalChar = value; }
    // The file-name expressions of the three types (owned, bound to the
    // report's fields).
    TRGAlphaNumericParser *FileName() const { return m_fileName.get(); }
    void SetFileName(const TRGAlphaNumericParser *value);
    TRGAlphaNumericParser *XMLFileName() const { return m_xmlFileName.get(); }
    void SetXMLFileName(const TRGAlphaNumericParser *value);
    TRGAlphaNumericParser *RTFFileName() const { return m_rtfFileName.get(); }
    void SetRTFFileName(const TRGAlphaNumericParser *value);
    const QString &FileExtension() const { return m_fileExtension; }
    void SetFileExtension(const QString &value) { m_fileExtension = value; }
    TRGWriteMode FileWriteMode() const { return m_fileWriteMode; }
    void SetFileWriteMode(TRGWriteMode value) { m_fileWriteMode = value; }
    bool ForceExport() const { return m_forceExport; }
    void SetForceExport(bool value) { m_forceExport = value; }
    QChar NumericFillChar() const { return m_numericFillChar; }
    void SetNumericFillChar(QChar value) { m_numericFillChar = value; }
    QChar SeparateChar() const { return m_separateChar; }
    void SetSeparateChar(QChar value) { m_separateChar = value; }
    QChar DelimiterStrChar() const { return m_delimiterStrChar; }
    void SetDelimiterStrChar(QChar value) { m_delimiterStrChar = value; }

    TRGExportFileType FileType() const { return m_fileType; }
    // Frees the generator and creates the one of value. Raise ERGException
    // "Inconnu" outside the three types.
    void SetFileType(TRGExportFileType value);

    // The form's context path in the XML export, normalised as the XML
    // context does.
    QString XMLContextForm() const { return m_xmlContext.GetText(); }
    void SetXMLContextForm(const QString &value) { m_xmlContext.SetText(value); }
    const TRGXMLContext &XMLContext() const { return m_xmlContext; }
    const QString &XMLVersion() const { return m_xmlVersion; }
    void SetXMLVersion(const QString &value) { m_xmlVersion = value; }
    const QString &XMLEncoding() const { return m_xmlEncoding; }
    void SetXMLEncoding(const QString &value) { m_xmlEncoding = value; }
    QChar XMLDecimalChar() const { return m_xmlDecimalChar; }
    void SetXMLDecimalChar(QChar value) { m_xmlDecimalChar = value; }
    const QString &XMLFileExtension() const { return m_xmlFileExtension; }
    void SetXMLFileExtension(const QString &value) { m_xmlFileExtension = value; }
    TRGWriteMode XMLFileWriteMode() const { return m_xmlFileWriteMode; }
    void SetXMLFileWriteMode(TRGWriteMode value) { m_xmlFileWriteMode = value; }
    TRGXMLFieldExportMode XMLFieldExportMode() const { return m_xmlFieldExportMode; }
    void SetXMLFieldExportMode(TRGXMLFieldExportMode value) { m_xmlFieldExportMode = value; }
    const QString &XSLFileName() const { return m_xslFileName; }
    void SetXSLFileName(const QString &value) { m_xslFileName = value; }
    const QString &XSDFileName() const { return m_xsdFileName; }
    void SetXSDFileName(const QString &value) { m_xsdFileName = value; }
    const QString &RTFFileExtension() const { return m_rtfFileExtension; }
    void SetRTFFileExtension(const QString &value) { m_rtfFileExtension = value; }
    TRGWriteMode RTFFileWriteMode() const { return m_rtfFileWriteMode; }
    void SetRTFFileWriteMode(TRGWriteMode value) { m_rtfFileWriteMode = value; }
    bool Bookmark() const { return m_bookmark; }
    void SetBookmark(bool value) { m_bookmark = value; }

    // Evaluates the file-name expression of the current type as text with
    // print (the generation in progress, or nullptr) and starts the
    // generator on it, as BeginExportTo. Raise ERGException "Inconnu" for
    // another type.
    void BeginExport(IRGPrintContext *print);
    // Start the generator on fileName, the value of the current type's
    // file-name expression: a name the export-name rule refuses raises
    // ERGExportInvalidFilenameError before anything is opened.
    void BeginExportTo(const QString &fileName);
    // Forward to the generator.
    void EndExport();
    void AppendData(const QString &data);
    void AppendToFile(TControl *control, int index);
    void ChangeFile(const QString &fileName, bool moveCurrent);
    void CloseContainer(IRGXMLCloseContext *context, bool flag);

private:
    TRGReport *m_report;
    std::unique_ptr<TRGExportCustomGenerator> m_generator;
    std::unique_ptr<TRGAlphaNumericParser> m_fileName;
    std::unique_ptr<TRGAlphaNumericParser> m_xmlFileName;
    std::unique_ptr<TRGAlphaNumericParser> m_rtfFileName;
    QChar m_alphanumericFillChar = u' ';
    QChar m_carriageReturnChar;
    QChar m_decimalChar;
    QString m_fileExtension;
    TRGWriteMode m_fileWriteMode = rgwmAppend;
    bool m_forceExport = false;
    QChar m_numericFillChar = u' ';
    QChar m_separateChar;
    QChar m_delimiterStrChar;
    TRGExportFileType m_fileType = rgeftText;
    TRGXMLContext m_xmlContext;
    QString m_xmlVersion = QStringLiteral("1.0");
    QString m_xmlEncoding;
    QChar m_xmlDecimalChar;
    QString m_xmlFileExtension;
    TRGWriteMode m_xmlFileWriteMode = rgwmAppend;
    TRGXMLFieldExportMode m_xmlFieldExportMode = rgxfemAttribut;
    QString m_xslFileName;
    QString m_xsdFileName;
    QString m_rtfFileExtension;
    TRGWriteMode m_rtfFileWriteMode = rgwmAppend;
    bool m_bookmark = false;
};
