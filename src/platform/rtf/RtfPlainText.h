#pragma once
// Plain text of rich text, as the rich edit gives it: paragraphs and line
// breaks end with CR LF, the last paragraph without one; the cells of a table
// row are separated by a tab and each row ends with CR LF.
#include <QByteArray>
#include <QList>
#include <QString>

class QTextDocument;

class RtfPlainText
{
public:
    // positions, when given, receives the document position of each
    // character of the result; a line end or tab put between paragraphs or
    // cells has that of the paragraph end or cell it stands for.
    static QString fromDocument(const QTextDocument &document, QList<int> *positions = nullptr);
    // Raises ERtfError as RtfReader::read does.
    static QString fromRtf(const QByteArray &rtf);
};
