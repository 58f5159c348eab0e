#include "RtfReader.h"

#include "platform/rtl/CodePage.h"
#include "RtfBookmarkTable.h"
#include "RtfError.h"
#include "RtfFormat.h"
#include "RtfPageSetup.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

enum class Destination {
    Text,        // document text
    Skip,        // kept out of the text
    Field,       // \field group itself: only its sub-destinations count
    FieldInst,   // instruction of the innermost field
    FontTable,
    ColorTable,
    BookmarkStart,
    BookmarkEnd,
    Numbering,         // {\*\pn ...}: the paragraph's bullet or numbering
    ListTable,         // \listtable: list ids and the numbering of their first level
    ListOverrideTable, // \listoverridetable: \lsN to list ids
    NestTableProps,    // {\*\nesttableprops ...}: a nested row's definition and its \nestrow
};

struct CharState
{
    int font = -1; // index in the font table; -1 for the default font
    int halfPoints = 24; // 12 pt, RTF's default size
    bool bold = false;
    bool italic = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    bool strike = false;
    int foreground = 0; // colour table index; 0 is automatic
    int background = 0;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    QFont::Capitalization caps = QFont::MixedCase;
};

struct ParaState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0, right = 0, firstLine = 0; // twips
    int before = 0, after = 0; // twips
    int lineSpacing = 0; // \sl, twips or 240ths of a line
    bool lineMultiple = false; // \slmult1
    QList<QTextOption::Tab> tabs; // positions in pixels
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    bool inTable = false;
    int nesting = -1; // \itapN: the depth of tables the paragraph is in; -1 when not given
    bool pageBreakBefore = false;
    QTextListFormat::Style list = QTextListFormat::ListStyleUndefined; // none
};

// A group whose bytes are kept as they stand: the font and colour tables and
// the header and footer, which become documents of their own.
enum class Capture { None, FontTable, ColorTable, Header, Footer };

struct GroupState
{
    Destination destination = Destination::Text;
    qsizetype start = 0; // offset of the group's "{"
    Capture capture = Capture::None; // set on the group that holds the word only
    qsizetype captureFrom = 0; // offset of what the capture keeps
    CharState chars;
    ParaState para;
    int unicodeSkip = 1; // \ucN
    int field = 0; // field of this \field group (index + 1), 0 outside
    int resultField = 0; // field whose result the text is (index + 1), 0 outside
    bool ignorableNext = false; // "\*" seen: an unknown destination word skips the group
};

struct FontEntry
{
    QString name;
    QFont::StyleHint hint = QFont::AnyStyle;
    int charset = 0;
};

struct Field
{
    QString instruction;
};

// A row definition (\trowd ... \cellxN), one per depth of tables.
struct RowDefinition
{
    QList<int> cellRights; // \cellxN, twips
    QList<int> cellShades; // \clcbpatN of each cell, 0 for none
    int nextCellShade = 0; // \clcbpatN waiting for its \cellx
    int left = 0; // \trleftN, twips
    int gap = 0; // \trgaphN, twips
    bool borders = false;
};

// A table being read, at one depth.
struct TableLevel
{
    QTextTable *table = nullptr;
    int row = 0;
    int cellsInRow = 0; // cells of the current row ended by \cell
    bool cellDone = false; // \cell seen, the next cell not opened yet
    bool rowDone = false; // \row seen, the next row not opened yet
    bool cellOpen = false; // content went into the current cell, no \cell yet
    int columnsUsed = 1; // columns the cells read so far need
    std::vector<int> rowCells; // cells read per row
};

// A run of "\row" words that seem to end rows of one table: each but the
// last followed by the next row's "\trowd". Read ahead to make the table
// in one piece, which Qt does much faster than adding rows to it.
struct RowRun
{
    int rows = 0; // from this row word to the run's end
    int cells = 0; // the most "\cell" words before one of those row words
};

// Widest cell kept, in twips (22 inches, the widest page there is).
constexpr qint64 kMaxCellWidth = 31680;

// List style of an RTF level number format (\levelnfcN).
QTextListFormat::Style listStyleOf(int levelNumberFormat)
{
    switch (levelNumberFormat) {
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    case 23: return QTextListFormat::ListDisc;
    case 255: return QTextListFormat::ListStyleUndefined;
    default: return QTextListFormat::ListDecimal;
    }
}

