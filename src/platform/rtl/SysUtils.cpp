// Number parsing and the CP1252 case rules. The float, date and Format
// routines live in FloatFormat.cpp, DateTimeFormat.cpp, DateTimeParsing.cpp
// and TextFormat.cpp.
#include "SysUtils.h"

#include "Exceptions.h"
#include "HexDigit.h"

#include <QCollator>
#include <QLocale>
#include <charconv>
#include <string>

namespace {

// Only ASCII digits pass, not those of other scripts, as the callers narrow the character to char.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

// Returns -1 for anything but a hexadecimal digit. TryStrToInt uses it for decimal too and refuses
// results of 10 or more there.
int HexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Rewrites the text in the form std::from_chars reads, whatever the settings: with a comma as
// separator, " -1,5E+3 " becomes "-1.5e3", that is -1500. value is written on success only.
bool TryStrToFloat(const QString &text, long double &value, const TFormatSettings &fs)
{
    // Blanks, sign, digits, the settings' decimal separator, digits, an
    // exponent, blanks: nothing else (no thousands separator, no other point).
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    std::string ascii;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (text.at(i) == QLatin1Char('-'))
            ascii += '-';
        // A plus sign is accepted but not copied, because from_chars refuses a leading one.
        ++i;
    }
    int mantissaDigits = 0;
    while (i < n && isAsciiDigit(text.at(i))) {
        ascii += char(text.at(i++).unicode());
        ++mantissaDigits;
    }
    if (i < n && text.at(i) == fs.DecimalSeparator) {
        ascii += '.';
        ++i;
        while (i < n && isAsciiDigit(text.at(i))) {
            ascii += char(text.at(i++).unicode());
            ++mantissaDigits;
        }
    }
    // Digits on both sides of the separator are counted together: ",5" and "5," pass with a comma
    // separator, a lone "," does not.
    if (mantissaDigits == 0)
        return false;
    bool negativeExponent = false;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
            negativeExponent = text.at(i) == QLatin1Char('-');
            if (negativeExponent)
                ascii += '-';
            ++i;
        }
        int exponentDigits = 0;
        while (i < n && isAsciiDigit(text.at(i))) {
            ascii += char(text.at(i++).unicode());
            ++exponentDigits;
        }
        // An "E" must have digits after it, so "1E" and "1E+" are refused.
        if (exponentDigits == 0)
            return false;
    }
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i != n)
        return false;
    long double result = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
    // from_chars gives the same error for too large and too small; the sign of the exponent tells
    // them apart. "1E-99999" reads as 0, while "1E99999" is refused.
    if (ec == std::errc::result_out_of_range && negativeExponent)
        result = 0; // too small for an extended: zero
    else if (ec != std::errc() || end != ascii.data() + ascii.size())
        return false;
    value = result;
    return true;
}

long double StrToFloat(const QString &text, const TFormatSettings &fs)
{
    long double value = 0;
    if (!TryStrToFloat(text, value, fs))
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(text));
    return value;
}

bool TryStrToInt(const QString &text, int &value)
{
    // Leading blanks, a sign, then decimal digits or "$"/"0x" and hexadecimal
    // digits up to FFFFFFFF (read as the 32-bit pattern); nothing after.
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    // Only these prefixes change the base; a plain leading zero does not mean octal, so "010" is
    // 10.
    if (i < n && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Catches empty text, a lone sign and a prefix with no digits, such as "$".
    if (i >= n)
        return false;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = HexDigitValue(text.at(i));
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        // Checked at each digit, so the 64-bit magnitude cannot overflow however long the text is.
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    // Kept in 64 bits so that the negation below cannot overflow: "-2147483648" is held as
    // 2147483648 first.
    std::int64_t v = 0;
    if (base == 16) {
        // Hexadecimal text gives the bit pattern, so "$FFFFFFFF" is -1 and "$7FFFFFFF" is
        // 2147483647. A minus sign then negates that result: "-$FFFFFFFF" is 1.
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    } else {
        // The negative side reaches one further than the positive one.
        if (magnitude > (negative ? 2147483648ull : 2147483647ull))
            return false;
        v = static_cast<std::int64_t>(magnitude);
    }
    value = static_cast<int>(negative ? -v : v);
    return true;
}

int StrToInt(const QString &text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    return v;
}

namespace {

// CP1252 has capitals for every small letter but "ß" and "µ"; the letters
// beyond Latin-1 are š, œ, ž and ÿ.
QChar upperCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') ? QChar(u - 32) : c;
    // In this Latin-1 block small letters sit 0x20 above their capitals: "é" 0xE9 becomes "É"
    // 0xC9. 0xF7 is the division sign, not a letter, and "ÿ" is left to the switch because its
    // capital lies outside the block.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return QChar(u - 0x20);
    switch (u) {
    case 0x0161: return QChar(0x0160);
    case 0x0153: return QChar(0x0152);
    case 0x017E: return QChar(0x017D);
    case 0x00FF: return QChar(0x0178);
    case 0x00B5:
    case 0x00DF: return c;
    // Characters beyond Latin-1 that the cases do not name follow Unicode, when their capital is a
    // single character; the signs left between 0x80 and 0xFF stay as they are.
    default: return u > 0xFF ? c.toUpper() : c;
    }
}

QChar lowerCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? QChar(u + 32) : c;
    // Mirror of upperCp1252: 0xD7 is the multiplication sign, and the range stops before "ß" at
    // 0xDF, already a small letter.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        return QChar(u + 0x20);
    switch (u) {
    case 0x0160: return QChar(0x0161);
    case 0x0152: return QChar(0x0153);
    case 0x017D: return QChar(0x017E);
    case 0x0178: return QChar(0x00FF);
    default: return u > 0xFF ? c.toLower() : c;
    }
}

// French collation, as the platform compares text with the user's locale;
// one collator per thread because QCollator is not thread-safe.
int collate(const QString &a, const QString &b, Qt::CaseSensitivity cs)
{
    thread_local QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    thread_local QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::French, QLocale::France));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int r = (cs == Qt::CaseSensitive ? sensitive : insensitive).compare(a, b);
    // compare promises only a sign, so the result is brought to exactly -1, 0 or 1.
    return (r > 0) - (r < 0);
}

} // namespace

// Characters are replaced one for one, so the length and the positions in the text do not change;
// "ß" does not become "SS".
QString AnsiUpperCase(const QString &text)
{
    QString s = text;
    for (QChar &c : s)
        c = upperCp1252(c);
    return s;
}

QString AnsiLowerCase(const QString &text)
{
    QString s = text;
    for (QChar &c : s)
        c = lowerCp1252(c);
    return s;
}

// The comparison TStringList uses unless it is made case-sensitive; a result of 0 does not mean
// identical text.
int AnsiCompareText(const QString &a, const QString &b)
{
    return collate(a, b, Qt::CaseInsensitive);
}

int AnsiCompareStr(const QString &a, const QString &b)
{
    return collate(a, b, Qt::CaseSensitive);
}
