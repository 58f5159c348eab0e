#pragma once
// Paradox's storage of field values in a record, both ways. Numbers, dates
// and times are big-endian with the sign bit flipped (negative floats have
// every bit flipped), so that comparing the raw bytes orders the values; a
// field whose bytes are all zero is null.
#include "ParadoxField.h"
#include "platform/data/OrderedNumber.h"
#include "platform/data/StoredColumn.h"
#include "platform/data/StoredNumber.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>

class TableCodePage;

namespace ParadoxValueCodec {

// Days from 0001-01-01 (day 1) to the platform's day 0, 1899-12-30.
constexpr int DateOffset = OrderedNumber::DateOffset;
// Dates and times the platform can show: from FirstDay (0001-01-01) to
// before EndDay (the day after 9999-12-31); decode() refuses the others.
constexpr double FirstDay = OrderedNumber::FirstDay;
constexpr double EndDay = OrderedNumber::EndDay;

// The stored forms (see OrderedNumber.h).
using OrderedNumber::bigEndian;
// A whole number of size bytes: big-endian with the sign bit flipped.
inline std::int64_t decodeInteger(const unsigned char *bytes, int size)
{
    return OrderedNumber::integer(bytes, size);
}
// A double: big-endian, the sign bit flipped for positives, every bit for negatives.
inline double decodeDouble(const unsigned char *bytes)
{
    return OrderedNumber::real(bytes);
}

bool isNull(const ParadoxField &field, const unsigned char *bytes);

// Value of a field that lives wholly in the record (not a blob): Null when
// null; Boolean, Integer, Extended (N, $, BCD with more than 4 decimals),
// Currency (BCD up to 4 decimals), Date (D, T, @) or String (A, and Y as its
// bytes one to one). A date or time outside 0001-01-01 .. 9999-12-31 raises
// EDatabaseError naming the field.
Variant decode(const ParadoxField &field, const unsigned char *bytes, const TableCodePage &codePage);

// The same value assigned to out, in out's own text memory where it can
// (see Variant::assignString): rows read one after another into the same
// values then allocate nothing.
void decodeInto(const ParadoxField &field, const unsigned char *bytes, const TableCodePage &codePage, Variant &out);

// For an alpha field: its value as decodeInto assigns it, true; false, with
// out untouched, when the code page is not single-byte (decode() reads it).
bool decodeAlphaInto(const ParadoxField &field, const unsigned char *bytes, const TableCodePage &codePage, Variant &out);

// How a field's bytes read as a number (see decodeNumber), worked out once
// per field: a scan then decodes each value through one dense switch.
enum class NumberLayout : std::uint8_t { None, Float8, Timestamp8, Integer2, Integer4, Date4, Time4 };

inline NumberLayout numberLayout(const ParadoxField &field)
{
    switch (field.type) {
    case ParadoxFieldType::Number:
    case ParadoxFieldType::Money: return field.size == 8 ? NumberLayout::Float8 : NumberLayout::None;
    case ParadoxFieldType::Timestamp: return field.size == 8 ? NumberLayout::Timestamp8 : NumberLayout::None;
    case ParadoxFieldType::Short:
    case ParadoxFieldType::Long:
    case ParadoxFieldType::AutoInc:
        return field.size == 4 ? NumberLayout::Integer4 : field.size == 2 ? NumberLayout::Integer2 : NumberLayout::None;
    case ParadoxFieldType::Date: return field.size == 4 ? NumberLayout::Date4 : NumberLayout::None;
    case ParadoxFieldType::Time: return field.size == 4 ? NumberLayout::Time4 : NumberLayout::None;
    default: return NumberLayout::None;
    }
}

// The value decode() gives for a field of that layout, as a number, without
// a Variant. False, with out untouched, for NumberLayout::None and for a
// date or time decode() refuses (it raises the error).
inline bool decodeNumber(NumberLayout layout, const unsigned char *bytes, StoredNumber &out)
{
    switch (layout) {
    case NumberLayout::None: return false;
    case NumberLayout::Float8:
    case NumberLayout::Timestamp8: {
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        if (word == 0) {
            out.kind = StoredNumber::Null;
            return true;
        }
        const double value = decodeDouble(bytes);
        if (layout == NumberLayout::Float8) {
            out.kind = StoredNumber::Float;
            out.real = value;
            return true;
        }
        // Milliseconds from 0001-01-01 counted as day 1.
        const double days = value / MSecsPerDay - DateOffset;
        if (!(days >= FirstDay && days < EndDay))
            return false;
        out.kind = StoredNumber::DateTime;
        out.real = days;
        return true;
    }
    case NumberLayout::Integer2:
    case NumberLayout::Integer4:
    case NumberLayout::Date4:
    case NumberLayout::Time4: break;
    }
    const int size = layout == NumberLayout::Integer2 ? 2 : 4;
    if (bigEndian(bytes, size) == 0) {
        out.kind = StoredNumber::Null;
        return true;
    }
    const std::int64_t whole = decodeInteger(bytes, size);
    if (layout == NumberLayout::Date4 || layout == NumberLayout::Time4) {
        const double days = layout == NumberLayout::Date4 ? double(whole - DateOffset) : double(whole) / MSecsPerDay;
        const bool valid = layout == NumberLayout::Date4 ? days >= FirstDay && days < EndDay : days >= 0 && days < 1;
        if (!valid)
            return false;
        out.kind = StoredNumber::DateTime;
        out.real = days;
        return true;
    }
    out.kind = StoredNumber::Integer;
    out.integer = whole;
    return true;
}

// decodeNumber for one layout, as a field's StoredColumn reads it; null for NumberLayout::None.
StoredColumn::NumberReader numberReader(NumberLayout layout);
// The same as a form a field reads inline (StoredColumn::Form::Other when
// none is the layout's).
StoredColumn::Form numberForm(NumberLayout layout);

// The same for a number, money, date, time or timestamp field; false for
// the other types.
inline bool decodeNumber(const ParadoxField &field, const unsigned char *bytes, StoredNumber &out)
{
    return decodeNumber(numberLayout(field), bytes, out);
}

// Text of an alpha field: up to its first zero byte.
QString decodeAlpha(const ParadoxField &field, const unsigned char *bytes, const TableCodePage &codePage);

// The field's bytes as a record stores them; Null gives zeros. Raises
// EDatabaseError for a value the type cannot hold (blob and BCD fields are
// not encoded here).
QByteArray encode(const ParadoxField &field, const Variant &value, const TableCodePage &codePage);
// The same bytes written at out (field.size of them). Returns false when a
// text for an alpha field holds a character the code page lacks (stored as
// "?"), true otherwise.
bool encodeInto(const ParadoxField &field, const Variant &value, const TableCodePage &codePage, char *out);

} // namespace ParadoxValueCodec
