#include "TRGWPRichTextParser.h"

#include "TRGWPStreamPostProcessor.h"
#include "kordan/utils/kdRichText.h"
#include "platform/rtf/RtfBookmarkTable.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/text/RGWordProcessingDocument.h"

#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <cctype>
#include <cmath>
#include <optional>

namespace {

const QStringList kTablePrefixes = {QStringLiteral("I_"), QStringLiteral("CA_"), QStringLiteral("NP_")};
const QString kTitle = QStringLiteral("IR_T_");
const QString kHeader = QStringLiteral("IR_H_");
const QString kBody = QStringLiteral("IR_B_");
const QString kFooter = QStringLiteral("IR_F_");

void require(bool condition, const char *routine, const char *argument, const char *what)
{
    if (!condition)
        throw EAssertionFailed(QStringLiteral("TRGWPRichTextParser.%1 : argument '%2' %3")
                                   .arg(QLatin1String(routine), QLatin1String(argument), QLatin1String(what)));
}

// The position just before the table (end of the paragraph before it).
int positionBefore(const QTextTable *table)
{
    return table->firstPosition() - 1;
}

// The paragraphs around a table join when it goes: they are split again,
// the one after keeping its format. Answers where what followed the table
// now starts.
int removeTable(QTextTable *table)
{
    QTextDocument *document = table->document();
    const int junction = table->firstPosition() - 1;
    const QTextBlockFormat after = document->findBlock(table->lastPosition() + 1).blockFormat();
    table->removeRows(0, table->rows());
    QTextCursor cursor(document);
    cursor.setPosition(junction);
    if (cursor.atBlockStart() || cursor.atBlockEnd())
        return junction;
    cursor.insertBlock(after);
    return cursor.position();
}

// Removes the table; when it stood in a cell of an outer table and left
// that cell empty, the cell goes to cleanup, to be tidied in turn.
void removeTableTidyingItsCell(QTextTable *table, std::vector<QTextCursor> &cleanup)
{
    QTextCursor at(table->document());
    at.setPosition(positionBefore(table));
    QTextTable *outer = nullptr;
    for (QTextFrame *frame = table->parentFrame(); frame; frame = frame->parentFrame())
        if ((outer = qobject_cast<QTextTable *>(frame)))
            break;
    removeTable(table);
    if (!outer)
        return;
    const QTextTableCell cell = outer->cellAt(at.position());
    if (cell.isValid() && cell.firstCursorPosition().position() == cell.lastCursorPosition().position())
        cleanup.push_back(cell.firstCursorPosition());
}

// The content of a cell as a fragment (its paragraphs and tables).
QTextDocumentFragment cellContent(const QTextTableCell &cell)
{
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selection();
}

// The child tables of frame, in document order.
std::vector<QPointer<QTextTable>> childTables(QTextFrame *frame)
{
    std::vector<QPointer<QTextTable>> tables;
    for (QTextFrame *child : frame->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.emplace_back(table);
    return tables;
}

// The child tables of a table's cells in [firstRow, firstRow + count), in
// document order. Read from the rows' cells, not from all the table's
// children: a table repeated per occurrence may hold thousands.
std::vector<QPointer<QTextTable>> tablesInRows(QTextTable *table, int firstRow, int count)
{
    std::vector<QPointer<QTextTable>> tables;
    for (int row = std::max(firstRow, 0); row < std::min(firstRow + count, table->rows()); ++row)
        for (int column = 0; column < table->columns();) {
            const QTextTableCell cell = table->cellAt(row, column);
            column += std::max(1, cell.columnSpan());
            if (cell.row() != row)
                continue; // a cell spanning from a row above belongs to that row
            for (auto it = cell.begin(); !it.atEnd(); ++it)
                if (auto *inner = qobject_cast<QTextTable *>(it.currentFrame()))
                    tables.emplace_back(inner);
        }
    return tables;
}

// The tables directly in the frame that holds position from, lying within
// [from, to), in document order; found from the text between, not from all
// the frame's children.
std::vector<QPointer<QTextTable>> tablesBetween(QTextDocument *document, int from, int to)
{
    std::vector<QPointer<QTextTable>> tables;
    QTextCursor cursor(document);
    cursor.setPosition(from);
    const QTextFrame *frame = cursor.currentFrame();
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to;) {
        QTextFrame *inner = QTextCursor(block).currentFrame();
        while (inner && inner->parentFrame() != frame)
            inner = inner->parentFrame();
        if (!inner || inner == frame) {
            block = block.next();
            continue;
        }
        if (auto *table = qobject_cast<QTextTable *>(inner); table && table->lastPosition() < to)
            tables.emplace_back(table);
        block = document->findBlock(inner->lastPosition() + 1);
    }
    return tables;
}

// Whether value starts as RTF does, after white space: most values are
// plain, and this spares encoding each one to look.
bool mayBeRtf(const QString &value)
{
    qsizetype at = 0;
    while (at < value.size() && value.at(at).unicode() < 0x80 && std::isspace(value.at(at).unicode()))
        ++at;
    return QStringView(value).mid(at).startsWith(QLatin1String("{\\rtf"));
}

// A field's value in place of the selection: RTF with its own formatting,
// plain text in the field's format, its line ends as line breaks.
void insertValue(QTextCursor &cursor, const QString &value, const QTextCharFormat &format)
{
    if (mayBeRtf(value)) {
        // mayBeRtf skips the white space the reader does: the bytes are RTF.
        QTextDocument fragment;
        RtfReader::read(kdRichTextBytes(value), fragment);
        cursor.removeSelectedText();
        RtfBookmarkTable::insertDocument(cursor, fragment);
        return;
    }
    QString text = value;
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    cursor.insertText(text, format);
}

// A body row's cells as runs of text, so that rows are made again without
// copying fragments. A run of a merge field's result carries the field's
// index (in the row's fields), on every run of it.
struct BodyRun
{
    QString text;
    QTextCharFormat format;
    int field = -1;
    bool fieldStart = false;
};

struct BodyParagraph
{
    QTextBlockFormat block;
    QTextCharFormat separator; // of the paragraph's start, from the second on
    std::vector<BodyRun> runs;
};

struct BodyCell
{
    QTextCharFormat format;
    std::vector<BodyParagraph> paragraphs;
};

struct BodyRow
{
    std::vector<BodyCell> cells;
    QList<rgwp::MergeField> fields;
};

// Plain cells only: no spanning cell, no table or frame, no list.
bool isFlatRows(QTextTable *table, int first, int count)
{
    for (QTextFrame *child : table->childFrames()) {
        const int row = table->cellAt(child->firstPosition() - 1).row();
        if (row >= first && row < first + count)
            return false;
    }
    for (int row = first; row < first + count; ++row)
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() != row || cell.column() != column || cell.rowSpan() != 1 || cell.columnSpan() != 1)
                return false;
            for (auto it = cell.begin(); !it.atEnd(); ++it)
                if (it.currentFrame() || it.currentBlock().textList())
                    return false;
        }
    return true;
}

