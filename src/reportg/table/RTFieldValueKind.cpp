#include "RTFieldValueKind.h"

#include "platform/data/TField.h"

// The platform's field classes each have their own data type, so the type
// says the class without a cast per request.
TRTFieldValueKind rtFieldValueKind(const TField &field)
{
    switch (field.DataType()) {
    case ftFloat:
    case ftCurrency:
        return TRTFieldValueKind::FloatingPoint;
    case ftBCD:
        return TRTFieldValueKind::FixedPoint;
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
        return TRTFieldValueKind::Integer;
    case ftBoolean:
        return TRTFieldValueKind::Boolean;
    default:
        return TRTFieldValueKind::Other;
    }
}

bool rtFieldNumericValue(const TField &field, long double &value)
{
    switch (rtFieldValueKind(field)) {
    case TRTFieldValueKind::FloatingPoint:
        value = field.AsFloat();
        return true;
    case TRTFieldValueKind::FixedPoint:
        value = field.AsCurrency().toExtended();
        return true;
    case TRTFieldValueKind::Integer:
        value = field.AsInteger();
        return true;
    case TRTFieldValueKind::Boolean:
        value = field.AsBoolean() ? 1 : 0;
        return true;
    case TRTFieldValueKind::Other:
        break;
    }
    return false;
}
