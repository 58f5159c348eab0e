#pragma once
// The value of a report field, and the helpers that copy, free and compare
// values. A TRGData owns its text, its picture and its list-box code and
// wording: copies are deep, so a copy outlives its source. A missing text
// (no value yet) stays distinct from an empty one.
#include "RGDataType.h"

#include "platform/rtl/DateTime.h"

#include <QString>
#include <memory>
#include <optional>

class TPicture;

// The null numeric and currency value: the extended number just above
// 5e-301, given by its ten bytes (CB C6 9A C7 17 FE 70 AB 19 3C, least
// significant first). The literal 5e-301L is one unit below it and is no null.
long double rgNullExtended();
// The null date and time: the 64-bit number 5e-301 (59 F3 F8 C2 1F 6E 95 01).
TDateTime rgNullDateTime();
// Compared by bit pattern, never with a tolerance.
bool rgIsNullExtended(long double value);
bool rgIsNullDateTime(TDateTime value);

class TRGData
{
public:
    TRGData();
    ~TRGData();
    TRGData(const TRGData &other);
    TRGData &operator=(const TRGData &other);
    TRGData(TRGData &&other) noexcept;
    TRGData &operator=(TRGData &&other) noexcept;

    static TRGData alphanumeric(const std::optional<QString> &text);
    static TRGData numeric(long double value);
    static TRGData currency(long double value);
    static TRGData dateTime(TDateTime value);
    // A copy of picture (none when null).
    static TRGData image(const TPicture *picture);
    static TRGData listBox(const std::optional<QString> &code, const std::optional<QString> &wording);
    // The null of a type: no text, rgNullExtended, rgNullDateTime, no picture,
    // no code and no wording.
    static TRGData null(TRGDataType type);

    TRGDataType DataType = rgdtNone;
    // Alphanumeric: the text; missing when the field has no value.
    std::optional<QString> Text;
    // Image: the picture, owned.
    std::unique_ptr<TPicture> Picture;
    // List box: the code and the wording of the chosen entry.
    std::optional<QString> Code;
    std::optional<QString> Wording;
    // Numeric and currency.
    long double Extended = 0;
    // Date and time: days since 1899-12-30, the fraction the time of day.
    TDateTime DateTime = 0;

    // The text, empty when missing.
    QString text() const { return Text.value_or(QString()); }
};

// Frees what Data owns (text, picture, code, wording); the type and the
// numbers stay. Raise Exception "rgDataDestroy error" for a type above 6,
// changing nothing.
void rgDataDestroy(TRGData &Data);
// Destroys what Dest owns, then makes it a deep copy of Source. Raise
// Exception "rgDataCopy error" for a source type above 6, changing nothing.
void rgDataCopy(const TRGData &Source, TRGData &Dest);
// True when the two values differ, judged by New's type. Alphanumeric: the
// texts differ (missing differs from present). Numeric and currency: the
// numbers are not exactly equal. Date: the days differ, or both have a time
// part and their hours, minutes or seconds differ (midnight exactly matches
// any time of its day; milliseconds are ignored). List box: the codes or the
// wordings differ, a missing one differing unless all four are missing.
// Images and rgdtNone never differ.
bool rgDataDiffer(const TRGData &Old, const TRGData &New);
// For date and time values and a non-empty format: the two values formatted
// with it differ ignoring case. False otherwise, and when formatting fails.
bool rgDataDisplayDiffer(const TRGData &New, const TRGData &Old, const QString &DisplayFormat);
// Judged by the field's own type: alphanumeric without text, a number or a
// date equal to its null; never for the other types.
bool rgIsNullData(TRGDataType FieldType, const TRGData &Data);
