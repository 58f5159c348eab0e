/*
 * Writes an amount in words through TNumWords, falling back to plain digits when that raises
 * EConvertError.
 */
#include "RGNumberToWords.h"

#include "TNumWords.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

QString rgAmountInWords(bool Euro, long double Value, const TFormatSettings &fs)
{
    try {
        return TNumWords(fs).AmountInWords(Euro, Value);
    } catch (const EConvertError &) {
        return FloatToStr(Value, fs);
    }
}
