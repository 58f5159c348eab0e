/*
 * Writes English numbers as groups of millions, thousands and the rest, and amounts as units
 * followed by either the cents or "only". englishGroup words three digits, NumberToWords joins the
 * groups that are not zero, and AmountToWords adds the currency names.
 */
#include "TNumWordsEnglish.h"

#include "platform/rtl/Exceptions.h"

#include <QStringList>
#include <cstdlib>

namespace {

// Entry 0 is empty: englishGroup relies on that to see that nothing follows the hundreds.
const char *const kEnglishBelowTwenty[] = {
    "",    "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
    "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char *const kEnglishTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                    "fifty", "sixty", "seventy", "eighty", "ninety"};

// 1 to 999.
QString englishGroup(int n)
{
    const int hundreds = n / 100;
    const int rest = n % 100;
    QString text;
    if (rest < 20)
        text = QString::fromLatin1(kEnglishBelowTwenty[rest]);
    else {
        text = QString::fromLatin1(kEnglishTens[rest / 10]);
        if (rest % 10 != 0)
            text += u' ' + QString::fromLatin1(kEnglishBelowTwenty[rest % 10]);
    }
    if (hundreds == 0)
        return text;
    const QString head = QString::fromLatin1(kEnglishBelowTwenty[hundreds]) + QStringLiteral(" hundred");
    // "and" appears only between hundreds and a remainder: 121 gives "one hundred and twenty one",
    // 300 just "three hundred".
    return text.isEmpty() ? head : head + QStringLiteral(" and ") + text;
}

} // namespace

QString TNumWordsEnglish::NumberToWords(int Value) const
{
    const qint64 n = std::llabs(qint64(Value));
    // The limit keeps the millions within 999, the most englishGroup can index in its table. The
    // value is widened before its sign is dropped, so the lowest int is refused here as well.
    if (n > 999999999)
        throw EConvertError(QStringLiteral("Can't express more than 999,999,999 in words"));
    // Zero groups are skipped: 1000005 gives "one million, five". For 0 no group is left and the
    // text is empty, so AmountToWords must not pass 0 on.
    QStringList groups;
    if (n / 1000000 != 0)
        groups << englishGroup(int(n / 1000000)) + QStringLiteral(" million");
    if (n / 1000 % 1000 != 0)
        groups << englishGroup(int(n / 1000 % 1000)) + QStringLiteral(" thousand");
    if (n % 1000 != 0)
        groups << englishGroup(int(n % 1000));
    const QString text = groups.join(QStringLiteral(", "));
    return Value < 0 ? SignWord() + text : text;
}

QString TNumWordsEnglish::AmountToWords(int Units, int Cents, bool Euro) const
{
    const TNumWordsCurrencyNames &names = CurrencyNames();
    // Zero units are written "no" and take the singular in euro: 0 and 0 give "no Euro only", 5
    // and 0 give "five Euros only".
    QString text = (Units == 0 ? QStringLiteral("no") : NumberToWords(Units)) + u' ';
    if (Euro)
        text += (Units == 0 || Units == 1) ? QStringLiteral("Euro") : QStringLiteral("Euros");
    else
        text += NameFor(Units, names.UnitSingular, names.UnitPlural);
    if (Cents == 0)
        return text + QStringLiteral(" only");
    return text + QStringLiteral(" and ") + NumberToWords(Cents) + u' '
           + (Euro ? NameFor(Cents, QStringLiteral("Cent"), QStringLiteral("Cents"))
                   : NameFor(Cents, names.CentSingular, names.CentPlural));
}

// Capitalised and ending in a space, since it opens the text and the number follows directly.
QString TNumWordsEnglish::SignWord() const
{
    return QStringLiteral("Minus ");
}