BodyRow readBodyRow(const QTextDocument &document, QTextTable *table, int row)
{
    BodyRow body;
    body.fields = rgwp::mergeFields(document, table->cellAt(row, 0).firstPosition(),
                                    table->cellAt(row, table->columns() - 1).lastPosition());
    int field = 0;
    for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        BodyCell cellRuns;
        cellRuns.format = cell.format();
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            const QTextBlock block = it.currentBlock();
            BodyParagraph paragraph;
            paragraph.block = block.blockFormat();
            paragraph.separator = block.charFormat();
            for (auto f = block.begin(); !f.atEnd(); ++f) {
                const QTextFragment fragment = f.fragment();
                const int at = fragment.position();
                while (field < body.fields.size() && body.fields.at(field).end <= at)
                    ++field;
                BodyRun run{fragment.text(), fragment.charFormat()};
                if (field < body.fields.size() && body.fields.at(field).start <= at) {
                    run.field = field;
                    run.fieldStart = body.fields.at(field).start == at;
                }
                paragraph.runs.push_back(std::move(run));
            }
            cellRuns.paragraphs.push_back(std::move(paragraph));
        }
        body.cells.push_back(std::move(cellRuns));
    }
    return body;
}

// Writes row's cells into the table's row at, an empty one of the same
// columns: each field with its value, when it has one, else as it was.
void writeBodyRow(QTextTable *table, int at, const BodyRow &row, const std::vector<std::optional<QString>> &values)
{
    for (int column = 0; column < int(row.cells.size()); ++column) {
        const BodyCell &source = row.cells[column];
        QTextTableCell cell = table->cellAt(at, column);
        // A new cell mostly has the formats already: setting them again
        // would still split and rewrite the document's fragments.
        if (cell.format() != source.format)
            cell.setFormat(source.format);
        QTextCursor cursor = cell.firstCursorPosition();
        for (std::size_t p = 0; p < source.paragraphs.size(); ++p) {
            const BodyParagraph &paragraph = source.paragraphs[p];
            if (p == 0) {
                if (cursor.blockFormat() != paragraph.block)
                    cursor.setBlockFormat(paragraph.block);
            } else {
                cursor.insertBlock(paragraph.block, paragraph.separator);
            }
            for (const BodyRun &run : paragraph.runs) {
                if (run.field >= 0 && values[run.field]) {
                    if (run.fieldStart)
                        insertValue(cursor, *values[run.field], row.fields.at(run.field).format);
                    continue;
                }
                cursor.insertText(run.text, run.format);
            }
        }
    }
}

