/*
 * Turns a value into the module string of one bar code symbology, all from constant tables and
 * without any state kept between calls. Encode trims and checks the text where only digits are
 * allowed, then hands it to the one function that knows the symbology. That function maps
 * characters to table indexes, adds the check characters it needs and writes start, data and stop
 * through the append helpers. The digit functions index their tables with no test of their own, so
 * the check in Encode has to come first. An empty string travels back unchanged as the refusal.
 */
#include "RGBarCodeEncoder.h"

#include "RGBarCodeCheckDigits.h"

#include <QList>

#include <optional>

namespace {

// --- tables of the standards -------------------------------------------------

// 2 of 5 (interleaved, industrial, matrix): the five elements of each digit,
// "1" wide.
const char *const bcTwoOfFive[10] = {"00110", "10001", "01001", "11000", "00101",
                                     "10100", "01100", "00011", "10010", "01010"};

// POSTNET: the five bars of each digit, "1" full height.
const char *const bcPostNet[10] = {"11000", "00011", "00101", "00110", "01001",
                                   "01010", "01100", "10001", "10010", "10100"};

// Codabar: bar, space, ... bar (seven elements), "1" wide.
const char bcCodabarChars[] = "0123456789-$:/.+ABCD";
// Same order as bcCodabarChars, so one index serves both; entries 16 to 19 are the letters A to D.
const char *const bcCodabar[20] = {"0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
                                   "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
                                   "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};
// Data characters; A to D start and stop a symbol.
constexpr int bcCodabarDataCount = 16;

// Code 39: the 43 characters in value order, then the start/stop "*"; nine
// elements from a bar, "1" wide.
const char bcCode39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
const char *const bcCode39[44] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
    "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
    "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
    "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
    "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010101000",
    "010100010", "010001010", "000101010", "010010100"};
// Index of "*" and also the number of data characters: bcCode39Value searches below it, so a "*"
// inside a value is refused and cannot end the symbol early.
constexpr int bcCode39Star = 43;

// Full ASCII of Code 39: the sequence of each character code 0 to 127.
const char *const bcFullAscii[128] = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T"};

// Code 93: element widths from a bar, in value order; 43 to 46 are the shift
// characters ($), (%), (/), (+).
const char *const bcCode93[47] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211"};
const char bcCode93Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// First of the four shift values and also the bound of the search in bcCode93Value; a plain value
// therefore never produces a shift character.
constexpr int bcCode93ShiftDollar = 43;
const char bcCode93Start[] = "111141";
// Seven elements instead of six: the last one is the bar that closes the symbol, since the other
// patterns end in a space.
const char bcCode93Stop[] = "1111411";

// Code 128: element widths from a bar of the values 0 to 105.
const char *const bcCode128[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};
constexpr int bcCode128Fnc1 = 102;
// Sets B and C start with the next two values, 104 and 105, so the set number 0 to 2 is simply
// added.
constexpr int bcCode128StartA = 103;
const char bcCode128Stop[] = "2331112";

// EAN/UPC number set A (odd parity), modules from the left, "1" a bar. Set C
// is its complement and set B set C read backwards.
const char *const bcEanSetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                   "0110001", "0101111", "0111011", "0110111", "0001011"};
// EAN-13: sets of digits 2 to 7 by the first digit.
const char *const bcEan13Parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                       "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// UPC-E, number system 0: sets of the six digits by the check digit
// (number system 1 takes the other set for each).
const char *const bcUpcEParity[10] = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                      "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};
// Five-digit add-on: sets by its check digit.
const char *const bcAddOn5Parity[10] = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                        "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};
// Two-digit add-on: sets by the value modulo 4.
const char *const bcAddOn2Parity[4] = {"AA", "AB", "BA", "BB"};

// The guards are already in the module alphabet ("5" narrow bar, "0" narrow space) and are
// appended as they stand, unlike the "0"/"1" tables above.
const char bcEanGuard[] = "505";
const char bcEanCentre[] = "05050";
const char bcUpcEEndGuard[] = "050505";
const char bcAddOnStart[] = "5055";
const char bcAddOnSeparator[] = "05";

