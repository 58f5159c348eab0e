#include "RtfPlainText.h"

#include "RtfReader.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString blockText(const QTextBlock &block)
{
    QString text = block.text();
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::LineSeparator, kLineEnd);
    return text;
}

// Paragraphs of frame, each followed by CR LF.
void appendFrame(QTextFrame *frame, QString &out)
{
    bool afterTable = false;
    bool first = true;
    for (auto it = frame->begin(); !it.atEnd(); ++it, first = false) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                for (int r = 0; r < table->rows(); ++r) {
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        if (cell.row() != r || cell.column() != c)
                            continue;
                        if (c > 0)
                            out += u'\t';
                        QStringList paragraphs;
                        const QTextBlock last = cell.lastCursorPosition().block();
                        for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
                            paragraphs.append(blockText(b));
                            if (b == last)
                                break;
                        }
                        out += paragraphs.join(kLineEnd);
                    }
                    out += kLineEnd;
                }
            } else {
                appendFrame(child, out);
            }
            afterTable = true;
            continue;
        }
        auto next = it;
        ++next;
        const QTextBlock block = it.currentBlock();
        const bool beforeTable = !next.atEnd() && qobject_cast<QTextTable *>(next.currentFrame());
        if (block.length() <= 1 && ((next.atEnd() && afterTable) || (first && beforeTable)))
            continue; // the blocks the document keeps around a table
        out += blockText(block);
        out += kLineEnd;
        afterTable = false;
    }
}

} // namespace

QString RtfPlainText::fromDocument(const QTextDocument &document)
{
    QString out;
    appendFrame(document.rootFrame(), out);
    if (out.endsWith(kLineEnd))
        out.chop(kLineEnd.size());
    return out;
}

QString RtfPlainText::fromRtf(const QByteArray &rtf)
{
    QTextDocument document;
    RtfReader::read(rtf, document);
    return fromDocument(document);
}
