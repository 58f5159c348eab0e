#pragma once
// Italian words, written together with their capitals: "VentUno",
// "Duemila", "Unmilione". Amounts name no currency.
#include "TNumWordsLangDriver.h"

class TNumWordsItaliano : public TNumWordsLangDriver
{
public:
    using TNumWordsLangDriver::TNumWordsLangDriver;

    QString NumberToWords(int Value) const override;
    // Raise EConvertError "Monnaie non supportée" for an amount in euro.
    QString AmountToWords(int Units, int Cents, bool Euro) const override;
    QString SignWord() const override;
};
