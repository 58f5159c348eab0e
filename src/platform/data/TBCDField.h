#pragma once
// Fixed-point field held as a Currency (four decimals, half to even);
// Size is the number of decimals shown (4 by default).
#include "TField.h"

class TBCDField : public TField
{
public:
    TBCDField() : TField(ftBCD) { SetSize(4); }

    Currency MinValue() const { return m_minValue; }
    void SetMinValue(Currency value) { m_minValue = value; }
    Currency MaxValue() const { return m_maxValue; }
    void SetMaxValue(Currency value) { m_maxValue = value; }

protected:
    QString GetAsString() const override;
    int GetAsInteger() const override;
    double GetAsFloat() const override;
    Currency GetAsCurrency() const override;
    void SetAsStringValue(const QString &value) override;
    void SetAsIntegerValue(int value) override;
    void SetAsFloatValue(double value) override;
    void SetAsCurrencyValue(Currency value) override;
    void SetVarValue(const Variant &value) override;
    QString GetText(bool displayText) const override;

private:
    // value as a Currency; one beyond its range is refused as a value out
    // of the field's range.
    Currency checkedCurrency(long double value) const;

    Currency m_minValue;
    Currency m_maxValue;
};
