/*
 * Turns a QTextDocument into RTF bytes in one pass over its frames, tables, blocks and text
 * fragments. The body is written first, because fonts and colours get their table numbers when a
 * run or cell first uses them; the head with the font and colour tables is then built from those
 * lists and the body is appended to it. Output goes through two token writers that share a flag
 * telling whether the next plain character needs a space before it. A header or footer passes
 * through the same frame walk and shares the font and colour lists, with the bookmark state
 * swapped out meanwhile.
 */
#include "RtfWriter.h"

#include "platform/rtl/CodePage.h"
#include "RtfBookmarkTable.h"
#include "RtfFormat.h"
#include "RtfPageSetup.h"
#include "RtfError.h"
#include "RtfReader.h"

#include <QColor>
#include <QHash>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Width given to a cell that carries none: an A4 text width (17 cm, in twips)
// shared by the columns.
constexpr int kDefaultTableWidth = 9638;

// What a table's rows take from its format, read once per table: a
// table's format is copied, its widths converted, at each reading.
struct TableLook
{
    explicit TableLook(const QTextTable &table)
    {
        const QTextTableFormat format = table.format();
        left = format.intProperty(rtf::RowLeft);
        gap = rtf::pixelsToTwips(format.cellPadding());
        // The border's width is not kept: a width above 0 gives each cell the same fixed border
        // words in the row definition.
        borders = format.border() > 0;
        constraints = format.columnWidthConstraints();
    }
    int left = 0;
    int gap = 0;
    bool borders = false;
    QList<QTextLength> constraints;
};

// Whether the cell at (row, column) starts there, not covered by one
// spanning from above or from the left: compared in the table's grid,
// cheaper than asking the cell its row and column.
bool startsAt(const QTextTable &table, int row, int column)
{
    const QTextTableCell cell = table.cellAt(row, column);
    // The tests for column > 0 and row > 0 keep the lookups inside the grid. For a cell over
    // columns 1 and 2, column 2 finds the same cell on its left and gives false, while column 1
    // gives true.
    return !(column > 0 && table.cellAt(row, column - 1) == cell) && !(row > 0 && table.cellAt(row - 1, column) == cell);
}

// One entry of the font table. Family and charset identify it; the hint is not compared, so the
// first run that uses a font decides its hint.
struct FontKey
{
    QString family;
    int charset = 0;
    QFont::StyleHint hint = QFont::AnyStyle;
};

// Serves one document for one run(): the body and the font and colour lists are not reset
// afterwards. It keeps a pointer to the document, which therefore has to outlive it.
class Writer
{
public:
    explicit Writer(const QTextDocument &document) : m_document(&document) {}

    QByteArray run();

private:
    void writePageSetup();
    // Writes the text of an RTF document as a header or footer group, with
    // this document's font and colour tables.
    void writeHeaderOrFooter(const char *destination, const QByteArray &rtf);
    void writeFrame(QTextFrame *frame);
    // depth: 1 for a table of the text, more for one nested in a cell.
    void writeTable(QTextTable *table, int depth);
    void writeRowDefinition(QTextTable *table, const TableLook &look, int row, QList<QTextTableCell> &cells);
    // depth: of the tables the paragraph is in, 0 outside any.
    void writeBlock(const QTextBlock &block, int depth, bool endsCell);
    void writeParagraphFormat(const QTextBlockFormat &format, int depth);
    void writeNumbering(const QTextBlock &block);
    void writeRun(const QTextCharFormat &format, const QString &text);
    void writeBookmarks(const QTextCharFormat &format);
    void writePointBookmarks(const QStringList &names);
    void writeBookmarkWord(const char *word, const QString &name);
    void moveBookmarksTo(int segment, std::vector<int> &ending, std::vector<int> &starting);
    void sweepTo(int segment, std::vector<int> &ended, std::vector<int> &started);
    void closeBookmarks();
    void writeText(const QString &text);

    void word(const char *name);
    void word(const char *name, int value);
    void raw(const QByteArray &bytes);

    int fontIndex(const QTextCharFormat &format);
    int colorIndex(const QColor &color);

    const QTextDocument *m_document; // the one being written: the main one, or a header or footer
    QByteArray m_body;
    bool m_needDelimiter = false; // the last token was a control word
    // The position of an entry is the N of \fN. Entries are only appended, since numbers already
    // written into the body must keep their meaning.
    QList<FontKey> m_fonts;
    QList<QColor> m_colors; // index 0 (automatic) is not in the list

