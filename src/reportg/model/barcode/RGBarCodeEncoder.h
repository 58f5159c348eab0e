#pragma once
// Bar code symbologies encoded as module strings, without drawing.
//
// Module alphabet: "0" to "3" are spaces of element width classes 0 to 3,
// "5" to "8" full-height bars of those classes, "A" to "D" half-height bars
// (POSTNET). Class 0 is the narrow element; the widths of the classes come
// from the module width and the wide-to-narrow ratio (RGBarCodeModules).
// Symbologies whose standards count in modules (EAN, UPC) use class 0 only,
// so their symbols keep their size at any ratio.
//
// A value that a symbology cannot encode whole gives an empty string: the
// symbol would otherwise carry data the value does not hold.
#include <QString>

enum TRGBarCodeType {
    rgbctCodeMSI,
    rgbctCodePostNet,
    rgbctCodeCodabar,
    rgbctCode_2_5_interleaved,
    rgbctCode_2_5_industrial,
    rgbctCode_2_5_matrix,
    rgbctCode39,
    rgbctCode39Extended,
    rgbctCode93,
    rgbctCode93Extended,
    rgbctCode128A,
    rgbctCode128B,
    rgbctCode128C,
    rgbctCodeEAN8,
    rgbctCodeEAN13,
    rgbctCodeEAN128A,
    rgbctCodeEAN128B,
    rgbctCodeEAN128C,
    rgbctCodeUPC_A,
    rgbctCodeUPC_E0,
    rgbctCodeUPC_E1,
    rgbctCodeUPC_Supp2,
    rgbctCodeUPC_Supp5
};

enum TRGCheckSumMethod { rgcsmNone, rgcsmModulo10 };

class RGBarCodeEncoder
{
public:
    // The module string of value, empty when it cannot be encoded whole.
    // checksum asks for the optional check digit of the symbologies that
    // have one; method computes the check digits taken from the value's
    // digits (EAN, UPC, EAN 128). Digits-only symbologies encode the value
    // without its surrounding blanks.
    static QString Encode(TRGBarCodeType type, const QString &value, bool checksum, TRGCheckSumMethod method);

    // "MSI", "EAN 13", ...: the name the symbology is known by.
    static QString SymbologyName(TRGBarCodeType type);
    // The value must consist of the digits "0" to "9".
    static bool IsDigitsOnly(TRGBarCodeType type);
    static constexpr int TypeCount = rgbctCodeUPC_Supp5 + 1;
};
