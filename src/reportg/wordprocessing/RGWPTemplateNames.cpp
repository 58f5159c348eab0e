/*
 * Extracts template names from a text document without changing it. cellBookmarks gathers a cell's
 * bookmark names, and tableName and rowLabel pick from them by prefix. mergeFields works
 * separately, on the field properties of characters within a position range.
 */
#include "RGWPTemplateNames.h"

#include "platform/rtf/RtfBookmarkTable.h"
#include "platform/rtf/RtfFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace rgwp {

namespace {

const QLatin1String kMergeField("MERGEFIELD");

// The order of names decides, not that of prefixes: names CA_X, I_Y with prefixes I_, CA_ give
// CA_X.
QString firstWithPrefix(const QStringList &names, const QStringList &prefixes)
{
    for (const QString &name : names)
        for (const QString &prefix : prefixes)
            if (name.startsWith(prefix))
                return name;
    return {};
}

// The merge name of an instruction: the first word after MERGEFIELD, quotes
// taken off; empty for any other field.
QString mergeNameOf(const QString &instruction)
{
    const QString text = instruction.trimmed();
    // The character after the keyword must be a space, so MERGEFIELDS X is refused; the size test
    // keeps at() inside the text.
    if (!text.startsWith(kMergeField) || text.size() == kMergeField.size() || !text.at(kMergeField.size()).isSpace())
        return {};
    const QString rest = text.mid(kMergeField.size()).trimmed();
    if (rest.startsWith(QLatin1Char('"'))) {
        const int close = int(rest.indexOf(QLatin1Char('"'), 1));
        return close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
    }
    const int space = int(rest.indexOf(QLatin1Char(' ')));
    return space < 0 ? rest : rest.left(space);
}

} // namespace

QStringList cellBookmarks(const QTextTableCell &cell)
{
    QStringList names;
    if (!cell.isValid())
        return names;
    const QTextCursor first = cell.firstCursorPosition();
    const QTextTable *table = first.currentTable();
    const RtfBookmarkTable bookmarks = RtfBookmarkTable::of(*first.document());
    // Block by block: the cell's frame iterator sees nothing in a cell that
    // holds one empty paragraph, where a bookmark alone is kept.
    const QTextBlock last = cell.lastCursorPosition().block();
    for (QTextBlock block = first.block(); block.isValid(); block = block.next()) {
        // A block in a nested table has another current table and is skipped, but the walk goes
        // on, since paragraphs of this cell may follow it.
        if (QTextCursor(block).currentTable() == table) {
            // Names are kept in three places: on the characters, in the bookmark table and on the
            // block format; the last is read after the block's text.
            for (auto f = block.begin(); !f.atEnd(); ++f) {
                const QTextCharFormat format = f.fragment().charFormat();
                names += format.property(rtf::PointBookmarks).toStringList();
                names += bookmarks.namesAt(format);
            }
            names += block.blockFormat().property(rtf::TrailingBookmarks).toStringList();
        }
        // Tested after the block is read, so the last one counts too.
        if (block == last)
            break;
    }
    return names;
}

QString tableName(const QTextTable &table, const QStringList &prefixes)
{
    if (table.rows() == 0 || table.columns() == 0)
        return {};
    return firstWithPrefix(cellBookmarks(table.cellAt(0, 0)), prefixes);
}

QString rowLabel(const QTextTable &table, int row, const QStringList &prefixes)
{
    if (row < 0 || row >= table.rows() || table.columns() == 0)
        return {};
    return firstWithPrefix(cellBookmarks(table.cellAt(row, 0)), prefixes);
}

QList<MergeField> mergeFields(const QTextDocument &document, int from, int to)
{
    QList<MergeField> fields;
    int openId = -1;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QString name = mergeNameOf(format.stringProperty(rtf::FieldInstruction));
            const int id = format.intProperty(rtf::FieldId);
            if (name.isEmpty()) {
                openId = -1;
                continue;
            }
            // Adjacent fragments with the same id are one field in several pieces: 10 to 13 and 13
            // to 18 become 10 to 18. This comes before the range test, so a field begun before to
            // keeps its full end beyond it.
            if (openId == id && !fields.isEmpty() && fields.last().end == fragment.position()) {
                fields.last().end = fragment.position() + fragment.length();
                continue;
            }
            openId = id;
            if (fragment.position() < from || fragment.position() >= to)
                continue;
            // Without the field markers, text inserted with this format is not read as a field
            // again.
            QTextCharFormat plain = format;
            plain.clearProperty(rtf::FieldInstruction);
            plain.clearProperty(rtf::FieldId);
            plain.clearProperty(rtf::PointBookmarks);
            plain.clearProperty(rtf::BookmarkSegment);
            fields.append({fragment.position(), fragment.position() + fragment.length(), name, plain});
        }
        openId = -1; // a field ends with its paragraph
    }
    return fields;
}

} // namespace rgwp
