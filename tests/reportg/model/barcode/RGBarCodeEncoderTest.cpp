// Bar code encoding: module strings of the standards' worked examples, the
// check digits, the values that cannot be encoded whole, and the soundness
// of the character tables. Expected strings are written in the standards'
// own notation (element widths, narrow/wide, modules) and turned into the
// module alphabet by the helpers below, not by the encoder.
#include "reportg/model/barcode/RGBarCodeCheckDigits.h"
#include "reportg/model/barcode/RGBarCodeEncoder.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cstring>
#include <initializer_list>

namespace {

// Element widths "1" to "4", alternating from a bar (Code 93, Code 128).
QString bcWidths(std::initializer_list<const char *> symbols)
{
    // One character stands for one element: '5' to '8' are bars 1 to 4 modules wide, '0' to '3'
    // spaces of the same widths. "211214" becomes "605153". The index restarts with each symbol,
    // so each symbol begins with a bar; that fits symbols of six elements, which end with a space,
    // and a seven-element stop at the end.
    QString out;
    for (const char *symbol : symbols)
        for (int i = 0; symbol[i]; ++i)
            out += QLatin1Char(char((i % 2 == 0 ? '5' : '0') + symbol[i] - '1'));
    return out;
}

// Narrow "n", wide "w" and extra-wide "x" elements alternating from a bar;
// " " alone is the narrow space between two characters.
QString bcNarrowWide(std::initializer_list<const char *> symbols)
{
    QString out;
    for (const char *symbol : symbols) {
        // A Code 39 character has nine elements and so ends with a bar, as the next one begins
        // with a bar. The gap between them must be given as a separate part, since the bar/space
        // alternation restarts with each part.
        if (std::strcmp(symbol, " ") == 0) {
            out += QLatin1Char('0');
            continue;
        }
        for (int i = 0; symbol[i]; ++i) {
            // The class is the offset from '5' for a bar or '0' for a space: "wn" gives "60", and
            // the bar of "xnnnnn" gives '7'. A letter other than 'n' or 'w' counts as extra-wide.
            const int widthClass = symbol[i] == 'n' ? 0 : symbol[i] == 'w' ? 1 : 2;
            out += QLatin1Char(char((i % 2 == 0 ? '5' : '0') + widthClass));
        }
    }
    return out;
}

// Modules of one narrow width: "1" bar, "0" space (EAN, UPC).
QString bcModules(std::initializer_list<const char *> parts)
{
    // Neighbouring modules of the same colour are not merged into one wider element: "0010011"
    // gives "0050055", with "55" for the two-module bar and not "6". Expected strings for these
    // symbologies therefore have one character per module.
    QString out;
    for (const char *part : parts)
        for (int i = 0; part[i]; ++i)
            out += QLatin1Char(part[i] == '1' ? '5' : '0');
    return out;
}

struct GoldenCase
{
    const char *note;
    TRGBarCodeType type;
    const char *value;
    // Asks the encoder to append a check digit or character to the value. False does not mean that
    // the result has none: the Code 93, Code 128 and MSI rows leave it false and still expect
    // their check symbols.
    bool checksum;
    QString modules;
};

TEST(RGBarCodeEncoder, GoldenModuleStrings)
{
    // The check values can be recomputed by hand when a row is added. Code 128 C with pairs 01 23
    // 45 starts from 105: 105 + 1*1 + 2*23 + 3*45 = 287, and 287 mod 103 = 81. In the EAN 128 rows
    // FNC1 (102) takes position 1 and moves the data to position 2 onwards: 105 + 102 + 2*12 +
    // 3*34 + 4*56 + 5*78 = 947, which leaves 20. In the POSTNET row '5' is a full bar, 'A' a short
    // one, and the '1' after each bar is the space; the stop bar has none after it.
    const GoldenCase cases[] = {
        {"GS1 example: 629104150021 and its check digit 3; first digit 6 sets ABBBAA", rgbctCodeEAN13,
         "629104150021", true,
         bcModules({"101", "0010011", "0010111", "0110011", "0100111", "0100011", "0011001", "01010", "1001110",
                    "1110010", "1110010", "1101100", "1100110", "1000010", "101"})},
        {"EAN-13 4006381333931 given whole; first digit 4 sets ABAABB", rgbctCodeEAN13, "4006381333931", false,
         bcModules({"101", "0001101", "0100111", "0101111", "0111101", "0001001", "0110011", "01010", "1000010",
                    "1000010", "1000010", "1110100", "1000010", "1100110", "101"})},
        {"EAN-8 9638507 and its check digit 4", rgbctCodeEAN8, "9638507", true,
         bcModules({"101", "0001011", "0101111", "0111101", "0110111", "01010", "1001110", "1110010", "1000100",
                    "1011100", "101"})},
        {"UPC-A 03600029145 and its check digit 2: all set A on the left", rgbctCodeUPC_A, "03600029145", true,
         bcModules({"101", "0001101", "0111101", "0101111", "0001101", "0001101", "0001101", "01010", "1101100",
                    "1110100", "1100110", "1011100", "1001110", "1101100", "101"})},
        {"UPC-E 0 123456: the UPC-A 01234500006 checks to 5, parities EOOEEO", rgbctCodeUPC_E0, "123456", false,
         bcModules({"101", "0110011", "0010011", "0111101", "0011101", "0111001", "0101111", "010101"})},
        {"UPC-E 1 123456: 11234500006 checks to 2, parities of row 2 reversed", rgbctCodeUPC_E1, "123456", false,
         bcModules({"101", "0011001", "0010011", "0100001", "0011101", "0110001", "0000101", "010101"})},
        {"five-digit add-on 52495: check 1 selects GLGLL", rgbctCodeUPC_Supp5, "52495", false,
         bcModules({"1011", "0111001", "01", "0010011", "01", "0011101", "01", "0001011", "01", "0110001"})},
        {"two-digit add-on 34: 34 mod 4 = 2 selects GL", rgbctCodeUPC_Supp2, "34", false,
         bcModules({"1011", "0100001", "01", "0100011"})},
        {"Code 128 B PJJ123C: check value 55", rgbctCode128B, "PJJ123C", false,
         bcWidths({"211214", "313121", "112133", "112133", "123221", "223211", "221132", "131321", "311321",
                   "2331112"})},
        {"Code 128 C 12345 gets a leading 0: pairs 01 23 45, check 81", rgbctCode128C, "12345", false,
         bcWidths({"211232", "222122", "312131", "113123", "121142", "2331112"})},
        {"EAN 128 C 12345678: FNC1 after the start counts at position 1, check 20", rgbctCodeEAN128C, "12345678",
         false, bcWidths({"211232", "411131", "112232", "131123", "331121", "241112", "221231", "2331112"})},
        {"EAN 128 B 123 with its modulo-10 digit 6 appended, check 68", rgbctCodeEAN128B, "123", true,
         bcWidths({"211214", "411131", "123221", "223211", "221132", "223112", "141221", "2331112"})},
        {"Code 39 CODE39 with its modulo-43 character W", rgbctCode39, "CODE39", true,
         bcNarrowWide({"nwnnwnwnn", " ", "wnwnnwnnn", " ", "wnnnwnnwn", " ", "nnnnwwnnw", " ", "wnnnwwnnn", " ",
                       "wnwwnnnnn", " ", "nnwwnnwnn", " ", "wwwnnnnnn", " ", "nwnnwnwnn"})},
        {"Code 39 Extended a is +A", rgbctCode39Extended, "a", false,
         bcNarrowWide({"nwnnwnwnn", " ", "nwnnnwnwn", " ", "wnnnnwnnw", " ", "nwnnwnwnn"})},
        {"Code 93 CODE 93: check characters E and 0", rgbctCode93, "CODE 93", false,
         bcWidths({"111141", "211311", "121122", "221112", "221211", "311211", "141111", "111411", "221211",
                   "131112", "1111411"})},
        {"Code 93 TEST93: check characters + and 6", rgbctCode93, "TEST93", false,
         bcWidths({"111141", "211221", "221211", "211122", "211221", "141111", "111411", "113121", "121311",
                   "1111411"})},
        {"Code 93 Extended a is (+)A: check characters 8 and P", rgbctCode93Extended, "a", false,
         bcWidths({"111141", "122211", "211113", "131211", "131121", "1111411"})},
        {"Interleaved 2 of 5 12345 gets a leading 0: pairs 01 23 45", rgbctCode_2_5_interleaved, "12345", false,
         bcNarrowWide({"nnnn", "nwnnwnwnnw", "nwwwnnnnwn", "nwnnwwnnwn", "wnn"})},
        {"Industrial 2 of 5 12: five bars a digit", rgbctCode_2_5_industrial, "12", false,
         bcNarrowWide({"wnwnnn", "wnnnnnnnwn", "nnwnnnnnwn", "wnnnwn"})},
        {"Matrix 2 of 5 12: three bars and two spaces a digit", rgbctCode_2_5_matrix, "12", false,
         bcNarrowWide({"xnnnnn", "wnnnw", " ", "nwnnw", " ", "xnnnn"})},
        {"MSI 1234567 and its modulo-10 digit 4", rgbctCodeMSI, "1234567", false,
         bcNarrowWide({"wn", "nwnwnwwn", "nwnwwnnw", "nwnwwnwn", "nwwnnwnw", "nwwnnwwn", "nwwnwnnw", "nwwnwnwn",
                       "nwwnnwnw", "nwn"})},
        {"Codabar 40156 between A and B", rgbctCodeCodabar, "40156", false,
         bcNarrowWide({"nnwwnwn", " ", "nnwnnwn", " ", "nnnnnww", " ", "nnnnwwn", " ", "wnnnnwn", " ", "nwnnnnw",
                       " ", "nwnwnnw"})},
        {"POSTNET 12: full bar start, 00011 and 00101, full bar stop", rgbctCodePostNet, "12", false,
         QStringLiteral("51") + QStringLiteral("A1A1A15151") + QStringLiteral("A1A151A151") + QStringLiteral("5")},
    };
    // Modulo 10 is passed even where no check digit is asked for, because UPC-E needs a method to
    // find the digit that selects its parities. Code 39 takes its modulo-43 character whatever
    // this argument says: CODE39 still ends in W.
    for (const GoldenCase &c : cases)
        EXPECT_EQ(RGBarCodeEncoder::Encode(c.type, QString::fromLatin1(c.value), c.checksum, rgcsmModulo10),
                  c.modules)
            << c.note;
}

TEST(RGBarCodeEncoder, ValuesThatCannotBeEncodedWholeAreInvalid)
{
    struct Case {
        const char *note;
        TRGBarCodeType type;
        // A QString, unlike the plain characters of GoldenCase, because the euro sign used below
        // has no Latin-1 code.
        QString value;
        bool checksum;
        // Varies by row, since some values are refused just for lack of a method: 629104150021
        // encodes with modulo 10 above, but not with rgcsmNone when a check digit is requested.
        TRGCheckSumMethod method;
    } cases[] = {
        {"a letter in EAN 13", rgbctCodeEAN13, QStringLiteral("12345678901a"), false, rgcsmModulo10},
        {"EAN 13 longer than 13 digits", rgbctCodeEAN13, QStringLiteral("12345678901234"), false, rgcsmModulo10},
        {"EAN 13 with a check digit to add to 13 digits", rgbctCodeEAN13, QStringLiteral("4006381333931"), true,
         rgcsmModulo10},
        {"EAN 13 with a check digit and no method", rgbctCodeEAN13, QStringLiteral("629104150021"), true, rgcsmNone},
        {"EAN 8 of 8 digits with a check digit to add", rgbctCodeEAN8, QStringLiteral("96385074"), true,
         rgcsmModulo10},
        {"UPC A of 13 digits", rgbctCodeUPC_A, QStringLiteral("0360002914520"), false, rgcsmModulo10},
        {"UPC A with a check digit and no method", rgbctCodeUPC_A, QStringLiteral("03600029145"), true, rgcsmNone},
        {"UPC E without a method for the parity digit", rgbctCodeUPC_E0, QStringLiteral("123456"), false, rgcsmNone},
        {"UPC E of 8 digits", rgbctCodeUPC_E0, QStringLiteral("01234565"), false, rgcsmModulo10},
        {"five-digit add-on of 6 digits", rgbctCodeUPC_Supp5, QStringLiteral("524950"), false, rgcsmModulo10},
        {"a blank inside a digits-only value", rgbctCode_2_5_interleaved, QStringLiteral("12 34"), false,
         rgcsmModulo10},
        {"Code 39 has no small letters", rgbctCode39, QStringLiteral("Code39"), false, rgcsmModulo10},
        {"Code 39 has no \"*\" in its data", rgbctCode39, QStringLiteral("A*B"), false, rgcsmModulo10},
        {"Code 39 Extended stops at code 127", rgbctCode39Extended, QStringLiteral("caf\u00e9"), false,
         rgcsmModulo10},
        {"Code 93 has no small letters", rgbctCode93, QStringLiteral("abc"), false, rgcsmModulo10},
        {"Code 93 Extended stops at code 127", rgbctCode93Extended, QStringLiteral("\u20ac"), false, rgcsmModulo10},
        {"Code 128 A has no small letters", rgbctCode128A, QStringLiteral("Ab"), false, rgcsmModulo10},
        {"Code 128 A control characters", rgbctCode128A, QStringLiteral("A\tB"), false, rgcsmModulo10},
        {"Code 128 B stops at \"~\"", rgbctCode128B, QStringLiteral("a\u00e9"), false, rgcsmModulo10},
        {"Code 128 C takes digits only", rgbctCode128C, QStringLiteral("12a4"), false, rgcsmModulo10},
        {"Codabar: a letter outside its set", rgbctCodeCodabar, QStringLiteral("12X3"), false, rgcsmModulo10},
        {"Codabar: a start character inside the data", rgbctCodeCodabar, QStringLiteral("12A3"), false,
         rgcsmModulo10},
        {"EAN 128 check digit of a non-digit", rgbctCodeEAN128A, QStringLiteral("AB"), true, rgcsmModulo10},
        {"EAN 128 check digit without a method", rgbctCodeEAN128C, QStringLiteral("1234"), true, rgcsmNone},
    };
    // An empty result is how the encoder reports a refused value. One bad character rejects the
    // whole value; it is neither skipped nor replaced, so "12 34" does not come out as "1234".
    for (const Case &c : cases)
        EXPECT_EQ(RGBarCodeEncoder::Encode(c.type, c.value, c.checksum, c.method), QString()) << c.note;
}

TEST(RGBarCodeEncoder, LengthsAndBlanksOfDigitsOnlyValues)
{
    const auto encode = [](TRGBarCodeType type, const char *value, bool checksum = false) {
        return RGBarCodeEncoder::Encode(type, QString::fromLatin1(value), checksum, rgcsmModulo10);
    };
    EXPECT_EQ(encode(rgbctCodeEAN13, "123"), encode(rgbctCodeEAN13, "0000000000123")) << "padded with 0 on the left";
    // The appended digit must give the same bars as a value that already contains it, here the
    // final 3.
    EXPECT_EQ(encode(rgbctCodeEAN13, "629104150021", true), encode(rgbctCodeEAN13, "6291041500213"));
    EXPECT_EQ(encode(rgbctCodeUPC_A, "03600029145", true), encode(rgbctCodeUPC_A, "036000291452"));
    // Eleven digits without a check request are padded to twelve, 036000291452. UPC-A then equals
    // EAN-13 with one more leading 0, a first digit that selects set A for the whole left half.
    EXPECT_EQ(encode(rgbctCodeUPC_A, "36000291452"), encode(rgbctCodeEAN13, "0036000291452"));
    EXPECT_EQ(encode(rgbctCodeUPC_E0, "1234565"), encode(rgbctCodeUPC_E0, "123456"))
        << "a seventh digit is the check position, not encoded";
    EXPECT_EQ(encode(rgbctCodeMSI, " 12\t"), encode(rgbctCodeMSI, "12")) << "surrounding blanks are not data";
    // Digits are interleaved in pairs, so an odd count is completed with a 0 on the left.
    EXPECT_EQ(encode(rgbctCode_2_5_interleaved, "123"), encode(rgbctCode_2_5_interleaved, "0123"));
    // With one character per module, the length is the symbol's width, and a single digit shows
    // that short values are padded to full size. EAN-13: 3 + 6*7 + 5 + 6*7 + 3 = 95; EAN-8: 3 +
    // 4*7 + 5 + 4*7 + 3 = 67; UPC-E: 3 + 6*7 + 6 = 51; five-digit add-on: 4 + 5*7 + 4*2 = 47.
    EXPECT_EQ(encode(rgbctCodeEAN13, "1").size(), 95);
    EXPECT_EQ(encode(rgbctCodeEAN8, "1").size(), 67);
    EXPECT_EQ(encode(rgbctCodeUPC_E1, "1").size(), 51);
    EXPECT_EQ(encode(rgbctCodeUPC_Supp5, "1").size(), 47);
}

// Every character of a table is a distinct, well-formed pattern: a typing
// slip in a table shows here even where no worked example reaches.
TEST(RGBarCodeEncoder, CharacterTablesAreWellFormed)
{
    // Turns part of a module string back into element widths, the reverse of bcWidths: '6' gives 2
    // and '3' gives 4. The range must lie inside the string, which is why the callers assert the
    // size first. It reads the characters '0' to '8', not the short-bar 'A' of POSTNET.
    const auto elementsOf = [](const QString &modules, qsizetype from, qsizetype count) {
        QList<int> widths;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = modules[i].unicode();
            widths << 1 + (c >= u'5' ? c - u'5' : c - u'0');
        }
        return widths;
    };
    // Equal patterns collapse in the set, so its final size tells whether two characters share
    // one.
    QSet<QList<int>> code128;
    for (char16_t c = u' '; c <= u'~'; ++c) {
        const QString modules = RGBarCodeEncoder::Encode(rgbctCode128B, QString(QChar(c)), false, rgcsmNone);
        // Start, character, check symbol and the seven-element stop: the check symbol is there
        // although no checksum and no method are requested. A lone blank must also reach this
        // length, so it has to count as data here, unlike the blanks around an MSI value.
        ASSERT_EQ(modules.size(), 6 + 6 + 6 + 7) << char(c);
        const QList<int> symbol = elementsOf(modules, 6, 6);
        int sum = 0;
        for (int w : symbol)
            sum += w;
        EXPECT_EQ(sum, 11) << "eleven modules: " << char(c);
        // Elements 0, 2 and 4 are the bars. For "313121" they add up to 3 + 3 + 2 = 8, and the
        // spaces bring the total to 11.
        EXPECT_EQ((symbol[0] + symbol[2] + symbol[4]) % 2, 0) << "even bar modules: " << char(c);
        code128 << symbol;
    }
    EXPECT_EQ(code128.size(), 95);