// --- helpers -----------------------------------------------------------------

QString bcDelphiTrim(const QString &value)
{
    // Everything up to the space character goes, control characters included; other Unicode blanks
    // stay. For a text of blanks only, first ends one past last and the length passed to mid is 0,
    // which gives an empty string.
    qsizetype first = 0;
    qsizetype last = value.size() - 1;
    while (first <= last && value[first].unicode() <= ' ')
        ++first;
    while (last >= first && value[last].unicode() <= ' ')
        --last;
    return value.mid(first, last - first + 1);
}

bool bcIsDigits(const QString &value)
{
    // Compares with ASCII "0" to "9" only, so digits of other scripts are refused and bcDigit
    // stays within 0 to 9. An empty text passes; bcPadded then fills it with zeros for the
    // fixed-length symbologies.
    for (QChar c : value)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int bcDigit(QChar c)
{
    // Valid only for a character that bcIsDigits has accepted: the result goes straight into a
    // table index.
    return c.unicode() - '0';
}

QString bcPadded(const QString &digits, qsizetype length)
{
    // A text that is too long comes back uncut, so that bcEan and bcAddOn can compare the size
    // afterwards and refuse it.
    if (digits.size() >= length)
        return digits;
    return QString(length - digits.size(), QLatin1Char('0')) + digits;
}

// Elements alternating from a bar; each element a width class given as
// '0' (narrow) or '1' (wide).
void bcAppendNarrowWide(QString &out, const char *elements)
{
    // Even positions are bars, odd ones spaces: "00110" becomes "50615". The patterns used here
    // have an odd number of elements and end in a bar, so the caller adds a narrow space before
    // the next character.
    for (int i = 0; elements[i]; ++i) {
        const bool wide = elements[i] == '1';
        if (i % 2 == 0)
            out += QLatin1Char(wide ? '6' : '5');
        else
            out += QLatin1Char(wide ? '1' : '0');
    }
}

// Elements alternating from a bar, widths 1 to 4 in classes 0 to 3.
void bcAppendWidths(QString &out, const char *widths)
{
    // "212222" becomes "606161". Six-element patterns end in a space, so characters follow each
    // other without a gap.
    for (int i = 0; widths[i]; ++i) {
        const int widthClass = widths[i] - '1';
        out += QLatin1Char(char((i % 2 == 0 ? '5' : '0') + widthClass));
    }
}

// Modules "1" bar, "0" space, one narrow element each.
void bcAppendModules(QString &out, const char *modules)
{
    // Neighbouring equal modules are not merged: "0001101" becomes "0005505", and the two "5" side
    // by side draw as one bar of double width.
    for (int i = 0; modules[i]; ++i)
        out += QLatin1Char(modules[i] == '1' ? '5' : '0');
}

void bcAppendEanDigit(QString &out, int digit, char set)
{
    const char *a = bcEanSetA[digit];
    // Eight places for seven modules: the zero left at the end stops the loop in bcAppendModules.
    char modules[8] = {};
    // Digit 0 is 0001101 in set A, 1110010 in set C and 0100111 in set B. A set letter other than
    // A or C is taken as B.
    for (int i = 0; i < 7; ++i) {
        if (set == 'A')
            modules[i] = a[i];
        else if (set == 'C')
            modules[i] = a[i] == '1' ? '0' : '1';
        else
            modules[i] = a[6 - i] == '1' ? '0' : '1';
    }
    bcAppendModules(out, modules);
}

// --- symbologies ---------------------------------------------------------------

QString bcMsi(const QString &digits)
{
    // Each digit is four bits, highest first: a 1 is a wide bar and a narrow space, a 0 a narrow
    // bar and a wide space. Digit 5 (0101) gives "51605160".
    QString out = QStringLiteral("60");
    // The check digit is part of the symbol whatever checksum says in Encode, which does not pass
    // it on.
    const QString withCheck = digits + QChar(u'0' + RGBarCodeCheckDigits::MsiModulo10(digits));
    for (QChar c : withCheck) {
        const int digit = bcDigit(c);
        for (int bit = 3; bit >= 0; --bit)
            out += (digit >> bit) & 1 ? QStringLiteral("60") : QStringLiteral("51");
    }
    return out + QStringLiteral("515");
}

QString bcPostNetCode(const QString &digits)
{
    // One full-height frame bar opens the symbol and another closes it. The information is in the
    // bar heights: digit 1 (00011) gives "A1A1A15151", with every space of the same class. The
    // digits are encoded as given, with no check digit added.
    QString out = QStringLiteral("51");
    for (QChar c : digits) {
        const char *bars = bcPostNet[bcDigit(c)];
        for (int i = 0; i < 5; ++i) {
            out += QLatin1Char(bars[i] == '1' ? '5' : 'A');
            out += QLatin1Char('1');
        }
    }
    return out + QLatin1Char('5');
}

QString bcCodabarCode(const QString &value)
{
    QString out;
    // Start is always A (index 16) and stop always B (index 17); the value supplies only what lies
    // between them.
    bcAppendNarrowWide(out, bcCodabar[16]);
    out += QLatin1Char('0');
    for (QChar c : value) {
        int index = -1;
        // The search ends before the letters, so a value that brings its own A to D is refused, as
        // is any other unknown character.
        for (int i = 0; i < bcCodabarDataCount; ++i)
            if (c == QLatin1Char(bcCodabarChars[i]))
                index = i;
        if (index < 0)
            return QString();
        bcAppendNarrowWide(out, bcCodabar[index]);
        out += QLatin1Char('0');
    }
    bcAppendNarrowWide(out, bcCodabar[17]);
    return out;
}

QString bcInterleaved(QString digits)
{
    // Digits are encoded in pairs, one in the bars and one in the spaces, so an odd count needs a
    // leading zero: "123" is encoded as "0123".
    if (digits.size() % 2 != 0)
        digits.prepend(QLatin1Char('0'));
    QString out = QStringLiteral("5050");
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        // For the pair "12" the bars follow 10001 and the spaces 01001, which interleave to
        // "6051505061". The loop reads digits[i + 1], which exists because the count is even here.
        const char *bars = bcTwoOfFive[bcDigit(digits[i])];
        const char *spaces = bcTwoOfFive[bcDigit(digits[i + 1])];
        for (int k = 0; k < 5; ++k) {
            out += QLatin1Char(bars[k] == '1' ? '6' : '5');
            out += QLatin1Char(spaces[k] == '1' ? '1' : '0');
        }
    }
    return out + QStringLiteral("605");
}

