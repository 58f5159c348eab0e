/*
 * Cuts a text into lines in three stages: paragraphs, then words, then lines filled word by word
 * as long as the measure stays within the width. The caller supplies the measure, so nothing here
 * depends on a font or a device. Where a word must be cut, a binary search finds how many of its
 * characters fit.
 */
#include "RGLineBreaker.h"

#include <algorithm>

// The result has one entry more than there are carriage returns: an empty text gives one empty
// paragraph, and a text ending in a return gives an empty last one. A line feed without a return
// before it stays in the text.
QStringList RGLineBreaker::Paragraphs(const QString &text)
{
    QStringList paragraphs;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\r'))
            continue;
        paragraphs.append(text.mid(start, i - start));
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    paragraphs.append(text.mid(start));
    return paragraphs;
}

// Separators stay at the end of their word, so the words joined together give back the paragraph
// exactly: "well-known fact" gives "well-", "known " and "fact". Callers may add up word sizes to
// get character positions.
QStringList RGLineBreaker::Words(const QString &paragraph)
{
    QStringList words;
    qsizetype start = 0;
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
        const QChar c = paragraph.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('\r')) {
            words.append(paragraph.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < paragraph.size())
        words.append(paragraph.mid(start));
    return words;
}

int RGLineBreaker::FittingCount(const QString &head, const QString &text, int width, int minimum,
                                const Measure &measure)
{
    int low = minimum;
    int high = int(text.size());
    if (low >= high)
        return high;
    // Invariant: every count above high overflows; low is the best known.
    while (low < high) {
        // Rounded up, since with low 5 and high 6 a middle of 5 would never move low. With 8
        // characters of which 5 fit and a minimum of 1, it tries 5 (fits), 7 and 6 (too wide) and
        // answers 5.
        const int middle = low + (high - low + 1) / 2;
        if (measure(head + text.left(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

QStringList RGLineBreaker::Break(const QString &text, int width, bool wordWrap, bool autoSize,
                                 const Measure &measure)
{
    QStringList lines;
    for (const QString &paragraph : Paragraphs(text)) {
        if (autoSize) {
            lines.append(paragraph);
            continue;
        }
        QString line;
        bool overflow = false;
        for (QString word : Words(paragraph)) {
            if (measure(line + word) <= width) {
                line += word;
                continue;
            }
            if (!wordWrap) {
                line += word.left(FittingCount(line, word, width, 1, measure));
                lines.append(line);
                overflow = true;
                break;
            }
            // Clearing the word marks it as already placed, so that it is neither cut nor carried
            // to the next line below.
            if (line.isEmpty()) {
                line = word;
                word.clear();
            }
            lines.append(line);
            if (!word.isEmpty() && measure(word) > width) {
                // Cut to the width; what is cut off is dropped.
                lines.append(word.left(FittingCount(QString(), word, width, 0, measure)));
                line.clear();
            } else {
                line = word;
            }
        }
        if (!overflow)
            lines.append(line);
    }
    // One empty line at the end is dropped, such as the one after a final carriage return. An
    // empty text still gives its single empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int RGLineBreaker::Widest(const QStringList &lines, const Measure &measure)
{
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, measure(line));
    return widest;
}
