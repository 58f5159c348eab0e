#pragma once
// A number read straight from the bytes a store keeps for a record, without
// making the field's Variant: what a scan reading numbers, money and dates
// asks for row after row (see TDataSet::fieldNumber).
#include <cstdint>

struct StoredNumber
{
    // Integer: whole numbers (integer); Float: floating numbers and money
    // (real); DateTime: dates, times and timestamps in days (real).
    enum Kind : std::uint8_t { Null, Integer, Float, DateTime };

    Kind kind = Null;
    std::int64_t integer = 0;
    double real = 0;
};
