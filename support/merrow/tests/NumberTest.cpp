#include "util/Number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

TEST(Number, ParsesPlainAndFortranForms)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1.5", 1.5},
        {"  -2.25e3 ", -2250.0},
        {"0.61205763E 00", 0.61205763},
        {"0.61205763E-01", 0.061205763},
        {"1.0D+02", 100.0},
        {"-3.5d-1", -0.35},
        {"+7", 7.0},
        {"3.", 3.0},
        {" 2.1433392760E+04", 21433.392760},
        {"\t-1.25\r", -1.25},
        {"  62.5 \t", 62.5},
    };
    for (const Case& c : cases) {
        double value = 0;
        ASSERT_TRUE(util::number::parse(c.text, value)) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(Number, RejectsWhatIsNotOneNumber)
{
    // The last ones in the widths of the data files' fields (4 to 16 characters).
    const char* bad[] = {"",          "   ",           "abc",           "1.2.3",         "1 2",
                         "1e",        "--1",           "1e5e5",         "  1.2.3       ", "   1 2        ",
                         "  1e          ", "   --1        ", "  1e5e5       ", "   1-5        ", "  1.5E+       ",
                         "  .           ", "   -          ", "  E5          ", "  +-1         ", " 1.5x",
                         "1.0E+400        ", "  .e1 ",       "  -.  "};
    for (const char* text : bad) {
        double value = 0;
        EXPECT_FALSE(util::number::parse(text, value)) << text;
    }
}

// Plain decimals and those with an exponent (E or D, as the data files write
// them), of every length, point and exponent around the range a double holds
// powers of ten exactly in, read to the double the standard library's
// correctly rounded reading gives, to the bit: a data file's numbers are
// mostly such, and read by a shorter road.
TEST(Number, DecimalsReadAsTheStandardReadingToTheBit)
{
    std::mt19937_64 random(7);
    for (int k = 0; k < 200000; ++k) {
        const int digits = 1 + static_cast<int>(random() % 18);
        std::string text = random() % 3 == 0 ? "-" : (random() % 5 == 0 ? "+" : "");
        const int point = static_cast<int>(random() % (digits + 2)) - 1; // -1: none
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        if (point == digits) text += '.';
        std::string standard = text;
        if (random() % 2 == 0) {
            const char letter = "EeDd"[random() % 4];
            const std::string sign = random() % 3 == 0 ? "-" : (random() % 2 == 0 ? "+" : "");
            const std::string exponent = std::to_string(random() % 45);
            text += letter + sign + exponent;
            standard += "e" + sign + exponent;
        }
        double expected = 0;
        const char* begin = standard.c_str() + (standard[0] == '+');
        const auto r = std::from_chars(begin, standard.c_str() + standard.size(), expected);
        ASSERT_TRUE(r.ec == std::errc()) << text;
        double value = 1;
        // Padded with spaces before and after, as the data files' fields are.
        const std::string field = std::string(random() % 4, ' ') + text + std::string(1 + random() % 9, ' ');
        ASSERT_TRUE(util::number::parse(field, value)) << text;
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
    }
}

TEST(Number, FormattingIgnoresTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(util::number::format("%.3f", 1.5), "1.500");
    EXPECT_EQ(util::number::format("%.9E", -2.5e-7), "-2.500000000E-07");
    double value = 0;
    EXPECT_TRUE(util::number::parse("1.25", value));
    EXPECT_EQ(value, 1.25);
    if (previous) std::setlocale(LC_NUMERIC, "C");
}

TEST(Number, ShortestRoundTrips)
{
    for (double v : {0.1, 1.0 / 3.0, 6.02214076e23, -1e-300}) {
        double back = 0;
        ASSERT_TRUE(util::number::parse(util::number::shortest(v), back));
        EXPECT_EQ(back, v);
    }
}

} // namespace
