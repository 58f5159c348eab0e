#pragma once
// Rich text as the framework keeps it in strings and fields: the bytes of an
// RTF document (or of plain text), one character per byte in CP1252. The
// helpers work on documents, without a window.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

class QTextDocument;

// The bytes a rich-text string holds, and back.
QByteArray kdRichTextBytes(const QString &text);
QString kdRichTextString(const QByteArray &bytes);

// Replaces the document's content: RTF is read (ERtfError for text that
// starts as RTF but cannot be read), anything else is plain CP1252 text whose
// CR LF or LF end paragraphs.
void kdLoadRichText(QTextDocument &document, const QByteArray &bytes);
// The plain text with CR LF between paragraphs (RtfPlainText).
QString kdDocumentText(const QTextDocument &document);

// Formatting beyond the given defaults: a paragraph aligned otherwise, with a
// line-spacing rule or in a list; or a character whose colour, face, size or
// style differs from font and color. An empty document has none.
bool kdHasFormatting(const QTextDocument &document, const QFont &font, const QColor &color,
                     Qt::Alignment alignment);

// The plain text of rich text; text that is not RTF is its own plain text.
void kdRtfToText(const QString &RTF, QString &Text);

// Joins two rich texts. "Formatted" is kdHasFormatting against the
// application's font in black, left-aligned; text that is not RTF is plain.
// A formatted: B's paragraphs follow A's (B formatted or not), written as RTF.
// A plain, B formatted: A's text becomes the first paragraphs of B, as RTF.
// Both plain: A followed by B.
void kdJoinRichText(const QString &A, const QString &B, QString &Result);
