#pragma once
// The rules the preview's two text editors (plain and rich) share: their
// line and length limits, the keys they drop and the caret put back.
#include <QChar>

class QTextDocument;
class QWidget;

// Deletes the lines of Document beyond the first MaxLines (wrapped lines
// count once laid out, else each paragraph is a line). True when something
// was deleted; MaxLines 0 or less keeps everything.
bool rgKeepFirstLines(QTextDocument &Document, int MaxLines);
// Deletes the characters of Document beyond the first MaxLength (a paragraph
// break counts one). True when something was deleted; MaxLength 0 or less
// keeps everything.
bool rgKeepFirstCharacters(QTextDocument &Document, int MaxLength);
// Both limits, on a change the user made (the document is modified): a text
// the print puts in is shown whole.
void rgKeepTextLimits(QTextDocument &Document, int MaxLines, int MaxLength);

// Whether an editor sits in a framework grid cell.
bool rgIsInGridCell(const QWidget *Editor);
// A character the editor drops: Tab inside a grid cell (the grid moves
// instead), Enter when it takes no line breaks.
bool rgIsDroppedTextKey(const QWidget *Editor, QChar Key, bool WantReturns);

// Selection start 0, length 0.
template <class TextEdit>
void rgPutCaretAtStart(TextEdit &Edit)
{
    auto cursor = Edit.textCursor();
    cursor.setPosition(0);
    Edit.setTextCursor(cursor);
}

// On entry: a one-line text selected whole, a wrapped one left without
// selection (wrapped: the editor wraps its lines).
template <class TextEdit>
void rgSelectOnEntry(TextEdit &Edit, bool wrapped)
{
    if (wrapped) {
        auto cursor = Edit.textCursor();
        cursor.clearSelection();
        Edit.setTextCursor(cursor);
    } else {
        Edit.selectAll();
    }
}