QString bcIndustrial(const QString &digits)
{
    // Only the bars carry data; every space is narrow. Digit 0 (00110) gives "5050606050", twice
    // as many modules as its pattern has elements.
    QString out = QStringLiteral("606050");
    for (QChar c : digits) {
        const char *bars = bcTwoOfFive[bcDigit(c)];
        for (int k = 0; k < 5; ++k)
            out += bars[k] == '1' ? QStringLiteral("60") : QStringLiteral("50");
    }
    return out + QStringLiteral("605060");
}

QString bcMatrix(const QString &digits)
{
    // Here the five elements of a digit are three bars and two spaces, followed by a narrow
    // separating space: digit 0 gives "506150". The "7" in start and stop is a bar of class 2,
    // wider than the wide data bars.
    QString out = QStringLiteral("705050");
    for (QChar c : digits) {
        bcAppendNarrowWide(out, bcTwoOfFive[bcDigit(c)]);
        out += QLatin1Char('0');
    }
    return out + QStringLiteral("70505");
}

int bcCode39Value(QChar c)
{
    // The comparison is exact: lower-case letters are not in the list and give -1. They can be
    // encoded only through the full-ASCII sequences.
    for (int i = 0; i < bcCode39Star; ++i)
        if (c == QLatin1Char(bcCode39Chars[i]))
            return i;
    return -1;
}

