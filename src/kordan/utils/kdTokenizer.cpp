#include "kdTokenizer.h"

bool kdIsIdentChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == QLatin1Char('.') || ch == QLatin1Char('\\') || ch == QLatin1Char('_');
}

bool kdIsBlank(QChar ch)
{
    const char16_t u = ch.unicode();
    return u == 0 || u == '\t' || u == '\n' || u == '\r' || u == ' ';
}

void kdSkipBlanks(const QString &text, int &pos)
{
    while (pos < text.size() && kdIsBlank(text.at(pos)))
        ++pos;
}

QString kdReadIdent(const QString &text, int &pos)
{
    const int start = pos;
    while (pos < text.size() && kdIsIdentChar(text.at(pos)))
        ++pos;
    return text.mid(start, pos - start);
}

QString kdReadQuoted(const QString &text, int &pos, bool keepQuotes)
{
    if (pos >= text.size())
        return QString();
    const QChar quote = text.at(pos);
    const int start = pos;
    const int close = static_cast<int>(text.indexOf(quote, pos + 1));
    const bool closed = close >= 0;
    pos = closed ? close + 1 : static_cast<int>(text.size());
    if (keepQuotes)
        return text.mid(start, pos - start);
    return text.mid(start + 1, (closed ? close : pos) - start - 1);
}
