#pragma once
// Writes a QTextDocument as RTF that RtfReader reads back into the same
// document: the same paragraphs, character formats, tables, fields and
// bookmarks, and the page setup when the document holds one (see
// RtfReader.h for what the layer keeps).
//
// The RTF is 7-bit: characters of CP1252 are written as \'hh, others as \uN
// with "?" as the fallback for readers without Unicode.
#include <QByteArray>

class QTextDocument;

class RtfWriter
{
public:
    static QByteArray write(const QTextDocument &document);
};
