#pragma once
// Expands a word-processing template (RTF) into the generated document: the
// body rows of iteration tables repeat once per occurrence of a report
// iteration, conditional areas are kept or dropped, page-jump tables become
// page breaks and merge fields are replaced by report values. It knows
// nothing of the report: every value, condition and occurrence comes through
// the six callbacks, which the layout engine wires to the report.
//
// Template format, in standard RTF (names by bookmarks and merge fields, see
// RGWPTemplateNames.h):
//   table "I_" + iteration      body rows repeat per occurrence; its rows are
//                               labelled by their first cell:
//     row "IR_T_" …             title label (required)
//     row "IR_H_" …             header label: rows up to the body label are headers
//     row "IR_B_" …             body label (required): rows up to the footer
//                               label (or the end) are the body
//     row "IR_F_" …             footer label: the rows after it are footers
//                               A table without both required labels is
//                               ordinary; of equal labels the last counts;
//                               label rows are never printed.
//   table "CA_" + name          the first cell of its second row takes the
//                               table's place when the condition of name holds
//   table "NP_" + name          a page break when the condition of name holds
//   field "IF_" + it. … "." + f value of field f of iteration it, inside the
//                               body rows of it's table only
//   field "UF_" + f             value of a unique field
//   field "CF_" / "TF_" + f     calculated or total field; one depending on an
//                               iteration only inside that iteration's table
// A value in RTF is inserted with its formatting; plain text takes the
// field's. Missing callbacks answer false or empty.
//
// The parser serves one run at a time; the document it makes is the
// caller's.
#include "RGWPTemplateNames.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFormat>

#include <functional>
#include <memory>
#include <vector>

class QTextDocument;
class QTextFrame;
class QTextTable;
class RGWordProcessingDocument;

// Where the label rows of an iteration table are (row indexes, -1 for none).
struct TRGWPIterationStructureInfos
{
    QString IterationName; // the table's name less "I_"
    int TitleRow = -1;
    int HeaderRow = -1;
    int BodyRow = -1;
    int FooterRow = -1;
    int RowCount = 0;
    int BodyCellCount = 1; // cells of the row after the body label
};

// The body rows of an iteration table as copied per occurrence: each cell's
// place, span, formats and content.
struct TRGWPBodyTemplate
{
    struct Cell
    {
        int row = 0; // in the body
        int column = 0;
        int span = 1;
        QTextCharFormat format;
        QTextBlockFormat block; // of its first paragraph
        QTextDocumentFragment content;
    };
    int count = 0; // rows
    std::vector<Cell> cells;
};

class TRGWPRichTextParser
{
public:
    using ConditionEvent = std::function<void(TRGWPRichTextParser &sender, const QString &name, bool &result)>;
    using FieldValueEvent = std::function<void(TRGWPRichTextParser &sender, const QString &name,
                                               bool &isIterationField, QString &value)>;
    using FieldTextEvent = std::function<void(TRGWPRichTextParser &sender, const QString &name, QString &value)>;
    using NextOccurrenceEvent = std::function<void(TRGWPRichTextParser &sender, const QString &iterationName,
                                                   bool &hasOccurrence, quint32 &occurrenceNumber)>;
    using IterationEvent = std::function<void(TRGWPRichTextParser &sender, const QString &iterationName)>;

    ConditionEvent OnCondition;
    FieldValueEvent OnFieldValue;
    FieldTextEvent OnFieldText;
    NextOccurrenceEvent OnNextOccurrence;
    ConditionEvent OnIsBlankIteration;
    IterationEvent OnResetIteration;

    TRGWPRichTextParser();
    ~TRGWPRichTextParser();

    // The generated document. Raises ERtfError for a template that is not
    // RTF, and passes on what the callbacks raise; the partly built
    // document is freed then.
    std::unique_ptr<RGWordProcessingDocument> Generate(const QByteArray &templateRtf);

    // The label rows of table; false when it is not an iteration table
    // (unnamed, or lacking a title or body label).
    bool RetrieveIterationStructure(QTextTable *table, TRGWPIterationStructureInfos &infos) const;

private:
    class OccurrenceScope;

    // The top-level paragraphs and tables in document order, each processed
    // and then its fields replaced with no iteration.
    void processTopLevel();
    // The named tables of frame's subtree (frame excluded) processed, last
    // to first.
    void processChildren(QTextFrame *frame);
    // A table and what it holds; true when its children were handled.
    void processParagraphTree(QTextTable *table);
    bool ProcessConditionalArea(QTextTable *table, const QString &name);
    bool ProcessNewPage(QTextTable *table, const QString &name);
    void ProcessIteration(QTextTable *table);
    bool ProcessIterationBody(QTextTable *table, const TRGWPIterationStructureInfos &infos);
    // The body rows produced once per occurrence, each copy processed in a
    // document of its own and then put in the table whole; true when there
    // was an occurrence.
    bool produceBody(QTextTable *table, const TRGWPIterationStructureInfos &infos, int first, int count);
    TRGWPBodyTemplate readBodyTemplate(QTextTable *table, int first, int count) const;
    // Copies the body into the empty rows from at on.
    void DuplicateBody(QTextTable *table, const TRGWPBodyTemplate &body, int at);
    // The body rows [first, first + count) produced once per occurrence in
    // one pass: values asked occurrence by occurrence, then every row made
    // at once. Only for a body of plain cells (no table, frame, list or
    // spanning cell in it): false, with nothing asked, for any other.
    bool produceFlatBody(QTextTable *table, const TRGWPIterationStructureInfos &infos, int first, int count,
                         bool &produced);
    void ParseRows(QTextTable *table, int first, int count, const TRGWPIterationStructureInfos *iteration);
    // Replaces the merge fields in [from, to) last to first.
    void ProcessIterationFields(int from, int to, const TRGWPIterationStructureInfos *iteration);
    void replaceField(const rgwp::MergeField &field, const QString &value);
    // Whether the field named name is replaced here, and by what; the
    // callbacks are asked. position: where the field lies.
    bool fieldValue(const QString &name, int position, const TRGWPIterationStructureInfos *iteration,
                    QString &value);
    // The table goes without output; a cell it leaves empty is queued.
    void RemoveUnproducedContainer(QTextTable *table);
    // Tidies the queued cells; those of the occurrence's own table (m_occurrenceTable)
    // are answered instead, for the table the occurrence goes into.
    std::vector<QTextCursor> processCleanupQueue();
    // True when position lies inside a table named "I_" + iterationName.
    bool insideIterationTable(int position, const QString &iterationName) const;

    QTextDocument *m_document = nullptr; // the body being generated
    // Cells emptied by a removed table, by a cursor inside each (cursors
    // follow the edits).
    std::vector<QTextCursor> m_cleanup;
    // While an occurrence is made in a document of its own: the table
    // holding its rows, and the names of the iteration tables around the
    // table it goes into ("I_…").
    QTextTable *m_occurrenceTable = nullptr;
    QStringList m_enclosingIterations;
};
