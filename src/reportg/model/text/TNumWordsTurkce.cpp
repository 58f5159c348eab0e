/*
 * Collects the words of a number in a list, millions first, and joins them with single spaces.
 * Amounts go to the English base class, which this class calls with the euro flag off.
 */
#include "TNumWordsTurkce.h"

#include "platform/rtl/Exceptions.h"

#include <QStringList>
#include <cstdlib>

namespace {

// The letters of the code page 1254 bytes the words were stored in.
const char *const kTurkishUnits[] = {"", "bir", "iki", "üç", "dört", "beş", "altı", "yedi", "sekiz", "dokuz"};
const char *const kTurkishTens[] = {"", "on", "yirmi", "otuz", "kırk", "elli", "altmış", "yetmiş", "seksen", "doksan"};

// 1 to 999, as words.
QStringList turkishGroup(int n)
{
    QStringList words;
    const int hundreds = n / 100;
    // One hundred is "yüz" alone, while 250 is "iki yüz elli".
    if (hundreds > 1)
        words << QString::fromUtf8(kTurkishUnits[hundreds]);
    if (hundreds != 0)
        words << QStringLiteral("yüz");
    if (n / 10 % 10 != 0)
        words << QString::fromUtf8(kTurkishTens[n / 10 % 10]);
    if (n % 10 != 0)
        words << QString::fromUtf8(kTurkishUnits[n % 10]);
    return words;
}

} // namespace

QString TNumWordsTurkce::NumberToWords(int Value) const
{
    const qint64 n = std::llabs(qint64(Value));
    // Checked before the number is split, so the millions stay within the 1 to 999 that
    // turkishGroup can index.
    if (n > 999999999)
        throw EConvertError(QStringLiteral("999,999,999 dan büyük sayılar yazıya çevirilemiyor"));
    QStringList words;
    if (n / 1000000 != 0)
        words << turkishGroup(int(n / 1000000)) << QStringLiteral("milyon");
    const int thousands = int(n / 1000 % 1000);
    // The count is left out for one thousand only: 1015 is "bin on beş", 2015 "iki bin on beş",
    // but a single million is still "bir milyon".
    if (thousands > 1)
        words << turkishGroup(thousands);
    if (thousands != 0)
        words << QStringLiteral("bin");
    if (n % 1000 != 0)
        words << turkishGroup(int(n % 1000));
    // For 0 no group adds a word and the text is empty.
    const QString text = words.join(u' ');
    return Value < 0 ? SignWord() + text : text;
}

QString TNumWordsTurkce::AmountToWords(int Units, int Cents, bool) const
{
    // The class name in front calls the base version; without it the method would call itself.
    return TNumWordsEnglish::AmountToWords(Units, Cents, false);
}
