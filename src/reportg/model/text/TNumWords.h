#pragma once
// Amounts in words, as on a cheque, in the language of the regional
// settings it was made with: German, English, Spanish, French, Italian or
// Turkish, with the currency names of the settings' country.
#include "platform/rtl/FormatSettings.h"

#include <memory>

class TNumWordsLangDriver;

class TNumWords
{
public:
    explicit TNumWords(const TFormatSettings &fs = FormatSettings());
    ~TNumWords();

    // The value rounded to 2 decimals, its units and cents in words; in euro
    // names when Euro is set. An amount between -1 and 0 gets the language's
    // sign word. Raise EConvertError when the language has no driver
    // ("Language not supported: " and the language's own name), when the
    // units do not fit 32 bits or are too large for the language, or when
    // the language cannot write that amount.
    QString AmountInWords(bool Euro, long double Value);

private:
    // Chosen on first use, from the settings' primary language.
    const TNumWordsLangDriver &Driver();

    TFormatSettings m_fs;
    std::unique_ptr<TNumWordsLangDriver> m_driver;
};