// One edit of the document for the scope: Qt tidies the frames once, at
// the end.
class EditBlock
{
public:
    explicit EditBlock(QTextDocument *document) : m_cursor(document) { m_cursor.beginEditBlock(); }
    ~EditBlock() { m_cursor.endEditBlock(); }
    EditBlock(const EditBlock &) = delete;
    EditBlock &operator=(const EditBlock &) = delete;

private:
    QTextCursor m_cursor;
};

} // namespace

// The parser works on an occurrence's own document for the scope, with a
// queue of its own; the document, the queue and the context come back after.
class TRGWPRichTextParser::OccurrenceScope
{
public:
    OccurrenceScope(TRGWPRichTextParser &parser, QTextDocument &document, QTextTable *rows,
                    const QStringList &enclosing)
        : m_parser(parser), m_document(parser.m_document), m_cleanup(std::move(parser.m_cleanup)),
          m_table(parser.m_occurrenceTable), m_enclosing(parser.m_enclosingIterations)
    {
        parser.m_document = &document;
        parser.m_cleanup.clear();
        parser.m_occurrenceTable = rows;
        parser.m_enclosingIterations = enclosing;
    }
    ~OccurrenceScope()
    {
        m_parser.m_document = m_document;
        m_parser.m_cleanup = std::move(m_cleanup);
        m_parser.m_occurrenceTable = m_table;
        m_parser.m_enclosingIterations = m_enclosing;
    }
    OccurrenceScope(const OccurrenceScope &) = delete;
    OccurrenceScope &operator=(const OccurrenceScope &) = delete;

private:
    TRGWPRichTextParser &m_parser;
    QTextDocument *m_document;
    std::vector<QTextCursor> m_cleanup;
    QTextTable *m_table;
    QStringList m_enclosing;
};

TRGWPRichTextParser::TRGWPRichTextParser() = default;
TRGWPRichTextParser::~TRGWPRichTextParser() = default;

std::unique_ptr<RGWordProcessingDocument> TRGWPRichTextParser::Generate(const QByteArray &templateRtf)
{
    auto document = std::make_unique<RGWordProcessingDocument>();
    document->LoadRtf(templateRtf);
    TRGWPStreamPostProcessor(document.get()).Process();
    // The edits go to a copy without a layout: a laid-out document lays its
    // tables out again at every edit.
    document->WriteRtf(); // stores the page setup in the body, for the copy
    const std::unique_ptr<QTextDocument> work(document->BodyUnlaid().clone());
    work->setUndoRedoEnabled(false); // nobody undoes the expansion: no history kept
    m_document = work.get();
    m_cleanup.clear();
    try {
        processTopLevel();
        processCleanupQueue();
    } catch (...) {
        m_document = nullptr;
        m_cleanup.clear();
        throw;
    }
    m_document = nullptr;
    // Written and read back: what the edits left (empty frames, stale
    // positions) goes, and the result is a clean document.
    document->LoadRtf(RtfWriter::write(*work));
    TRGWPStreamPostProcessor(document.get()).Process();
    return document;
}

