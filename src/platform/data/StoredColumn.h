#pragma once
// Where a data field's value sits in the bytes a store keeps for a row
// (RecordBuffer::row), and how it reads from there: worked out by the store
// once per open (see TDataSet::setStoredColumn), so that a field left
// pending reads its value straight from the row, with no call through the
// store and, for a number, no Variant made.
#include "StoredNumber.h"
#include "platform/rtl/Variant.h"

#include <QStringView>
#include <cstdint>

struct StoredColumn
{
    // Reads a number from the value's first byte; false when the store
    // must read it itself (a value its decoding refuses, which raises there).
    using NumberReader = bool (*)(const unsigned char *bytes, StoredNumber &out);
    // A number's bytes in one of the forms a field reads inline, with no
    // call (see OrderedNumber.h, all zeros null): Double, 8 bytes; Integer4
    // and Integer2, whole numbers of 4 and 2 bytes; Day4, a date as 4 bytes
    // counting days from 0001-01-01 as day 1. Other: through readNumber only.
    enum class Form : std::uint8_t { Other, Double, Integer4, Integer2, Day4 };

    // Offset and length of the value in the row.
    int offset = 0;
    int size = 0;
    // A number, money or date field: how its bytes read; null otherwise.
    NumberReader readNumber = nullptr;
    // How readNumber reads, when it reads one of the inline forms.
    Form form = Form::Other;
    // A text of a single-byte code page: the character of each byte (256
    // of them, owned by the store's code page); null otherwise.
    const char16_t *characters = nullptr;

    bool isNumber() const { return readNumber != nullptr; }
    bool isText() const { return characters != nullptr; }
    // Whether row holds the value (a row of the store's layout).
    bool fitsIn(qsizetype rowSize) const { return qsizetype(offset) + size <= rowSize; }

    // The longest text a text column holds: what decodeText writes at most.
    static constexpr int MaxTextSize = 255;

    // A text column's value: the characters before its first zero byte,
    // Null when the first byte is zero. Assigned in out's own text memory
    // where it can (see Variant::assignString).
    static void decodeText(const unsigned char *bytes, int size, const char16_t *characters, Variant &out)
    {
        if (bytes[0] == 0) {
            if (!out.isNull())
                out = Variant::Null();
            return;
        }
        char16_t text[MaxTextSize];
        const int n = size < MaxTextSize ? size : MaxTextSize;
        int length = 0;
        for (; length < n && bytes[length] != 0; ++length)
            text[length] = characters[bytes[length]];
        out.assignString(QStringView(text, length));
    }
};
