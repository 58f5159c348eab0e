#pragma once
// Date and time field (TDateTime). The text uses DisplayFormat when set,
// else the short date and long time of the format settings.
#include "TField.h"

class TDateTimeField : public TField
{
public:
    TDateTimeField() : TField(ftDateTime) {}
    bool storesAsGiven(const Variant &value) const override;

protected:
    explicit TDateTimeField(TFieldType type) : TField(type) {}

    QString GetAsString() const override { return GetText(false); }
    double GetAsFloat() const override { return GetAsDateTime(); }
    TDateTime GetAsDateTime() const override;
    void SetAsStringValue(const QString &value) override;
    void SetAsFloatValue(double value) override { SetAsDateTimeValue(value); }
    void SetAsDateTimeValue(TDateTime value) override;
    void SetVarValue(const Variant &value) override;
    QString GetText(bool displayText) const override;
    int defaultWidth() const override { return 18; }
};