void TRGWPRichTextParser::processTopLevel()
{
    // Each node is taken at the position where the last one ended: what a
    // conditional area put in its place is taken next, as a top-level piece.
    int position = 0;
    for (;;) {
        QTextFrame *root = m_document->rootFrame();
        QTextBlock block;
        QTextTable *table = nullptr;
        for (auto it = root->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *frame = it.currentFrame()) {
                if (frame->lastPosition() + 1 > position) {
                    table = qobject_cast<QTextTable *>(frame);
                    if (table)
                        break;
                }
                continue;
            }
            const QTextBlock candidate = it.currentBlock();
            if (candidate.position() + candidate.length() > position) {
                block = candidate;
                break;
            }
        }
        if (table) {
            const int start = positionBefore(table);
            QPointer<QTextTable> watched(table);
            processParagraphTree(table);
            if (watched) {
                ProcessIterationFields(watched->firstPosition(), watched->lastPosition(), nullptr);
                position = watched ? watched->lastPosition() + 1 : start;
                if (position <= start)
                    position = start + 1;
            } else {
                position = start + 1;
            }
            continue;
        }
        if (!block.isValid())
            return;
        const int end = block.position() + block.length();
        QTextCursor after(m_document);
        after.setPosition(end - 1);
        ProcessIterationFields(std::max(block.position(), position), end, nullptr);
        position = after.position() + 1;
    }
}

void TRGWPRichTextParser::processChildren(QTextFrame *frame)
{
    std::vector<QPointer<QTextTable>> tables = childTables(frame);
    for (auto it = tables.rbegin(); it != tables.rend(); ++it)
        if (*it)
            processParagraphTree(*it);
}

void TRGWPRichTextParser::processParagraphTree(QTextTable *table)
{
    require(table, "ProcessParagraphTree", "Node", "cannot be null");
    const QString name = rgwp::tableName(*table, kTablePrefixes);
    bool children = true;
    if (name.startsWith(QLatin1String("CA_")))
        children = ProcessConditionalArea(table, name.mid(3));
    else if (name.startsWith(QLatin1String("NP_")))
        children = ProcessNewPage(table, name.mid(3));
    else if (name.startsWith(QLatin1String("I_"))) {
        ProcessIteration(table);
        children = false;
    }
    // A conditional area, a page jump and an iteration handled their own
    // content (and may be gone); any other table's children come now.
    if (children && name.isEmpty())
        processChildren(table);
}

bool TRGWPRichTextParser::ProcessConditionalArea(QTextTable *table, const QString &name)
{
    require(table, "ProcessConditionalArea", "Table", "cannot be null");
    bool condition = false;
    if (OnCondition)
        OnCondition(*this, name, condition);
    if (!(condition && table->rows() > 1 && table->columns() > 0)) {
        RemoveUnproducedContainer(table);
        return condition;
    }
    // The first cell of the second row takes the table's place; the first
    // row (the area's name) is never printed.
    const QTextDocumentFragment content = cellContent(table->cellAt(1, 0));
    const QTextBlockFormat firstBlock = table->cellAt(1, 0).firstCursorPosition().blockFormat();
    QTextCursor cursor(m_document);
    cursor.setPosition(positionBefore(table));
    cursor.insertBlock(firstBlock);
    const int start = cursor.position();
    cursor.insertFragment(content);
    const int end = cursor.position();
    QPointer<QTextTable> watched(table);
    removeTable(table);
    // The tables the content brought are processed as pieces of their own.
    QTextCursor from(m_document);
    from.setPosition(start);
    QTextCursor to(m_document);
    to.setPosition(end);
    std::vector<QPointer<QTextTable>> inserted = tablesBetween(m_document, from.position(), to.position());
    for (auto it = inserted.rbegin(); it != inserted.rend(); ++it)
        if (*it)
            processParagraphTree(*it);
    return condition;
}

