#pragma once
// The names a word-processing template gives to its objects, read from the
// RTF layer's document:
// - a table is named by a bookmark in its first cell ("I_", "CA_" or "NP_"
//   followed by a report object's name); only the cell's own paragraphs
//   count, so a bookmark in a table nested there names the inner table;
// - a row by a bookmark in its first cell ("IR_T_", "IR_H_", "IR_B_",
//   "IR_F_" followed by any text);
// - a merge field by its instruction, "MERGEFIELD " and the name
//   (rtf::FieldInstruction on the characters of its result).
// Prefixes are compared exactly; a name kept in any other form is not seen.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

class QTextDocument;
class QTextTable;
class QTextTableCell;

namespace rgwp {

// Bookmark names of the paragraphs directly in cell (nested tables left out).
QStringList cellBookmarks(const QTextTableCell &cell);
// The first bookmark of the table's first cell starting with one of
// prefixes; empty when none.
QString tableName(const QTextTable &table, const QStringList &prefixes);
// The first bookmark of the row's first cell starting with one of prefixes.
QString rowLabel(const QTextTable &table, int row, const QStringList &prefixes);

struct MergeField
{
    int start = 0; // document position of its first character
    int end = 0;   // after its last character
    QString name;  // the merge name, without "MERGEFIELD"
    QTextCharFormat format; // of its first character, field markers removed
};

// The merge fields whose first character lies in [from, to), in document order.
QList<MergeField> mergeFields(const QTextDocument &document, int from, int to);

} // namespace rgwp
