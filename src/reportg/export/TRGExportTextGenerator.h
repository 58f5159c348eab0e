#pragma once
// The text export: one record per line of fields, in CP1252. Fields of one
// report structure whose vertical spans overlap the line of the field
// written before belong to one record; each is written as its export text,
// alphanumeric values between delimiters, every field followed by the
// separator, each record ended as the export's record end asks (CR LF, a
// character of its own, or nothing).
#include "reportg/model/export/TRGExportCustomGenerator.h"

#include <memory>

class RGExportTextFile;
class TWinControl;

class TRGExportTextGenerator : public TRGExportCustomGenerator
{
public:
    explicit TRGExportTextGenerator(TRGExport *export_);
    ~TRGExportTextGenerator() override;

    // Asks for the file when fileName has no file part; rewrites it (export
    // write mode rgwmErase) or appends to it after a line break. Failures as
    // OpenForExport raises them.
    void BeginExport(QString &fileName) override;
    // Closes the file; writes no record end. Raise ERGException "Impossible
    // d'écrire dans le fichier '%s'" when what was written did not reach the
    // file (a new file then stays unwritten).
    void EndExport() override;
    // control: a field export control; height its height on the page,
    // design pixels. Anything else writes nothing.
    void AppendToFile(TControl *control, int height) override;
    // Ends the record now, or with deferRecordEnd at the next field.
    void CloseContainer(IRGXMLCloseContext *context, bool deferRecordEnd) override;

    // The last field written: its top in form coordinates and height
    // (design pixels, -1 before the first), its report structure.
    int LastTop() const { return m_lastTop; }
    int LastHeight() const { return m_lastHeight; }
    const TWinControl *LastStructure() const { return m_lastStructure; }
    // The next field starts a new record.
    bool RecordPending() const { return m_recordPending; }

private:
    void writeRecordEnd();

    std::unique_ptr<RGExportTextFile> m_file;
    int m_lastTop = -1;
    int m_lastHeight = -1;
    const TWinControl *m_lastStructure = nullptr;
    bool m_recordPending = false;
};
