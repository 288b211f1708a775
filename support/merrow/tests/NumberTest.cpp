#include "util/Number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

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
    };
    for (const Case& c : cases) {
        double value = 0;
        ASSERT_TRUE(util::number::parse(c.text, value)) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(Number, RejectsWhatIsNotOneNumber)
{
    const char* bad[] = {"", "   ", "abc", "1.2.3", "1 2", "1e", "--1", "1e5e5"};
    for (const char* text : bad) {
        double value = 0;
        EXPECT_FALSE(util::number::parse(text, value)) << text;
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
