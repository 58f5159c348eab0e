/*
 * Maps a display format to a kind of case change and applies that change to a text. Both
 * capitalising kinds start from the whole text in lower case, so capitals already in the text do
 * not survive.
 */
#include "RGCaseConversion.h"

TRGCaseKind RGCaseConversion::KindOfFormat(const QString &displayFormat)
{
    // Tested before the "Aa" prefix, which "Aa A" also matches.
    if (displayFormat == QLatin1String("Aa A"))
        return rgckWordsUpper;
    if (displayFormat.startsWith(QLatin1String("Aa")))
        return rgckFirstUpper;
    if (displayFormat == QLatin1String("a"))
        return rgckLower;
    if (displayFormat == QLatin1String("A"))
        return rgckUpper;
    return rgckNone;
}

bool RGCaseConversion::StartsWordAfter(QChar c)
{
    switch (c.unicode()) {
    case '\n': case '\r': case ' ': case '!': case ',': case '-': case '.': case '/': case ':': case ';': case '?':
        return true;
    default:
        return false;
    }
}

QString RGCaseConversion::Convert(const QString &text, TRGCaseKind kind)
{
    switch (kind) {
    case rgckNone:
        return text;
    case rgckLower:
        return text.toLower();
    case rgckUpper:
        return text.toUpper();
    case rgckFirstUpper:
    case rgckWordsUpper:
        break;
    }
    // "JEAN-PAUL O'NEIL" gives "Jean-paul o'neil" with rgckFirstUpper and "Jean-Paul O'neil" with
    // rgckWordsUpper, as the apostrophe starts no word.
    QString result = text.toLower();
    if (result.isEmpty())
        return result;
    result.replace(0, 1, result.left(1).toUpper());
    if (kind == rgckWordsUpper) {
        // An upper form can be longer than its character ("ß" gives "SS"), so the size is read
        // again on each pass.
        for (qsizetype i = 1; i < result.size(); ++i) {
            if (StartsWordAfter(result.at(i - 1)))
                result.replace(i, 1, result.mid(i, 1).toUpper());
        }
    }
    return result;
}
