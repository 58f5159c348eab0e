// Amounts in words: the six language drivers, the choice of the driver from
// the regional settings, the sign of negative amounts and the plain number
// wherever the words cannot be written.
#include "reportg/model/text/RGNumberToWords.h"
#include "reportg/model/text/TNumWords.h"
#include "reportg/model/text/TNumWordsDeutch.h"
#include "reportg/model/text/TNumWordsEnglish.h"
#include "reportg/model/text/TNumWordsEspanol.h"
#include "reportg/model/text/TNumWordsFrancais.h"
#include "reportg/model/text/TNumWordsItaliano.h"
#include "reportg/model/text/TNumWordsTurkce.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The part of the regional settings that the words depend on. Language and country act separately:
// the same English words come with Dollars or Pounds, and French words with country 81 have no
// currency name at all.
struct Locale
{
    int country;
    int language;
    // Written in UTF-8. It shows up in the message raised for a language without a driver.
    const char *nativeName;
    // Seen only where the plain number replaces the words, as in "1234,5".
    char decimalSeparator;
};

const Locale kFrance{33, 0x040C, "français", ','};
const Locale kUnitedStates{1, 0x0409, "English", '.'};
// Shares its low byte, 0x09, with the American identifier and differs in the high one. Both must
// lead to the English driver, and the country alone then separates Pounds from Dollars.
const Locale kUnitedKingdom{44, 0x0809, "English", '.'};
const Locale kGermany{49, 0x0407, "Deutsch", ','};
const Locale kSpain{34, 0x0C0A, "español", ','};
const Locale kItaly{39, 0x0410, "italiano", ','};
const Locale kTurkey{90, 0x041F, "Türkçe", ','};
// The one locale here whose language has no driver; it serves the tests of the fallback and of the
// error message.
const Locale kNetherlands{31, 0x0413, "Nederlands", ','};

// Starts from default settings and replaces four fields, so whatever else the functions read keeps
// its default value.
TFormatSettings settingsOf(const Locale &locale)
{
    TFormatSettings fs;
    fs.CountryCode = locale.country;
    fs.LanguageId = locale.language;
    fs.NativeLanguageName = QString::fromUtf8(locale.nativeName);
    fs.DecimalSeparator = QLatin1Char(locale.decimalSeparator);
    return fs;
}

// The euro flag comes last here, but first in rgAmountInWords, so that national amounts can leave
// it out. The result is UTF-8, to be compared byte for byte with the literals of the tables.
std::string words(const Locale &locale, long double value, bool euro = false)
{
    return rgAmountInWords(euro, value, settingsOf(locale)).toStdString();
}

struct NumberCase
{
    // A plain int, so the tables can go up to 2147483647, the largest 32-bit value.
    int value;
    const char *words;
};

// Tests a driver alone: it gets a country and no format settings, and neither currency names nor
// cents come into play. The driver's type cannot be deduced from the arguments, so each call names
// it. A failure shows the number that was being written.
template <class Driver> void expectNumbers(int country, std::initializer_list<NumberCase> cases)
{
    const Driver driver(country);
    for (const NumberCase &c : cases)
        EXPECT_EQ(driver.NumberToWords(c.value).toStdString(), c.words) << c.value;
}

// "et" joins the one in 21 and 71 but not in 81 or 91, where a hyphen does. One thousand is
// "mille" alone, while one million needs its "un". 2147483647 is read in groups of three digits,
// 2, 147, 483 and 647, each followed by its own scale word except the last.
TEST(TNumWordsFrancais, WritesTheNumbersOfTheFrenchTable)
{
    expectNumbers<TNumWordsFrancais>(
        33, {{0, "zéro"},
             {16, "seize"},
             {17, "dix-sept"},
             {21, "vingt et un"},
             {71, "soixante et onze"},
             {72, "soixante-douze"},
             {80, "quatre-vingts"},
             {81, "quatre-vingt-un"},
             {90, "quatre-vingt-dix"},
             {91, "quatre-vingt-onze"},
             {100, "cent"},
             {101, "cent un"},
             {200, "deux cents"},
             {201, "deux cent un"},
             {1000, "mille"},
             {2200, "deux mille deux cents"},
             {21000, "vingt et un mille"},
             {80000, "quatre-vingts mille"},
             {200000, "deux cent mille"},
             {1000000, "un million"},
             {80000000, "quatre-vingts millions"},
             {200000000, "deux cent millions"},
             {2500000, "deux millions cinq cent mille"},
             {2147483647,
              "deux milliards cent quarante-sept millions quatre cent quatre-vingt-trois mille six cent quarante-sept"},
             // No sign word in the number itself.
             {-21, "vingt et un"}});
}

