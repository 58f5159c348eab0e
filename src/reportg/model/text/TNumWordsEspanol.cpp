/*
 * Writes Spanish numbers and amounts for 0 to 999999999 and raises EConvertError for others. Both
 * public conversions go through Words, which splits the value into millions, thousands and rest
 * and has spanishGroup word each part. The flag passed down decides whether a final 1 is "uno",
 * for a bare number, or "un", before a noun.
 */
#include "TNumWordsEspanol.h"

#include "platform/rtl/Exceptions.h"

namespace {

const char *const kSpanishUnits[] = {"", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
// Holds 10 to 15, so the index is the number less 10.
const char *const kSpanishTeens[] = {"diez", "once", "doce", "trece", "catorce", "quince"};
// The first three entries stay empty because spanishGroup words everything below 30 without this
// table.
const char *const kSpanishTens[] = {"",          "",        "",        "treinta", "cuarenta",
                                    "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
// The trailing space parts the hundreds from what follows. "ciento " serves 101 to 199; exactly
// 100 is "cien" and is handled in spanishGroup.
const char *const kSpanishHundreds[] = {"",
                                        "ciento ",
                                        "doscientos ",
                                        "trescientos ",
                                        "cuatrocientos ",
                                        "quinientos ",
                                        "seiscientos ",
                                        "setecientos ",
                                        "ochocientos ",
                                        "novecientos "};

QString spanishUnitWord(int unit, bool shortOne)
{
    return unit == 1 && shortOne ? QStringLiteral("un") : QString::fromLatin1(kSpanishUnits[unit]);
}

// 1 to 999; shortOne writes a final 1 as "un".
QString spanishGroup(int n, bool shortOne)
{
    // The tests on rest run upwards, each relying on the ones before. 20 must be caught before the
    // "veinti" branch, where its unit would be an empty word. With shortOne, 21 gives "veintiun"
    // and 131 "ciento treinta y un".
    const int rest = n % 100;
    QString text = n == 100 ? QStringLiteral("cien") : QString::fromLatin1(kSpanishHundreds[n / 100]);
    const int unit = rest % 10;
    if (rest == 0)
        return text;
    if (rest < 10)
        return text + spanishUnitWord(unit, shortOne);
    if (rest < 16)
        return text + QString::fromLatin1(kSpanishTeens[rest - 10]);
    if (rest < 20)
        return text + QStringLiteral("dieci") + spanishUnitWord(unit, shortOne);
    if (rest == 20)
        return text + QStringLiteral("veinte");
    if (rest < 30)
        return text + QStringLiteral("veinti") + spanishUnitWord(unit, shortOne);
    text += QString::fromLatin1(kSpanishTens[rest / 10]);
    return unit == 0 ? text : text + QStringLiteral(" y ") + spanishUnitWord(unit, shortOne);
}

} // namespace

// The upper limit keeps the millions within one group of three digits. Millions and thousands
// always use the short form because a noun follows; only the last group obeys amount: 21021 is
// "veintiun mil veintiuno" as a number and "veintiun mil veintiun" as an amount.
QString TNumWordsEspanol::Words(int Value, bool amount)
{
    if (Value < 0)
        throw EConvertError(QStringLiteral("NumWords - Debe Ser un Número Positivo!!"));
    if (Value > 999999999)
        throw EConvertError(QStringLiteral("NumWords - Lo siento, Esto es solo un entero ..."));
    if (Value == 0)
        return QStringLiteral("Cero");
    QString text;
    const int millions = Value / 1000000;
    if (millions == 1)
        text = QStringLiteral("un millon ");
    else if (millions > 1)
        text = spanishGroup(millions, true) + QStringLiteral(" millones ");
    const int thousands = Value / 1000 % 1000;
    // A single thousand is "mil" with no number before it, unlike "un millon".
    if (thousands == 1)
        text += QStringLiteral("mil ");
    else if (thousands > 1)
        text += spanishGroup(thousands, true) + QStringLiteral(" mil ");
    const int rest = Value % 1000;
    if (rest != 0)
        text += spanishGroup(rest, amount);
    return text;
}

QString TNumWordsEspanol::NumberToWords(int Value) const
{
    return Words(Value, false);
}

QString TNumWordsEspanol::AmountToWords(int Units, int Cents, bool Euro) const
{
    const TNumWordsCurrencyNames names =
        Euro ? TNumWordsCurrencyNames{QStringLiteral("Euro"), QStringLiteral("Euros"), QStringLiteral("Centimo"),
                                      QStringLiteral("Centimos")}
             : CurrencyNames();
    // Negative units raise inside Words, before any text is built. 0 takes the singular like 1:
    // "Cero Euro", "un Euro". Zero cents are not mentioned.
    QString text = Words(Units, true) + u' ' + (Units == 0 || Units == 1 ? names.UnitSingular : names.UnitPlural);
    if (Cents != 0)
        text +=
            QStringLiteral(" con ") + Words(Cents, true) + u' ' + NameFor(Cents, names.CentSingular, names.CentPlural);
    return text;
}

// There is no sign word to give. TNumWords asks for one only between -1 and 0, where the units are
// 0 and pass Words, so such amounts end in the same error as other negative ones.
QString TNumWordsEspanol::SignWord() const
{
    throw EConvertError(QStringLiteral("NumWords - Debe Ser un Número Positivo!!"));
}