    // Bookmarks spanning text: the document's table, read at the first run
    // inside one, and the spans written open, by index in the table.
    bool m_bookmarksRead = false;
    // Its spans are sorted by first segment after reading; m_byEnd, m_open and m_sweep hold
    // positions in that sorted list and mean nothing for another table.
    RtfBookmarkTable m_bookmarks;
    std::vector<int> m_byEnd; // indexes of the spans, by end segment
    std::set<int> m_open;
    int m_openSegment = -1; // segment whose spans m_open holds; -1 for none
    // The spans of segment m_swept, found by a walk forward through the
    // table that starts again only when the text goes back to an earlier
    // segment (text moved by editing): in the order read, each start and end
    // is met once.
    std::set<int> m_sweep;
    int m_swept = -1;
};

// Leaves out the space that may have to end a control word and sets the flag instead; writeText
// adds the space when a plain character follows. Another control word, a brace or an escape ends
// the word by itself.
void Writer::word(const char *name)
{
    m_body.append('\\');
    m_body.append(name);
    m_needDelimiter = true;
}

// The number directly follows the name, as in \li720, and the flag set by the call above stays on,
// because a digit of the text would otherwise extend the number.
void Writer::word(const char *name, int value)
{
    word(name);
    m_body.append(QByteArray::number(value));
}

// Clears the flag without looking at the bytes. They must therefore start with something that ends
// a pending control word, such as a backslash, brace or newline, and must not end in a bare
// control word when text comes next.
void Writer::raw(const QByteArray &bytes)
{
    m_body.append(bytes);
    m_needDelimiter = false;
}

// Returns the N for \fN, adding the font at its first use, or -1 when the format names no family,
// in which case the run gets no \f at all.
int Writer::fontIndex(const QTextCharFormat &format)
{
    const QStringList families = format.fontFamilies().toStringList();
    // Formats made with the single-family setter keep the older property.
    const QString family = families.isEmpty() ? format.stringProperty(QTextFormat::FontFamily)
                                              : families.first();
    if (family.isEmpty())
        return -1;
    const int charset = format.intProperty(rtf::FontCharset);
    for (int i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].family == family && m_fonts[i].charset == charset)
            return i;
    }
    // An unset hint reads as 0, which is a real hint: only a set one counts.
    const QFont::StyleHint hint =
        format.hasProperty(QTextFormat::FontStyleHint) ? format.fontStyleHint() : QFont::AnyStyle;
    m_fonts.append({family, charset, hint});
    return static_cast<int>(m_fonts.size() - 1);
}

// Returns the number for \cf, \highlight and \clcbpat. It is the list position plus 1, as entry 0
// of the colour table is the automatic colour: the first colour added gets 1. QColor::rgb() leaves
// alpha out, so colours that differ only in transparency share an entry.
int Writer::colorIndex(const QColor &color)
{
    const QRgb rgb = color.rgb();
    for (int i = 0; i < m_colors.size(); ++i) {
        if (m_colors[i].rgb() == rgb)
            return i + 1;
    }
    m_colors.append(color);
    return static_cast<int>(m_colors.size());
}

// Works on one UTF-16 unit at a time, so a character outside the basic plane arrives as two
// surrogates, each handled by itself.
void Writer::writeText(const QString &text)
{
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            raw(QByteArray("\\") + char(u));
        } else if (u == u'\t') {
            word("tab");
        } else if (u == 0x2028 || u == 0x2029 || u == u'\n') {
            word("line");
        } else if (u == 0x00A0) {
            raw("\\~");
        } else if (u == 0x00AD) {
            raw("\\-");
        } else if (u == 0x2011) {
            raw("\\_");
        } else if (u == QChar::ObjectReplacementCharacter || u < 0x20) {
            // Tab and line feed are below 0x20 too, so their branches have to come before this
            // one.
            continue; // embedded objects and control characters are not text
        } else if (u < 0x80) {
            // Without the space, \b followed by "old" would read as \bold, and \fs24 followed by
            // "5" as \fs245. It is needed before a space of the text as well, since a reader
            // swallows the first space after a control word.
            if (m_needDelimiter)
                m_body.append(' ');
            m_body.append(char(u));
            m_needDelimiter = false;
        } else {
            bool lossy = false;
            const QByteArray encoded = CodePage::cp1252().encode(QString(ch), &lossy);
            if (!lossy) {
                const auto byte = static_cast<unsigned char>(encoded.at(0));
                raw(QByteArray("\\'") + QByteArray::number(byte, 16).rightJustified(2, '0'));
            } else {
                // \uN takes a signed 16-bit value; "?" is the fallback of \uc1.
                word("u", static_cast<qint16>(u));
                raw("?");
            }
        }
    }
}

