#pragma once
// Boolean field. Its text is "Vrai"/"Faux" unless DisplayValues gives
// "true text;false text"; text written is matched on its start, ignoring case.
#include "TField.h"

class TBooleanField : public TField
{
public:
    TBooleanField() : TField(ftBoolean) {}

    const QString &DisplayValues() const { return m_displayValues; }
    void SetDisplayValues(const QString &values);

protected:
    QString GetAsString() const override;
    bool GetAsBoolean() const override;
    void SetAsStringValue(const QString &value) override;
    void SetAsBooleanValue(bool value) override;
    void SetVarValue(const Variant &value) override;
    int defaultWidth() const override { return 5; }

private:
    QString m_displayValues;
    QString m_textTrue;
    QString m_textFalse;
};
