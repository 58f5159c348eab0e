#pragma once
// One row of a field picker's list, as its sort and search see it.
#include <QString>

struct TRGPickerRow
{
    QString Name;
    QString Description;
    QString TypeName;
};