// Start and end are written next to each other, which marks a position without enclosing text.
void Writer::writePointBookmarks(const QStringList &names)
{
    for (const QString &name : names) {
        writeBookmarkWord("bkmkstart", name);
        writeBookmarkWord("bkmkend", name);
    }
}

// The space ends the control word here, so the name gets no second one. The name goes through
// writeText so that braces and backslashes in it are escaped and cannot end the group early.
void Writer::writeBookmarkWord(const char *word, const QString &name)
{
    raw(QByteArray("{\\*\\") + word + ' ');
    writeText(name);
    raw("}");
}

// Moves the walk from segment m_swept to segment and reports the spans that left and joined it. A
// span covers first up to but not including end: with A = 0..2 and B = 1..4, moving to 0 starts A,
// moving to 1 starts B, and moving to 2 ends A.
void Writer::sweepTo(int segment, std::vector<int> &ended, std::vector<int> &started)
{
    // Going back starts again from an empty set. What is then reported as started is all that
    // covers segment, not the difference from the spans open in the output; the caller has to work
    // that out.
    if (segment < m_swept) {
        m_sweep.clear();
        m_swept = -1;
    }
    const QList<RtfBookmarkSpan> &spans = m_bookmarks.spans;
    // Spans ending in (m_swept, segment]; those the walk held leave it.
    auto endAfter = std::upper_bound(m_byEnd.cbegin(), m_byEnd.cend(), m_swept,
                                     [&](int s, int i) { return s < spans[i].end; });
    // A span that both starts and ends within the step was never in m_sweep, so erase finds
    // nothing and it is not reported.
    for (; endAfter != m_byEnd.cend() && spans[*endAfter].end <= segment; ++endAfter)
        if (m_sweep.erase(*endAfter))
            ended.push_back(*endAfter);
    // m_byEnd yields them by end segment; sorting by index gives the same order as the set
    // differences in moveBookmarksTo.
    std::sort(ended.begin(), ended.end());
    // Spans starting in (m_swept, segment] and going on past it join.
    auto first = std::upper_bound(spans.cbegin(), spans.cend(), m_swept,
                                  [](int s, const RtfBookmarkSpan &span) { return s < span.first; });
    for (; first != spans.cend() && first->first <= segment; ++first) {
        // Spans already over at segment are skipped, empty ones included.
        if (first->end > segment) {
            const int index = int(first - spans.cbegin());
            m_sweep.insert(index);
            started.push_back(index);
        }
    }
    m_swept = segment;
}

// Makes m_open the set of spans covering segment and returns what has to be ended and started in
// the output for that. A negative segment means text outside any span.
void Writer::moveBookmarksTo(int segment, std::vector<int> &ending, std::vector<int> &starting)
{
    if (segment == m_openSegment)
        return;
    // Ends all open spans but leaves the walk where it is, so that a later segment can go on from
    // there.
    if (segment < 0) {
        ending.assign(m_open.cbegin(), m_open.cend());
        m_open.clear();
        m_openSegment = -1;
        return;
    }
    // Has to be read before sweepTo moves m_swept. When true, m_open and m_sweep hold the same
    // spans, so on a forward move the steps of the walk are exactly the change.
    const bool openWasSwept = m_openSegment >= 0 && m_openSegment == m_swept;
    std::vector<int> ended, started;
    sweepTo(segment, ended, started);
    if (openWasSwept && m_openSegment < segment) {
        // The walk's own steps are the change.
        ending = std::move(ended);
        starting = std::move(started);
    } else {
        // After a run outside any span, or a move back, the two sets are compared in full.
        // set_difference needs sorted input, which std::set gives.
        std::set_difference(m_open.cbegin(), m_open.cend(), m_sweep.cbegin(), m_sweep.cend(),
                            std::back_inserter(ending));
        std::set_difference(m_sweep.cbegin(), m_sweep.cend(), m_open.cbegin(), m_open.cend(),
                            std::back_inserter(starting));
    }
    for (int i : ending)
        m_open.erase(i);
    m_open.insert(starting.cbegin(), starting.cend());
    m_openSegment = segment;
}

