#pragma once
// A language's way of writing numbers and amounts in words, with the
// currency names of the locale's country.
#include <QString>

// Empty names for a country that has none: the amount then ends with a
// space where the name would be.
struct TNumWordsCurrencyNames
{
    QString UnitSingular;
    QString UnitPlural;
    QString CentSingular;
    QString CentPlural;
};

class TNumWordsLangDriver
{
public:
    explicit TNumWordsLangDriver(int countryCode);
    virtual ~TNumWordsLangDriver();

    // The currency names of a country, by its telephone country code.
    static TNumWordsCurrencyNames CurrencyNamesOf(int countryCode);

    virtual QString NumberToWords(int Value) const = 0;
    // Units carry the amount's sign; Cents are the two decimals, 0 to 99.
    virtual QString AmountToWords(int Units, int Cents, bool Euro) const = 0;
    // Put before an amount between -1 and 0, whose units (0) lost the sign.
    virtual QString SignWord() const = 0;

    const TNumWordsCurrencyNames &CurrencyNames() const { return m_names; }

protected:
    // The singular for exactly 1, the plural otherwise.
    static QString NameFor(int count, const QString &singular, const QString &plural)
    {
        return count == 1 ? singular : plural;
    }

private:
    TNumWordsCurrencyNames m_names;
};
