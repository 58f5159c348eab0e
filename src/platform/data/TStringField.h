#pragma once
// Text field of at most Size characters (20 by default); longer text is cut
// to Size. An empty text stores Null, as the Paradox engine does.
#include "TField.h"

class TStringField : public TField
{
public:
    TStringField() : TField(ftString) { SetSize(20); }
    bool storesAsGiven(const Variant &value) const override;

protected:
    QString GetAsString() const override;
    int GetAsInteger() const override;
    double GetAsFloat() const override;
    bool GetAsBoolean() const override;
    TDateTime GetAsDateTime() const override;
    void SetAsStringValue(const QString &value) override;
    void SetAsIntegerValue(int value) override;
    void SetAsFloatValue(double value) override;
    void SetAsBooleanValue(bool value) override;
    void SetAsDateTimeValue(TDateTime value) override;
    void SetVarValue(const Variant &value) override;
    int defaultWidth() const override { return Size(); }
};
