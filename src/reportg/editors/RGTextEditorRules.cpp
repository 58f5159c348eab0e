/*
 * Trims a text document to its line and length limits by deleting from the cut position to the
 * end, and tells which typed characters an editor drops. The limits work on the document alone, so
 * different editor classes can share them.
 */
#include "RGTextEditorRules.h"

#include "kordan/grid/kdGridPanel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// A paragraph not laid out yet has no lines in its layout and counts as one.
int lineCount(const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    return std::max(1, layout ? layout->lineCount() : 1);
}

} // namespace

bool rgKeepFirstLines(QTextDocument &Document, int MaxLines)
{
    if (MaxLines <= 0)
        return false;
    int lines = 0;
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
        const int inBlock = lineCount(block);
        if (lines + inBlock <= MaxLines) {
            lines += inBlock;
            continue;
        }
        // With MaxLines 3 and 2 lines kept, a paragraph of 4 lines gives keep 1: the cut is at the
        // start of its second line. keep is 0 only after at least one kept line, so the paragraph
        // is not the first and a break stands before it.
        const int keep = MaxLines - lines;
        // From the paragraph break before the first line dropped, or from
        // that line's start inside a wrapped paragraph.
        const int cutAt = keep == 0 ? block.position() - 1 : block.position() + block.layout()->lineAt(keep).textStart();
        QTextCursor cursor(&Document);
        cursor.setPosition(cutAt);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return true;
    }
    return false;
}

bool rgKeepFirstCharacters(QTextDocument &Document, int MaxLength)
{
    // characterCount counts the document's closing paragraph separator too.
    if (MaxLength <= 0 || Document.characterCount() - 1 <= MaxLength)
        return false;
    QTextCursor cursor(&Document);
    // Positions start at 0, so exactly MaxLength characters stand before the cut.
    cursor.setPosition(MaxLength);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return true;
}

void rgKeepTextLimits(QTextDocument &Document, int MaxLines, int MaxLength)
{
    if (!Document.isModified())
        return;
    // Lines go first, so the length limit measures only the text that is left.
    rgKeepFirstLines(Document, MaxLines);
    rgKeepFirstCharacters(Document, MaxLength);
}

bool rgIsInGridCell(const QWidget *Editor)
{
    return Editor && qobject_cast<const TKDCustomGridPanel *>(Editor->parentWidget()) != nullptr;
}

bool rgIsDroppedTextKey(const QWidget *Editor, QChar Key, bool WantReturns)
{
    return (Key == QLatin1Char('\t') && rgIsInGridCell(Editor)) || (Key == QLatin1Char('\r') && !WantReturns);
}
