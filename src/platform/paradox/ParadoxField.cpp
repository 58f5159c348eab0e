#include "ParadoxField.h"

bool ParadoxField::isBinary() const
{
    switch (type) {
    case ParadoxFieldType::Bytes:
    case ParadoxFieldType::Blob:
    case ParadoxFieldType::Ole:
    case ParadoxFieldType::Graphic:
        return true;
    default:
        return false;
    }
}

bool paradoxFieldTypeFromCode(unsigned char code, ParadoxFieldType &type)
{
    static constexpr ParadoxFieldType byCode[] = {
        ParadoxFieldType::Alpha,         // 0x01
        ParadoxFieldType::Date,          // 0x02
        ParadoxFieldType::Short,         // 0x03
        ParadoxFieldType::Long,          // 0x04
        ParadoxFieldType::Money,         // 0x05
        ParadoxFieldType::Number,        // 0x06
        ParadoxFieldType::Alpha,         // 0x07: not used
        ParadoxFieldType::Alpha,         // 0x08: not used
        ParadoxFieldType::Logical,       // 0x09
        ParadoxFieldType::Alpha,         // 0x0A: not used
        ParadoxFieldType::Alpha,         // 0x0B: not used
        ParadoxFieldType::Memo,          // 0x0C
        ParadoxFieldType::Blob,          // 0x0D
        ParadoxFieldType::FormattedMemo, // 0x0E
        ParadoxFieldType::Ole,           // 0x0F
        ParadoxFieldType::Graphic,       // 0x10
        ParadoxFieldType::Alpha,         // 0x11: not used
        ParadoxFieldType::Alpha,         // 0x12: not used
        ParadoxFieldType::Alpha,         // 0x13: not used
        ParadoxFieldType::Time,          // 0x14
        ParadoxFieldType::Timestamp,     // 0x15
        ParadoxFieldType::AutoInc,       // 0x16
        ParadoxFieldType::Bcd,           // 0x17
        ParadoxFieldType::Bytes,         // 0x18
    };
    if (code < 0x01 || code > 0x18 || code == 0x07 || code == 0x08 || code == 0x0A || code == 0x0B
        || (code >= 0x11 && code <= 0x13))
        return false;
    type = byCode[code - 1];
    return true;
}