// Called before a run's group is opened, so the bookmark groups stand between runs. The table is
// read and sorted once, at the first run that carries a segment; a document without such runs
// never pays for it.
void Writer::writeBookmarks(const QTextCharFormat &format)
{
    int segment = -1;
    if (format.hasProperty(rtf::BookmarkSegment)) {
        if (!m_bookmarksRead) {
            m_bookmarksRead = true;
            m_bookmarks = RtfBookmarkTable::of(*m_document);
            // sweepTo does binary searches by first segment here and by end segment in m_byEnd, so
            // both orders are required. The indexes are made after this sort, because it moves the
            // spans.
            std::stable_sort(m_bookmarks.spans.begin(), m_bookmarks.spans.end(),
                             [](const RtfBookmarkSpan &a, const RtfBookmarkSpan &b) { return a.first < b.first; });
            for (int i = 0; i < m_bookmarks.spans.size(); ++i)
                m_byEnd.push_back(i);
            std::stable_sort(m_byEnd.begin(), m_byEnd.end(), [&](int a, int b) {
                return m_bookmarks.spans[a].end < m_bookmarks.spans[b].end;
            });
        }
        // A negative value would be taken for "outside any span", so it is raised to 0.
        segment = qMax(format.intProperty(rtf::BookmarkSegment), 0);
    }
    std::vector<int> ending, starting;
    moveBookmarksTo(segment, ending, starting);
    // Spans that stop here are ended first, then the point bookmarks are written, then new spans
    // start. A point at the border of two spans thus lies in neither.
    for (int i : ending)
        writeBookmarkWord("bkmkend", m_bookmarks.spans[i].name);
    writePointBookmarks(format.property(rtf::PointBookmarks).toStringList());
    for (int i : starting)
        writeBookmarkWord("bkmkstart", m_bookmarks.spans[i].name);
}

// Ends the spans still open when the text is over, as no further run comes to end them. It has to
// run while m_bookmarks is still the table that the indexes in m_open belong to.
void Writer::closeBookmarks()
{
    for (int i : m_open)
        writeBookmarkWord("bkmkend", m_bookmarks.spans[i].name);
    m_open.clear();
    m_openSegment = -1;
}

// The run's braces limit its formatting, so nothing has to be switched off afterwards: bold "Hi"
// in font 0 gives {\f0\b Hi}.
void Writer::writeRun(const QTextCharFormat &f, const QString &text)
{
    writeBookmarks(f);
    raw("{");
    const int font = fontIndex(f);
    if (font >= 0)
        word("f", font);
    // An unset size reads as 0 and would be written as \fs0.
    if (f.hasProperty(QTextFormat::FontPointSize))
        word("fs", rtf::pointsToHalfPoints(f.fontPointSize()));
    // RTF has just bold or not bold here: weights from DemiBold up become \b, while lighter ones
    // such as Medium are written as normal.
    if (f.fontWeight() >= QFont::DemiBold)
        word("b");
    if (f.fontItalic())
        word("i");
    switch (f.underlineStyle()) {
    case QTextCharFormat::NoUnderline: break;
    case QTextCharFormat::DotLine: word("uld"); break;
    case QTextCharFormat::DashUnderline: word("uldash"); break;
    case QTextCharFormat::DashDotLine: word("uldashd"); break;
    case QTextCharFormat::DashDotDotLine: word("uldashdd"); break;
    case QTextCharFormat::WaveUnderline: word("ulwave"); break;
    default: word("ul"); break;
    }
    if (f.fontStrikeOut())
        word("strike");
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        word("cf", colorIndex(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        word("highlight", colorIndex(f.background().color()));
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        word("super");
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        word("sub");
    if (f.fontCapitalization() == QFont::AllUppercase)
        word("caps");
    else if (f.fontCapitalization() == QFont::SmallCaps)
        word("scaps");
    writeText(text);
    raw("}");
}

// \pard resets the paragraph to its defaults, which is why zero margins and left alignment can be
// left out below. A paragraph at depth 1 gets \intbl, one at depth 2 gets \intbl\itap2.
void Writer::writeParagraphFormat(const QTextBlockFormat &f, int depth)
{
    word("pard");
    if (depth > 0)
        word("intbl");
    if (depth > 1)
        word("itap", depth);
    const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignJustify)
        word("qj");
    else if (align & Qt::AlignHCenter)
        word("qc");
    else if (align & Qt::AlignRight)
        word("qr");
    if (const int v = rtf::pixelsToTwips(f.leftMargin())) word("li", v);
    if (const int v = rtf::pixelsToTwips(f.rightMargin())) word("ri", v);
    if (const int v = rtf::pixelsToTwips(f.textIndent())) word("fi", v);
    if (const int v = rtf::pixelsToTwips(f.topMargin())) word("sb", v);
    if (const int v = rtf::pixelsToTwips(f.bottomMargin())) word("sa", v);
    // The sign and \slmult tell the kinds apart: \slmult1 is a multiple of single spacing,
    // \slmult0 with a positive value is a minimum, and with a negative value an exact height.
    // Other types write nothing and keep the default.
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        word("sl", rtf::percentToLineMultiple(f.lineHeight()));
        word("slmult", 1);
        break;
    case QTextBlockFormat::MinimumHeight:
        word("sl", rtf::pixelsToTwips(f.lineHeight()));
        word("slmult", 0);
        break;
    case QTextBlockFormat::FixedHeight:
        word("sl", -rtf::pixelsToTwips(f.lineHeight()));
        word("slmult", 0);
        break;
    default:
        break;
    }
    // The kind applies to the next \tx, so it has to come before it. A left tab has no kind word.
    for (const QTextOption::Tab &tab : f.tabPositions()) {
        if (tab.type == QTextOption::RightTab) word("tqr");
        else if (tab.type == QTextOption::CenterTab) word("tqc");
        else if (tab.type == QTextOption::DelimiterTab) word("tqdec");
        word("tx", rtf::pixelsToTwips(tab.position));
    }
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        word("pagebb");
}

