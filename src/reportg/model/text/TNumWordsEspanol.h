#pragma once
// Spanish words for 0 to 999,999,999. The pieces keep their own spaces
// ("doscientos " ends with one), so some texts hold a double or trailing space.
#include "TNumWordsLangDriver.h"

class TNumWordsEspanol : public TNumWordsLangDriver
{
public:
    using TNumWordsLangDriver::TNumWordsLangDriver;

    // Raise EConvertError for a negative number or one above 999,999,999.
    QString NumberToWords(int Value) const override;
    QString AmountToWords(int Units, int Cents, bool Euro) const override;
    // Raise EConvertError: Spanish writes no negative amount.
    QString SignWord() const override;

private:
    // A final 1 of the last group is "un" while an amount is written, else "uno".
    static QString Words(int Value, bool amount);
};
