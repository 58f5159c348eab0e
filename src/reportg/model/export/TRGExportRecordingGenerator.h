#pragma once
// An export generator that writes no file and keeps one line per call
// ("BeginExport out.txt", "AppendToFile Field1 0", "EndExport"): the
// generator of every type until the engine registers the real ones, and a
// witness for tests.
#include "TRGExportCustomGenerator.h"
#include "reportg/model/base/RGReportTypes.h"

#include <QStringList>

class TRGExportRecordingGenerator : public TRGExportCustomGenerator
{
public:
    TRGExportRecordingGenerator(TRGExportFileType type, TRGExport *export_);

    TRGExportFileType Type() const { return m_type; }
    const QStringList &calls() const { return m_calls; }

    void BeginExport(QString &fileName) override;
    void EndExport() override;
    void AppendToFile(TControl *control, int index) override;
    void CloseContainer(IRGXMLCloseContext *context, bool flag) override;

private:
    TRGExportFileType m_type;
    QStringList m_calls;
};