// Has to follow writeParagraphFormat, whose \pard would reset the numbering. Paragraphs outside a
// list get nothing.
void Writer::writeNumbering(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list)
        return;
    // \pntext carries the marker for readers that do not number paragraphs.
    const QTextListFormat::Style style = list->format().style();
    if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare) {
        // Disc, circle and square are all written as the same bullet.
        raw("{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\bullet}}");
        return;
    }
    raw("{\\pntext ");
    writeText(list->itemText(block));
    raw("\\tab}{\\*\\pn\\pnlvlbody");
    switch (style) {
    case QTextListFormat::ListLowerAlpha: raw("\\pnlcltr"); break;
    case QTextListFormat::ListUpperAlpha: raw("\\pnucltr"); break;
    case QTextListFormat::ListLowerRoman: raw("\\pnlcrm"); break;
    case QTextListFormat::ListUpperRoman: raw("\\pnucrm"); break;
    default: raw("\\pndec"); break;
    }
    raw("\\pnstart1\\pnindent0{\\pntxta .}}");
}

void Writer::writeBlock(const QTextBlock &block, int depth, bool endsCell)
{
    writeParagraphFormat(block.blockFormat(), depth);
    writeNumbering(block);
    int openField = -1; // FieldId of the field group being written, -1 when none
    QString openInstruction;
    // Two braces: one ends the \fldrslt group, the other the \field group around it.
    auto closeField = [&] {
        if (openField >= 0)
            raw("}}");
        openField = -1;
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat f = fragment.charFormat();
        const QString instruction = f.property(rtf::FieldInstruction).toString();
        const int id = f.intProperty(rtf::FieldId);
        // Runs with the same id and instruction share one field group, so a result that is partly
        // bold stays one field. Two adjacent fields with equal instructions are still kept apart
        // by their ids.
        if (openField >= 0 && (instruction.isEmpty() || id != openField || instruction != openInstruction))
            closeField();
        if (!instruction.isEmpty() && openField < 0) {
            raw("{\\field{\\*\\fldinst ");
            writeText(instruction);
            raw("}{\\fldrslt ");
            openField = id;
            openInstruction = instruction;
        }
        writeRun(f, fragment.text());
    }
    // The group must not reach over the paragraph's end mark. A field that goes on in the next
    // block is opened again there with its instruction.
    closeField();
    writePointBookmarks(block.blockFormat().property(rtf::TrailingBookmarks).toStringList());
    // The last paragraph of a cell is ended by the cell mark alone: a cell with two paragraphs
    // gives \par, then \cell, or \nestcell in a nested table.
    word(!endsCell ? "par" : depth > 1 ? "nestcell" : "cell");
    raw("\n");
}

