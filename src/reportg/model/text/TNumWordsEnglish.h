#pragma once
// English words: "one hundred and twenty one", groups joined by ", ", up to
// 999,999,999.
#include "TNumWordsLangDriver.h"

class TNumWordsEnglish : public TNumWordsLangDriver
{
public:
    using TNumWordsLangDriver::TNumWordsLangDriver;

    // Raise EConvertError "Can't express more than 999,999,999 in words"
    // beyond that, either sign.
    QString NumberToWords(int Value) const override;
    QString AmountToWords(int Units, int Cents, bool Euro) const override;
    QString SignWord() const override;
};