bool TRGWPRichTextParser::ProcessNewPage(QTextTable *table, const QString &name)
{
    require(table, "ProcessNewPage", "Table", "cannot be null");
    bool condition = false;
    if (OnCondition)
        OnCondition(*this, name, condition);
    if (!(condition && table->rows() == 1 && table->columns() > 0)) {
        RemoveUnproducedContainer(table);
        return false;
    }
    // A small white paragraph that starts a page: the break without a line
    // of its own that shows.
    QTextBlockFormat block;
    block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCharFormat characters;
    characters.setFontPointSize(8);
    characters.setBackground(QColor(0xff, 0xff, 0xff));
    const QString text = table->cellAt(0, 0).firstCursorPosition().block().text();
    QTextCursor cursor(m_document);
    cursor.setPosition(removeTable(table));
    // A paragraph of its own just before what followed the table.
    const bool beforeText = cursor.atBlockStart();
    cursor.insertBlock();
    if (beforeText)
        cursor.movePosition(QTextCursor::PreviousBlock);
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(characters);
    cursor.insertText(text, characters);
    return false;
}

bool TRGWPRichTextParser::RetrieveIterationStructure(QTextTable *table, TRGWPIterationStructureInfos &infos) const
{
    require(table, "RetrieveIterationStructure", "Table", "cannot be null");
    const QString name = rgwp::tableName(*table, {QStringLiteral("I_")});
    if (name.isEmpty())
        return false;
    infos = TRGWPIterationStructureInfos();
    infos.IterationName = name.mid(2);
    infos.RowCount = table->rows();
    for (int row = 0; row < table->rows(); ++row) {
        const QString label = rgwp::rowLabel(*table, row, {kTitle, kHeader, kBody, kFooter});
        if (label.startsWith(kTitle))
            infos.TitleRow = row;
        else if (label.startsWith(kHeader))
            infos.HeaderRow = row;
        else if (label.startsWith(kBody))
            infos.BodyRow = row;
        else if (label.startsWith(kFooter))
            infos.FooterRow = row;
    }
    if (infos.TitleRow < 0 || infos.BodyRow < 0)
        return false;
    if (infos.BodyRow + 1 < table->rows()) {
        int cells = 0;
        for (int column = 0; column < table->columns(); column += table->cellAt(infos.BodyRow + 1, column).columnSpan())
            ++cells;
        infos.BodyCellCount = cells;
    }
    return true;
}

void TRGWPRichTextParser::ProcessIteration(QTextTable *table)
{
    require(table, "ProcessIteration", "Iteration", "cannot be null");
    TRGWPIterationStructureInfos infos;
    if (!RetrieveIterationStructure(table, infos)) {
        processChildren(table);
        return;
    }
    QPointer<QTextTable> watched(table);
    // Footers, then headers, as trees: the tables named inside them work.
    if (infos.FooterRow >= 0) {
        for (QPointer<QTextTable> &inner : tablesInRows(table, infos.FooterRow + 1, table->rows() - infos.FooterRow - 1))
            if (inner)
                processParagraphTree(inner);
    }
    if (infos.HeaderRow >= 0) {
        const int end = infos.BodyRow > infos.HeaderRow ? infos.BodyRow : table->rows();
        for (QPointer<QTextTable> &inner : tablesInRows(table, infos.HeaderRow + 1, end - infos.HeaderRow - 1))
            if (inner)
                processParagraphTree(inner);
    }
    if (!watched)
        return;
    RetrieveIterationStructure(table, infos);
    const int rowsBeforeBody = table->rows();
    const bool produced = ProcessIterationBody(table, infos);
    bool blank = false;
    if (produced && OnIsBlankIteration)
        OnIsBlankIteration(*this, infos.IterationName, blank);
    if ((produced && blank) || (!produced && infos.HeaderRow < 0 && infos.FooterRow < 0)) {
        RemoveUnproducedContainer(table);
        return;
    }
    // The labels go; titles, headers, produced rows and footers stay. The
    // rows before the body kept their places; the footer label moved by the
    // rows the body added (the edits may have dropped the labels' bookmarks:
    // the rows are not looked for again).
    const int added = table->rows() - rowsBeforeBody;
    std::vector<int> labels{infos.FooterRow >= 0 ? infos.FooterRow + added : -1, infos.BodyRow, infos.HeaderRow,
                            infos.TitleRow};
    std::sort(labels.begin(), labels.end(), std::greater<int>());
    for (int row : labels) {
        if (row < 0)
            continue;
        if (table->rows() == 1) {
            removeTable(table);
            return;
        }
        table->removeRows(row, 1);
    }
}