// "and" belongs inside a group, after its hundreds, and the comma goes between groups. A group of
// zero leaves no trace: 1000005 is "one million, five", with neither a thousand nor an "and". The
// driver writes the sign itself, with a capital.
TEST(TNumWordsEnglish, WritesHundredsWithAndAndGroupsWithCommas)
{
    expectNumbers<TNumWordsEnglish>(1, {{5, "five"},
                                        {13, "thirteen"},
                                        {20, "twenty"},
                                        {21, "twenty one"},
                                        {100, "one hundred"},
                                        {121, "one hundred and twenty one"},
                                        {1000005, "one million, five"},
                                        {1200305, "one million, two hundred thousand, three hundred and five"},
                                        {999999999, "nine hundred and ninety nine million, nine hundred and ninety "
                                                    "nine thousand, nine hundred and ninety nine"},
                                        {-7, "Minus seven"}});
}

// The unit comes before the ten, so 21 is "ein", "und", "zwanzig" in one word, and "eins" is kept
// for 1 standing alone. Million takes a plural from two on. Only the sign is set apart by a space.
TEST(TNumWordsDeutch, WritesTheWordsTogether)
{
    expectNumbers<TNumWordsDeutch>(49, {{0, "null"},
                                        {1, "eins"},
                                        {12, "zwölf"},
                                        {17, "siebzehn"},
                                        {18, "achtzehn"},
                                        {21, "einundzwanzig"},
                                        {30, "dreissig"},
                                        {101, "einhundertein"},
                                        {1000, "eintausend"},
                                        {1000000, "einemillion"},
                                        {2000000, "zweimillionen"},
                                        {-45, "minus fünfundvierzig"}});
}

// The comparison is exact, so the spaces at the end of "doscientos " and "mil " are part of the
// result, and trimming them in the driver would break these rows. "cien" becomes "ciento" when
// something follows, and "veintiuno" loses its last letter before "mil".
TEST(TNumWordsEspanol, KeepsThePiecesWithTheirSpaces)
{
    expectNumbers<TNumWordsEspanol>(34, {{0, "Cero"},
                                         {1, "uno"},
                                         {16, "dieciseis"},
                                         {21, "veintiuno"},
                                         {31, "treinta y uno"},
                                         {100, "cien"},
                                         {101, "ciento uno"},
                                         {200, "doscientos "},
                                         {1000, "mil "},
                                         {21000, "veintiun mil "},
                                         {1000000, "un millon "},
                                         // The hundreds keep their space before " mil ".
                                         {2500000, "dos millones quinientos  mil "}});
}

// The driver takes 0 to 999999999 and raises on both sides of that range. For whole amounts,
// rgAmountInWords turns this into the plain number: -2 is written "-2" and a milliard
// "1000000000".
TEST(TNumWordsEspanol, RefusesNegativeAndTooLargeNumbers)
{
    const TNumWordsEspanol driver(34);
    EXPECT_THROW(driver.NumberToWords(-1), EConvertError);
    EXPECT_THROW(driver.NumberToWords(1000000000), EConvertError);
}

