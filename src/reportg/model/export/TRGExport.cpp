/*
 * Keeps a report's export settings and drives the generator that writes the file. Starting an
 * export picks the file-name expression of the current type, evaluates it, checks the resulting
 * name and hands the path to the generator; the later calls are passed straight on to that same
 * generator. Setting the file type replaces the generator, so the type has to be settled before an
 * export begins and left alone until it ends.
 */
#include "TRGExport.h"

#include "reportg/model/base/RGExceptions.h"
#include "RGExportFileName.h"
#include "TRGExportCustomGenerator.h"
#include "TRGExportGeneratorFactory.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/RGOfClass.h"

// The defaults given here repeat the member initialisers in the class. Change both together: a
// value left out because it equals its default reads back as whatever the constructor sets.
void TRGExport::PublishProperties(TPropertyPublisher<TRGExport> &p)
{
    // Shared by the text, XML and RTF write modes, so that the three properties spell their values
    // alike.
    const QStringList writeModes{"rgwmAppend", "rgwmErase"};
    p.character("AlphanumericFillChar", &TRGExport::AlphanumericFillChar, &TRGExport::SetAlphanumericFillChar)
        .byDefault(QChar(u' '));
    p.character("CarriageReturnChar", &TRGExport::CarriageReturnChar, &TRGExport::SetCarriageReturnChar)
        .byDefault(QChar());
    p.character("DecimalChar", &TRGExport::DecimalChar, &TRGExport::SetDecimalChar).byDefault(QChar());
    p.string("FileExtension", &TRGExport::FileExtension, &TRGExport::SetFileExtension);
    p.object("FileName", &TRGExport::FileName, &TRGExport::SetFileName);
    p.enumeration("FileWriteMode", &TRGExport::FileWriteMode, &TRGExport::SetFileWriteMode, writeModes)
        .byDefault(rgwmAppend);
    p.boolean("ForceExport", &TRGExport::ForceExport, &TRGExport::SetForceExport).byDefault(false);
    p.character("NumericFillChar", &TRGExport::NumericFillChar, &TRGExport::SetNumericFillChar)
        .byDefault(QChar(u' '));
    p.character("SeparateChar", &TRGExport::SeparateChar, &TRGExport::SetSeparateChar).byDefault(QChar());
    p.character("DelimiterStrChar", &TRGExport::DelimiterStrChar, &TRGExport::SetDelimiterStrChar)
        .byDefault(QChar());
    // Goes through SetFileType, so loading this property also replaces the generator.
    p.enumeration("FileType", &TRGExport::FileType, &TRGExport::SetFileType, {"rgeftText", "rgeftXML", "rgeftRTF"})
        .byDefault(rgeftText);
    // Reads and writes the text of m_xmlContext, so what is published is the normalised path
    // rather than the string first given.
    p.string("XMLContextForm", &TRGExport::XMLContextForm, &TRGExport::SetXMLContextForm);
    // An emptied version is written empty: left out, it would read back as
    // the construction default "1.0".
    p.string("XMLVersion", &TRGExport::XMLVersion, &TRGExport::SetXMLVersion)
        .storedWhen([](const TRGExport *e) { return e->XMLVersion() != QLatin1String("1.0"); })
        .writtenWhenEmpty();
    p.string("XMLEncoding", &TRGExport::XMLEncoding, &TRGExport::SetXMLEncoding);
    p.character("XMLDecimalChar", &TRGExport::XMLDecimalChar, &TRGExport::SetXMLDecimalChar).byDefault(QChar());
    p.object("XMLFileName", &TRGExport::XMLFileName, &TRGExport::SetXMLFileName);
    p.string("XMLFileExtension", &TRGExport::XMLFileExtension, &TRGExport::SetXMLFileExtension);
    p.enumeration("XMLFileWriteMode", &TRGExport::XMLFileWriteMode, &TRGExport::SetXMLFileWriteMode, writeModes)
        .byDefault(rgwmAppend);
    p.enumeration("XMLFieldExportMode", &TRGExport::XMLFieldExportMode, &TRGExport::SetXMLFieldExportMode,
                  {"rgxfemDefault", "rgxfemElement", "rgxfemAttribut", "rgxfemValue"})
        .byDefault(rgxfemAttribut);
    p.string("XSLFileName", &TRGExport::XSLFileName, &TRGExport::SetXSLFileName);
    p.string("XSDFileName", &TRGExport::XSDFileName, &TRGExport::SetXSDFileName);
    p.string("RTFFileExtension", &TRGExport::RTFFileExtension, &TRGExport::SetRTFFileExtension);
    p.object("RTFFileName", &TRGExport::RTFFileName, &TRGExport::SetRTFFileName);
    p.enumeration("RTFFileWriteMode", &TRGExport::RTFFileWriteMode, &TRGExport::SetRTFFileWriteMode, writeModes)
        .byDefault(rgwmAppend);
    p.boolean("Bookmark", &TRGExport::Bookmark, &TRGExport::SetBookmark).byDefault(false);
}