bool TRGWPRichTextParser::ProcessIterationBody(QTextTable *table, const TRGWPIterationStructureInfos &infos)
{
    require(table, "ProcessIterationBody", "Iteration", "cannot be null");
    if (OnResetIteration)
        OnResetIteration(*this, infos.IterationName);
    const int first = infos.BodyRow + 1;
    const int end = infos.FooterRow > infos.BodyRow ? infos.FooterRow : table->rows();
    const int count = end - first;
    bool produced = false;
    if (OnNextOccurrence && count > 0 && !produceFlatBody(table, infos, first, count, produced))
        produced = produceBody(table, infos, first, count);
    else if (count > 0 && !OnNextOccurrence)
        table->removeRows(first, count);
    return produced;
}

bool TRGWPRichTextParser::produceBody(QTextTable *table, const TRGWPIterationStructureInfos &infos, int first,
                                      int count)
{
    // Qt scans the whole document's frames at the end of each edit that
    // adds a table: an occurrence is made and processed in a small document
    // of its own, then copied into the table, the copies in one edit.
    // Each change of a table's rows makes Qt rebuild its whole grid: rows
    // are added a quarter more at a time. The template rows go at the end.
    const TRGWPBodyTemplate body = readBodyTemplate(table, first, count);
    // A first paragraph's format may name a list of this document by its
    // number: in the occurrence's own document the number means nothing, and
    // the cell gets it back when copied.
    TRGWPBodyTemplate unlisted = body;
    for (TRGWPBodyTemplate::Cell &cell : unlisted.cells)
        cell.block.clearProperty(QTextFormat::ObjectIndex);
    QStringList enclosing = m_enclosingIterations;
    for (QTextFrame *frame = table; frame && frame != m_occurrenceTable; frame = frame->parentFrame())
        if (auto *around = qobject_cast<QTextTable *>(frame))
            if (const QString name = rgwp::tableName(*around, {QStringLiteral("I_")}); !name.isEmpty())
                enclosing += name;
    int at = first + count; // where the next occurrence's rows go
    int spare = 0;          // empty rows from at on
    bool produced = false;
    {
        EditBlock edit(m_document);
        quint32 occurrence = 0;
        bool has = false;
        OnNextOccurrence(*this, infos.IterationName, has, occurrence);
        while (has) {
            produced = true;
            if (spare < count) {
                const int batch = count * std::max(1, (at - first) / count / 4);
                table->insertRows(at + spare, batch);
                spare += batch;
            }
            QTextDocument own;
            own.setUndoRedoEnabled(false);
            RtfBookmarkTable::of(*m_document).storeIn(own);
            QTextTable *rows = QTextCursor(&own).insertTable(count, table->columns(), table->format());
            DuplicateBody(rows, unlisted, 0);
            std::vector<QTextCursor> emptied;
            {
                OccurrenceScope scope(*this, own, rows, enclosing);
                ParseRows(rows, 0, count, &infos);
                emptied = processCleanupQueue();
            }
            // Values given as RTF may have brought bookmarks.
            RtfBookmarkTable::of(own).storeIn(*m_document);
            TRGWPBodyTemplate made = readBodyTemplate(rows, 0, count);
            for (std::size_t i = 0; i < made.cells.size() && i < body.cells.size(); ++i)
                if (made.cells[i].block == unlisted.cells[i].block)
                    made.cells[i].block = body.cells[i].block;
            DuplicateBody(table, made, at);
            for (const QTextCursor &cursor : emptied) {
                const QTextTableCell cell = rows->cellAt(cursor);
                if (cell.isValid())
                    m_cleanup.push_back(table->cellAt(at + cell.row(), cell.column()).firstCursorPosition());
            }
            at += count;
            spare -= count;
            has = false;
            OnNextOccurrence(*this, infos.IterationName, has, occurrence);
        }
    }
    // Qt's removal of rows takes time in the square of the cells removed at
    // once: the spare rows go a few at a time.
    constexpr int kRowsRemovedAtOnce = 128;
    while (spare > 0) {
        const int rows = std::min(spare, kRowsRemovedAtOnce);
        spare -= rows;
        table->removeRows(at + spare, rows);
    }
    table->removeRows(first, count);
    return produced;
}