    // Ten digits, 26 letters and seven signs make 43 characters. The same list serves for Code 39
    // below, which takes the same characters.
    const QString code93Chars = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    QSet<QList<int>> code93;
    for (QChar c : code93Chars) {
        const QString modules = RGBarCodeEncoder::Encode(rgbctCode93, QString(c), false, rgcsmNone);
        // Start, character, the two check characters C and K, then the stop of seven elements.
        ASSERT_EQ(modules.size(), 6 + 6 + 6 + 6 + 7);
        const QList<int> symbol = elementsOf(modules, 6, 6);
        int sum = 0;
        for (int w : symbol)
            sum += w;
        EXPECT_EQ(sum, 9) << "nine modules: " << c.toLatin1();
        code93 << symbol;
    }
    EXPECT_EQ(code93.size(), 43);

    QSet<QString> code39;
    for (QChar c : code93Chars) {
        const QString modules = RGBarCodeEncoder::Encode(rgbctCode39, QString(c), false, rgcsmNone);
        // Start and character each take nine elements plus the narrow gap, the stop nine without a
        // gap. Unlike Code 93, nothing is added for a check character when none is requested.
        ASSERT_EQ(modules.size(), 10 + 10 + 9);
        const QString symbol = modules.mid(10, 9);
        // '6' is a wide bar and '1' a wide space; the slice leaves out the gap after the
        // character.
        EXPECT_EQ(symbol.count(QLatin1Char('6')) + symbol.count(QLatin1Char('1')), 3)
            << "three wide elements: " << c.toLatin1();
        code39 << symbol;
    }
    EXPECT_EQ(code39.size(), 43);
}

