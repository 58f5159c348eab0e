/*
 * Gives the language classes their common base: the currency names are looked up once, when a
 * driver is built, and are then read through CurrencyNames.
 */
#include "TNumWordsLangDriver.h"

// The names are fixed from here on; another country needs another driver.
TNumWordsLangDriver::TNumWordsLangDriver(int countryCode) : m_names(CurrencyNamesOf(countryCode)) {}

TNumWordsLangDriver::~TNumWordsLangDriver() = default;

TNumWordsCurrencyNames TNumWordsLangDriver::CurrencyNamesOf(int countryCode)
{
    // Each entry is in the order of the struct's fields: unit singular and plural, then cent
    // singular and plural. Names with one form for both fill both places, so NameFor needs no
    // special case.
    switch (countryCode) {
    case 1:
    case 2:
    case 61:
    case 64:
        return {QStringLiteral("Dollar"), QStringLiteral("Dollars"), QStringLiteral("Cent"), QStringLiteral("Cents")};
    case 33:
        return {QStringLiteral("Franc"), QStringLiteral("Francs"), QStringLiteral("Centime"),
                QStringLiteral("Centimes")};
    case 34:
        return {QStringLiteral("Peseta"), QStringLiteral("Pesetas"), QStringLiteral("Centimo"),
                QStringLiteral("Centimos")};
    // No cent names here: a caller that words cents with them gets empty text after the number.
    case 39: return {QStringLiteral("Lira"), QStringLiteral("Lire"), QString(), QString()};
    case 41:
        return {QStringLiteral("Franken"), QStringLiteral("Franken"), QStringLiteral("Rappen"),
                QStringLiteral("Rappen")};
    case 43:
        return {QStringLiteral("Schilling"), QStringLiteral("Schillinge"), QStringLiteral("Grosche"),
                QStringLiteral("Groschen")};
    case 44:
    case 353:
        return {QStringLiteral("Pound"), QStringLiteral("Pounds"), QStringLiteral("Penny"), QStringLiteral("Pence")};
    case 49:
        return {QStringLiteral("Mark"), QStringLiteral("Mark"), QStringLiteral("Pfennig"), QStringLiteral("Pfennige")};
    case 90: return {QStringLiteral("Lira"), QStringLiteral("Lira"), QStringLiteral("Kuruş"), QStringLiteral("Kuruş")};
    // An unknown code is no error; all four names stay empty.
    default: return {};
    }
}
