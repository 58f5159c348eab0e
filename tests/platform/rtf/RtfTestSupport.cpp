/*
 * Turns a QTextDocument into text that tests can compare as strings. dump() starts at the root
 * frame, dumpFrame() walks blocks, tables and child frames in order, and dumpBlock() writes a line
 * for the block and one for each fragment, with properties() supplying the formats. The bookmark
 * table is taken once from the document and passed down by reference. dumpRtf() puts the reader in
 * front of this, and sample() loads input from the source tree.
 */
#include "RtfTestSupport.h"

#include "platform/rtf/RtfBookmarkTable.h"
#include "platform/rtf/RtfFormat.h"
#include "platform/rtf/RtfReader.h"

#include <QDebug>
#include <QFile>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace rtftest {

namespace {

// QMap iterates in ascending key order, so equal formats give equal text whatever order their
// properties were set in.
QString properties(const QTextFormat &format)
{
    QString out;
    const QMap<int, QVariant> props = format.properties();
    for (auto it = props.constBegin(); it != props.constEnd(); ++it) {
        // Segment numbers depend on the bookmarks read: their names are dumped instead.
        if (it.key() == rtf::FieldId || it.key() == rtf::ListValuesHash || it.key() == rtf::BookmarkSegment)
            continue;
        QString value;
        QDebug(&value).nospace() << it.value();
        // Keys are printed in hexadecimal, so 4096 shows as 1000. Passing both strings to one
        // arg() call keeps a % inside value from being taken as a place marker.
        out += QStringLiteral(" %1=%2").arg(QString::number(it.key(), 16), value);
    }
    return out;
}

void dumpBlock(const QTextBlock &block, const RtfBookmarkTable &bookmarks, QString &out)
{
    out += QStringLiteral("P%1").arg(properties(block.blockFormat()));
    if (const QTextList *list = block.textList())
        out += QStringLiteral(" list %1 item %2").arg(list->format().style()).arg(list->itemNumber(block));
    out += u'\n';
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QStringList names = bookmarks.namesAt(f.charFormat());
        out += QStringLiteral("  [%1]%2%3\n")
                   .arg(f.text(), properties(f.charFormat()),
                        names.isEmpty() ? QString() : QStringLiteral(" bookmarks=") + names.join(u','));
    }
}

void dumpFrame(QTextFrame *frame, const RtfBookmarkTable &bookmarks, QString &out)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                out += QStringLiteral("T %1x%2%3\n")
                           .arg(table->rows())
                           .arg(table->columns())
                           .arg(properties(table->format()));
                for (int r = 0; r < table->rows(); ++r) {
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        // cellAt() returns the same merged cell for each position it covers, so
                        // only its top left position is dumped. With columns 0 and 1 merged,
                        // cellAt(0, 1) reports column 0 and is skipped.
                        if (cell.row() != r || cell.column() != c)
                            continue;
                        out += QStringLiteral("C %1,%2 span %3%4\n")
                                   .arg(r)
                                   .arg(c)
                                   .arg(cell.columnSpan())
                                   .arg(properties(cell.format()));
                        const QTextBlock last = cell.lastCursorPosition().block();
                        // next() runs on past the end of the cell, so the loop has to stop at the
                        // cell's last block. An empty cell still has one block, which is dumped
                        // once.
                        for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
                            dumpBlock(b, bookmarks, out);
                            if (b == last)
                                break;
                        }
                    }
                }
                // Without a closing line, a paragraph after the table would look like one more
                // paragraph of its last cell.
                out += QStringLiteral("/T\n");
            } else {
                dumpFrame(child, bookmarks, out);
            }
            continue;
        }
        dumpBlock(it.currentBlock(), bookmarks, out);
    }
}

} // namespace

QString dump(const QTextDocument &document)
{
    QString out;
    dumpFrame(document.rootFrame(), RtfBookmarkTable::of(document), out);
    return out;
}

QString dumpRtf(const QByteArray &rtf)
{
    QTextDocument document;
    RtfReader::read(rtf, document);
    return dump(document);
}

QByteArray sample(const QString &name)
{
    QFile file(QStringLiteral(QUENOR_SOURCE_DIR "/tests/platform/rtf/data/") + name);
    // A file that cannot be opened gives the same empty array as an empty file; no error is
    // reported here.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace rtftest
