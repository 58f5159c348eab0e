#pragma once
// What the page's field areas read of a report field control: its custom
// field's description and value, for the area recorded when the field is
// laid out, and its type and display format, to check what the user typed
// in the area's editor. The field controls implement it.
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <QString>
#include <optional>

class IRGFieldAreaControl
{
public:
    virtual ~IRGFieldAreaControl() = default;

    // The control shows a custom field.
    virtual bool HasCustomField() const = 0;
    virtual TRGInterfaceField GetInterfaceField() const = 0;
    // The application name when the custom field is an application field.
    virtual std::optional<QString> ApplicationFieldName() const = 0;
    // When the custom field is an iterate field: the number of occurrences
    // its iteration has asked so far.
    virtual std::optional<int> IterateOccurrenceNumber() const = 0;
    // When the custom field is an iterate field: its iteration's interface
    // iteration.
    virtual std::optional<TRGInterfaceIteration> IterateInterfaceIteration() const = 0;
    // The custom field's current value.
    virtual const TRGData &CustomFieldValue() const = 0;

    // True for a report field (TRGField), the only kind whose typed text is
    // checked.
    virtual bool IsField() const = 0;
    virtual TRGDataType FieldDataType() const = 0;
    virtual QString FieldDisplayFormat() const = 0;
    // Raises when text is no currency amount.
    virtual long double TextToCurrencyValue(const QString &text) const = 0;
};
