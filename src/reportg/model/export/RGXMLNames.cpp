/*
 * Builds element names and paths for the XML export. A name is upper-cased, mapped character by
 * character, trimmed and only then given its leading "_" if it needs one; paths are joined without
 * a stray separator when one side is empty.
 */
#include "RGXMLNames.h"

#include "reportg/model/text/RGTextTools.h"

#include "platform/rtl/SysUtils.h"

namespace {

// The base letter of an upper-case (or, when upper-casing left it, lower-
// case) accented letter of the code page; 0 for any other character.
char16_t foldedLetter(char16_t c)
{
    // Lower-case letters lie 0x20 above their capitals: 0xE9 becomes 0xC9, which folds to E. 0xF7
    // is the division sign, not a letter.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        c = char16_t(c - 0x20);
    if (c >= 0xC0 && c <= 0xC6)
        return u'A';
    if (c == 0xC7)
        return u'C';
    if (c >= 0xC8 && c <= 0xCB)
        return u'E';
    if (c >= 0xCC && c <= 0xCF)
        return u'I';
    if (c == 0xD0)
        return u'D';
    if (c == 0xD1)
        return u'N';
    if (c >= 0xD2 && c <= 0xD6)
        return u'O';
    if (c >= 0xD9 && c <= 0xDC)
        return u'U';
    if (c == 0xDD || c == 0xFF || c == 0x178) // Ý, ÿ and its capital Ÿ
        return u'Y';
    return 0;
}

// Tests capitals only, which is enough because rgToXMLName upper-cases the text first.
bool isAsciiLetter(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

} // namespace

QString rgToXMLName(const QString &Text)
{
    const QString upper = AnsiUpperCase(Text);
    QString name;
    name.reserve(upper.size() + 1);
    for (const QChar c : upper) {
        if (isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')
            || c == QLatin1Char('.'))
            name += c;
        else if (const char16_t folded = foldedLetter(c.unicode()))
            name += QChar(folded);
        else
            name += QLatin1Char('_');
    }
    // Trimming comes before the first-letter test: " 12 kg" becomes "_12_KG", then "12_KG", then
    // "_12_KG" again because a digit may not lead.
    name = rgTrimChar(name, QLatin1Char('_'));
    if (name.isEmpty() || !isAsciiLetter(name[0]))
        name.prepend(QLatin1Char('_'));
    return name;
}

QString rgJoinXMLPath(const QString &Head, const QString &Tail)
{
    if (Head.isEmpty())
        return Tail;
    if (Tail.isEmpty())
        return Head;
    return Head + rgXMLPathSeparator + Tail;
}
