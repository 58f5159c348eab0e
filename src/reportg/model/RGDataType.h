#pragma once
// The data type of a report field's value.
enum TRGDataType {
    rgdtNone = 0,
    rgdtAlphanumeric = 1,
    rgdtNumeric = 2,
    rgdtDateTime = 3,
    rgdtImage = 4,
    rgdtCurrency = 5,
    rgdtListBox = 6
};
