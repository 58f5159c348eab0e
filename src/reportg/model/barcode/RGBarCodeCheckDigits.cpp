#include "RGBarCodeCheckDigits.h"

namespace {

bool bccAllDigits(QStringView digits)
{
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

int RGBarCodeCheckDigits::Modulo10(QStringView digits)
{
    if (!bccAllDigits(digits))
        return -1;
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += (digits[i].unicode() - '0') * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

int RGBarCodeCheckDigits::MsiModulo10(QStringView digits)
{
    if (!bccAllDigits(digits))
        return -1;
    int sum = 0;
    bool doubled = true;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int digit = digits[i].unicode() - '0';
        if (doubled)
            sum += (2 * digit) / 10 + (2 * digit) % 10;
        else
            sum += digit;
        doubled = !doubled;
    }
    return (10 - sum % 10) % 10;
}

int RGBarCodeCheckDigits::AddOn5(QStringView digits)
{
    if (!bccAllDigits(digits))
        return -1;
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += (digits[i].unicode() - '0') * (i % 2 == 0 ? 3 : 9);
    return sum % 10;
}

int RGBarCodeCheckDigits::Code93C(const QList<int> &values)
{
    int sum = 0;
    int weight = 1;
    for (qsizetype i = values.size() - 1; i >= 0; --i) {
        sum = (sum + values[i] * weight) % 47;
        weight = weight == 20 ? 1 : weight + 1;
    }
    return sum;
}

int RGBarCodeCheckDigits::Code93K(const QList<int> &values, int c)
{
    int sum = c;
    int weight = 2;
    for (qsizetype i = values.size() - 1; i >= 0; --i) {
        sum = (sum + values[i] * weight) % 47;
        weight = weight == 15 ? 1 : weight + 1;
    }
    return sum;
}

int RGBarCodeCheckDigits::Code128(int startValue, const QList<int> &values)
{
    int sum = startValue % 103;
    for (qsizetype i = 0; i < values.size(); ++i)
        sum = int((sum + qint64(values[i]) * ((i + 1) % 103)) % 103);
    return sum;
}

int RGBarCodeCheckDigits::Code39(const QList<int> &values)
{
    int sum = 0;
    for (int value : values)
        sum = (sum + value) % 43;
    return sum;
}
