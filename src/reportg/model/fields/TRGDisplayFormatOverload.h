#pragma once
// A display format the host imposes on the fields of one data type whose
// kind is in Kinds. A new overload matches no field: its kinds hold only 0,
// and field kinds start at 1.
#include "reportg/model/base/RGDataType.h"

#include <QString>
#include <QtGlobal>

class TRGDisplayFormatOverload
{
public:
    // Bit n set: field kind n is in the set (kinds 0 to 15).
    using TKinds = quint16;

    TRGDataType DataType = rgdtNone;
    TKinds Kinds = 1u << 0;
    QString DisplayFormat;

    bool hasKind(int kind) const { return kind >= 0 && kind <= 15 && (Kinds & (1u << kind)); }
    // True for a field of this data type whose kind is in Kinds.
    bool matches(TRGDataType dataType, int fieldKind) const { return dataType == DataType && hasKind(fieldKind); }
};
