#pragma once
// Small text tools of the report generator: pieces cut at a character, tags,
// rich text, parts of a text around a position.
#include <QString>

// The part of S before the first Separator, trimmed; that part and the
// separator leave S. Without separator, S trimmed, and S becomes empty.
QString rgNextToken(QString &S, QChar Separator);
// Piece number Index (from 0) of S cut at every Separator, trimmed; empty
// when there are fewer pieces.
QString rgGetPiece(const QString &S, QChar Separator, int Index);
// S without its leading and trailing Ch.
QString rgTrimChar(const QString &S, QChar Ch);

// The text holds "{\rtf1\".
bool rgIsRTF(const QString &Text);
// The plain text of a rich text, as the rich edit gives it. Raise ERtfError
// for a text the RTF reader refuses.
QString rgRTFToText(const QString &RTF);

// At most Count characters of Text from position Start (from 1). Empty when
// Text is empty, Count <= 0 or Start beyond the text; the whole text when
// Start <= 0.
QString rgSubText(const QString &Text, int Start, int Count);
// The text before and after position Offset of line Line (from 1). CR LF, CR
// and LF each end a line; Offset counts from the start of the line. An
// Offset past the text's end, or a line past the last, stops at the end.
QString rgTextBeforePosition(const QString &Text, int Line, int Offset);
QString rgTextAfterPosition(const QString &Text, int Line, int Offset);

// The first "<<" and the first ">>" after it: Tag is the whole "<<...>>",
// Name the part inside it before the first "|", Caption the part after it.
// All three empty when the text holds no complete tag.
void rgSplitTag(const QString &Text, QString &Name, QString &Caption, QString &Tag);