TEST(RGBarCodeCheckDigits, WorkedExamples)
{
    // Weights 3 and 1 alternate from the rightmost digit. Here the sum is 57, and 3 more reach the
    // next multiple of ten.
    EXPECT_EQ(RGBarCodeCheckDigits::Modulo10(u"629104150021"), 3) << "GS1 GTIN-13 example";
    EXPECT_EQ(RGBarCodeCheckDigits::Modulo10(u"03600029145"), 2) << "UPC-A";
    EXPECT_EQ(RGBarCodeCheckDigits::Modulo10(u"9638507"), 4) << "EAN-8";
    // A sum that is already a multiple of ten gives 0, not 10.
    EXPECT_EQ(RGBarCodeCheckDigits::Modulo10(u"0"), 0);
    // -1 marks a value with a non-digit, as 0 is a valid check digit.
    EXPECT_EQ(RGBarCodeCheckDigits::Modulo10(u"12a"), -1);
    EXPECT_EQ(RGBarCodeCheckDigits::MsiModulo10(u"1234567"), 4);
    EXPECT_EQ(RGBarCodeCheckDigits::MsiModulo10(u"80523"), 4) << "3, 5 and 8 doubled: 6 + (1+0) + (1+6), plus 2 + 0";
    // Weights 3 and 9 alternate, and the last digit of the sum is kept: 3*(5 + 4 + 5) + 9*(2 + 9)
    // = 141 gives 1.
    EXPECT_EQ(RGBarCodeCheckDigits::AddOn5(u"52495"), 1);
    EXPECT_EQ(RGBarCodeCheckDigits::AddOn5(u"24695"), 6);

    // The values of T, E, S, T, 9 and 3. C weighs them 1, 2, 3 and so on from the right: 3 + 18 +
    // 87 + 112 + 70 + 174 = 464, and 464 mod 47 = 41.
    const QList<int> test93 = {29, 14, 28, 29, 9, 3};
    const int c = RGBarCodeCheckDigits::Code93C(test93);
    EXPECT_EQ(c, 41) << "TEST93: C is \"+\"";
    // K is computed with C as the rightmost value, so C must be known first: 41 + 6 + 27 + 116 +
    // 140 + 84 + 203 = 617, and 617 mod 47 = 6.
    EXPECT_EQ(RGBarCodeCheckDigits::Code93K(test93, c), 6);
    // The start value 104 is passed apart from the data because it is added without a position
    // weight; the sum 879 leaves 55 modulo 103.
    EXPECT_EQ(RGBarCodeCheckDigits::Code128(104, {48, 42, 42, 17, 18, 19, 35}), 55) << "PJJ123C";
    // A plain sum without weights: 75 mod 43 = 32.
    EXPECT_EQ(RGBarCodeCheckDigits::Code39({12, 24, 13, 14, 3, 9}), 32) << "CODE39: W";
}

TEST(RGBarCodeEncoder, NamesAndDigitsOnlySymbologies)
{
    EXPECT_EQ(RGBarCodeEncoder::SymbologyName(rgbctCodeMSI), QStringLiteral("MSI"));
    EXPECT_EQ(RGBarCodeEncoder::SymbologyName(rgbctCode_2_5_interleaved), QStringLiteral("Interleaved 2 of 5"));
    EXPECT_EQ(RGBarCodeEncoder::SymbologyName(rgbctCodeUPC_Supp5), QStringLiteral("UPC Supp5"));
    // Set C encodes pairs of digits, so both symbologies built on it accept digits alone, while
    // set B and Codabar have other characters too.
    EXPECT_TRUE(RGBarCodeEncoder::IsDigitsOnly(rgbctCode128C));
    EXPECT_TRUE(RGBarCodeEncoder::IsDigitsOnly(rgbctCodeEAN128C));
    EXPECT_FALSE(RGBarCodeEncoder::IsDigitsOnly(rgbctCodeEAN128B));
    EXPECT_FALSE(RGBarCodeEncoder::IsDigitsOnly(rgbctCodeCodabar));
}

} // namespace
