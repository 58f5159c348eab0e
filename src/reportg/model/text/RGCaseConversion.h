#pragma once
// The letter-case change a field's display format asks of its text: "a" all
// lower, "A" all upper, a format beginning with "Aa" lower with the first
// character upper, exactly "Aa A" every word capitalised as well.
#include <QString>

enum TRGCaseKind { rgckNone, rgckLower, rgckUpper, rgckFirstUpper, rgckWordsUpper };

class RGCaseConversion
{
public:
    static TRGCaseKind KindOfFormat(const QString &displayFormat);
    // text with its letter case changed; rgckNone gives it unchanged.
    static QString Convert(const QString &text, TRGCaseKind kind);
    // True when the character after c starts a word for "Aa A".
    static bool StartsWordAfter(QChar c);
};
