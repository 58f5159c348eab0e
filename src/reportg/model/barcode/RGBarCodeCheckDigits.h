#pragma once
// Check digits and check characters of the bar code symbologies, as their
// standards compute them. The digit routines answer -1 when the text holds
// a character that is not a digit.
#include <QList>
#include <QStringView>

class RGBarCodeCheckDigits
{
public:
    // GS1 modulo 10: weights 3 and 1 alternating from the rightmost digit
    // (3); check = (10 - sum mod 10) mod 10.
    static int Modulo10(QStringView digits);
    // MSI modulo 10: from the rightmost digit, every other digit doubled
    // (the rightmost first) and the digits of the products summed with the
    // others; check = (10 - sum mod 10) mod 10.
    static int MsiModulo10(QStringView digits);
    // Five-digit add-on: weights 3 and 9 alternating from the leftmost digit
    // (3); check = sum mod 10. It selects parities, it is not printed.
    static int AddOn5(QStringView digits);
    // Code 93 check characters C then K over the data values (0 to 46):
    // weights from the right 1 to 20 (C) and 1 to 15 counting C (K),
    // starting again from 1, modulo 47.
    static int Code93C(const QList<int> &values);
    static int Code93K(const QList<int> &values, int c);
    // Code 128 check value: the start value, then each value times its
    // position counted from 1, modulo 103. values include FNC1 when present.
    static int Code128(int startValue, const QList<int> &values);
    // Code 39 modulo 43 over the character values.
    static int Code39(const QList<int> &values);
};