QString bcCode39Code(const QString &value, bool checksum)
{
    // All characters are turned into values before anything is drawn, because the check character
    // is computed over the complete list and a bad character must leave no partial symbol.
    QList<int> values;
    for (QChar c : value) {
        const int v = bcCode39Value(c);
        if (v < 0)
            return QString();
        values << v;
    }
    // Over a full-ASCII text the check covers the sequences, not the original characters: "a"
    // arrives as "+A" and counts as the values 41 and 10.
    if (checksum)
        values << RGBarCodeCheckDigits::Code39(values);
    QString out;
    bcAppendNarrowWide(out, bcCode39[bcCode39Star]);
    out += QLatin1Char('0');
    for (int v : values) {
        bcAppendNarrowWide(out, bcCode39[v]);
        out += QLatin1Char('0');
    }
    bcAppendNarrowWide(out, bcCode39[bcCode39Star]);
    return out;
}

// The full-ASCII sequences of value; nullopt for a code of 128 and above.
std::optional<QString> bcFullAsciiText(const QString &value)
{
    QString out;
    for (QChar c : value) {
        // Keeps the index within the 128 entries of the table. nullopt tells this refusal from an
        // empty value, whose sequences are an empty string as well.
        if (c.unicode() >= 128)
            return std::nullopt;
        out += QLatin1String(bcFullAscii[c.unicode()]);
    }
    return out;
}

int bcCode93Value(QChar c)
{
    // Returns the position in bcCode93Chars, which is also the index into bcCode93; -1 for a
    // character outside the 43.
    for (int i = 0; i < bcCode93ShiftDollar; ++i)
        if (c == QLatin1Char(bcCode93Chars[i]))
            return i;
    return -1;
}

QString bcCode93Code(const QList<int> &values)
{
    // The order is fixed: K is computed over the values and C, so C must be known first, and it
    // stands before K in the symbol. Both are always added.
    const int c = RGBarCodeCheckDigits::Code93C(values);
    const int k = RGBarCodeCheckDigits::Code93K(values, c);
    QString out;
    bcAppendWidths(out, bcCode93Start);
    for (int v : values)
        bcAppendWidths(out, bcCode93[v]);
    bcAppendWidths(out, bcCode93[c]);
    bcAppendWidths(out, bcCode93[k]);
    bcAppendWidths(out, bcCode93Stop);
    return out;
}

QString bcCode93Plain(const QString &value)
{
    QList<int> values;
    for (QChar c : value) {
        const int v = bcCode93Value(c);
        // Lower-case letters and control characters end here; the extended form takes them as
        // shift sequences.
        if (v < 0)
            return QString();
        values << v;
    }
    return bcCode93Code(values);
}

// Full ASCII of Code 93: the sequences of Code 39 with its four shift
// characters in place of "$", "%", "/" and "+".
QString bcCode93Extended(const QString &value)
{
    QList<int> values;
    for (QChar c : value) {
        if (c.unicode() >= 128)
            return QString();
        const char *sequence = bcFullAscii[c.unicode()];
        // A second character means a shift sequence; a single character is encoded directly. Every
        // character of the sequences is among the 43, so bcCode93Value does not answer -1 here.
        if (sequence[1]) {
            // The order must match the values 43 to 46. For "a" the sequence is "+A": "+" is at
            // position 3, giving 46, and then A gives 10.
            const char *shifts = "$%/+";
            int shift = 0;
            // Has no end test: it relies on each two-character entry of bcFullAscii beginning with
            // one of these four characters.
            while (shifts[shift] != sequence[0])
                ++shift;
            values << bcCode93ShiftDollar + shift << bcCode93Value(QLatin1Char(sequence[1]));
        } else {
            values << bcCode93Value(QLatin1Char(sequence[0]));
        }
    }
    return bcCode93Code(values);
}

