/*
 * Turns an amount into words by formatting it with two decimals, cutting the text at the decimal
 * separator and handing both halves as integers to a language driver. Rounding is done before the
 * cut, so it carries into the units: 1.999 becomes "2.00", thus 2 units and 0 cents.
 */
#include "TNumWords.h"

#include "TNumWordsDeutch.h"
#include "TNumWordsEnglish.h"
#include "TNumWordsEspanol.h"
#include "TNumWordsFrancais.h"
#include "TNumWordsItaliano.h"
#include "TNumWordsTurkce.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

TNumWords::TNumWords(const TFormatSettings &fs) : m_fs(fs) {}

TNumWords::~TNumWords() = default;

// Makes the driver on the first call and keeps it in m_driver, which owns it. An unsupported
// language leaves m_driver null, so the next call raises again.
const TNumWordsLangDriver &TNumWords::Driver()
{
    if (m_driver)
        return *m_driver;
    const int country = m_fs.CountryCode;
    // Only the low byte counts: 0x0407 and 0x0807 both choose German, and the country code is
    // passed on separately.
    switch (m_fs.LanguageId & 0xFF) {
    case 0x07: m_driver = std::make_unique<TNumWordsDeutch>(country); break;
    case 0x09: m_driver = std::make_unique<TNumWordsEnglish>(country); break;
    case 0x0A: m_driver = std::make_unique<TNumWordsEspanol>(country); break;
    case 0x0C: m_driver = std::make_unique<TNumWordsFrancais>(country); break;
    case 0x10: m_driver = std::make_unique<TNumWordsItaliano>(country); break;
    case 0x1F: m_driver = std::make_unique<TNumWordsTurkce>(country); break;
    default: throw EConvertError(QStringLiteral("Language not supported: ") + m_fs.NativeLanguageName);
    }
    return *m_driver;
}

QString TNumWords::AmountInWords(bool Euro, long double Value)
{
    const TNumWordsLangDriver &driver = Driver();
    // Units and cents as the locale writes them; "NAN", "INF" and the
    // exponent form of huge values have no separator and are refused here.
    const QString text = FormatFloat(QStringLiteral("0.00"), Value, m_fs);
    const qsizetype separator = text.lastIndexOf(m_fs.DecimalSeparator);
    if (separator < 0)
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    // The sign stays with the units: "-12.34" gives -12 and 34, so a driver gets cents from 0 to
    // 99.
    const int units = StrToInt(text.left(separator));
    const int cents = StrToInt(text.mid(separator + 1));
    // The words are made before the sign is looked at. For "-0.50" the units read as 0, and the
    // sign word goes in front of the finished text; "-0.00" gets none. The Spanish SignWord raises
    // EConvertError instead.
    const QString words = driver.AmountToWords(units, cents, Euro);
    // The units of an amount between -1 and 0 are 0 and lost the sign.
    if (units == 0 && cents != 0 && text.startsWith(u'-'))
        return driver.SignWord() + words;
    return words;
}
