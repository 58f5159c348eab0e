/*
 * Collects placeholder names in one forward pass, resuming after each closing marker.
 */
#include "RGPlaceholderScan.h"

QStringList rgScanPlaceholders(const QString &text)
{
    static const QString openMark = QStringLiteral("<|");
    static const QString closeMark = QStringLiteral("|>");
    QStringList names;
    qsizetype position = 0;
    while (text.size() - position >= 2) {
        const qsizetype open = text.indexOf(openMark, position);
        if (open < 0)
            break;
        // Sought from the opening marker itself: "<|>" shares its "|".
        const qsizetype close = text.indexOf(closeMark, open);
        if (close < 0)
            break;
        const qsizetype nameStart = open + openMark.size();
        // For "<|ab|>" nameStart is 2 and close 4, giving "ab"; for "<|>" close is 1, before
        // nameStart, so the name is empty.
        names << (close > nameStart ? text.mid(nameStart, close - nameStart) : QString());
        position = close + 1;
    }
    return names;
}