// The ten or the hundred loses its last vowel when the next piece begins with one: Venti and Uno
// give "VentUno", Cento and Otto "CentOtto". Before a consonant it stays whole, as in
// "TrentaCinque". One thousand is "Mille", but from two on the ending is "mila".
TEST(TNumWordsItaliano, DropsTheVowelBeforeAVowel)
{
    expectNumbers<TNumWordsItaliano>(39, {{0, "Zero"},
                                          {19, "Diciannove"},
                                          {21, "VentUno"},
                                          {28, "VentOtto"},
                                          {35, "TrentaCinque"},
                                          {108, "CentOtto"},
                                          {180, "CentOttanta"},
                                          {200, "Duecento"},
                                          {1000, "Mille"},
                                          {2000, "Duemila"},
                                          {1000000, "Unmilione"},
                                          {3000000, "Tremilioni"},
                                          {1000000000, "Unmiliardo"},
                                          {-5, "Meno Cinque"}});
}

// A single hundred or thousand has no "bir" before it, and this holds inside larger numbers too,
// as in 1500, "bin beş yüz". A million does take it: "bir milyon". Words are set apart by single
// spaces.
TEST(TNumWordsTurkce, WritesBinAloneForOneThousand)
{
    expectNumbers<TNumWordsTurkce>(90, {{3, "üç"},
                                        {11, "on bir"},
                                        {21, "yirmi bir"},
                                        {40, "kırk"},
                                        {100, "yüz"},
                                        {240, "iki yüz kırk"},
                                        {1000, "bin"},
                                        {1500, "bin beş yüz"},
                                        {2000, "iki bin"},
                                        {1000000, "bir milyon"},
                                        {-66, "Minus altmış altı"}});
}

// The message itself is checked, which EXPECT_THROW cannot do, hence the try block. The number is
// the first one past the limit.
TEST(TNumWordsTurkce, RefusesMoreThan999999999InTurkish)
{
    const TNumWordsTurkce driver(90);
    try {
        driver.NumberToWords(1000000000);
        // Reached only when the call above returns; without it a driver that accepts the number
        // would pass the test.
        FAIL() << "nothing raised";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("999,999,999 dan büyük sayılar yazıya çevirilemiyor"));
    }
}

