#pragma once
// Money held as a double, shown in the money format.
#include "TFloatField.h"

class TCurrencyField : public TFloatField
{
public:
    TCurrencyField() : TFloatField(ftCurrency) { m_currency = true; }
};
