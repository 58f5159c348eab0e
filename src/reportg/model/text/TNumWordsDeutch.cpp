/*
 * Builds German number words from groups of three digits and joins them with the currency names.
 * NumberToWords deals with the sign, 0 and a lone 1, and leaves the rest to germanPositiveNumber,
 * which calls germanGroup for thousands and remainder. AmountToWords adds the names and has its
 * own wording for amounts of one or no unit.
 */
#include "TNumWordsDeutch.h"

#include <cstdlib>

namespace {

// Indexed by the number itself. Entry 0 is empty so that a round hundred adds nothing after
// "hundert". The umlauts are why these tables are read with fromUtf8.
const char *const kGermanBelowTwenty[] = {
    "",     "ein", "zwei",  "drei",     "vier",     "fünf",     "sechs",    "sieben",   "acht",     "neun",
    "zehn", "elf", "zwölf", "dreizehn", "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
const char *const kGermanTens[] = {"",        "",        "zwanzig", "dreissig", "vierzig",
                                   "fünfzig", "sechzig", "siebzig", "achtzig",  "neunzig"};

// 1 to 999.
QString germanGroup(int n)
{
    QString text;
    if (n >= 100)
        text = QString::fromUtf8(kGermanBelowTwenty[n / 100]) + QStringLiteral("hundert");
    const int rest = n % 100;
    if (rest < 20)
        return text + QString::fromUtf8(kGermanBelowTwenty[rest]);
    // The unit comes before the ten: 321 gives "dreihundert", then "einund", then "zwanzig". A
    // round ten has no "und".
    if (rest % 10 != 0)
        text += QString::fromUtf8(kGermanBelowTwenty[rest % 10]) + QStringLiteral("und");
    return text + QString::fromUtf8(kGermanTens[rest / 10]);
}

// 1 and more: millions, thousands and the rest written together.
QString germanPositiveNumber(qint64 n)
{
    QString text;
    // An int can hold up to 2147 millions, more than one group, hence the recursion: 2147000000
    // gives "zweitausendeinhundertsiebenundvierzig" and then "millionen".
    const qint64 millions = n / 1000000;
    if (millions == 1)
        text = QStringLiteral("einemillion");
    else if (millions > 1)
        text = germanPositiveNumber(millions) + QStringLiteral("millionen");
    const int thousands = int(n / 1000 % 1000);
    if (thousands != 0)
        text += germanGroup(thousands) + QStringLiteral("tausend");
    const int rest = int(n % 1000);
    if (rest != 0)
        text += germanGroup(rest);
    return text;
}

} // namespace

QString TNumWordsDeutch::NumberToWords(int Value) const
{
    // Widened first, because the lowest int has no positive counterpart in 32 bits.
    const qint64 n = std::llabs(qint64(Value));
    QString text;
    if (n == 0)
        text = QStringLiteral("null");
    else if (n == 1)
        text = QStringLiteral("eins");
    else
        text = germanPositiveNumber(n);
    return Value < 0 ? SignWord() + text : text;
}

// 1 and -1 are worded here because NumberToWords would give "eins". With 0 units and some cents
// the units are left out entirely, and the cents then carry their own name: in euro, 5 and 20 give
// "fünf Euros zwanzig", but 0 and 20 give "zwanzig Cents".
QString TNumWordsDeutch::AmountToWords(int Units, int Cents, bool Euro) const
{
    const TNumWordsCurrencyNames names = Euro ? TNumWordsCurrencyNames{QStringLiteral("Euro"), QStringLiteral("Euros"),
                                                                       QStringLiteral("Cent"), QStringLiteral("Cents")}
                                              : CurrencyNames();
    QString text;
    if (Units == 1)
        text = QStringLiteral("eine ") + names.UnitSingular;
    else if (Units == -1)
        text = QStringLiteral("minus eine ") + names.UnitSingular;
    else if (Units == 0)
        text = Cents != 0 ? QString() : QStringLiteral("null ") + names.UnitSingular;
    else
        text = NumberToWords(Units) + u' ' + names.UnitPlural;
    if (Cents == 0)
        return text;
    // After units the cents are their bare number.
    if (Units != 0)
        return text + u' ' + NumberToWords(Cents);
    if (Cents == 1)
        return QStringLiteral("ein ") + names.CentSingular;
    return NumberToWords(Cents) + u' ' + names.CentPlural;
}

// The trailing space is needed, as callers put the number straight after it.
QString TNumWordsDeutch::SignWord() const
{
    return QStringLiteral("minus ");
}
