#pragma once
// What a generation writes besides its pages: the report's export (run
// mode 2), the output files split at groups with GenerateNewFile (an
// export, or a PDF print), whose change the engine makes at the page end,
// and the PDF bookmarks of the exported fields.
//
// Ownership: the engine owns both; the report, its export and the printer
// object are references.
#include <QHash>
#include <QSet>
#include <QString>

class TControl;
class TRGGroup;
class TRGPrintState;

class TRGPrintExports
{
public:
    explicit TRGPrintExports(TRGPrintState &print) : m_print(print) {}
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
    TRGPrintState &m_print;
    QHash<const TRGGroup *, QString> m_nextFileNames;
};

// The PDF bookmark each exported field gives, once until its export state
// is reset; the printer object keeps the bookmark tree.
class TRGPrintBookmarks
{
public:
    TRGPrintBookmarks(TRGPrintState &print, const TRGPrintExports &exports) : m_print(print), m_exports(exports) {}

    // The PDF bookmark of an exported field, at x, y printer pixels; at most
    // one per field until Forget.
    void AddPrintBookmark(TControl *control, int x, int y);
    // The field gives its bookmark again.
    void Forget(const TControl *control) { m_bookmarked.remove(control); }

private:
    TRGPrintState &m_print;
    const TRGPrintExports &m_exports;
    QSet<const TControl *> m_bookmarked;
};
