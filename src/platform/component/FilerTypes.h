#pragma once
// The binary form format's building blocks: the signature, the value kinds
// that tag every value and the flags of an object record's prefix byte.
#include <QtGlobal>

// "TPF0" at the start of every stream.
constexpr char FilerSignature[4] = {'T', 'P', 'F', '0'};

enum TValueType : quint8 {
    vaNull = 0, // end of a list, of properties, of children
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5, // 10 bytes
    vaString = 6, // length byte, CP1252
    vaIdent = 7, // length byte
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10, // 32-bit length
    vaSet = 11, // names, ended by an empty one
    vaLString = 12, // 32-bit length, CP1252
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16, // 64-bit count of 1/10000
    vaDate = 17, // double
    vaWString = 18, // 32-bit count of UTF-16 units
    vaInt64 = 19,
    vaUTF8String = 20, // 32-bit length
    vaDouble = 21,
};
constexpr int LastValueType = vaDouble;

// A record's prefix byte is 0xF0 | flags; ffChildPos adds an integer value.
enum TFilerFlag : quint8 {
    ffInherited = 0x01,
    ffChildPos = 0x02,
    ffInline = 0x04,
};
