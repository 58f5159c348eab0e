/*
 * Holds the settings that steer a double field: two bounds that govern writes and a currency flag
 * that affects its text. A derived class passes its own type through the protected constructor and
 * inherits the conversions.
 */
#pragma once
// Double-precision field. MinValue/MaxValue bound the values written when
// either is not 0. With Currency set, the text shows the money format.
#include "TField.h"

class TFloatField : public TField
{
public:
    TFloatField() : TField(ftFloat) {}
    bool storesAsGiven(const Variant &value) const override;

    double MinValue() const { return m_minValue; }
    void SetMinValue(double value)
    {
        m_minValue = value;
        // The answer of storesAsGiven depends on this bound, so a change to it is announced.
        writeSettingsChanged();
    }
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value)
    {
        m_maxValue = value;
        writeSettingsChanged();
    }
    bool Currency() const { return m_currency; }
    // Changes the text and not what is stored, so unlike the bounds it makes no
    // writeSettingsChanged call.
    void SetCurrency(bool value) { m_currency = value; }
    // Significant digits of the default text (15).
    int Precision() const { return m_precision; }
    void SetPrecision(int value) { m_precision = value; }

protected:
    explicit TFloatField(TFieldType type) : TField(type) {}

    QString GetAsString() const override;
    int GetAsInteger() const override;
    double GetAsFloat() const override;
    void SetAsStringValue(const QString &value) override;
    void SetAsIntegerValue(int value) override;
    void SetAsFloatValue(double value) override;
    void SetVarValue(const Variant &value) override;
    QString GetText(bool displayText) const override;

    // Protected, so a derived class can turn the money format on itself.
    bool m_currency = false;

private:
    double m_minValue = 0;
    double m_maxValue = 0;
    int m_precision = 15;
};