// Writes \trowd and the definitions of the cells that start in row r, and appends those cells to
// cells from left to right, so that the caller writes their content in the same order.
void Writer::writeRowDefinition(QTextTable *table, const TableLook &look, int r, QList<QTextTableCell> &cells)
{
    const int left = look.left;
    const int gap = look.gap;
    const bool borders = look.borders;
    const QList<QTextLength> &constraints = look.constraints;
    word("trowd");
    if (gap) word("trgaph", gap);
    if (left) word("trleft", left);
    int right = left;
    for (int c = 0; c < table->columns(); ++c) {
        if (!startsAt(*table, r, c))
            continue; // covered by a merged cell
        const QTextTableCell cell = table->cellAt(r, c);
        const QTextCharFormat format = cell.format();
        // The cell's own width comes first, then the column's constraint, then an equal share. A
        // 25 % column gets qRound(2409.5) = 2410; three columns without any width get 9638 / 3 =
        // 3212 each.
        int width = format.intProperty(rtf::CellWidth);
        if (width <= 0 && c < constraints.size()) {
            const QTextLength &l = constraints[c];
            if (l.type() == QTextLength::FixedLength)
                width = rtf::pixelsToTwips(l.rawValue());
            else if (l.type() == QTextLength::PercentageLength)
                width = qRound(l.rawValue() * kDefaultTableWidth / 100);
        }
        if (width <= 0)
            width = kDefaultTableWidth / table->columns();
        // \cellx takes the cell's right edge, not its width: from left 0, widths of 3000 and 2000
        // give \cellx3000 and \cellx5000.
        right += width;
        // Borders and shading belong to the \cellx that follows them, so they are written before
        // it.
        if (borders)
            raw("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10");
        const QTextTableCellFormat cf = format.toTableCellFormat();
        if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
            word("clcbpat", colorIndex(cf.background().color()));
        word("cellx", right);
        cells.append(cell);
    }
}

// Goes row by row. A table inside a cell is written by recursion, before the mark that ends the
// outer cell.
void Writer::writeTable(QTextTable *table, int depth)
{
    const TableLook look(*table);
    for (int r = 0; r < table->rows(); ++r) {
        // The row's definition comes first in a table of the text; a nested
        // row's comes after its cells, in its \nesttableprops.
        QList<QTextTableCell> cells;
        if (depth == 1) {
            writeRowDefinition(table, look, r, cells);
            raw("\n");
        } else {
            for (int c = 0; c < table->columns(); ++c)
                if (startsAt(*table, r, c))
                    cells.append(table->cellAt(r, c));
        }
        for (const QTextTableCell &cell : cells) {
            // Found from the position: a cursor would lay the block out.
            const QTextBlock last = m_document->findBlock(cell.lastPosition());
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (QTextFrame *child = it.currentFrame()) {
                    if (auto *inner = qobject_cast<QTextTable *>(child))
                        writeTable(inner, depth + 1);
                    continue;
                }
                const QTextBlock b = it.currentBlock();
                writeBlock(b, depth, b == last);
            }
        }
        if (depth == 1) {
            word("row");
        } else {
            // Filled by the call below but not used further: the content was already written from
            // cells.
            QList<QTextTableCell> defined;
            raw("{\\*\\nesttableprops ");
            writeRowDefinition(table, look, r, defined);
            word("nestrow");
            // Readers that know nested tables skip this group; for others it ends a paragraph,
            // which keeps the rows apart.
            raw("}{\\nonesttables\\par}");
        }
        raw("\n");
    }
}

// Writes the blocks and tables of a frame in order. A child frame that is not a table is written
// in place, its paragraphs at the level of the text.
void Writer::writeFrame(QTextFrame *frame)
{
    bool afterTable = false;
    bool first = true;
    // first is cleared in the loop header so that the continue after a child frame clears it as
    // well.
    for (auto it = frame->begin(); !it.atEnd(); ++it, first = false) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                writeTable(table, 1);
            else
                writeFrame(child);
            afterTable = true;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        auto next = it;
        ++next;
        // The document always holds a block before and after a table; empty
        // at the start or the end of the document, they are the document's,
        // not the text's.
        const bool empty = block.length() <= 1
            && block.blockFormat().property(rtf::TrailingBookmarks).toStringList().isEmpty();
        const bool beforeTable = !next.atEnd() && qobject_cast<QTextTable *>(next.currentFrame());
        // A document holding just a table consists of an empty block, the table and an empty
        // block; neither block is written. An empty block between two tables is kept.
        const bool forced = empty && ((next.atEnd() && afterTable) || (first && beforeTable));
        if (!forced)
            writeBlock(block, 0, false);
        afterTable = false;
    }
}