// Paragraphs one list takes. Each paragraph added makes Qt mark every
// paragraph of its list changed, so a list's cost is the square of its length:
// consecutive paragraphs with the same bullets or numbering go into lists of
// at most this many. Bullets look the same whatever their list; numbers go on
// counting within a list only, so numbered lists are cut much further apart,
// beyond what a real text numbers.
int maxListItems(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListSquare:
        return 64;
    default:
        return 1000;
    }
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c)
{
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Sets rtf::ListValuesHash from the lists format holds, when it holds one.
void hashListValues(QTextFormat &format)
{
    size_t hash = 0;
    bool lists = false;
    for (int property : {int(rtf::PointBookmarks), int(rtf::TrailingBookmarks), int(QTextFormat::FontFamilies)}) {
        if (!format.hasProperty(property))
            continue;
        lists = true;
        hash = qHashMulti(hash, property, format.property(property).toStringList());
    }
    if (format.hasProperty(QTextFormat::TabPositions)) {
        lists = true;
        for (const QTextOption::Tab &tab : format.toBlockFormat().tabPositions())
            hash = qHashMulti(hash, tab.position, int(tab.type));
    }
    if (format.hasProperty(QTextFormat::TableColumnWidthConstraints)) {
        lists = true;
        for (const QTextLength &width : format.toTableFormat().columnWidthConstraints())
            hash = qHashMulti(hash, int(width.type()), width.rawValue());
    }
    if (lists)
        format.setProperty(rtf::ListValuesHash, static_cast<int>(hash & INT_MAX));
}

class Parser
{
public:
    Parser(const QByteArray &rtf, QTextDocument &document)
        : m_data(rtf), m_document(document), m_cursor(&document)
    {
    }

    void run();
    // Stores the bookmarks read on the document, the unclosed ones spanning
    // to its end.
    void storeBookmarks();
    // Stores the page, header and footer on the document when the RTF gave
    // any of them.
    void storePageSetup();

private:
    // Finds the row words ahead and their runs.
    void scanRows();
    // tokens
    void openGroup();
    void closeGroup();
    void controlWord(const QByteArray &word, bool hasParam, int param);
    void controlSymbol(char symbol);
    void textByte(unsigned char byte);
    void appendChar(QChar ch);
    bool consumeSkip();

    // destinations
    void commitFont();
    void commitColor();
    void closeBookmark(Destination which);
    bool pageWord(const QByteArray &word, int param);
    void endCapture(const GroupState &group);

    // document
    void flushText();
    // Depth of tables of the current paragraph (0 outside any).
    int paragraphDepth() const;
    // Opens or closes tables down to depth, and moves to where content goes.
    void beginContent(int depth);
    void endParagraph();
    void applyBlockFormat();
    QTextCharFormat charFormat() const;
    void cellEnd(int depth);
    // Ends the row of the table at depth, closing the tables inside it.
    void rowEndAt(int depth);
    void rowEnd();
    void moveToNextCell();
    void startTable();
    void endTable();
    bool rowDefinitionWord(const QByteArray &word, int param, RowDefinition &definition);
    RowDefinition &rowDefinition(int depth);

    // After the document's own group closed, its last state ends the reading.
    GroupState &state() { return m_stack.empty() ? m_outer : m_stack.back(); }
    const GroupState &state() const { return m_stack.empty() ? m_outer : m_stack.back(); }

    const QByteArray &m_data;
    QTextDocument &m_document;
    QTextCursor m_cursor;
    std::vector<GroupState> m_stack;
    GroupState m_outer;
    bool m_started = false; // the outer "{\rtf" group was opened
    bool m_finished = false; // the outer group was closed
    int m_skipChars = 0; // \uN fallback characters still to skip
    qsizetype m_pos = 0; // of the next byte to read
    // Offsets of the "\row" and "\nestrow" words of the text, to size
    // tables ahead.
    std::vector<qsizetype> m_rowWords;
    std::vector<qsizetype> m_nestRowWords;
    std::vector<RowRun> m_rowRuns; // by row word
    // Cleared once a table proved smaller than its row words said: the
    // next ones grow as they are read, so that text made to mislead the
    // guess costs one wrong guess, not one per table.
    bool m_sizeAhead = true;

    QString m_text; // text of the current run, not yet in the document
    QString m_destText; // text of a font name, bookmark name or field instruction

    int m_defaultFont = 0; // \deffN; font 0 when the document names none
    RtfPageSetup m_page;
    bool m_pageGiven = false;
    QByteArray m_fontTableBytes; // the font table group as it stands
    QByteArray m_colorTableBytes;
    QByteArray m_headerBytes; // content of the header group, without its braces
    QByteArray m_footerBytes;
    bool m_headerRead = false;
    bool m_footerRead = false;
    QHash<int, FontEntry> m_fonts;
    int m_fontNumber = -1;
    FontEntry m_font;
    QList<QColor> m_colors; // index 0 is automatic (invalid colour)
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;

    std::vector<Field> m_fields;

    RtfBookmarkTable m_bookmarks;
    int m_segment = 0; // of the text being read, in m_bookmarks
    QHash<QString, int> m_openSpans; // bookmarks spanning the text being read, to their span
    QHash<QString, qint64> m_bookmarkStart; // characters read when each opened
    QStringList m_pointBookmarks; // bookmarks waiting for the next character
    qint64 m_charCount = 0;

    bool m_needBlock = false; // the current block is finished: content opens a new one
    bool m_pageBreakNext = false; // the next block starts a page (\page)
    bool m_blockPageBreak = false; // the current block starts a page

    // lists
    QHash<int, int> m_listFormats; // \listid to \levelnfc of its first level
    QHash<int, QTextListFormat::Style> m_overrides; // \lsN to list style
    int m_levelFormat = -1; // \levelnfc of the list being read, -1 before its first level
    int m_overrideList = 0; // \listid of the override being read
    // List of the last paragraph, when it had one. The document deletes a
    // list whose last paragraph leaves it, so it is watched.
    QPointer<QTextList> m_list;
    int m_listItems = 0; // paragraphs in m_list

    // tables being read, outermost first; row definitions by depth - 1
    std::vector<TableLevel> m_tables;
    std::vector<RowDefinition> m_rowDefinitions;
};

void Parser::scanRows()
{
    const qsizetype size = m_data.size();
    const auto isWord = [&](qsizetype at, QByteArrayView name) {
        return QByteArrayView(m_data).sliced(at + 1).startsWith(name)
            && (at + 1 + name.size() >= size || !isLetter(m_data[at + 1 + name.size()]));
    };
    int cells = 0;
    std::vector<int> cellsBefore;
    std::vector<bool> continued;
    for (qsizetype i = 0; i + 1 < size; ++i) {
        if (m_data[i] != '\\')
            continue;
        if (isWord(i, "row")) {
            m_rowWords.push_back(i);
            cellsBefore.push_back(cells);
            cells = 0;
            qsizetype next = i + 4;
            while (next < size && (m_data[next] == ' ' || m_data[next] == '\r' || m_data[next] == '\n'
                                   || m_data[next] == '{' || m_data[next] == '}'))
                ++next;
            continued.push_back(next < size && m_data[next] == '\\' && isWord(next, "trowd"));
        } else if (isWord(i, "nestrow")) {
            m_nestRowWords.push_back(i);
        } else if (isWord(i, "cell")) {
            ++cells;
        }
        ++i; // an escaped "\\" is no word
    }
    m_rowRuns.resize(m_rowWords.size());
    for (std::size_t i = m_rowWords.size(); i-- > 0;) {
        const bool next = continued[i] && i + 1 < m_rowWords.size();
        m_rowRuns[i].rows = 1 + (next ? m_rowRuns[i + 1].rows : 0);
        m_rowRuns[i].cells = std::max(cellsBefore[i], next ? m_rowRuns[i + 1].cells : 0);
    }
}

void Parser::run()
{
    const qsizetype size = m_data.size();
    qsizetype &pos = m_pos;
    scanRows();
    while (pos < size && !m_finished) {
        const char c = m_data[pos];
        if (c == '{') {
            ++pos;
            openGroup();
        } else if (c == '}') {
            ++pos;
            closeGroup();
        } else if (c == '\\') {
            ++pos;
            if (pos >= size)
                break;
            const char n = m_data[pos];
            if (isLetter(n)) {
                const qsizetype start = pos;
                while (pos < size && isLetter(m_data[pos]))
                    ++pos;
                // A control word has at most 32 letters; longer ones are unknown.
                const QByteArray word = m_data.mid(start, qMin<qsizetype>(pos - start, 33));
                bool negative = false;
                if (pos < size && m_data[pos] == '-' && pos + 1 < size && isDigit(m_data[pos + 1])) {
                    negative = true;
                    ++pos;
                }
                bool hasParam = false;
                qint64 value = 0;
                while (pos < size && isDigit(m_data[pos])) {
                    hasParam = true;
                    value = qMin<qint64>(value * 10 + (m_data[pos] - '0'), qint64(INT_MAX));
                    ++pos;
                }
                if (pos < size && m_data[pos] == ' ')
                    ++pos;
                const int param = static_cast<int>(negative ? -value : value);
                if (QByteArrayView(word) == "bin") {
                    // Binary data: never text; only pictures and objects hold it.
                    pos += qMin<qsizetype>(qMax(param, 0), size - pos);
                    if (m_skipChars > 0)
                        --m_skipChars;
                    continue;
                }
                controlWord(word, hasParam, param);
            } else if (n == '\'') {
                ++pos;
                const int hi = pos < size ? hexValue(m_data[pos]) : -1;
                const int lo = pos + 1 < size ? hexValue(m_data[pos + 1]) : -1;
                if (hi < 0 || lo < 0) {
                    pos += qMin<qsizetype>(2, size - pos); // not an escape: its two characters go
                    continue;
                }
                pos += 2;
                if (consumeSkip())
                    continue;
                textByte(static_cast<unsigned char>(hi * 16 + lo));
            } else {
                ++pos;
                controlSymbol(n);
            }
        } else if (c == '\r' || c == '\n') {
            ++pos;
        } else {
            ++pos;
            if (!m_started)
                continue;
            if (consumeSkip())
                continue;
            if (c == '\t')
                controlWord("tab", false, 0);
            else if (c != 0)
                textByte(static_cast<unsigned char>(c));
        }
    }
    flushText();
    while (!m_tables.empty()) {
        rowEnd();
        endTable();
    }
    if (!m_needBlock)
        applyBlockFormat();
}

bool Parser::consumeSkip()
{
    if (m_skipChars <= 0)
        return false;
    --m_skipChars;
    return true;
}

void Parser::openGroup()
{
    flushText();
    m_skipChars = 0;
    if (m_stack.empty()) {
        if (m_started) {
            m_finished = true; // text after the document's own group
            return;
        }
        m_stack.emplace_back();
        m_stack.back().start = m_pos - 1;
        m_started = true;
        return;
    }
    if (static_cast<int>(m_stack.size()) >= RtfReader::MaxDepth)
        throw ERtfError(QStringLiteral("Le document RTF est imbriqué sur plus de %1 niveaux")
                            .arg(RtfReader::MaxDepth));
    GroupState child = state();
    child.ignorableNext = false;
    child.start = m_pos - 1;
    child.capture = Capture::None;
    m_stack.push_back(std::move(child));
}

void Parser::closeGroup()
{
    flushText();
    m_skipChars = 0;
    if (m_stack.empty()) {
        m_finished = true;
        return;
    }
    // The document's own group has no parent: what a destination hands to
    // its parent goes nowhere then.
    GroupState *parent = m_stack.size() > 1 ? &m_stack[m_stack.size() - 2] : nullptr;
    const Destination dest = state().destination;
    const Destination parentDest = parent ? parent->destination : Destination::Skip;
    if (dest == Destination::FontTable && parentDest != Destination::FontTable)
        commitFont();
    else if (dest == Destination::FontTable && m_fontNumber >= 0 && !m_destText.trimmed().isEmpty())
        commitFont();
    else if (dest == Destination::BookmarkStart || dest == Destination::BookmarkEnd) {
        if (parentDest != dest)
            closeBookmark(dest);
    } else if (dest == Destination::Numbering && parentDest != Destination::Numbering) {
        if (parent)
            parent->para.list = state().para.list;
    } else if (dest == Destination::FieldInst && parentDest != Destination::FieldInst) {
        const int field = state().field;
        if (field > 0 && field <= static_cast<int>(m_fields.size()))
            m_fields[field - 1].instruction = m_fields[field - 1].instruction.trimmed();
    }
    if (state().capture != Capture::None)
        endCapture(state());
    if (!parent)
        m_outer = m_stack.back();
    m_stack.pop_back();
    if (m_stack.empty())
        m_finished = true;
}

void Parser::textByte(unsigned char byte)
{
    appendChar(CodePage::cp1252().decode(byte));
}

void Parser::appendChar(QChar ch)
{
    if (m_stack.empty())
        return;
    if (ch.unicode() < 0x20 && ch != u'\t')
        return; // control characters are not text
    switch (state().destination) {
    case Destination::Text:
        m_text.append(ch);
        break;
    case Destination::FontTable:
        if (ch == u';')
            commitFont();
        else
            m_destText.append(ch);
        break;
    case Destination::ColorTable:
        if (ch == u';')
            commitColor();
        break;
    case Destination::FieldInst:
        if (state().field > 0)
            m_fields[state().field - 1].instruction.append(ch);
        break;
    case Destination::BookmarkStart:
    case Destination::BookmarkEnd:
        m_destText.append(ch);
        break;
    case Destination::Skip:
    case Destination::Field:
    case Destination::Numbering:
    case Destination::ListTable:
    case Destination::ListOverrideTable:
        break;
    }
}

void Parser::commitFont()
{
    if (m_fontNumber >= 0) {
        m_font.name = m_destText.trimmed();
        if (m_font.name.endsWith(u';'))
            m_font.name.chop(1);
        m_fonts.insert(m_fontNumber, m_font);
    }
    m_fontNumber = -1;
    m_font = FontEntry();
    m_destText.clear();
}

void Parser::commitColor()
{
    if (m_colorSet)
        m_colors.append(QColor(qBound(0, m_red, 255), qBound(0, m_green, 255), qBound(0, m_blue, 255)));
    else
        m_colors.append(QColor()); // automatic
    m_red = m_green = m_blue = 0;
    m_colorSet = false;
}

void Parser::closeBookmark(Destination which)
{
    const QString name = m_destText.trimmed();
    m_destText.clear();
    if (name.isEmpty())
        return;
    if (which == Destination::BookmarkStart) {
        if (!m_openSpans.contains(name)) {
            ++m_segment;
            m_openSpans.insert(name, int(m_bookmarks.spans.size()));
            m_bookmarks.spans.append({name, m_segment, m_segment});
            m_bookmarkStart.insert(name, m_charCount);
        }
        return;
    }
    const auto open = m_openSpans.constFind(name);
    if (open == m_openSpans.constEnd())
        return; // an end without a start marks nothing
    RtfBookmarkSpan &span = m_bookmarks.spans[open.value()];
    m_openSpans.erase(open);
    ++m_segment;
    if (m_bookmarkStart.take(name) == m_charCount) {
        // No text between its start and its end: a point, on the next character.
        if (!m_pointBookmarks.contains(name))
            m_pointBookmarks.append(name);
        return;
    }
    span.end = m_segment;
}

void Parser::storeBookmarks()
{
    if (m_bookmarks.spans.isEmpty())
        return;
    m_bookmarks.segments = m_segment + 1;
    for (const int open : std::as_const(m_openSpans))
        m_bookmarks.spans[open].end = m_bookmarks.segments;
    m_bookmarks.storeIn(m_document);
}

bool Parser::pageWord(const QByteArray &word, int param)
{
    // Document words and the section's own (...sxn), the latter as Word
    // writes them for its first section.
    static const QHash<QByteArray, int RtfPageSetup::*> lengths = {
        {"paperw", &RtfPageSetup::paperWidth},    {"pgwsxn", &RtfPageSetup::paperWidth},
        {"paperh", &RtfPageSetup::paperHeight},   {"pghsxn", &RtfPageSetup::paperHeight},
        {"margl", &RtfPageSetup::marginLeft},     {"marglsxn", &RtfPageSetup::marginLeft},
        {"margr", &RtfPageSetup::marginRight},    {"margrsxn", &RtfPageSetup::marginRight},
        {"margt", &RtfPageSetup::marginTop},      {"margtsxn", &RtfPageSetup::marginTop},
        {"margb", &RtfPageSetup::marginBottom},   {"margbsxn", &RtfPageSetup::marginBottom},
        {"headery", &RtfPageSetup::headerY},      {"footery", &RtfPageSetup::footerY},
    };
    const auto it = lengths.constFind(word);
    if (it == lengths.constEnd())
        return false;
    const bool paper = word.startsWith("paper") || word.startsWith("pg");
    // A paper of nothing keeps the default; no length beyond the widest
    // paper there is.
    if (paper && param <= 0)
        return true;
    m_page.*(it.value()) = qBound(0, param, int(kMaxCellWidth));
    m_pageGiven = true;
    return true;
}

void Parser::endCapture(const GroupState &group)
{
    // m_pos is just past the group's "}".
    const qsizetype end = m_pos;
    switch (group.capture) {
    case Capture::FontTable:
        m_fontTableBytes = m_data.mid(group.start, end - group.start);
        break;
    case Capture::ColorTable:
        m_colorTableBytes = m_data.mid(group.start, end - group.start);
        break;
    case Capture::Header:
        m_headerBytes = m_data.mid(group.captureFrom, end - 1 - group.captureFrom);
        m_headerRead = true;
        break;
    case Capture::Footer:
        m_footerBytes = m_data.mid(group.captureFrom, end - 1 - group.captureFrom);
        m_footerRead = true;
        break;
    case Capture::None:
        break;
    }
}

void Parser::storePageSetup()
{
    if (!m_pageGiven && !m_headerRead && !m_footerRead)
        return;
    auto document = [this](const QByteArray &content) {
        return "{\\rtf1\\ansi\\ansicpg1252\\deff" + QByteArray::number(m_defaultFont) + m_fontTableBytes
            + m_colorTableBytes + "\n" + content + "}";
    };
    if (m_headerRead)
        m_page.header = document(m_headerBytes);
    if (m_footerRead)
        m_page.footer = document(m_footerBytes);
    m_page.storeIn(m_document);
}

void Parser::controlSymbol(char symbol)
{
    if (m_stack.empty())
        return;
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        if (!consumeSkip())
            appendChar(QChar::fromLatin1(symbol));
        return;
    case '~':
        if (!consumeSkip())
            appendChar(QChar(0x00A0)); // non-breaking space
        return;
    case '-':
        if (!consumeSkip())
            appendChar(QChar(0x00AD)); // optional hyphen
        return;
    case '_':
        if (!consumeSkip())
            appendChar(QChar(0x2011)); // non-breaking hyphen
        return;
    case '*':
        state().ignorableNext = true;
        return;
    case '\r':
    case '\n':
        controlWord("par", false, 0);
        return;
    default:
        consumeSkip();
        return;
    }
}