// set: 0 A, 1 B, 2 C. fnc1: the EAN 128 function character after the start.
QString bcCode128Code(QString value, int set, bool fnc1)
{
    QList<int> values;
    // FNC1 goes in as the first value and not only as a pattern, so that it is counted in the
    // check value at position 1.
    if (fnc1)
        values << bcCode128Fnc1;
    if (set == 2) {
        if (!bcIsDigits(value))
            return QString();
        // Set C packs two digits into one value from 0 to 99, so an odd count gets a leading zero:
        // "123" becomes 01 and 23.
        if (value.size() % 2 != 0)
            value.prepend(QLatin1Char('0'));
        for (qsizetype i = 0; i < value.size(); i += 2)
            values << bcDigit(value[i]) * 10 + bcDigit(value[i + 1]);
    } else {
        // Set A is accepted from space to "_", set B from space to "~". Control characters are
        // refused in both, although set A has values for them.
        const ushort last = set == 0 ? '_' : '~';
        for (QChar c : value) {
            if (c.unicode() < ' ' || c.unicode() > last)
                return QString();
            // Both sets number their characters from the space: "A" is 65 - 32 = 33.
            values << c.unicode() - ' ';
        }
    }
    const int start = bcCode128StartA + set;
    QString out;
    bcAppendWidths(out, bcCode128[start]);
    for (int v : values)
        bcAppendWidths(out, bcCode128[v]);
    // For "A" in set B the sum is 104 + 33 = 137, and modulo 103 leaves 34. The remainder is at
    // most 102 and so always has a pattern.
    bcAppendWidths(out, bcCode128[RGBarCodeCheckDigits::Code128(start, values)]);
    bcAppendWidths(out, bcCode128Stop);
    return out;
}

QString bcEan(const QString &digits, qsizetype length, bool checksum, TRGCheckSumMethod method)
{
    // length counts the check digit. With checksum one place is left free for it; without, the
    // last digit of the text stands in that place and is encoded as given. Shorter texts are
    // filled with zeros on the left.
    QString code = bcPadded(digits, checksum ? length - 1 : length);
    if (code.size() != (checksum ? length - 1 : length))
        return QString();
    if (checksum) {
        // A check digit was asked for but no method to compute it, so there is no complete number
        // to encode.
        if (method == rgcsmNone)
            return QString();
        // "1234567" has the weighted sum 60, so its check digit is 0 and the EAN-8 number is
        // "12345670".
        code += QChar(u'0' + RGBarCodeCheckDigits::Modulo10(code));
    }
    // Digits on each side of the centre guard: 4 for EAN-8, and 6 for EAN-13, where the division
    // drops the half left by the first digit.
    const qsizetype half = length / 2;
    // EAN-8 takes set A on the left; EAN-13 encodes its first digit in the
    // sets of the next six.
    const qsizetype leftStart = length == 13 ? 1 : 0;
    // The first digit of an EAN-13 has no modules of its own; it shows only in this choice of
    // sets. A leading 0 selects AAAAAA, which is why a UPC-A can be encoded as an EAN-13.
    const char *parity = length == 13 ? bcEan13Parity[bcDigit(code[0])] : "AAAA";
    QString out = QLatin1String(bcEanGuard);
    for (qsizetype i = leftStart; i < leftStart + half; ++i)
        bcAppendEanDigit(out, bcDigit(code[i]), parity[i - leftStart]);
    out += QLatin1String(bcEanCentre);
    for (qsizetype i = leftStart + half; i < code.size(); ++i)
        bcAppendEanDigit(out, bcDigit(code[i]), 'C');
    return out + QLatin1String(bcEanGuard);
}

