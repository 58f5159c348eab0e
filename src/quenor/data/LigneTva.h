#pragma once
// One row of the company's VAT table TVA, as the wizard's look-ups read it.
#include <QString>

struct LigneTva
{
    QString Code;
    double Tx = 0; // percent
    QString TypTva; // "ve" or "ac"
    QString Lib;
    QString Cpte;
};