void Parser::controlWord(const QByteArray &word, bool hasParam, int param)
{
    // Compared by length first: most words are told apart without reading them.
    const QByteArrayView w(word);
    if (m_stack.empty())
        return;
    GroupState &st = state();
    const bool ignorable = st.ignorableNext;
    st.ignorableNext = false;

    // Characters first: they belong to the current run and count for \ucN.
    static const QHash<QByteArray, char16_t> characters = {
        {"tab", u'\t'}, {"line", 0x2028}, {"emdash", 0x2014}, {"endash", 0x2013},
        {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}, {"bullet", 0x2022},
        {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"zwj", 0x200D}, {"zwnj", 0x200C},
    };
    if (const auto it = characters.constFind(word); it != characters.constEnd()) {
        if (!consumeSkip())
            appendChar(QChar(it.value()));
        return;
    }
    if (w == "u" && hasParam) {
        if (consumeSkip())
            return;
        // A signed 16-bit value: negative numbers stand for units above 32767.
        appendChar(QChar(static_cast<char16_t>(static_cast<quint16>(param))));
        m_skipChars = st.unicodeSkip;
        return;
    }
    if (consumeSkip())
        return;

    if (st.destination == Destination::Skip)
        return;

    // Destinations.
    if (w == "rtf") {
        return;
    }
    if (w == "fonttbl") {
        flushText();
        st.destination = Destination::FontTable;
        st.capture = Capture::FontTable;
        return;
    }
    if (w == "colortbl") {
        flushText();
        st.destination = Destination::ColorTable;
        st.capture = Capture::ColorTable;
        return;
    }
    // One header and one footer, for every page: the right-hand ones stand
    // for both sides; left-hand and first-page ones are left out.
    if ((w == "header" || w == "headerr" || w == "footer" || w == "footerr")
        && st.destination == Destination::Text && m_stack.size() == 2) {
        flushText();
        const bool header = word.startsWith("header");
        st.destination = Destination::Skip;
        if (!(header ? m_headerRead : m_footerRead)) {
            st.capture = header ? Capture::Header : Capture::Footer;
            st.captureFrom = m_pos;
        }
        return;
    }
    if (w == "field") {
        flushText();
        m_fields.push_back(Field());
        st.field = static_cast<int>(m_fields.size());
        st.destination = Destination::Field;
        return;
    }
    if (w == "fldinst") {
        flushText();
        st.destination = st.field > 0 ? Destination::FieldInst : Destination::Skip;
        return;
    }
    if (w == "fldrslt") {
        flushText();
        st.destination = st.field > 0 ? Destination::Text : Destination::Skip;
        st.resultField = st.field;
        return;
    }
    if (w == "bkmkstart" || w == "bkmkend") {
        flushText();
        st.destination = w == "bkmkstart" ? Destination::BookmarkStart : Destination::BookmarkEnd;
        m_destText.clear();
        return;
    }
    // Looked up for every word of the text: a set, not a list.
    static const QSet<QByteArray> skipped = {
        "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer",
        "footerl", "footerr", "footerf", "footnote", "annotation", "object", "xe", "tc",
        "revtbl", "pntext", "listtext", "nonshppict",
        "shp", "shppict", "nonesttables", "themedata", "colorschememapping", "latentstyles", "datastore",
        "filetbl", "rsidtbl", "generator", "private", "objdata", "template", "xmlnstbl",
        "mmathPr", "userprops", "docvar", "fchars", "lchars", "txe", "rxe", "atnid", "atnauthor",
    };
    if (w == "nesttableprops") {
        flushText();
        st.destination = Destination::NestTableProps;
        return;
    }
    if (w == "pn" || w == "listtable" || w == "listoverridetable") {
        flushText();
        st.destination = w == "pn" ? Destination::Numbering
            : w == "listtable"     ? Destination::ListTable
                                      : Destination::ListOverrideTable;
        if (w == "pn")
            st.para.list = QTextListFormat::ListDecimal;
        return;
    }
    if (ignorable || skipped.contains(word)) {
        // "\*" marks a destination to skip when it is not understood.
        flushText();
        st.destination = Destination::Skip;
        return;
    }

    if (st.destination == Destination::FontTable) {
        if (w == "f" && hasParam) {
            if (m_fontNumber >= 0 && !m_destText.trimmed().isEmpty())
                commitFont();
            m_fontNumber = qMax(param, 0);
        } else if (w == "froman") m_font.hint = QFont::Serif;
        else if (w == "fswiss") m_font.hint = QFont::SansSerif;
        else if (w == "fmodern") m_font.hint = QFont::TypeWriter;
        else if (w == "fscript") m_font.hint = QFont::Cursive;
        else if (w == "fdecor") m_font.hint = QFont::Decorative;
        else if (w == "fcharset") m_font.charset = qBound(0, param, 255);
        return;
    }
    if (st.destination == Destination::Numbering) {
        if (w == "pnlvlblt") st.para.list = QTextListFormat::ListDisc;
        else if (w == "pndec") st.para.list = QTextListFormat::ListDecimal;
        else if (w == "pnlcltr") st.para.list = QTextListFormat::ListLowerAlpha;
        else if (w == "pnucltr") st.para.list = QTextListFormat::ListUpperAlpha;
        else if (w == "pnlcrm") st.para.list = QTextListFormat::ListLowerRoman;
        else if (w == "pnucrm") st.para.list = QTextListFormat::ListUpperRoman;
        return;
    }
    if (st.destination == Destination::ListTable) {
        if (w == "list") m_levelFormat = -1;
        else if (w == "levelnfc" && m_levelFormat < 0) m_levelFormat = qBound(0, param, 255);
        else if (w == "listid") m_listFormats.insert(param, m_levelFormat);
        return;
    }
    if (st.destination == Destination::ListOverrideTable) {
        if (w == "listid") m_overrideList = param;
        else if (w == "ls") m_overrides.insert(param, listStyleOf(m_listFormats.value(m_overrideList, 23)));
        return;
    }
    if (st.destination == Destination::NestTableProps) {
        // The nested row's definition, then \nestrow ends the row.
        const int depth = qMax(2, paragraphDepth());
        if (w == "nestrow")
            rowEndAt(depth);
        else
            rowDefinitionWord(word, param, rowDefinition(depth));
        return;
    }
    if (st.destination == Destination::ColorTable) {
        if (w == "red") { m_red = param; m_colorSet = true; }
        else if (w == "green") { m_green = param; m_colorSet = true; }
        else if (w == "blue") { m_blue = param; m_colorSet = true; }
        return;
    }

    flushText();
    CharState &ch = st.chars;
    ParaState &pa = st.para;
    const bool on = !hasParam || param != 0;

    // Document.
    if (w == "deff") { m_defaultFont = param; return; }
    if (hasParam && pageWord(word, param)) return;
    if (w == "uc") { st.unicodeSkip = qBound(0, param, 10); return; }

    // Structure.
    if (w == "par") { endParagraph(); return; }
    if (w == "page") {
        endParagraph();
        m_pageBreakNext = true;
        return;
    }
    if (w == "cell" || w == "nestcell") { cellEnd(paragraphDepth()); return; }
    if (w == "row") { rowEndAt(1); return; }
    if (w == "nestrow") { rowEndAt(qMax(2, paragraphDepth())); return; }

    // Paragraph.
    if (w == "pard") { pa = ParaState(); return; }
    if (w == "ql") { pa.alignment = Qt::AlignLeft; return; }
    if (w == "qc") { pa.alignment = Qt::AlignHCenter; return; }
    if (w == "qr") { pa.alignment = Qt::AlignRight; return; }
    if (w == "qj") { pa.alignment = Qt::AlignJustify; return; }
    if (w == "li") { pa.left = param; return; }
    if (w == "ri") { pa.right = param; return; }
    if (w == "fi") { pa.firstLine = param; return; }
    if (w == "sb") { pa.before = param; return; }
    if (w == "sa") { pa.after = param; return; }
    if (w == "sl") { pa.lineSpacing = param; return; }
    if (w == "slmult") { pa.lineMultiple = on; return; }
    if (w == "tqr") { pa.nextTabType = QTextOption::RightTab; return; }
    if (w == "tqc") { pa.nextTabType = QTextOption::CenterTab; return; }
    if (w == "tqdec") { pa.nextTabType = QTextOption::DelimiterTab; return; }
    if (w == "tx") {
        QTextOption::Tab tab(rtf::twipsToPixels(param), pa.nextTabType);
        if (pa.nextTabType == QTextOption::DelimiterTab)
            tab.delimiter = u',';
        pa.tabs.append(tab);
        pa.nextTabType = QTextOption::LeftTab;
        return;
    }
    if (w == "intbl") { pa.inTable = on; return; }
    if (w == "itap") { pa.nesting = qMax(0, param); return; }
    if (w == "pagebb") { pa.pageBreakBefore = on; return; }
    if (w == "ls") { pa.list = m_overrides.value(param, QTextListFormat::ListDisc); return; }

    // Row definition: outside a nested row's properties, the outermost table's.
    if (rowDefinitionWord(word, param, rowDefinition(1)))
        return;

    // Characters.
    if (w == "plain") {
        ch = CharState();
        return;
    }
    if (w == "f") { ch.font = param; return; }
    if (w == "fs") { ch.halfPoints = hasParam && param > 0 ? qMin(param, 3276) : 24; return; }
    if (w == "b") { ch.bold = on; return; }
    if (w == "i") { ch.italic = on; return; }
    if (w == "strike" || w == "striked") { ch.strike = on; return; }
    if (w == "ul" || w == "ulw" || w == "uldb" || w == "ulth") {
        ch.underline = on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
        return;
    }
    if (w == "uld") { ch.underline = on ? QTextCharFormat::DotLine : QTextCharFormat::NoUnderline; return; }
    if (w == "uldash") { ch.underline = on ? QTextCharFormat::DashUnderline : QTextCharFormat::NoUnderline; return; }
    if (w == "uldashd") { ch.underline = on ? QTextCharFormat::DashDotLine : QTextCharFormat::NoUnderline; return; }
    if (w == "uldashdd") { ch.underline = on ? QTextCharFormat::DashDotDotLine : QTextCharFormat::NoUnderline; return; }
    if (w == "ulwave") { ch.underline = on ? QTextCharFormat::WaveUnderline : QTextCharFormat::NoUnderline; return; }
    if (w == "ulnone") { ch.underline = QTextCharFormat::NoUnderline; return; }
    if (w == "cf") { ch.foreground = param; return; }
    if (w == "highlight" || w == "cb" || w == "chcbpat") { ch.background = param; return; }
    if (w == "super") { ch.vertical = QTextCharFormat::AlignSuperScript; return; }
    if (w == "sub") { ch.vertical = QTextCharFormat::AlignSubScript; return; }
    if (w == "nosupersub") { ch.vertical = QTextCharFormat::AlignNormal; return; }
    if (w == "caps") { ch.caps = on ? QFont::AllUppercase : QFont::MixedCase; return; }
    if (w == "scaps") { ch.caps = on ? QFont::SmallCaps : QFont::MixedCase; return; }
    // Anything else changes nothing the document holds.
}