// The UPC-A number (without its check digit) that a UPC-E symbol stands
// for; the check digit selecting the parities is computed on it.
QString bcUpcEExpanded(QChar numberSystem, const QString &six)
{
    // Needs exactly six digits and gives eleven: the number system and ten more.
    const QString d = six;
    QString body;
    // The last digit tells where the dropped zeros belong: "123456" expands to 12345 0000 6, and
    // "123452" to 12 2 0000 345.
    switch (bcDigit(d[5])) {
    case 0:
    case 1:
    case 2: body = d.left(2) + d[5] + QStringLiteral("0000") + d.mid(2, 3); break;
    case 3: body = d.left(3) + QStringLiteral("00000") + d.mid(3, 2); break;
    case 4: body = d.left(4) + QStringLiteral("00000") + d[4]; break;
    default: body = d.left(5) + QStringLiteral("0000") + d[5]; break;
    }
    return numberSystem + body;
}

QString bcUpcE(const QString &digits, bool numberSystemOne, TRGCheckSumMethod method)
{
    // Six digits, padded on the left; a seventh is the check position and
    // is not encoded.
    if (digits.size() > 7 || method == rgcsmNone)
        return QString();
    const QString six = bcPadded(digits, 6).left(6);
    // The check digit is not drawn; it only selects the sets. "123456" in number system 0 expands
    // to 01234500006, whose weighted sum 45 gives check digit 5 and the sets BAABBA.
    const int check =
        RGBarCodeCheckDigits::Modulo10(bcUpcEExpanded(numberSystemOne ? QLatin1Char('1') : QLatin1Char('0'), six));
    const char *parity = bcUpcEParity[check];
    QString out = QLatin1String(bcEanGuard);
    for (int i = 0; i < 6; ++i) {
        char set = parity[i];
        // In number system 1 the same six digits give check digit 2; its entry BBAABA is turned
        // round to AABBAB.
        if (numberSystemOne)
            set = set == 'A' ? 'B' : 'A';
        bcAppendEanDigit(out, bcDigit(six[i]), set);
    }
    return out + QLatin1String(bcUpcEEndGuard);
}

QString bcAddOn(const QString &digits, qsizetype length)
{
    // A short add-on is filled with zeros, a longer one refused: "7" becomes "07" for two digits.
    const QString code = bcPadded(digits, length);
    if (code.size() != length)
        return QString();
    // The sets carry the check, since no check digit is drawn: "37" is 1 modulo 4 and takes AB.
    const char *parity = length == 2 ? bcAddOn2Parity[code.toInt() % 4]
                                     : bcAddOn5Parity[RGBarCodeCheckDigits::AddOn5(code)];
    QString out = QLatin1String(bcAddOnStart);
    for (qsizetype i = 0; i < length; ++i) {
        // The separator stands between digits only; an add-on has no closing guard.
        if (i > 0)
            out += QLatin1String(bcAddOnSeparator);
        bcAppendEanDigit(out, bcDigit(code[i]), parity[i]);
    }
    return out;
}

QString bcEan128(const QString &value, int set, bool checksum, TRGCheckSumMethod method)
{
    QString text = value;
    if (checksum) {
        // Sets A and B may hold other characters than digits. The routine then answers -1, and the
        // value is refused because no check digit exists for it.
        const int check = RGBarCodeCheckDigits::Modulo10(text);
        if (method == rgcsmNone || check < 0)
            return QString();
        // The digit joins the text before the Code 128 check value is computed, so that value
        // covers it. In set C "1234" becomes "12348" and is then padded to 01 23 48; the zero in
        // front does not alter the check digit, as the weights run from the right.
        text += QChar(u'0' + check);
    }
    return bcCode128Code(text, set, true);
}

} // namespace

