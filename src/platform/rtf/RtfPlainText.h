#pragma once
// Plain text of rich text, as the rich edit gives it: paragraphs and line
// breaks end with CR LF, the last paragraph without one; the cells of a table
// row are separated by a tab and each row ends with CR LF.
#include <QByteArray>
#include <QString>

class QTextDocument;

class RtfPlainText
{
public:
    static QString fromDocument(const QTextDocument &document);
    // Raises ERtfError as RtfReader::read does.
    static QString fromRtf(const QByteArray &rtf);
};
