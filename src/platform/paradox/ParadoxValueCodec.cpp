/*
 * Converts field values between the bytes of a Paradox record and Variants, in both directions.
 * Reading settles null first and then picks a conversion by field type; decodeInto takes short
 * cuts for numbers and text and leaves the other types to decode. Writing clears the field before
 * filling it, so a null is simply what the clearing leaves. The put helpers are the inverses of
 * the decoding functions, so a change to one side needs the matching change on the other. No state
 * is kept between calls.
 */
#include "ParadoxValueCodec.h"

#include "TableCodePage.h"
#include "platform/rtl/Exceptions.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int MaxAlphaSize = 255; // the longest alpha field Paradox makes

using ParadoxValueCodec::bigEndian;
using ParadoxValueCodec::decodeDouble;
using ParadoxValueCodec::decodeInteger;

// Fills from the last byte back, so the most significant byte lands first: 0x1234 in two bytes
// becomes 12 34.
void putBigEndian(char *out, std::uint64_t v, int size)
{
    for (int i = size - 1; i >= 0; --i) {
        out[i] = char(v & 0xFF);
        v >>= 8;
    }
}

// Flips the top bit of the two's complement value at the field's width: in two bytes, 1 becomes 80
// 01 and -1 becomes 7F FF, so the raw bytes sort as the numbers do. Bits above the width are
// dropped.
void putInteger(char *out, std::int64_t v, int size)
{
    const int bits = size * 8;
    // Shifting a 64-bit value by 64 is undefined in C++, so the full width gets its mask
    // separately.
    const std::uint64_t mask = bits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << bits) - 1;
    putBigEndian(out, (static_cast<std::uint64_t>(v) & mask) ^ (std::uint64_t(1) << (bits - 1)), size);
}

// A positive double gets its sign bit set and a negative one has every bit inverted, which makes
// larger magnitudes sort lower below zero. Zero is stored as 80 followed by zeros, and so stays
// distinct from null.
void putDouble(char *out, double v)
{
    std::uint64_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    if (raw & (std::uint64_t(1) << 63))
        raw = ~raw;
    else
        raw |= std::uint64_t(1) << 63;
    putBigEndian(out, raw, 8);
}

