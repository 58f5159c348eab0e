/*
 * Copies text one UTF-16 unit at a time, swapping unprintable units for lowercase hexadecimal
 * escapes.
 */
#include "StreamTextForMessage.h"

QString streamTextForMessage(const QString &streamText)
{
    QString shown;
    shown.reserve(streamText.size());
    for (const QChar c : streamText) {
        const char16_t u = c.unicode();
        if (c.isPrint() && !c.isSurrogate())
            shown += c;
        else if (u < 0x100)
            shown += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            shown += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
    }
    return shown;
}
