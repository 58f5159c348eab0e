#pragma once
// Case rules for codes, keys and accounts compared over many rows. They are
// mostly ASCII: folded here by hand, the general Unicode folding run only
// for a text that needs it, with the same result as QString's.
#include <QString>

// a.compare(b, Qt::CaseInsensitive) == 0.
inline bool SameTextNoCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.compare(b, Qt::CaseInsensitive) == 0; // a folding may change a length
    const QChar *pa = a.constData();
    const QChar *pb = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t ca = pa[i].unicode();
        char16_t cb = pb[i].unicode();
        if (ca >= 0x80 || cb >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (ca >= 'a' && ca <= 'z')
            ca = char16_t(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z')
            cb = char16_t(cb - 'a' + 'A');
        if (ca != cb)
            return false;
    }
    return true;
}

// text.toUpper(), without its pass when no character is one it may change
// (all below 'a': capitals, digits, most signs), as codes mostly are.
inline QString UpperCaseKey(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= u'a')
            return text.toUpper();
    return text;
}
