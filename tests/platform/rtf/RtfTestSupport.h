#pragma once
// Helpers of the RTF tests: a canonical dump of a document's structure and
// formats, so that two documents compare as text.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace rtftest {

// Blocks, fragments, tables and cells with every format property, in
// document order. Field ids are left out: they only tell fields apart.
QString dump(const QTextDocument &document);

// Reads rtf into a new document and dumps it.
QString dumpRtf(const QByteArray &rtf);

// A file of tests/platform/rtf/data.
QByteArray sample(const QString &name);

} // namespace rtftest
