#pragma once
// Which dataset fields give a number to a numeric request, and how: written
// once here for the data generator and whoever else needs it.
//   floating-point: TFloatField and TCurrencyField (its descendant);
//   fixed-point:    TBCDField, read as its Currency value;
//   integer:        TIntegerField, TSmallintField, TAutoIncField;
//   Boolean:        TBooleanField, 1 or 0.
// Any other field (text, memo, date, time, blob) gives no number.
class TField;

enum class TRTFieldValueKind { Other, FloatingPoint, FixedPoint, Integer, Boolean };

TRTFieldValueKind rtFieldValueKind(const TField &field);
// The field's number by its kind; false, value unchanged, for any other.
bool rtFieldNumericValue(const TField &field, long double &value);
