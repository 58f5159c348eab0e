/*
 * Flattens a document into plain text by walking its frame tree: appendFrame handles paragraphs
 * and tables and calls itself for other child frames, while appendBlockText copies the characters
 * of one block. Everything goes through one PlainOutput, which keeps the text and the optional
 * position list in step. Paragraphs and rows are written with a line end, and fromDocument removes
 * the last one.
 */
#include "RtfPlainText.h"

#include "RtfReader.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The plain text being built and, when asked for, the document position of
// each of its characters (a line end added between paragraphs or cells has
// the position of the paragraph separator or cell start it stands for).
struct PlainOutput
{
    QString text;
    QList<int> *positions = nullptr;

    void append(QChar c, int position)
    {
        text += c;
        if (positions)
            positions->append(position);
    }
    void appendLineEnd(int position)
    {
        append(u'\r', position);
        append(u'\n', position);
    }
};

void appendBlockText(const QTextBlock &block, PlainOutput &out)
{
    const QString text = block.text();
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QChar::ObjectReplacementCharacter)
            continue;
        if (c == QChar::LineSeparator)
            out.appendLineEnd(block.position() + i);
        else
            out.append(c, block.position() + i);
    }
}

// A block's length counts its paragraph separator, so this is the separator's position: a block at
// 10 holding "abc" has length 4 and ends at 13.
int blockEnd(const QTextBlock &block)
{
    return block.position() + block.length() - 1;
}

// Paragraphs of frame, each followed by CR LF.
void appendFrame(QTextFrame *frame, PlainOutput &out)
{
    bool afterTable = false;
    bool first = true;
    for (auto it = frame->begin(); !it.atEnd(); ++it, first = false) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                for (int r = 0; r < table->rows(); ++r) {
                    int rowEnd = table->firstPosition();
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        // cellAt returns the same cell for every grid place a merged cell covers;
                        // only its top left place writes it, so its text appears once.
                        if (cell.row() != r || cell.column() != c)
                            continue;
                        if (c > 0)
                            out.append(u'\t', cell.firstPosition());
                        const QTextBlock last = cell.lastCursorPosition().block();
                        // Steps through blocks in document order, so the paragraphs of a table
                        // nested in this cell come out as lines of the cell.
                        for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
                            appendBlockText(b, out);
                            if (b == last)
                                break;
                            out.appendLineEnd(blockEnd(b));
                        }
                        rowEnd = cell.lastPosition();
                    }
                    out.appendLineEnd(rowEnd);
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
        // Length 1 is an empty paragraph. It is dropped only as the frame's first block before a
        // table or its last after a child frame; between two tables it still gives an empty line.
        if (block.length() <= 1 && ((next.atEnd() && afterTable) || (first && beforeTable)))
            continue; // the blocks the document keeps around a table
        appendBlockText(block, out);
        out.appendLineEnd(blockEnd(block));
        afterTable = false;
    }
}

} // namespace

QString RtfPlainText::fromDocument(const QTextDocument &document, QList<int> *positions)
{
    if (positions)
        positions->clear();
    PlainOutput out;
    out.positions = positions;
    appendFrame(document.rootFrame(), out);
    // The final line end goes, whether a paragraph or a table row wrote it, and its two positions
    // with it; an empty document gives an empty string.
    if (out.text.endsWith(kLineEnd)) {
        out.text.chop(kLineEnd.size());
        if (positions)
            positions->resize(positions->size() - kLineEnd.size());
    }
    return out.text;
}

QString RtfPlainText::fromRtf(const QByteArray &rtf)
{
    QTextDocument document;
    RtfReader::read(rtf, document);
    return fromDocument(document);
}