QString RGBarCodeEncoder::Encode(TRGBarCodeType type, const QString &value, bool checksum, TRGCheckSumMethod method)
{
    QString text = value;
    // Other symbologies keep their surrounding blanks, because a space can be data in Code 39, 93
    // and 128. Codabar has no space and refuses it.
    if (IsDigitsOnly(type)) {
        text = bcDelphiTrim(value);
        if (!bcIsDigits(text))
            return QString();
    }
    // Only some branches use checksum and method. MSI, Code 93 and Code 128 always carry their own
    // check characters, UPC-E looks at method alone, and Code 39 at checksum alone.
    switch (type) {
    case rgbctCodeMSI: return bcMsi(text);
    case rgbctCodePostNet: return bcPostNetCode(text);
    case rgbctCodeCodabar: return bcCodabarCode(text);
    case rgbctCode_2_5_interleaved: return bcInterleaved(text);
    case rgbctCode_2_5_industrial: return bcIndustrial(text);
    case rgbctCode_2_5_matrix: return bcMatrix(text);
    case rgbctCode39: return bcCode39Code(text, checksum);
    case rgbctCode39Extended: {
        // A refused text must not reach bcCode39Code as an empty one, since that would draw a
        // start and a stop with nothing between them.
        const std::optional<QString> sequences = bcFullAsciiText(text);
        return sequences ? bcCode39Code(*sequences, checksum) : QString();
    }
    case rgbctCode93: return bcCode93Plain(text);
    case rgbctCode93Extended: return bcCode93Extended(text);
    case rgbctCode128A: return bcCode128Code(text, 0, false);
    case rgbctCode128B: return bcCode128Code(text, 1, false);
    case rgbctCode128C: return bcCode128Code(text, 2, false);
    case rgbctCodeEAN8: return bcEan(text, 8, checksum, method);
    case rgbctCodeEAN13: return bcEan(text, 13, checksum, method);
    case rgbctCodeEAN128A: return bcEan128(text, 0, checksum, method);
    case rgbctCodeEAN128B: return bcEan128(text, 1, checksum, method);
    case rgbctCodeEAN128C: return bcEan128(text, 2, checksum, method);
    // An EAN-13 of number system 0: twelve digits, or eleven and the check.
    case rgbctCodeUPC_A: return bcEan(QLatin1Char('0') + text, 13, checksum, method);
    case rgbctCodeUPC_E0: return bcUpcE(text, false, method);
    case rgbctCodeUPC_E1: return bcUpcE(text, true, method);
    case rgbctCodeUPC_Supp2: return bcAddOn(text, 2);
    case rgbctCodeUPC_Supp5: return bcAddOn(text, 5);
    }
    // Every enumerator returns above, so this is reached only with a number outside the
    // enumeration.
    return QString();
}

QString RGBarCodeEncoder::SymbologyName(TRGBarCodeType type)
{
    // Indexed by the enumeration, so the names must keep its order. The array size stops a surplus
    // name, but a missing one would compile and leave a null pointer at the end.
    static const char *const names[TypeCount] = {
        "MSI",        "PostNet",    "Codabar",    "Interleaved 2 of 5", "Industrial 2 of 5", "Matrix 2 of 5",
        "Code 39",    "Code 39 Extended", "Code 93", "Code 93 Extended", "Code 128 A", "Code 128 B",
        "Code 128 C", "EAN 8",      "EAN 13",     "EAN 128 A",  "EAN 128 B", "EAN 128 C",
        "UPC A",      "UPC E0",     "UPC E1",     "UPC Supp2",  "UPC Supp5"};
    if (type < 0 || type >= TypeCount)
        return QString();
    return QString::fromLatin1(names[type]);
}

bool RGBarCodeEncoder::IsDigitsOnly(TRGBarCodeType type)
{
    // Lists the types that take more than digits; a type added to the enumeration counts as
    // digits-only until it is named here. Set C of Code 128 and EAN 128 belongs to the default,
    // since it encodes digit pairs.
    switch (type) {
    case rgbctCodeCodabar:
    case rgbctCode39:
    case rgbctCode39Extended:
    case rgbctCode93:
    case rgbctCode93Extended:
    case rgbctCode128A:
    case rgbctCode128B:
    case rgbctCodeEAN128A:
    case rgbctCodeEAN128B: return false;
    default: return true;
    }
}
