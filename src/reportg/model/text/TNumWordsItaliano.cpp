/*
 * Builds a number as one unbroken word, from the milliards down to the last three digits, with
 * italianGroup wording each group and italianJoined dropping vowels inside it. The sign is part of
 * NumberToWords here, so AmountToWords gets it with the units and adds none.
 */
#include "TNumWordsItaliano.h"

#include "platform/rtl/Exceptions.h"

#include <cstdlib>

namespace {

const char *const kItalianBelowTwenty[] = {"Zero",     "Uno",    "Due",         "Tre",      "Quattro",
                                           "Cinque",   "Sei",    "Sette",       "Otto",     "Nove",
                                           "Dieci",    "Undici", "Dodici",      "Tredici",  "Quattordici",
                                           "Quindici", "Sedici", "Diciassette", "Diciotto", "Diciannove"};
const char *const kItalianTens[] = {"",          "",         "Venti",    "Trenta",  "Quaranta",
                                    "Cinquanta", "Sessanta", "Settanta", "Ottanta", "Novanta"};

// The head loses its final vowel before a word that starts with one (Vent, Uno).
QString italianJoined(QString head, const QString &next)
{
    // The empty check comes first since at(0) needs a character. Only capitals are looked for,
    // which is enough because the words joined on all start with one.
    if (!next.isEmpty() && QStringLiteral("AEIOU").contains(next.at(0)))
        head.chop(1);
    return head + next;
}

// 1 to 999.
QString italianGroup(int n)
{
    const int rest = n % 100;
    QString text;
    // The part below 100 is made first, as its first letter decides whether "cento" keeps its "o":
    // 180 gives "CentOttanta", 121 gives "CentoVentUno". From 20 up the tens and the unit are
    // joined the same way; below 20 the table holds the whole word.
    if (rest >= 20)
        text = italianJoined(QString::fromLatin1(kItalianTens[rest / 10]),
                             rest % 10 != 0 ? QString::fromLatin1(kItalianBelowTwenty[rest % 10]) : QString());
    else if (rest != 0)
        text = QString::fromLatin1(kItalianBelowTwenty[rest]);
    const int hundreds = n / 100;
    if (hundreds == 0)
        return text;
    const QString cento = hundreds == 1 ? QStringLiteral("Cento")
                                        : QString::fromLatin1(kItalianBelowTwenty[hundreds]) + QStringLiteral("cento");
    return italianJoined(cento, text);
}

} // namespace

QString TNumWordsItaliano::NumberToWords(int Value) const
{
    // Widened first so that the lowest int also has an absolute value.
    const qint64 n = std::llabs(qint64(Value));
    QString text;
    // For 0 every group below is 0 and adds nothing, so "Zero" stands alone.
    if (n == 0)
        text = QString::fromLatin1(kItalianBelowTwenty[0]);
    const int milliards = int(n / 1000000000);
    // In each group a count of 1 has a fixed form of its own; larger counts put the group's words
    // before the plural ending. Groups are appended without dropping vowels, so 2001 is
    // "DuemilaUno".
    if (milliards == 1)
        text += QStringLiteral("Unmiliardo");
    else if (milliards > 1)
        text += italianGroup(milliards) + QStringLiteral("miliardi");
    const int millions = int(n / 1000000 % 1000);
    if (millions == 1)
        text += QStringLiteral("Unmilione");
    else if (millions > 1)
        text += italianGroup(millions) + QStringLiteral("milioni");
    const int thousands = int(n / 1000 % 1000);
    if (thousands == 1)
        text += QStringLiteral("Mille");
    else if (thousands > 1)
        text += italianGroup(thousands) + QStringLiteral("mila");
    if (n % 1000 != 0)
        text += italianGroup(int(n % 1000));
    return Value < 0 ? SignWord() + text : text;
}

QString TNumWordsItaliano::AmountToWords(int Units, int Cents, bool Euro) const
{
    if (Euro)
        throw EConvertError(QStringLiteral("Monnaie non supportée"));
    // Negative units bring their own "Meno " in front of the whole amount.
    QString text = NumberToWords(Units);
    // Cents are worded as a number of their own: 1234 and 50 give "MilleDuecentoTrentaQuattro
    // virgola Cinquanta". Zero cents leave out the "virgola" part.
    if (Cents != 0)
        text += QStringLiteral(" virgola ") + NumberToWords(Cents);
    return text;
}

QString TNumWordsItaliano::SignWord() const
{
    return QStringLiteral("Meno ");
}
