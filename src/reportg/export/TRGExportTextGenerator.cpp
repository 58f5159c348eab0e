#include "TRGExportTextGenerator.h"

#include "RGExportTextFile.h"

#include "reportg/model/core/IRGControlExport.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/core/TRGCustomControl.h"
#include "reportg/model/controls/TRGCustomFieldExportControl.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/fields/TRGCustomField.h"

namespace {

// "§": records follow one another without anything between them.
constexpr QChar NoRecordEnd = QChar(0xA7);

// The top of control in the coordinates of the form, and the report
// structure that sits on the form around it (null when none does).
int formTop(const TControl *control, const TWinControl *&structure)
{
    int top = control->Top();
    structure = nullptr;
    for (const TWinControl *parent = control->Parent(); parent; parent = parent->Parent()) {
        top += parent->Top();
        const TWinControl *above = parent->Parent();
        if (!above || !above->InheritsFrom(TRGCustomControl::StaticClass())) {
            structure = parent;
            break;
        }
    }
    return top;
}

} // namespace

TRGExportTextGenerator::TRGExportTextGenerator(TRGExport *export_) : TRGExportCustomGenerator(export_) {}

TRGExportTextGenerator::~TRGExportTextGenerator() = default;

void TRGExportTextGenerator::BeginExport(QString &fileName)
{
    TRGExportCustomGenerator::BeginExport(fileName);
    OpenForExport(fileName, [this](QString &name) {
        ChooseFileName(name, Export()->FileExtension());
        CreateFolders(name);
        m_file = std::make_unique<RGExportTextFile>(name, Export()->FileWriteMode() != rgwmErase);
        // The records of this export start on a line of their own.
        if (m_file->isAppending())
            m_file->write(QStringLiteral("\r\n"));
        m_recordPending = false;
        exportStarted(name);
    });
}

void TRGExportTextGenerator::EndExport()
{
    if (!IsExporting())
        return;
    const QString fileName = FileName();
    std::unique_ptr<RGExportTextFile> file = std::move(m_file);
    exportEnded();
    m_lastTop = -1;
    m_lastHeight = -1;
    m_lastStructure = nullptr;
    if (file && !file->close())
        throw ERGException(QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(fileName) + QStringLiteral(" : ")
                           + file->errorString());
}

void TRGExportTextGenerator::AppendToFile(TControl *control, int height)
{
    const IRGControlExport *exporter = RGControlKindTable::Find(control).exporter;
    TRGCustomFieldExportControl *field = exporter && control ? exporter->ExportedField(*control) : nullptr;
    if (!field || !m_file)
        return;
    const TWinControl *structure = nullptr;
    const int top = formTop(control, structure);
    if (m_lastTop != -1) {
        const bool otherLine = top >= m_lastTop + m_lastHeight || (top < m_lastTop && top + height < m_lastTop);
        if (m_recordPending || structure != m_lastStructure || otherLine)
            CloseContainer(nullptr, false);
    }
    const TRGExport *settings = Export();
    const QChar delimiter = settings->DelimiterStrChar();
    const bool delimited =
        !delimiter.isNull() && field->CustomField() && field->CustomField()->DataType() == rgdtAlphanumeric;
    QString text;
    field->GetExportText(text);
    field->FormatExportText(settings, text);
    if (delimited)
        m_file->write(delimiter);
    m_file->write(text);
    if (delimited)
        m_file->write(delimiter);
    if (!settings->SeparateChar().isNull())
        m_file->write(settings->SeparateChar());
    m_lastTop = top;
    m_lastHeight = height;
    m_lastStructure = structure;
}

void TRGExportTextGenerator::CloseContainer(IRGXMLCloseContext *, bool deferRecordEnd)
{
    if (!deferRecordEnd)
        writeRecordEnd();
    m_recordPending = deferRecordEnd;
}

void TRGExportTextGenerator::writeRecordEnd()
{
    if (!m_file)
        return;
    const QChar end = Export()->CarriageReturnChar();
    if (end.isNull())
        m_file->write(QStringLiteral("\r\n"));
    else if (end != NoRecordEnd)
        m_file->write(end);
}
