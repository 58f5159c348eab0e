/*
 * Spells a whole number group by group: NumberToWords cuts the absolute value into milliards,
 * millions, thousands and a rest below 1000, and frenchGroup words each through the helpers for
 * numbers below 100 and below 20. AmountToWords builds on NumberToWords for units and cents alike,
 * then adds the currency names and the sign itself.
 */
#include "TNumWordsFrancais.h"

#include <QStringList>
#include <cstdlib>

namespace {

// Indexed by the number itself; the callers never ask for 0, so the empty first entry only keeps
// the positions right.
const char *const kFrenchBelowSeventeen[] = {"",      "un",     "deux",     "trois",  "quatre", "cinq",
                                             "six",   "sept",   "huit",     "neuf",   "dix",    "onze",
                                             "douze", "treize", "quatorze", "quinze", "seize"};
const char *const kFrenchTens[] = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};

// 1 to 19.
QString frenchBelowTwenty(int n)
{
    if (n < 17)
        return QString::fromUtf8(kFrenchBelowSeventeen[n]);
    // 17 to 19 are built on the units: 18 gives "dix-" and entry 8, "dix-huit".
    return QStringLiteral("dix-") + QString::fromUtf8(kFrenchBelowSeventeen[n - 10]);
}

// 1 to 99.
QString frenchBelowHundred(int n)
{
    if (n < 20)
        return frenchBelowTwenty(n);
    if (n < 70) {
        const QString tens = QString::fromUtf8(kFrenchTens[n / 10]);
        const int unit = n % 10;
        if (unit == 0)
            return tens;
        if (unit == 1)
            return tens + QStringLiteral(" et un");
        return tens + u'-' + frenchBelowTwenty(unit);
    }
    // 70 to 79 count on from sixty, so 75 is "soixante-" and the word for 15; only 71 takes "et".
    if (n < 80)
        return n == 71 ? QStringLiteral("soixante et onze") : QStringLiteral("soixante-") + frenchBelowTwenty(n - 60);
    // 80 alone keeps its "s", also at the end of a group of thousands or millions.
    if (n == 80)
        return QStringLiteral("quatre-vingts");
    // 81 to 99 count on from eighty without a break at 90: 97 is "quatre-vingt-" and the word for
    // 17, "quatre-vingt-dix-sept".
    return QStringLiteral("quatre-vingt-") + frenchBelowTwenty(n - 80);
}

// 1 to 999; the hundreds take an "s" only when they end the whole number.
QString frenchGroup(int n, bool endsNumber)
{
    const int hundreds = n / 100;
    const int rest = n % 100;
    QString text;
    // One hundred is "cent" without "un". 200 ends as "deux cents", but 200,000 passes endsNumber
    // as false and gives "deux cent mille".
    if (hundreds == 1)
        text = QStringLiteral("cent");
    else if (hundreds > 1)
        text = frenchBelowTwenty(hundreds) + QStringLiteral(" cent")
               + (rest == 0 && endsNumber ? QStringLiteral("s") : QString());
    // Without hundreds this leaves a leading space, which simplified() in NumberToWords takes
    // away.
    if (rest != 0)
        text += u' ' + frenchBelowHundred(rest);
    return text;
}

} // namespace

QString TNumWordsFrancais::NumberToWords(int Value) const
{
    // Widened before the sign is dropped, because the absolute value of the lowest int does not
    // fit in an int.
    const qint64 n = std::llabs(qint64(Value));
    if (n == 0)
        return QStringLiteral("zéro");
    const int milliards = int(n / 1000000000);
    const int millions = int(n / 1000000 % 1000);
    const int thousands = int(n / 1000 % 1000);
    const int rest = int(n % 1000);
    QStringList words;
    if (milliards != 0)
        words << frenchGroup(milliards, false) + QStringLiteral(" milliard")
                     + (milliards > 1 ? QStringLiteral("s") : QString());
    if (millions != 0)
        words << frenchGroup(millions, false) + QStringLiteral(" million")
                     + (millions > 1 ? QStringLiteral("s") : QString());
    if (thousands == 1)
        words << QStringLiteral("mille");
    else if (thousands != 0)
        words << frenchGroup(thousands, false) + QStringLiteral(" mille");
    if (rest != 0)
        words << frenchGroup(rest, true);
    return words.join(u' ').simplified();
}

QString TNumWordsFrancais::AmountToWords(int Units, int Cents, bool Euro) const
{
    const TNumWordsCurrencyNames &names = CurrencyNames();
    QString text = NumberToWords(Units) + u' ';
    if (Euro)
        text += (Units == 0 || Units == 1) ? QStringLiteral("Euro") : QStringLiteral("Euros");
    else
        text += NameFor(Units, names.UnitSingular, names.UnitPlural);
    if (Cents != 0) {
        text += QStringLiteral(" et ") + NumberToWords(Cents) + u' ';
        text += Euro ? NameFor(Cents, QStringLiteral("Cent"), QStringLiteral("Cents"))
                     : NameFor(Cents, names.CentSingular, names.CentPlural);
    }
    // Units of 0 cannot show a sign here, so for an amount between -1 and 0 the caller has to put
    // SignWord in front.
    return Units < 0 ? SignWord() + text : text;
}

QString TNumWordsFrancais::SignWord() const
{
    return QStringLiteral("moins ");
}