void Writer::writeHeaderOrFooter(const char *destination, const QByteArray &rtf)
{
    // Both returns happen before any state is swapped, so there is nothing to restore.
    if (rtf.isEmpty())
        return;
    QTextDocument text;
    try {
        RtfReader::read(rtf, text);
    } catch (const ERtfError &) {
        return; // stored by hand and not RTF: there is nothing to write
    }
    // Its bookmarks are its own: the walk over them starts afresh and the
    // main document's goes on after it.
    const QTextDocument *main = m_document;
    const bool read = m_bookmarksRead;
    RtfBookmarkTable bookmarks = std::move(m_bookmarks);
    std::vector<int> byEnd = std::move(m_byEnd);
    m_document = &text;
    m_bookmarksRead = false;
    m_bookmarks = RtfBookmarkTable();
    // A moved-from vector has no promised content, and writeBookmarks appends to this one, so it
    // is emptied explicitly.
    m_byEnd.clear();
    m_sweep.clear();
    m_swept = -1;
    raw(QByteArray("{\\") + destination + "\n");
    writeFrame(text.rootFrame());
    // Before the main table is put back, since m_open holds indexes into this document's table. It
    // also leaves m_open empty for the main text.
    closeBookmarks();
    raw("}\n");
    m_document = main;
    m_bookmarksRead = read;
    m_bookmarks = std::move(bookmarks);
    m_byEnd = std::move(byEnd);
    // The walk's indexes refer to the header's or footer's table and would point at wrong spans in
    // the main one.
    m_sweep.clear();
    m_swept = -1;
}

// Writes the paper size and margins, then the header and footer groups, all of which have to stand
// before the text. A document with no stored setup gets none of them.
void Writer::writePageSetup()
{
    if (!RtfPageSetup::isStoredIn(*m_document))
        return;
    const RtfPageSetup page = RtfPageSetup::of(*m_document);
    word("paperw", page.paperWidth);
    word("paperh", page.paperHeight);
    word("margl", page.marginLeft);
    word("margr", page.marginRight);
    word("margt", page.marginTop);
    word("margb", page.marginBottom);
    word("headery", page.headerY);
    word("footery", page.footerY);
    raw("\n");
    writeHeaderOrFooter("header", page.header);
    writeHeaderOrFooter("footer", page.footer);
}

// The body has to be complete before the head is begun, since writing it, headers and footers
// included, is what fills m_fonts and m_colors.
QByteArray Writer::run()
{
    writePageSetup();
    writeFrame(m_document->rootFrame());
    closeBookmarks();

    QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\uc1";
    head += "{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i) {
        const FontKey &font = m_fonts[i];
        head += "{\\f" + QByteArray::number(i);
        switch (font.hint) {
        case QFont::Serif: head += "\\froman"; break;
        case QFont::SansSerif: head += "\\fswiss"; break;
        case QFont::TypeWriter: head += "\\fmodern"; break;
        case QFont::Cursive: head += "\\fscript"; break;
        case QFont::Decorative: head += "\\fdecor"; break;
        default: head += "\\fnil"; break;
        }
        head += "\\fcharset" + QByteArray::number(font.charset) + " ";
        // writeText appends to m_body, so the two buffers change places while the font name is
        // escaped and then change back. The flag is cleared because the space after \fcharset
        // already ends that word; otherwise the name could gain a leading space.
        m_body.swap(head);
        m_needDelimiter = false;
        writeText(font.family);
        m_body.swap(head);
        head += ";}";
    }
    // The lone semicolon is entry 0, the automatic colour; colorIndex counts from 1 because of it.
    head += "}\n{\\colortbl ;";
    for (const QColor &c : m_colors) {
        head += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
            + "\\blue" + QByteArray::number(c.blue()) + ";";
    }
    head += "}\n";
    // One copy of the body, the largest part, into its final place.
    head.reserve(head.size() + m_body.size() + 1);
    head += m_body;
    // Closes the {\rtf1 group opened at the start of the head; the extra byte reserved above is
    // for this brace.
    head += '}';
    return head;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument &document)
{
    Writer writer(document);
    return writer.run();
}
