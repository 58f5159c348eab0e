#pragma once
// One field of a Paradox table as its header defines it.
#include "platform/rtl/IsoDateTimeText.h"

#include <QString>

// The letters are the ones Paradox shows for each type.
enum class ParadoxFieldType : char {
    Alpha = 'A',
    Date = 'D',
    Short = 'S',
    Long = 'I',
    Money = '$',
    Number = 'N',
    Logical = 'L',
    Memo = 'M',
    Blob = 'B',
    FormattedMemo = 'F',
    Ole = 'O',
    Graphic = 'G',
    Time = 'T',
    Timestamp = '@',
    AutoInc = '+',
    Bcd = '#',
    Bytes = 'Y',
};

struct ParadoxField
{
    QString name;
    ParadoxFieldType type = ParadoxFieldType::Alpha;
    int size = 0;     // bytes in the record
    int offset = 0;   // from the start of the record
    int decimals = 0; // BCD only: digits after the point

    // Memo, formatted memo, blob, OLE and graphic: a leader in the record, the
    // rest in the .MB file.
    bool isBlob() const
    {
        switch (type) {
        case ParadoxFieldType::Memo:
        case ParadoxFieldType::FormattedMemo:
        case ParadoxFieldType::Blob:
        case ParadoxFieldType::Ole:
        case ParadoxFieldType::Graphic: return true;
        default: return false;
        }
    }
    // Bytes, blob, OLE and graphic: no text, no number.
    bool isBinary() const;
    QChar typeLetter() const { return QChar::fromLatin1(char(type)); }
    // What a D, T or @ field's value holds, for its text.
    IsoDateTimePart dateTimePart() const
    {
        return type == ParadoxFieldType::Date   ? IsoDateTimePart::Date
               : type == ParadoxFieldType::Time ? IsoDateTimePart::Time
                                                : IsoDateTimePart::DateAndTime;
    }
};

// Maps the type byte of a field descriptor; false for an unknown byte.
bool paradoxFieldTypeFromCode(unsigned char code, ParadoxFieldType &type);