// The three expressions get the same owner but are separate objects, so each file type keeps its
// own file name when the type changes.
TRGExport::TRGExport(TRGReport *report, TComponent *expressionOwner)
    : m_report(report), m_fileName(std::make_unique<TRGAlphaNumericParser>(expressionOwner)),
      m_xmlFileName(std::make_unique<TRGAlphaNumericParser>(expressionOwner)),
      m_rtfFileName(std::make_unique<TRGAlphaNumericParser>(expressionOwner))
{
    // Created in the body, once the members are initialised, because the generator is handed this
    // object.
    m_generator = rgCreateExportGenerator(m_fileType, this);
}

// Defined here, where the generator and parser classes are complete; the header only declares
// them, and unique_ptr needs the full type to delete.
TRGExport::~TRGExport() = default;

// Copies the content into the expression already owned. The caller keeps value, and pointers
// obtained from FileName() stay valid.
void TRGExport::SetFileName(const TRGAlphaNumericParser *value)
{
    m_fileName->Assign(value);
}

void TRGExport::SetXMLFileName(const TRGAlphaNumericParser *value)
{
    m_xmlFileName->Assign(value);
}

void TRGExport::SetRTFFileName(const TRGAlphaNumericParser *value)
{
    m_rtfFileName->Assign(value);
}

void TRGExport::Assign(const TPersistent *source)
{
    // Null for a source that is not a TRGExport; the base class then raises the conversion error.
    const auto *other = rgOfClass<TRGExport>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    m_alphanumericFillChar = other->m_alphanumericFillChar;
    m_carriageReturnChar = other->m_carriageReturnChar;
    m_decimalChar = other->m_decimalChar;
    // The expressions are copied by content, not by pointer, so each export keeps its own objects
    // and the owner they were built with. m_report is not copied either: the target stays with its
    // own report.
    m_fileName->Assign(other->m_fileName.get());
    m_xmlFileName->Assign(other->m_xmlFileName.get());
    m_rtfFileName->Assign(other->m_rtfFileName.get());
    m_fileExtension = other->m_fileExtension;
    m_fileWriteMode = other->m_fileWriteMode;
    m_forceExport = other->m_forceExport;
    m_numericFillChar = other->m_numericFillChar;
    m_separateChar = other->m_separateChar;
    m_delimiterStrChar = other->m_delimiterStrChar;
    // The setter is used instead of a plain copy so that the generator matches the new type. It
    // builds a new one even when the type is unchanged, so a Generator() pointer taken earlier is
    // no longer valid after Assign.
    SetFileType(other->m_fileType);
    m_xmlContext = other->m_xmlContext;
    m_xmlVersion = other->m_xmlVersion;
    m_xmlEncoding = other->m_xmlEncoding;
    m_xmlDecimalChar = other->m_xmlDecimalChar;
    m_xmlFileExtension = other->m_xmlFileExtension;
    m_xmlFileWriteMode = other->m_xmlFileWriteMode;
    m_xmlFieldExportMode = other->m_xmlFieldExportMode;
    m_xslFileName = other->m_xslFileName;
    m_xsdFileName = other->m_xsdFileName;
    m_rtfFileExtension = other->m_rtfFileExtension;
    m_rtfFileWriteMode = other->m_rtfFileWriteMode;
    m_bookmark = other->m_bookmark;
}

void TRGExport::SetFileType(TRGExportFileType value)
{
    // Tested before anything changes, so a refused value leaves both the type and the generator as
    // they were.
    if (value != rgeftText && value != rgeftXML && value != rgeftRTF)
        throw ERGException(QStringLiteral("Inconnu"));
    m_fileType = value;
    // The old generator is destroyed before its successor is created, so the two never exist side
    // by side for this export.
    m_generator.reset();
    m_generator = rgCreateExportGenerator(value, this);
}

// Only the expression of the current type is evaluated; the other two play no part in this export.
void TRGExport::BeginExport(IRGPrintContext *print)
{
    TRGAlphaNumericParser *expression = nullptr;
    switch (m_fileType) {
    case rgeftText:
        expression = m_fileName.get();
        break;
    case rgeftXML:
        expression = m_xmlFileName.get();
        break;
    case rgeftRTF:
        expression = m_rtfFileName.get();
        break;
    default:
        throw ERGException(QStringLiteral("Inconnu"));
    }
    TRGData value;
    expression->Evaluate(print, value);
    BeginExportTo(value.text());
}

void TRGExport::BeginExportTo(const QString &fileName)
{
    // An empty name skips the check and reaches the generator as it is. No second argument is
    // passed, so the comparison with a file being written does not apply. A refusal leaves by
    // exception before the generator is called.
    QString path = fileName.isEmpty() ? fileName : rgCheckExportFileName(fileName);
    m_generator->BeginExport(path);
}

// Has to reach the generator that BeginExport started, as do the calls below; setting the file
// type in between would send them to a new one that was never started.
void TRGExport::EndExport()
{
    m_generator->EndExport();
}

void TRGExport::AppendData(const QString &data)
{
    m_generator->AppendData(data);
}

void TRGExport::AppendToFile(TControl *control, int index)
{
    m_generator->AppendToFile(control, index);
}

void TRGExport::ChangeFile(const QString &fileName, bool moveCurrent)
{
    m_generator->ChangeFile(fileName, moveCurrent);
}

void TRGExport::CloseContainer(IRGXMLCloseContext *context, bool flag)
{
    m_generator->CloseContainer(context, flag);
}
