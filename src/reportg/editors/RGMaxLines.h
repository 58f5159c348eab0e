#pragma once
// The line and length limits of the preview's text editors.
class QTextDocument;

// Deletes the lines of Document beyond the first MaxLines (wrapped lines
// count once laid out, else each paragraph is a line). True when something
// was deleted; MaxLines 0 or less keeps everything.
bool rgKeepFirstLines(QTextDocument &Document, int MaxLines);
// Deletes the characters of Document beyond the first MaxLength (a paragraph
// break counts one). True when something was deleted; MaxLength 0 or less
// keeps everything.
bool rgKeepFirstCharacters(QTextDocument &Document, int MaxLength);
