#pragma once
// The data type of a report field's value. One byte wherever it is stored.
#include <cstdint>

enum TRGDataType : std::uint8_t {
    rgdtNone = 0,
    rgdtAlphanumeric = 1,
    rgdtNumeric = 2,
    rgdtDateTime = 3,
    rgdtImage = 4,
    rgdtCurrency = 5,
    rgdtListBox = 6
};

// True for the bytes 0 to 6.
constexpr bool rgIsDataTypeByte(int byte) { return byte >= rgdtNone && byte <= rgdtListBox; }

// The type a byte read from a file or a stream stands for. Raise Exception
// "Type de donnée inconnu (%d)" for a byte above 6 (or below 0).
TRGDataType rgDataTypeFromByte(int byte);
