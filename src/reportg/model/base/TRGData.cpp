/*
 * Builds, copies, frees and compares field values. DataType selects which member counts: the
 * factories fill that member, and the comparisons read it and ignore the rest. A null number or
 * date is a reserved bit pattern recognised by its bits, while a null text is a missing optional.
 * Copies go through the copy constructor, which clones the picture.
 */
#include "TRGData.h"

#include "platform/graphics/TPicture.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <cstring>

namespace {

const ExtendedBytes nullExtendedBytes{0xCB, 0xC6, 0x9A, 0xC7, 0x17, 0xFE, 0x70, 0xAB, 0x19, 0x3C};
constexpr std::uint64_t nullDateTimeBits = 0x01956E1FC2F8F359ULL;

// Comparing bits lets a NaN match itself, which == would not.
std::uint64_t doubleBits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Null stays null, so a value without a picture does not gain an empty one when copied.
std::unique_ptr<TPicture> copyOf(const TPicture *picture)
{
    if (!picture)
        return nullptr;
    auto copy = std::make_unique<TPicture>();
    copy->Assign(picture);
    return copy;
}

// Days and time of day the way the platform splits them; a value that is
// not a finite number only matches the same bits.
bool datesDiffer(TDateTime oldValue, TDateTime newValue)
{
    // Very large values take the bit comparison too, so DecodeTime below only receives finite
    // values of limited size.
    if (!std::isfinite(oldValue) || !std::isfinite(newValue) || std::fabs(oldValue) > 1e15
        || std::fabs(newValue) > 1e15)
        return doubleBits(oldValue) != doubleBits(newValue);
    if (std::trunc(oldValue) != std::trunc(newValue))
        return true;
    // A zero fraction counts as no time given. 45000.0 matches 45000.5, but 45000.25 (06:00) and
    // 45000.5 (12:00) differ by their hours. Equality is therefore not transitive.
    const bool oldHasTime = oldValue - std::trunc(oldValue) != 0;
    const bool newHasTime = newValue - std::trunc(newValue) != 0;
    if (!oldHasTime || !newHasTime)
        return false;
    int oldHour, oldMin, oldSec, oldMsec, newHour, newMin, newSec, newMsec;
    DecodeTime(oldValue, oldHour, oldMin, oldSec, oldMsec);
    DecodeTime(newValue, newHour, newMin, newSec, newMsec);
    return oldHour != newHour || oldMin != newMin || oldSec != newSec;
}

bool textsDiffer(const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (a.has_value() != b.has_value())
        return true;
    // Both are present or both missing by now, so testing a alone covers the two dereferences.
    return a && *a != *b;
}

} // namespace

long double rgNullExtended()
{
    static const long double value = ExtendedFromBytes(nullExtendedBytes);
    return value;
}

TDateTime rgNullDateTime()
{
    static const TDateTime value = [] {
        double d;
        std::memcpy(&d, &nullDateTimeBits, sizeof d);
        return d;
    }();
    return value;
}

bool rgIsNullExtended(long double value)
{
    return ExtendedToBytes(value) == nullExtendedBytes;
}

bool rgIsNullDateTime(TDateTime value)
{
    return doubleBits(value) == nullDateTimeBits;
}

// These are defined here because the header only forward-declares TPicture, and unique_ptr needs
// the complete type to delete it.
TRGData::TRGData() = default;
TRGData::~TRGData() = default;
TRGData::TRGData(TRGData &&other) noexcept = default;
TRGData &TRGData::operator=(TRGData &&other) noexcept = default;

// Written out because the unique_ptr cannot be copied. A new member must be added to this list as
// well, or copies lose it.
TRGData::TRGData(const TRGData &other)
    : DataType(other.DataType), Text(other.Text), Picture(copyOf(other.Picture.get())), Code(other.Code),
      Wording(other.Wording), Extended(other.Extended), DateTime(other.DateTime)
{
}