QTextCharFormat Parser::charFormat() const
{
    const GroupState &st = state();
    const CharState &ch = st.chars;
    QTextCharFormat f;
    const int fontIndex = ch.font >= 0 ? ch.font : m_defaultFont;
    if (const auto it = m_fonts.constFind(fontIndex); it != m_fonts.constEnd() && !it->name.isEmpty()) {
        f.setFontFamilies(QStringList{it->name});
        if (it->hint != QFont::AnyStyle)
            f.setFontStyleHint(it->hint);
        if (it->charset != 0)
            f.setProperty(rtf::FontCharset, it->charset);
    }
    f.setFontPointSize(rtf::halfPointsToPoints(ch.halfPoints));
    if (ch.bold)
        f.setFontWeight(QFont::Bold);
    if (ch.italic)
        f.setFontItalic(true);
    if (ch.underline != QTextCharFormat::NoUnderline)
        f.setUnderlineStyle(ch.underline);
    if (ch.strike)
        f.setFontStrikeOut(true);
    if (ch.foreground > 0 && ch.foreground < m_colors.size() && m_colors[ch.foreground].isValid())
        f.setForeground(m_colors[ch.foreground]);
    if (ch.background > 0 && ch.background < m_colors.size() && m_colors[ch.background].isValid())
        f.setBackground(m_colors[ch.background]);
    if (ch.vertical != QTextCharFormat::AlignNormal)
        f.setVerticalAlignment(ch.vertical);
    if (ch.caps != QFont::MixedCase)
        f.setFontCapitalization(ch.caps);
    if (st.resultField > 0) {
        f.setProperty(rtf::FieldInstruction, m_fields[st.resultField - 1].instruction);
        f.setProperty(rtf::FieldId, st.resultField);
    }
    if (!m_openSpans.isEmpty())
        f.setProperty(rtf::BookmarkSegment, m_segment);
    hashListValues(f);
    return f;
}

