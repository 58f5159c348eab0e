#pragma once
// What a generation writes besides its pages: the report's export (run
// mode 2) and the output files split at groups with GenerateNewFile (an
// export, or a PDF print), whose change the engine makes at the page end.
//
// Ownership: the engine owns it; the report and its export are references.
#include <QHash>
#include <QString>

class TRGGroup;
class TRGPrint;

class TRGPrintExports
{
public:
    explicit TRGPrintExports(TRGPrint &print) : m_print(print) {}
    TRGPrintExports(const TRGPrintExports &) = delete;
    TRGPrintExports &operator=(const TRGPrintExports &) = delete;

    // A PDF is written: the PDF output of a direct print.
    bool IsPDFOutput() const;
    bool IsXMLExport() const;
    // The report's export is told the generation begins (run mode 2).
    void BeginExport();
    // Its last write; a failure is shown, since the engine is going.
    void EndExport();

    // Records an output-file change at a group with GenerateNewFile (export,
    // or a PDF print). lookAhead: the footer's next name is only computed and
    // kept until the footer prints. A name with a ".." component or a
    // control character raises ERGReportError; the drive of an absolute
    // name is mapped.
    void CheckGroupFile(TRGGroup *group, bool lookAhead);
    // The name computed ahead for a footer, empty when none.
    QString NextFileName(const TRGGroup *group) const { return m_nextFileNames.value(group); }
    // At a page end outside the first pass of a two-pass run: the pending
    // change goes to the export; false when none was pending.
    bool ApplyFileChange();

    // Pending output-file change: 0 none, 1 from a high group, 2 from a low
    // group.
    quint8 FileChange = 0;
    QString CurrentFileName;

private:
    TRGPrint &m_print;
    QHash<const TRGGroup *, QString> m_nextFileNames;
};