// One row of the amount tables. Three groups of rows share the single test body below: ordinary
// amounts, negative ones and those that end as plain numbers.
struct AmountCase
{
    // Becomes the end of the test's name, so it must be unique within its group and made of
    // letters, digits or underscores only, as GoogleTest requires.
    const char *name;
    Locale locale;
    // Rounded to two decimals before it is split: 0.999 becomes 1.00 and gives "un Franc". The
    // sign needs care in the split, because -0.50 has 0 units, and a zero cannot carry it to the
    // driver.
    long double value;
    // True asks for Euros and Cents, false for the country's own currency. Italian has no names
    // with false and writes "virgola" between the two numbers.
    bool euro;
    const char *words;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of AmountCase.
// Without it a failure would print the bytes of the structure.
void PrintTo(const AmountCase &c, std::ostream *os)
{
    *os << c.name;
}

class AmountInWords : public ::testing::TestWithParam<AmountCase>
{
};

TEST_P(AmountInWords, WritesTheAmount)
{
    const AmountCase &c = GetParam();
    // The French driver writes no sign of its own, so "moins" in these results has to come from
    // the code that builds the amount. The English, German, Italian and Turkish drivers do write
    // one, and it must not appear twice.
    EXPECT_EQ(words(c.locale, c.value, c.euro), c.words);
}

// Languages differ in what they do with a zero part. English writes "no Dollars" for missing units
// and "only" for missing cents. German drops missing units, so 0.50 is "fünfzig Pfennige", but
// 0.00 still needs "null Mark"; after units the cents lose their name, as in "zwei Mark fünfzig".
// The words also agree with the currency: "eine Mark", but "ein Pfennig". Two rows fall back to
// the plain number: Dutch, which has no driver, and Italian in euros.
INSTANTIATE_TEST_SUITE_P(
    Languages, AmountInWords,
    ::testing::Values(
        AmountCase{"FrenchEuros", kFrance, 1234.50L, true, "mille deux cent trente-quatre Euros et cinquante Cents"},
        AmountCase{"FrenchOneEuro", kFrance, 1.00L, true, "un Euro"},
        AmountCase{"FrenchOneCent", kFrance, 2.01L, true, "deux Euros et un Cent"},
        AmountCase{"FrenchFrancs", kFrance, 80.01L, false, "quatre-vingts Francs et un Centime"},
        // Rounded to 2 decimals first.
        AmountCase{"FrenchRounded", kFrance, 0.999L, false, "un Franc"},
        AmountCase{"EnglishNoDollars", kUnitedStates, 0.25L, false, "no Dollars and twenty five Cents"},
        AmountCase{"EnglishOnly", kUnitedStates, 1.00L, false, "one Dollar only"},
        AmountCase{"EnglishPence", kUnitedKingdom, 1000005.02L, false, "one million, five Pounds and two Pence"},
        AmountCase{"EnglishEuros", kUnitedStates, 2.01L, true, "two Euros and one Cent"},
        AmountCase{"GermanOneMark", kGermany, 1.00L, false, "eine Mark"},
        AmountCase{"GermanCentsAfterUnits", kGermany, 2.50L, false, "zwei Mark fünfzig"},
        AmountCase{"GermanOnePfennig", kGermany, 0.01L, false, "ein Pfennig"},
        AmountCase{"GermanPfennige", kGermany, 0.50L, false, "fünfzig Pfennige"},
        AmountCase{"GermanNothing", kGermany, 0.00L, false, "null Mark"},
        AmountCase{"GermanEuros", kGermany, 21.00L, true, "einundzwanzig Euros"},
        AmountCase{"SpanishAmountOne", kSpain, 21.01L, false, "veintiun Pesetas con un Centimo"},
        AmountCase{"SpanishZeroIsSingular", kSpain, 0.50L, true, "Cero Euro con cincuenta Centimos"},
        AmountCase{"ItalianNoCurrency", kItaly, 12.50L, false, "Dodici virgola Cinquanta"},
        AmountCase{"TurkishKurus", kTurkey, 0.50L, false, "no Lira and elli Kuruş"},
        AmountCase{"TurkishNoEuroNames", kTurkey, 1.00L, true, "bir Lira only"},
        // A country without names keeps the space before the missing name.
        AmountCase{"UnknownCountry", Locale{81, 0x040C, "français", ','}, 2.00L, false, "deux "},
        AmountCase{"DutchPlainNumber", kNetherlands, 1234.50L, false, "1234,5"},
        AmountCase{"ItalianEuroPlainNumber", kItaly, 12.50L, true, "12,5"}),
    [](const auto &info) { return std::string(info.param.name); });

// The sign where the driver writes it, added where the units lost it.
INSTANTIATE_TEST_SUITE_P(
    NegativeAmounts, AmountInWords,
    ::testing::Values(AmountCase{"EnglishAsWritten", kUnitedStates, -1.50L, false, "Minus one Dollars and fifty Cents"},
                      AmountCase{"FrenchMoins", kFrance, -1234.50L, true,
                                 "moins mille deux cent trente-quatre Euros et cinquante Cents"},
                      AmountCase{"FrenchMoinsUnits", kFrance, -21.00L, false, "moins vingt et un Francs"},
                      AmountCase{"GermanMinusOne", kGermany, -1.00L, false, "minus eine Mark"},
                      AmountCase{"GermanMinus", kGermany, -3.10L, false, "minus drei Mark zehn"},
                      AmountCase{"ItalianMeno", kItaly, -2.05L, false, "Meno Due virgola Cinque"},
                      AmountCase{"TurkishMinus", kTurkey, -2.00L, false, "Minus iki Lira only"},
                      AmountCase{"SpanishPlainNumber", kSpain, -2.00L, false, "-2"},
                      AmountCase{"FrenchHalf", kFrance, -0.50L, true, "moins zéro Euro et cinquante Cents"},
                      AmountCase{"EnglishHalf", kUnitedStates, -0.50L, false, "Minus no Dollars and fifty Cents"},
                      AmountCase{"GermanHalf", kGermany, -0.50L, false, "minus fünfzig Pfennige"},
                      AmountCase{"ItalianHalf", kItaly, -0.50L, false, "Meno Zero virgola Cinquanta"},
                      AmountCase{"TurkishHalf", kTurkey, -0.50L, false, "Minus no Lira and elli Kuruş"},
                      AmountCase{"SpanishHalf", kSpain, -0.50L, false, "-0,5"},
                      // Rounded to nothing: no sign left to write.
                      AmountCase{"FrenchRoundedToZero", kFrance, -0.001L, false, "zéro Francs"}),
    [](const auto &info) { return std::string(info.param.name); });

// Amounts the words cannot hold give the plain number.
INSTANTIATE_TEST_SUITE_P(
    PlainNumbers, AmountInWords,
    ::testing::Values(
        AmountCase{"NaN", kFrance, std::numeric_limits<long double>::quiet_NaN(), false, "NAN"},
        AmountCase{"Infinity", kFrance, std::numeric_limits<long double>::infinity(), true, "INF"},
        AmountCase{"MinusInfinity", kUnitedStates, -std::numeric_limits<long double>::infinity(), false, "-INF"},
        AmountCase{"Huge", kGermany, 1e300L, false, "1E300"},
        AmountCase{"Largest", kFrance, std::numeric_limits<long double>::max(), false, "1,18973149535723E4932"},
        AmountCase{"FrenchBeyond32Bits", kFrance, 2147483648.0L, false, "2147483648"},
        AmountCase{"EnglishMilliard", kUnitedStates, 1000000000.0L, false, "1000000000"},
        AmountCase{"EnglishMinusMilliard", kUnitedStates, -1000000000.0L, false, "-1000000000"},
        AmountCase{"TurkishMilliard", kTurkey, 1000000000.0L, false, "1000000000"},
        AmountCase{"SpanishMilliard", kSpain, 1000000000.0L, false, "1000000000"}),
    [](const auto &info) { return std::string(info.param.name); });

// Goes to the last value on the near side of each limit. One more French unit, 2147483648, gives
// the plain number instead.
TEST(AmountInWordsLimits, WritesTheLargestUnitsOfEachSign)
{
    EXPECT_EQ(words(kFrance, 2147483647.0L),
              "deux milliards cent quarante-sept millions quatre cent quatre-vingt-trois "
              "mille six cent quarante-sept Francs");
    // The smallest 32-bit int. Its magnitude, 2147483648, does not fit a positive int, so a driver
    // that simply negated the value would overflow; the final "QuarantOtto" shows that the last
    // digit survives.
    EXPECT_EQ(words(kItaly, -2147483648.0L),
              "Meno DuemiliardiCentoQuarantaSettemilioniQuattrocentOttantaTremilaSeicentoQuarantOtto");
    // The largest units together with the largest cents: rounding to two decimals must not carry
    // .99 over into 1000000000.
    EXPECT_EQ(words(kGermany, 999999999.99L),
              "neunhundertneunundneunzigmillionenneunhundertneunundneunzigtausendneunhundertneunundneunzig Mark "
              "neunundneunzig");
}

TEST(TNumWords, NamesTheUnsupportedLanguage)
{
    // Built outside the try block: an unsupported language must not raise here, only when an
    // amount is asked for.
    TNumWords numWords(settingsOf(kNetherlands));
    try {
        // The class raises where rgAmountInWords, given the same Dutch settings, returns a plain
        // number. The fallback therefore belongs to that function, and a caller of the class has
        // to handle the exception.
        numWords.AmountInWords(false, 1.0L);
        FAIL() << "nothing raised";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Language not supported: Nederlands"));
    }
}

// Neither call passes settings, so a test that changed the program's settings without putting them
// back would break this one.
TEST(TNumWords, FollowsTheProgramSettingsByDefault)
{
    // The program's settings are French unless changed.
    EXPECT_EQ(TNumWords().AmountInWords(true, 21.0L), QStringLiteral("vingt et un Euros"));
    EXPECT_EQ(rgAmountInWords(false, 100.0L), QStringLiteral("cent Francs"));
}

} // namespace