void Parser::flushText()
{
    if (m_text.isEmpty())
        return;
    const QString text = m_text;
    m_text.clear();
    beginContent(paragraphDepth());
    QTextCharFormat format = charFormat();
    qsizetype from = 0;
    if (!m_pointBookmarks.isEmpty()) {
        QTextCharFormat first = format;
        first.setProperty(rtf::PointBookmarks, m_pointBookmarks);
        hashListValues(first);
        m_cursor.insertText(text.left(1), first);
        m_pointBookmarks.clear();
        from = 1;
    }
    if (from < text.size())
        m_cursor.insertText(text.mid(from), format);
    m_charCount += text.size();
}

int Parser::paragraphDepth() const
{
    const ParaState &pa = state().para;
    const int depth = pa.nesting >= 0 ? pa.nesting : (pa.inTable ? 1 : 0);
    return qMin(depth, RtfReader::MaxTableDepth);
}

RowDefinition &Parser::rowDefinition(int depth)
{
    const auto index = static_cast<std::size_t>(qBound(1, depth, RtfReader::MaxTableDepth) - 1);
    if (m_rowDefinitions.size() <= index)
        m_rowDefinitions.resize(index + 1);
    return m_rowDefinitions[index];
}

bool Parser::rowDefinitionWord(const QByteArray &word, int param, RowDefinition &definition)
{
    const QByteArrayView w(word);
    if (w == "trowd") {
        definition = RowDefinition();
        return true;
    }
    if (w == "cellx") {
        if (definition.cellRights.size() < RtfReader::MaxColumns) {
            definition.cellRights.append(param);
            definition.cellShades.append(definition.nextCellShade);
        }
        definition.nextCellShade = 0;
        return true;
    }
    if (w == "trleft") { definition.left = param; return true; }
    if (w == "clcbpat") { definition.nextCellShade = param; return true; }
    if (w == "trgaph") { definition.gap = qMax(param, 0); return true; }
    if (word.startsWith("clbrdr") || word.startsWith("trbrdr")) { definition.borders = true; return true; }
    return false;
}