TRGData &TRGData::operator=(const TRGData &other)
{
    if (this != &other) {
        // The copy is complete before this object changes, so an exception while cloning the
        // picture leaves the old value whole. The move that follows cannot throw.
        TRGData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TRGData TRGData::alphanumeric(const std::optional<QString> &text)
{
    TRGData data;
    data.DataType = rgdtAlphanumeric;
    data.Text = text;
    return data;
}

TRGData TRGData::numeric(long double value)
{
    TRGData data;
    data.DataType = rgdtNumeric;
    data.Extended = value;
    return data;
}

TRGData TRGData::currency(long double value)
{
    TRGData data;
    data.DataType = rgdtCurrency;
    data.Extended = value;
    return data;
}

TRGData TRGData::dateTime(TDateTime value)
{
    TRGData data;
    data.DataType = rgdtDateTime;
    data.DateTime = value;
    return data;
}

TRGData TRGData::image(const TPicture *picture)
{
    TRGData data;
    data.DataType = rgdtImage;
    data.Picture = copyOf(picture);
    return data;
}

TRGData TRGData::listBox(const std::optional<QString> &code, const std::optional<QString> &wording)
{
    TRGData data;
    data.DataType = rgdtListBox;
    data.Code = code;
    data.Wording = wording;
    return data;
}

// Sets both null numbers whatever the type; the optionals and the picture are already missing by
// default.
TRGData TRGData::null(TRGDataType type)
{
    TRGData data;
    data.DataType = type;
    data.Extended = rgNullExtended();
    data.DateTime = rgNullDateTime();
    return data;
}

void rgDataDestroy(TRGData &Data)
{
    // The enum is stored in a byte, so it can hold a value above 6. Testing before the resets
    // keeps a refused value intact.
    if (!rgIsDataTypeByte(Data.DataType))
        throw Exception(QStringLiteral("rgDataDestroy error"));
    Data.Text.reset();
    Data.Picture.reset();
    Data.Code.reset();
    Data.Wording.reset();
}

void rgDataCopy(const TRGData &Source, TRGData &Dest)
{
    if (!rgIsDataTypeByte(Source.DataType))
        throw Exception(QStringLiteral("rgDataCopy error"));
    Dest = Source;
}

bool rgDataDiffer(const TRGData &Old, const TRGData &New)
{
    switch (New.DataType) {
    case rgdtAlphanumeric:
        return textsDiffer(Old.Text, New.Text);
    case rgdtNumeric:
    case rgdtCurrency:
        // Written as a negated == so that a NaN on either side counts as a difference.
        return !(Old.Extended == New.Extended);
    case rgdtDateTime:
        return datesDiffer(Old.DateTime, New.DateTime);
    case rgdtListBox:
        // Contents are compared only when all four are present. Two values with code "A" and no
        // wording reach the second return and count as different.
        if (Old.Code && New.Code && Old.Wording && New.Wording)
            return *Old.Code != *New.Code || *Old.Wording != *New.Wording;
        return Old.Code || New.Code || Old.Wording || New.Wording;
    default:
        return false;
    }
}

// New comes first here, while rgDataDiffer takes Old first. Only New's type is tested, so Old must
// hold a date as well.
bool rgDataDisplayDiffer(const TRGData &New, const TRGData &Old, const QString &DisplayFormat)
{
    if (New.DataType != rgdtDateTime || DisplayFormat.isEmpty())
        return false;
    if (!std::isfinite(New.DateTime) || !std::isfinite(Old.DateTime))
        return false; // no text to compare

    // A format that cannot be applied counts as no visible difference instead of stopping the
    // caller.
    try {
        const QString newText = FormatDateTime(DisplayFormat, New.DateTime);
        const QString oldText = FormatDateTime(DisplayFormat, Old.DateTime);
        return AnsiCompareText(newText, oldText) != 0;
    } catch (const std::exception &) {
        return false;
    }
}

// FieldType decides, not Data.DataType. A default TRGData is null for an alphanumeric field, but
// not for a numeric one, because its Extended is 0.
bool rgIsNullData(TRGDataType FieldType, const TRGData &Data)
{
    switch (FieldType) {
    case rgdtAlphanumeric:
        return !Data.Text.has_value();
    case rgdtNumeric:
    case rgdtCurrency:
        return rgIsNullExtended(Data.Extended);
    case rgdtDateTime:
        return rgIsNullDateTime(Data.DateTime);
    default:
        return false;
    }
}
