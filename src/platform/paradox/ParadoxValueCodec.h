#pragma once
// Paradox's storage of field values in a record, both ways. Numbers, dates
// and times are big-endian with the sign bit flipped (negative floats have
// every bit flipped), so that comparing the raw bytes orders the values; a
// field whose bytes are all zero is null.
#include "ParadoxField.h"
#include "platform/rtl/Variant.h"

#include <QByteArray>

class TableCodePage;

namespace ParadoxValueCodec {

// Days from 0001-01-01 (day 1) to the platform's day 0, 1899-12-30.
constexpr int DateOffset = 693594;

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