bool TRGWPRichTextParser::produceFlatBody(QTextTable *table, const TRGWPIterationStructureInfos &infos, int first,
                                          int count, bool &produced)
{
    if (!isFlatRows(table, first, count))
        return false;
    std::vector<BodyRow> rows;
    for (int row = first; row < first + count; ++row)
        rows.push_back(readBodyRow(*m_document, table, row));
    // The values, occurrence by occurrence, asked as the rows would be
    // filled: row by row, each row's fields last to first.
    std::vector<std::vector<std::vector<std::optional<QString>>>> occurrences;
    quint32 occurrence = 0;
    bool has = false;
    OnNextOccurrence(*this, infos.IterationName, has, occurrence);
    while (has) {
        auto &values = occurrences.emplace_back(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const QList<rgwp::MergeField> &fields = rows[r].fields;
            values[r].resize(fields.size());
            for (int f = int(fields.size()) - 1; f >= 0; --f) {
                QString value;
                if (fieldValue(fields.at(f).name, fields.at(f).start, &infos, value))
                    values[r][f] = std::move(value);
            }
        }
        has = false;
        OnNextOccurrence(*this, infos.IterationName, has, occurrence);
    }
    // Every produced row inserted at once, before the template rows, which
    // go: Qt gives new cells the format of the first cell after them, here
    // the template's, which most cells then keep. In one edit: outside one,
    // Qt places the cursor on the line after each insertion, which makes
    // each paragraph a line layout of its own.
    const int at = first;
    const int total = count * int(occurrences.size());
    {
        EditBlock edit(m_document);
        // Qt puts each row of one insertion before the ones it has just
        // made, moving them all along in its list of cells; each insertion
        // also makes it rebuild the table's grid. Pieces of about the square
        // root of the rows keep both small.
        const int piece = std::max(count, int(std::sqrt(64.0 * total)));
        for (int done = 0; done < total; done += piece)
            table->insertRows(at + done, std::min(piece, total - done));
        for (std::size_t o = 0; o < occurrences.size(); ++o)
            for (int r = 0; r < count; ++r)
                writeBodyRow(table, at + int(o) * count + r, rows[r], occurrences[o][r]);
    }
    produced = !occurrences.empty();
    table->removeRows(at + total, count);
    return true;
}

TRGWPBodyTemplate TRGWPRichTextParser::readBodyTemplate(QTextTable *table, int first, int count) const
{
    TRGWPBodyTemplate body;
    body.count = count;
    for (int row = first; row < first + count; ++row)
        for (int column = 0; column < table->columns();) {
            const QTextTableCell from = table->cellAt(row, column);
            const int span = std::max(1, from.columnSpan());
            TRGWPBodyTemplate::Cell cell;
            cell.row = row - first;
            cell.column = column;
            cell.span = span;
            cell.format = from.format();
            cell.block = from.firstCursorPosition().blockFormat();
            if (from.lastCursorPosition().position() > from.firstCursorPosition().position())
                cell.content = cellContent(from);
            body.cells.push_back(std::move(cell));
            column += span;
        }
    return body;
}

void TRGWPRichTextParser::DuplicateBody(QTextTable *table, const TRGWPBodyTemplate &body, int at)
{
    require(table, "DuplicateBody", "Iteration", "cannot be null");
    require(at >= 0 && at + body.count <= table->rows(), "DuplicateBody", "FirstRow", "is out of the table");
    for (const TRGWPBodyTemplate::Cell &source : body.cells) {
        if (source.span > 1)
            table->mergeCells(at + source.row, source.column, 1, source.span);
        QTextTableCell to = table->cellAt(at + source.row, source.column);
        to.setFormat(source.format);
        QTextCursor cursor = to.firstCursorPosition();
        cursor.setBlockFormat(source.block);
        if (!source.content.isEmpty())
            cursor.insertFragment(source.content);
    }
}