// 32 digits in 16 bytes after the sign/decimals byte; the value is that
// integer over 10^decimals. Nibbles past the meaningful digits may hold
// non-decimal values: reading stops at the first one.
Variant decodeBcd(const ParadoxField &field, const unsigned char *bytes)
{
    // A clear top bit marks a negative number, whose digit bytes are turned back one at a time in
    // the loop. The low six bits give the decimals, capped at the 32 digits there are.
    const bool negative = (bytes[0] & 0x80) == 0;
    const int decimals = std::min(int(bytes[0] & 0x3F), 32);
    std::int64_t whole = 0; // while it fits: exact for Currency
    bool exact = true;
    long double value = 0;
    int digitsRead = 0;
    for (int i = 0; i < 32; ++i) {
        unsigned char byte = bytes[1 + i / 2];
        if (negative)
            byte = static_cast<unsigned char>(~byte);
        // Two digits share a byte, the high nibble first: i = 0 and i = 1 both read bytes[1].
        const int digit = (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
        if (digit > 9)
            break;
        ++digitsRead;
        value = value * 10 + digit;
        // The bound leaves room for one more digit, 9 included. Once it fails, exact stays false,
        // because whole then lacks digits; value goes on in floating point.
        if (exact && whole <= (INT64_MAX - 9) / 10)
            whole = whole * 10 + digit;
        else
            exact = false;
    }
    // Digits not read count as zeros.
    const int missing = 32 - digitsRead;
    // Unread digits on the right multiply and decimals divide: 30 digits read with 2 decimals give
    // a factor of 10^(2 - 2) = 1.
    value *= std::pow(10.0L, missing - decimals);
    if (negative)
        value = -value;
    // The exact route needs all 32 digits read. Digits ending in 12345 with 2 decimals give whole
    // = 12345, scaled twice by ten to 1234500, the raw form of 123.45.
    if (field.decimals <= 4 && decimals <= 4 && missing == 0 && exact) {
        // Scale to 1/10000 exactly.
        std::int64_t raw = whole;
        bool fits = true;
        for (int d = decimals; d < 4; ++d) {
            if (raw > INT64_MAX / 10) {
                fits = false;
                break;
            }
            raw *= 10;
        }
        if (fits)
            return Variant(Currency::fromRaw(negative ? -raw : raw));
    }
    // A 64-bit count of ten-thousandths ends near 9.22e14; a larger value stays a floating-point
    // number.
    if (field.decimals <= 4 && std::fabs(value) < 9.2e14L)
        return Variant(Currency::fromExtended(value));
    return Variant(value);
}

// Dates and times the platform can show: 0001-01-01 to 9999-12-31.
double checkedDays(const ParadoxField &field, double value, bool timeOnly)
{
    using ParadoxValueCodec::EndDay;
    using ParadoxValueCodec::FirstDay;
    // Stated as what is valid, not as what is wrong, so that a NaN, which fails every comparison,
    // is refused too.
    const bool valid = timeOnly ? value >= 0 && value < 1 : value >= FirstDay && value < EndDay;
    if (!valid)
        throw EDatabaseError(QStringLiteral("Le champ « %1 » contient une date ou une heure invalide.").arg(field.name));
    return value;
}

// Days of a date, time or timestamp field that is not null.
double decodeDays(const ParadoxField &field, const unsigned char *bytes)
{
    switch (field.type) {
    case ParadoxFieldType::Date:
        return checkedDays(field, double(decodeInteger(bytes, 4) - ParadoxValueCodec::DateOffset), false);
    case ParadoxFieldType::Time:
        // Milliseconds since midnight become a fraction of a day: 43,200,000 gives 0.5, noon.
        return checkedDays(field, double(decodeInteger(bytes, 4)) / MSecsPerDay, true);
    default: // timestamp: milliseconds from 0001-01-01 counted as day 1
        return checkedDays(field, decodeDouble(bytes) / MSecsPerDay - ParadoxValueCodec::DateOffset, false);
    }
}

// The value times 10^decimals in 32 digits after the sign/decimals byte,
// as decodeBcd reads them: byte 0 is 0x80 for a positive value, with 0x40
// and the decimals; a negative value has its digit bytes complemented.
// Integers and currencies are written exactly. Raises EDatabaseError when
// the value needs more than 32 digits.
void putBcd(const ParadoxField &field, const Variant &value, char *out)
{
    const int decimals = std::clamp(field.decimals, 0, 32);
    std::string whole;
    std::string fraction;
    bool negative = false;
    const auto magnitudeOf = [](std::int64_t v) {
        // Negating the lowest 64-bit integer would overflow, so the magnitude is formed in
        // unsigned arithmetic, where ~v + 1 is right for that value as well.
        return std::to_string(v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v));
    };
    if (value.type() == VarType::Integer || value.type() == VarType::Boolean) {
        const std::int64_t v = value.toInt64();
        negative = v < 0;
        whole = magnitudeOf(v);
    } else if (value.type() == VarType::Currency && decimals >= 4) {
        const std::int64_t raw = value.toCurrency().raw();
        negative = raw < 0;
        std::string digits = magnitudeOf(raw);
        // Pads to five digits so that one is left before the point: raw 25, which is 0.0025,
        // becomes 00025, split into 0 and 0025.
        digits.insert(0, digits.size() < 5 ? 5 - digits.size() : 0, '0');
        whole = digits.substr(0, digits.size() - 4);
        fraction = digits.substr(digits.size() - 4);
    } else {
        // Other values go through printed text, which rounds to the field's decimals. A currency
        // comes here too when the field has fewer than four.
        const long double v = value.toExtended();
        if (!std::isfinite(v))
            throw EDatabaseError(QStringLiteral("La valeur du champ « %1 » n'est pas un nombre.").arg(field.name));
        char text[400];
        // Text beyond 399 characters is cut, but with at most 32 decimals such a number has far
        // more than 32 digits before the point and is refused below.
        std::snprintf(text, sizeof text, "%.*Lf", decimals, std::fabs(v));
        const std::string digits(text);
        const size_t point = digits.find('.');
        whole = digits.substr(0, point);
        if (point != std::string::npos)
            fraction = digits.substr(point + 1);
        // A value that rounds to zero loses its sign: -0.001 with 2 decimals prints as 0.00 and is
        // stored as positive.
        negative = v < 0 && digits.find_first_not_of("0.") != std::string::npos;
    }
    // Supplies the decimals the value did not have: the integer 7 in a field with 2 decimals
    // becomes the digits 700.
    fraction.resize(size_t(decimals), '0');
    std::string digits = whole + fraction;
    // Leading zeros must not count towards the 32 digits. For a zero value nothing is found, and
    // min() turns that into erasing the whole string, which the padding below refills.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() > 32)
        throw EDatabaseError(QStringLiteral("La valeur du champ « %1 » dépasse les 32 chiffres d'un champ BCD.")
                                 .arg(field.name));
    digits.insert(0, 32 - digits.size(), '0');
    auto *bytes = reinterpret_cast<unsigned char *>(out);
    // With 2 decimals the byte is C2 for a positive value and 42 for a negative one. Since 0x40 is
    // set in both, a stored zero is never all zero bytes, which would read as null.
    bytes[0] = static_cast<unsigned char>((negative ? 0x40 : 0xC0) | decimals);
    // The digits take bytes 1 to 16, so out must have room for 17 bytes.
    for (int i = 0; i < 16; ++i) {
        const unsigned char pair = static_cast<unsigned char>(((digits[size_t(2 * i)] - '0') << 4) | (digits[size_t(2 * i + 1)] - '0'));
        bytes[1 + i] = negative ? static_cast<unsigned char>(~pair) : pair;
    }
}

} // namespace

