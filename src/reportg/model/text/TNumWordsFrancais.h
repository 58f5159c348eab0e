#pragma once
// French words: "quatre-vingts", "deux cents" but "deux cent un", "mille"
// never plural; negative numbers are written as their absolute value.
#include "TNumWordsLangDriver.h"

class TNumWordsFrancais : public TNumWordsLangDriver
{
public:
    using TNumWordsLangDriver::TNumWordsLangDriver;

    QString NumberToWords(int Value) const override;
    // "moins " before a negative amount, since the number carries no sign.
    QString AmountToWords(int Units, int Cents, bool Euro) const override;
    QString SignWord() const override;
};
