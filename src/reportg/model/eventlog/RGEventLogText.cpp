/*
 * Converts texts to and from their one-line form in a single pass from left to right. Each "#"
 * that escaping writes begins a two-character pair, which makes the way back unambiguous; a new
 * pair has to be added to both functions.
 */
#include "RGEventLogText.h"

QString rgEventLogEscape(const QString &Text)
{
    QString out;
    out.reserve(Text.size() + 8);
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c == u'#')
            out += QStringLiteral("##");
        else if (c == u'|')
            out += QStringLiteral("#!");
        else if (c == u'\r' && i + 1 < Text.size() && Text.at(i + 1) == u'\n') {
            // Tested before the lone CR, and the LF is skipped, so the two give "#&" and not
            // "#r#n".
            out += QStringLiteral("#&");
            ++i;
        } else if (c == u'\r')
            out += QStringLiteral("#r");
        else if (c == u'\n')
            out += QStringLiteral("#n");
        else
            out += c;
    }
    return out;
}

QString rgEventLogUnescape(const QString &Text)
{
    QString out;
    out.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c != u'#' || i + 1 >= Text.size()) {
            out += c;
            continue;
        }
        switch (Text.at(i + 1).unicode()) {
        case u'#':
            out += u'#';
            break;
        case u'!':
            out += u'|';
            break;
        case u'&':
            out += QStringLiteral("\r\n");
            break;
        case u'r':
            out += u'\r';
            break;
        case u'n':
            out += u'\n';
            break;
        default:
            // Only the "#" is written, and continue passes over the extra step, so the next
            // character is read on its own: "#x" stays "#x".
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}
