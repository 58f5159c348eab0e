/*
 * Stands in for a real generator by logging calls as text lines. It follows the same start and end
 * protocol as the file-writing generators, so the exporting state and file name behave alike. The
 * log is not cleared between exports.
 */
#include "TRGExportRecordingGenerator.h"

#include "TRGExport.h"
#include "platform/controls/TControl.h"

TRGExportRecordingGenerator::TRGExportRecordingGenerator(TRGExportFileType type, TRGExport *export_)
    : TRGExportCustomGenerator(export_), m_type(type)
{
}

void TRGExportRecordingGenerator::BeginExport(QString &fileName)
{
    TRGExportCustomGenerator::BeginExport(fileName);
    const TRGExport *settings = Export();
    // Without an export to supply settings, the name is taken as given and no dialog opens.
    if (settings) {
        const QString extension = m_type == rgeftXML   ? settings->XMLFileExtension()
                                  : m_type == rgeftRTF ? settings->RTFFileExtension()
                                                       : settings->FileExtension();
        ChooseFileName(fileName, extension);
    }
    // Logged after the choice, so the line shows the final name and a cancelled dialog leaves no
    // line.
    m_calls << QStringLiteral("BeginExport %1").arg(fileName);
    exportStarted(fileName);
}

void TRGExportRecordingGenerator::EndExport()
{
    m_calls << QStringLiteral("EndExport");
    exportEnded();
}

void TRGExportRecordingGenerator::AppendToFile(TControl *control, int index)
{
    m_calls << QStringLiteral("AppendToFile %1 %2").arg(control ? control->Name() : QString()).arg(index);
}

void TRGExportRecordingGenerator::CloseContainer(IRGXMLCloseContext *, bool flag)
{
    m_calls << QStringLiteral("CloseContainer %1").arg(flag ? 1 : 0);
}
