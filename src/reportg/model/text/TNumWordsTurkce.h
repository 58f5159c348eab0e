#pragma once
// Turkish words up to 999,999,999 ("bin" alone for 1000 to 1999). Amounts are
// written as in English ("no", " only") with the country's own currency
// names, never euro names.
#include "TNumWordsEnglish.h"

class TNumWordsTurkce : public TNumWordsEnglish
{
public:
    using TNumWordsEnglish::TNumWordsEnglish;

    // Raise EConvertError "999,999,999 dan büyük sayılar yazıya
    // çevirilemiyor" beyond that, either sign.
    QString NumberToWords(int Value) const override;
    QString AmountToWords(int Units, int Cents, bool Euro) const override;
};