void TRGWPRichTextParser::ParseRows(QTextTable *table, int first, int count,
                                    const TRGWPIterationStructureInfos *iteration)
{
    require(table, "ParseRows", "Table", "cannot be null");
    require(iteration, "ParseRows", "Iteration", "cannot be null");
    require(first >= 0 && count >= 0, "ParseRows", "FirstRow", "cannot be negative");
    for (int row = first; row < first + count; ++row) {
        for (QPointer<QTextTable> &inner : tablesInRows(table, row, 1))
            if (inner)
                processParagraphTree(inner);
        if (table->columns() == 0)
            return;
        const QTextTableCell firstCell = table->cellAt(row, 0);
        const QTextTableCell lastCell = table->cellAt(row, table->columns() - 1);
        ProcessIterationFields(firstCell.firstPosition(), lastCell.lastPosition(), iteration);
    }
}

bool TRGWPRichTextParser::insideIterationTable(int position, const QString &iterationName) const
{
    const QString name = QStringLiteral("I_") + iterationName;
    QTextCursor cursor(m_document);
    cursor.setPosition(position);
    for (QTextFrame *frame = cursor.currentFrame(); frame && frame != m_occurrenceTable; frame = frame->parentFrame())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            if (rgwp::tableName(*table, {QStringLiteral("I_")}) == name)
                return true;
    return m_enclosingIterations.contains(name);
}

void TRGWPRichTextParser::ProcessIterationFields(int from, int to, const TRGWPIterationStructureInfos *iteration)
{
    if (!OnFieldText)
        return;
    const QList<rgwp::MergeField> fields = rgwp::mergeFields(*m_document, from, to);
    for (auto it = fields.crbegin(); it != fields.crend(); ++it) {
        QString value;
        if (fieldValue(it->name, it->start, iteration, value))
            replaceField(*it, value);
    }
}

bool TRGWPRichTextParser::fieldValue(const QString &name, int position, const TRGWPIterationStructureInfos *iteration,
                                     QString &value)
{
    if (!OnFieldText)
        return false;
    if (name.startsWith(QLatin1String("IF_"))) {
        const int dot = int(name.indexOf(QLatin1Char('.')));
        if (!iteration || dot < 0 || name.mid(3, dot - 3) != iteration->IterationName)
            return false;
        OnFieldText(*this, name.mid(name.lastIndexOf(QLatin1Char('.')) + 1), value);
        return true;
    }
    if (name.startsWith(QLatin1String("UF_"))) {
        OnFieldText(*this, name.mid(3), value);
        return true;
    }
    if (name.startsWith(QLatin1String("CF_")) || name.startsWith(QLatin1String("TF_"))) {
        bool dependent = false;
        if (OnFieldValue)
            OnFieldValue(*this, name.mid(3), dependent, value);
        return !(dependent && !(iteration && insideIterationTable(position, iteration->IterationName)));
    }
    return false;
}

void TRGWPRichTextParser::replaceField(const rgwp::MergeField &field, const QString &value)
{
    QTextCursor cursor(m_document);
    cursor.setPosition(field.start);
    cursor.setPosition(field.end, QTextCursor::KeepAnchor);
    insertValue(cursor, value, field.format);
}

void TRGWPRichTextParser::RemoveUnproducedContainer(QTextTable *table)
{
    require(table, "RemoveUnproducedContainer", "Table", "cannot be null");
    // A cell left with nothing is tidied once the walk is over.
    removeTableTidyingItsCell(table, m_cleanup);
}

std::vector<QTextCursor> TRGWPRichTextParser::processCleanupQueue()
{
    std::vector<QTextCursor> occurrenceCells;
    for (std::size_t i = 0; i < m_cleanup.size(); ++i) {
        const QTextCursor cursor = m_cleanup[i];
        QTextTable *table = cursor.currentTable();
        if (!table)
            continue;
        if (table == m_occurrenceTable) {
            occurrenceCells.push_back(cursor);
            continue;
        }
        const QTextTableCell cell = table->cellAt(cursor);
        if (!cell.isValid() || cell.columnSpan() < table->columns())
            continue; // not the only cell of its row
        if (table->rows() > 1) {
            table->removeRows(cell.row(), 1);
            continue;
        }
        removeTableTidyingItsCell(table, m_cleanup);
    }
    m_cleanup.clear();
    return occurrenceCells;
}
