#include "platform/rtl/ShortestDoubleText.h"

#include <QString>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string shortest(double value)
{
    char text[ShortestDoubleMaxLength];
    return std::string(text, writeShortestDouble(text, value));
}

// Significant digits of a number's text, leading and trailing zeros apart.
std::string significantDigits(const std::string &text)
{
    std::string digits;
    for (const char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return digits;
}

} // namespace

TEST(ShortestDoubleText, FewestDigitsInTheLayoutOfSeventeenDigitG)
{
    struct Case { double value; const char *text; const char *why; };
    const Case cases[] = {
        {0.1, "0.1", "'g', 17 wrote 0.10000000000000001"},
        {0.3, "0.3", "and 0.29999999999999999"},
        {11.96, "11.96", ""},
        {-3.75e-10, "-3.75e-10", ""},
        {100, "100", ""},
        {1e6, "1000000", "plain digits up to an exponent of 16, as 'g' with 17"},
        {1e16, "10000000000000000", ""},
        {1e17, "1e+17", "then an exponent"},
        {1e20, "1e+20", ""},
        {0.0001, "0.0001", "plain down to an exponent of -4"},
        {1e-5, "1e-05", "two exponent digits at least"},
        {1e300, "1e+300", ""},
        {5e-324, "5e-324", "the least subnormal"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308", ""},
        {99999999999999984.0, "99999999999999980", "16 digits suffice; the point's place takes a zero"},
        {1.40070343017578125, "1.4007034301757813", "17 digits on an exact tie: away from zero, as 'g' rounds"},
        {-1.40070343017578125, "-1.4007034301757813", ""},
        {10.0 * 0.9 * 1.2, "10.799999999999999", "17 digits without a tie: the nearest ones"},
        {0.30000000000000004, "0.30000000000000004", ""},
        {3.0000000000000004e17, "3.0000000000000006e+17", "a whole number of 17 digits: checked for a tie, none"},
        {0.0, "0", ""},
        {-0.0, "0", "'g' writes no sign on zero"},
        {std::nan(""), "nan", ""},
        {-std::nan(""), "nan", ""},
        {std::numeric_limits<double>::infinity(), "inf", ""},
        {-std::numeric_limits<double>::infinity(), "-inf", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shortest(c.value), c.text) << c.why;
}

// Every text reads back as its double; where 'g' with 17 digits wrote no
// more digits than needed, the text is the same.
TEST(ShortestDoubleText, ReadsBackAndKeepsTheSeventeenDigitTextWhereItWasShortest)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        double values[3];
        const std::uint64_t bits = random();
        std::memcpy(&values[0], &bits, sizeof bits);
        values[1] = double(std::int64_t(random() % 100000000)) / 100.0; // prices
        values[2] = std::ldexp(double(random() % 1000000), int(random() % 80) - 40); // exact ties
        for (const double value : values) {
            if (std::isnan(value))
                continue;
            const std::string text = shortest(value);
            ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
            const std::string g17 = QString::number(value, 'g', 17).toStdString();
            if (significantDigits(g17).size() <= significantDigits(text).size()) {
                ASSERT_EQ(text, g17);
            }
        }
    }
}

// Values of a few decimals, most of what tables hold, are written without
// the general conversion: the text is the shortest fixed one that reads
// back, including next to the limits of that shortcut and one step off a
// decimal value.
TEST(ShortestDoubleText, FewDecimalsAsTheShortestFixedText)
{
    const auto fixedShortest = [](double value) {
        char text[400];
        return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
    };
    std::mt19937_64 random(11);
    std::vector<double> values = {1e-4, 0.00015, 0.0001000000000001, 99999999999.9999, 1e11 - 0.5, 0.5, 2.675, 1.005,
                                  0.1 + 0.2, 14.808, 123456789.1234, 9.99995, 99999.99995};
    for (int i = 0; i < 20000; ++i) {
        const double scale = std::pow(10.0, double(random() % 5));
        const double value = double(std::int64_t(random() % 100000000000ULL)) / scale;
        values.push_back(value);
        values.push_back(std::nextafter(value, 1e300));
        values.push_back(-value * 1.2);
    }
    for (const double value : values) {
        if (value == 0 || std::fabs(value) < 1e-4 || std::fabs(value) >= 1e16)
            continue;
        const std::string text = shortest(value);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        // Seventeen digits break an exact tie otherwise (see above).
        if (significantDigits(text).size() < 17) {
            ASSERT_EQ(text, fixedShortest(value)) << value;
        }
    }
}
