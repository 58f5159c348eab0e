/*
 * Lets a test set public members and have field-area code read them back through the
 * IRGFieldAreaControl getters. The getters read the members at each call, so a change made between
 * two calls shows in the second.
 */
#pragma once
// A field control as the field areas see it, answering from plain members.
#include "reportg/model/controls/IRGFieldAreaControl.h"
#include "platform/rtl/Exceptions.h"

class FakeFieldControl : public IRGFieldAreaControl
{
public:
    bool HasCustomField() const override { return hasCustomField; }
    TRGInterfaceField GetInterfaceField() const override { return interfaceField; }
    std::optional<QString> ApplicationFieldName() const override { return applicationName; }
    std::optional<int> IterateOccurrenceNumber() const override { return occurrence; }
    std::optional<TRGInterfaceIteration> IterateInterfaceIteration() const override { return iteration; }
    const TRGData &CustomFieldValue() const override { return value; }
    bool IsField() const override { return isField; }
    TRGDataType FieldDataType() const override { return dataType; }
    QString FieldDisplayFormat() const override { return displayFormat; }
    // Knows a single amount: "12,50" gives 12.5, which binary floating point holds exactly. Other
    // text, "12.50" or empty included, throws, so a test can reach the conversion failure too.
    long double TextToCurrencyValue(const QString &text) const override
    {
        if (text != QStringLiteral("12,50"))
            throw EConvertError(QStringLiteral("'%1' n'est pas un montant correct").arg(text));
        return 12.5L;
    }

    bool hasCustomField = true;
    TRGInterfaceField interfaceField;
    // The optionals start empty, so a test must set one to have it answered.
    std::optional<QString> applicationName;
    std::optional<int> occurrence;
    std::optional<TRGInterfaceIteration> iteration;
    TRGData value;
    bool isField = true;
    TRGDataType dataType = rgdtAlphanumeric;
    QString displayFormat;
};
