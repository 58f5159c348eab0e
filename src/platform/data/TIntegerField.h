#pragma once
// 32-bit integer field. MinValue/MaxValue, when either is not 0, bound the
// values written; the type's own range is always checked.
#include "TField.h"

class TIntegerField : public TField
{
public:
    TIntegerField() : TIntegerField(ftInteger, INT32_MIN, INT32_MAX) {}

    int MinValue() const { return m_minValue; }
    void SetMinValue(int value) { m_minValue = value; }
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value) { m_maxValue = value; }

protected:
    TIntegerField(TFieldType type, int minRange, int maxRange)
        : TField(type), m_minRange(minRange), m_maxRange(maxRange) {}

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
    // An integer within the field's ranges, which SetVarValue stores unchanged.
    bool storesAsGiven(const Variant &value) const override;

private:
    int m_minRange;
    int m_maxRange;
    int m_minValue = 0;
    int m_maxValue = 0;
};
