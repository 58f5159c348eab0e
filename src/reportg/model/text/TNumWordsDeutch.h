#pragma once
// German words, written together: "einundzwanzig", "einhundertein",
// "zweimillionen"; "eins" for 1 alone.
#include "TNumWordsLangDriver.h"

class TNumWordsDeutch : public TNumWordsLangDriver
{
public:
    using TNumWordsLangDriver::TNumWordsLangDriver;

    QString NumberToWords(int Value) const override;
    QString AmountToWords(int Units, int Cents, bool Euro) const override;
    QString SignWord() const override;
};
