#pragma once
// Character tests and readers shared by the framework's small parsers (date
// formats, expressions). Readers take the text and a 0-based position that
// they move past what they read.
#include <QString>

// Letters, digits, ".", "\" and "_".
bool kdIsIdentChar(QChar ch);
// NUL, tab, line feed, carriage return and blank.
bool kdIsBlank(QChar ch);
void kdSkipBlanks(const QString &text, int &pos);
// The run of identifier characters at pos (empty when there is none).
QString kdReadIdent(const QString &text, int &pos);
// The text quoted by the "'" or "\"" at pos, up to the same quote or the end
// of the text; with keepQuotes the quotes are part of the result.
QString kdReadQuoted(const QString &text, int &pos, bool keepQuotes);