void Parser::beginContent(int depth)
{
    // Tables deeper than the content end; tables it is deeper than begin,
    // each in the current cell of the one around it.
    while (static_cast<int>(m_tables.size()) > depth) {
        rowEnd();
        endTable();
    }
    for (;;) {
        if (!m_tables.empty()) {
            TableLevel &level = m_tables.back();
            if (level.rowDone) {
                // Each change of a table's rows makes Qt rebuild its whole
                // grid, and removing rows costs more: rows are added an eighth
                // more at a time, never more than the row words still ahead.
                if (level.row + 1 >= level.table->rows()) {
                    const std::vector<qsizetype> &words = m_tables.size() == 1 ? m_rowWords : m_nestRowWords;
                    const qsizetype ahead = words.cend() - std::lower_bound(words.cbegin(), words.cend(), m_pos);
                    level.table->appendRows(
                        int(qBound(qsizetype(1), ahead, qsizetype(qMax(level.table->rows() / 8, 16)))));
                }
                ++level.row;
                level.cellsInRow = 0;
                level.rowDone = level.cellDone = false;
                m_cursor = level.table->cellAt(level.row, 0).firstCursorPosition();
                m_needBlock = false;
            } else if (level.cellDone) {
                moveToNextCell();
            }
        }
        if (static_cast<int>(m_tables.size()) >= depth)
            break;
        for (TableLevel &level : m_tables)
            level.cellOpen = true;
        startTable();
    }
    if (m_needBlock) {
        m_cursor.insertBlock();
        m_needBlock = false;
        m_blockPageBreak = false;
    }
    if (m_pageBreakNext) {
        m_blockPageBreak = true;
        m_pageBreakNext = false;
    }
    for (TableLevel &level : m_tables)
        level.cellOpen = true;
}