namespace ParadoxValueCodec {

bool isNull(const ParadoxField &field, const unsigned char *bytes)
{
    if (field.type == ParadoxFieldType::Alpha)
        return bytes[0] == 0;
    // The four bytes starting at size - 6 decide: bytes 4 to 7 of a 10-byte field. The rest of the
    // field plays no part.
    if (field.isBlob()) // no length in the leader: nothing stored
        return bytes[field.size - 6] == 0 && bytes[field.size - 5] == 0 && bytes[field.size - 4] == 0
            && bytes[field.size - 3] == 0;
    // memcpy needs no alignment of the record's bytes, and their order does not matter in a test
    // against zero.
    if (field.size == 8) { // numbers, money and timestamps: one load
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word == 0;
    }
    for (int i = 0; i < field.size; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

QString decodeAlpha(const ParadoxField &field, const unsigned char *bytes, const TableCodePage &codePage)
{
    // The search stops at the field's end: a text that fills the field has no zero byte, and its
    // length is then field.size.
    const void *end = std::memchr(bytes, 0, size_t(field.size));
    const int length = end ? int(static_cast<const unsigned char *>(end) - bytes) : field.size;
    return codePage.decode(reinterpret_cast<const char *>(bytes), length);
}

Variant decode(const ParadoxField &field, const unsigned char *bytes, const TableCodePage &codePage)
{
    // Must come before the switch: an all-zero Short would otherwise decode as -32768, and an
    // all-zero date would raise an error.
    if (isNull(field, bytes))
        return Variant::Null();
    switch (field.type) {
    case ParadoxFieldType::Alpha:
        return Variant(decodeAlpha(field, bytes, codePage));
    case ParadoxFieldType::Short:
    case ParadoxFieldType::Long:
    case ParadoxFieldType::AutoInc:
        return Variant(decodeInteger(bytes, field.size));
    case ParadoxFieldType::Date:
    case ParadoxFieldType::Time:
    case ParadoxFieldType::Timestamp:
        return Variant::fromDateTime(decodeDays(field, bytes));
    case ParadoxFieldType::Number:
    case ParadoxFieldType::Money: // a float on disk, as the platform's currency field holds it
        return Variant(decodeDouble(bytes));
    case ParadoxFieldType::Logical:
        // The top bit marks a value as present and is masked off: 0x80 is false and 0x81 is true.
        return Variant((bytes[0] & 0x7F) != 0);
    case ParadoxFieldType::Bcd:
        return decodeBcd(field, bytes);
    default: // bytes: kept one to one, as the platform's string of bytes
        return Variant(QString::fromLatin1(reinterpret_cast<const char *>(bytes), field.size));
    }
}

void decodeInto(const ParadoxField &field, const unsigned char *bytes, const TableCodePage &codePage, Variant &out)
{
    // Numbers and money, most of a row, without the detour through decode(),
    // built in place: a temporary moved in would copy its extended number
    // through memory once more, for every value of every row.
    if (isNull(field, bytes)) {
        if (!out.isNull())
            out = Variant::Null();
        return;
    }
    switch (field.type) {
    case ParadoxFieldType::Number:
    case ParadoxFieldType::Money:
        if (field.size != 8)
            break;
        // Between these two calls out holds no object. Nothing that can throw or that uses out may
        // come between them, or out would later be destroyed a second time.
        std::destroy_at(&out);
        std::construct_at(&out, decodeDouble(bytes));
        return;
    case ParadoxFieldType::Short:
    case ParadoxFieldType::Long:
    case ParadoxFieldType::AutoInc:
        std::destroy_at(&out);
        std::construct_at(&out, decodeInteger(bytes, field.size));
        return;
    default:
        break;
    }
    if (field.type == ParadoxFieldType::Alpha && decodeAlphaInto(field, bytes, codePage, out))
        return;
    // The remaining types, and text that decodeAlphaInto declined, go through a temporary.
    out = decode(field, bytes, codePage);
}

bool decodeAlphaInto(const ParadoxField &field, const unsigned char *bytes, const TableCodePage &codePage, Variant &out)
{
    const char16_t *characters = codePage.singleByteCharacters();
    if (field.size > MaxAlphaSize || !characters) [[unlikely]]
        return false;
    StoredColumn::decodeText(bytes, field.size, characters, out);
    return true;
}

namespace {
// Makes a separate function for each layout. The layout is a constant inside it, so the compiler
// can drop decodeNumber's switch, and a scan calls one pointer without testing the layout for
// every value.
template <NumberLayout Layout>
bool readNumberOfLayout(const unsigned char *bytes, StoredNumber &out)
{
    return decodeNumber(Layout, bytes, out);
}
} // namespace

StoredColumn::NumberReader numberReader(NumberLayout layout)
{
    switch (layout) {
    case NumberLayout::None: return nullptr;
    case NumberLayout::Float8: return &readNumberOfLayout<NumberLayout::Float8>;
    case NumberLayout::Timestamp8: return &readNumberOfLayout<NumberLayout::Timestamp8>;
    case NumberLayout::Integer2: return &readNumberOfLayout<NumberLayout::Integer2>;
    case NumberLayout::Integer4: return &readNumberOfLayout<NumberLayout::Integer4>;
    case NumberLayout::Date4: return &readNumberOfLayout<NumberLayout::Date4>;
    case NumberLayout::Time4: return &readNumberOfLayout<NumberLayout::Time4>;
    }
    // Reached just by a value outside the enumeration. As the switch has no default, a compiler
    // can warn about a new layout left without a case.
    return nullptr;
}

// Timestamps and times have no inline form and give Other, though numberReader still has a
// function for them.
StoredColumn::Form numberForm(NumberLayout layout)
{
    switch (layout) {
    case NumberLayout::Float8: return StoredColumn::Form::Double;
    case NumberLayout::Integer4: return StoredColumn::Form::Integer4;
    case NumberLayout::Integer2: return StoredColumn::Form::Integer2;
    case NumberLayout::Date4: return StoredColumn::Form::Day4;
    case NumberLayout::None:
    case NumberLayout::Timestamp8:
    case NumberLayout::Time4: break;
    }
    return StoredColumn::Form::Other;
}

QByteArray encode(const ParadoxField &field, const Variant &value, const TableCodePage &codePage)
{
    // The memory may start uninitialised because encodeInto clears it first. Its result is dropped
    // here, so a caller that must know about lost characters has to call encodeInto itself.
    QByteArray out(field.size, Qt::Uninitialized);
    encodeInto(field, value, codePage, out.data());
    return out;
}

bool encodeInto(const ParadoxField &field, const Variant &value, const TableCodePage &codePage, char *out)
{
    // Gives null its zeros, and also the zeros that follow a byte string shorter than its field.
    std::memset(out, 0, size_t(field.size));
    if (value.isNull() || value.isEmpty())
        return true;
    switch (field.type) {
    case ParadoxFieldType::Alpha: {
        bool lossless = true;
        if (const QString *text = value.stringIfText())
            codePage.encodeInto(*text, out, field.size, &lossless);
        else
            codePage.encodeInto(value.toString(), out, field.size, &lossless);
        return lossless;
    }
    case ParadoxFieldType::Short:
    case ParadoxFieldType::Long:
    case ParadoxFieldType::AutoInc:
        putInteger(out, value.toInt64(), field.size);
        return true;
    case ParadoxFieldType::Date:
        // floor drops the time of day: 45000.75 is stored as day 45000 plus DateOffset.
        putInteger(out, std::int64_t(std::floor(value.toDateTime())) + DateOffset, 4);
        return true;
    case ParadoxFieldType::Time: {
        const double t = value.toDateTime();
        // Only the fraction of the day is kept: 45000.5 gives 43,200,000 milliseconds. Midnight
        // gives 0, which putInteger stores with its top bit set, so it does not read as null.
        putInteger(out, std::llround((t - std::floor(t)) * MSecsPerDay), 4);
        return true;
    }
    case ParadoxFieldType::Timestamp:
        // Day fractions are inexact in binary; rounding brings the product back to a whole number
        // of milliseconds.
        putDouble(out, std::round((value.toDateTime() + DateOffset) * MSecsPerDay));
        return true;
    case ParadoxFieldType::Number:
    case ParadoxFieldType::Money:
        putDouble(out, value.toDouble());
        return true;
    case ParadoxFieldType::Logical:
        out[0] = char(value.toBool() ? 0x81 : 0x80);
        return true;
    case ParadoxFieldType::Bcd:
        putBcd(field, value, out);
        return true;
    case ParadoxFieldType::Bytes: {
        const QByteArray bytes = value.toString().toLatin1();
        // A longer string is cut to the field's size.
        std::memcpy(out, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), field.size)));
        return true;
    }
    default:
        throw EDatabaseError(QStringLiteral("Le champ « %1 » de type %2 ne peut pas servir de clé.")
                                 .arg(field.name, field.typeLetter()));
    }
}

} // namespace ParadoxValueCodec