void Parser::applyBlockFormat()
{
    const ParaState &pa = state().para;
    QTextBlockFormat f;
    if (pa.alignment != Qt::AlignLeft)
        f.setAlignment(pa.alignment);
    if (pa.left) f.setLeftMargin(rtf::twipsToPixels(pa.left));
    if (pa.right) f.setRightMargin(rtf::twipsToPixels(pa.right));
    if (pa.firstLine) f.setTextIndent(rtf::twipsToPixels(pa.firstLine));
    if (pa.before) f.setTopMargin(rtf::twipsToPixels(pa.before));
    if (pa.after) f.setBottomMargin(rtf::twipsToPixels(pa.after));
    if (pa.lineSpacing != 0) {
        if (pa.lineMultiple)
            f.setLineHeight(rtf::lineMultipleToPercent(qAbs(pa.lineSpacing)), QTextBlockFormat::ProportionalHeight);
        else if (pa.lineSpacing > 0)
            f.setLineHeight(rtf::twipsToPixels(pa.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(rtf::twipsToPixels(-pa.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (!pa.tabs.isEmpty())
        f.setTabPositions(pa.tabs);
    if (pa.pageBreakBefore || m_blockPageBreak)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (!m_pointBookmarks.isEmpty()) {
        f.setProperty(rtf::TrailingBookmarks, m_pointBookmarks);
        m_pointBookmarks.clear();
    }
    hashListValues(f);
    m_cursor.setBlockFormat(f);
    if (pa.list == QTextListFormat::ListStyleUndefined) {
        m_list = nullptr;
    } else if (m_list && m_list->format().style() == pa.list && m_listItems < maxListItems(pa.list)) {
        m_list->add(m_cursor.block());
        ++m_listItems;
    } else {
        QTextListFormat list;
        list.setStyle(pa.list);
        list.setIndent(1);
        m_list = m_cursor.createList(list);
        m_listItems = 1;
    }
}

void Parser::endParagraph()
{
    beginContent(paragraphDepth());
    applyBlockFormat();
    m_needBlock = true;
    m_blockPageBreak = false;
}

void Parser::startTable()
{
    // The table goes after the current block, finished or not: the document
    // keeps a block before a table anyway.
    m_needBlock = false;
    QTextTableFormat format;
    format.setCellSpacing(0);
    int rows = 1;
    int columns = 1;
    if (m_tables.empty() && m_sizeAhead) {
        const auto word = std::lower_bound(m_rowWords.cbegin(), m_rowWords.cend(), m_pos);
        if (word != m_rowWords.cend()) {
            const RowRun &run = m_rowRuns[std::size_t(word - m_rowWords.cbegin())];
            rows = run.rows;
            columns = qBound(1, run.cells, RtfReader::MaxColumns);
        }
    }
    TableLevel level;
    level.table = m_cursor.insertTable(rows, columns, format);
    m_tables.push_back(level);
    m_list = nullptr;
    m_cursor = level.table->cellAt(0, 0).firstCursorPosition();
}

void Parser::moveToNextCell()
{
    TableLevel &level = m_tables.back();
    level.cellDone = false;
    if (level.cellsInRow >= RtfReader::MaxColumns) {
        // Beyond the widest row a table may have: the text joins the last cell.
        --level.cellsInRow;
        m_needBlock = true;
        return;
    }
    level.columnsUsed = qMax(level.columnsUsed, level.cellsInRow + 1);
    if (level.table->columns() <= level.cellsInRow)
        level.table->appendColumns(1);
    m_cursor = level.table->cellAt(level.row, level.cellsInRow).firstCursorPosition();
    m_needBlock = false;
}

void Parser::cellEnd(int depth)
{
    if (m_tables.empty() && depth == 0) {
        endParagraph(); // a cell end outside any table ends the paragraph
        return;
    }
    beginContent(qMax(depth, 1));
    applyBlockFormat();
    TableLevel &level = m_tables.back();
    ++level.cellsInRow;
    level.cellDone = true;
    level.cellOpen = false;
    m_needBlock = false;
}

void Parser::rowEndAt(int depth)
{
    if (static_cast<int>(m_tables.size()) < depth)
        return; // no row open at that depth
    while (static_cast<int>(m_tables.size()) > depth) {
        rowEnd();
        endTable();
    }
    rowEnd();
}

void Parser::rowEnd()
{
    if (m_tables.empty())
        return;
    TableLevel &level = m_tables.back();
    if (level.rowDone)
        return; // a second \row closes nothing
    if (level.cellOpen) {
        // Text after the last \cell: it makes one more cell.
        applyBlockFormat();
        ++level.cellsInRow;
        level.cellOpen = false;
    }
    const RowDefinition &definition = rowDefinition(static_cast<int>(m_tables.size()));
    QTextTable *table = level.table;
    const int cells = qMin(level.cellsInRow, table->columns());
    for (int c = 0; c < cells; ++c) {
        if (c >= definition.cellRights.size())
            break;
        const qint64 left = c == 0 ? definition.left : definition.cellRights[c - 1];
        const qint64 width = qBound<qint64>(0, definition.cellRights[c] - left, kMaxCellWidth);
        QTextTableCell cell = table->cellAt(level.row, c);
        QTextTableCellFormat f = cell.format().toTableCellFormat();
        f.setProperty(rtf::CellWidth, static_cast<int>(width));
        const int shade = definition.cellShades.value(c);
        if (shade > 0 && shade < m_colors.size() && m_colors[shade].isValid())
            f.setBackground(m_colors[shade]);
        cell.setFormat(f);
    }
    if (level.row == 0) {
        QTextTableFormat f = table->format();
        f.setBorder(definition.borders ? 1 : 0);
        f.setCellPadding(rtf::twipsToPixels(definition.gap));
        if (definition.left)
            f.setProperty(rtf::RowLeft, definition.left);
        table->setFormat(f);
    }
    level.rowCells.push_back(qMax(level.cellsInRow, 1));
    level.rowDone = true;
    level.cellDone = false;
}

void Parser::endTable()
{
    const TableLevel level = m_tables.back();
    m_tables.pop_back();
    QTextTable *table = level.table;
    // Qt's removal of rows takes time in the square of the cells removed at
    // once: the spare rows go a few at a time, from the last.
    constexpr int kRowsRemovedAtOnce = 128;
    if (m_tables.empty() && (table->rows() > level.row + 1 || table->columns() > level.columnsUsed))
        m_sizeAhead = false;
    while (table->rows() > level.row + 1) {
        const int spare = qMin(table->rows() - level.row - 1, kRowsRemovedAtOnce);
        table->removeRows(table->rows() - spare, spare);
    }
    if (table->columns() > level.columnsUsed) // made wider than its rows
        table->removeColumns(level.columnsUsed, table->columns() - level.columnsUsed);
    const int columns = table->columns();
    for (int r = 0; r < static_cast<int>(level.rowCells.size()) && r < table->rows(); ++r) {
        const int cells = level.rowCells[r];
        if (cells < columns) {
            // Merging drops the format of an empty paragraph, and with it the
            // bookmarks it alone holds: it is put back.
            QTextCursor first = table->cellAt(r, cells - 1).firstCursorPosition();
            const QTextBlockFormat format = first.blockFormat();
            table->mergeCells(r, cells - 1, 1, columns - cells + 1);
            first = table->cellAt(r, cells - 1).firstCursorPosition();
            if (first.blockFormat() != format)
                first.setBlockFormat(format);
        }
    }
    QList<QTextLength> widths;
    for (int c = 0; c < columns; ++c) {
        const QVariant w = table->cellAt(0, c).format().property(rtf::CellWidth);
        widths.append(w.isValid() && table->cellAt(0, c).columnSpan() == 1
                          ? QTextLength(QTextLength::FixedLength, rtf::twipsToPixels(w.toInt()))
                          : QTextLength());
    }
    QTextTableFormat f = table->format();
    f.setColumnWidthConstraints(widths);
    hashListValues(f);
    table->setFormat(f);
    m_cursor.setPosition(table->lastPosition() + 1);
    m_list = nullptr;
    m_needBlock = false;
    if (!m_tables.empty()) {
        // Back in the cell that holds the table: what follows goes below it.
        m_tables.back().cellOpen = true;
    }
}

} // namespace

bool RtfReader::isRtf(const QByteArray &text)
{
    return text.trimmed().startsWith("{\\rtf");
}

void RtfReader::read(const QByteArray &rtf, QTextDocument &document)
{
    if (!isRtf(rtf))
        throw ERtfError(QStringLiteral("Le texte n'est pas au format RTF"));
    // Building the document step by step is not an edit the user can undo.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    // One edit for the whole reading: the document lays out its text once,
    // not at each insertion.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    try {
        Parser parser(rtf, document);
        parser.run();
        parser.storeBookmarks();
        parser.storePageSetup();
    } catch (...) {
        edit.endEditBlock();
        document.setUndoRedoEnabled(undo);
        throw;
    }
    edit.endEditBlock();
    document.setUndoRedoEnabled(undo);
}
