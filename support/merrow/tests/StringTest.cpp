#include "util/String.h"

#include <gtest/gtest.h>

namespace {

TEST(String, TrimAndSearch)
{
    std::string text = "  \tH2O(L) \r\n";
    util::String::trim(text, " \t\r\n");
    EXPECT_EQ(text, "H2O(L)");
    std::string blank = "   ";
    util::String::trim(blank, " ");
    EXPECT_EQ(blank, "");
    EXPECT_TRUE(util::String::startsWith("thermo.inp", "thermo"));
    EXPECT_FALSE(util::String::startsWith("th", "thermo"));
    EXPECT_TRUE(util::String::endsWith("thermo.inp", ".inp"));
    EXPECT_EQ(util::String::indexOf("abcabc", 'c'), 2);
    EXPECT_EQ(util::String::indexOf("abcabc", "ca"), 2);
    EXPECT_EQ(util::String::indexOf("abc", 'z'), -1);
    std::string mixed = "Fe(a)";
    util::String::toUpperCase(mixed);
    EXPECT_EQ(mixed, "FE(A)");
    util::String::toLowerCase(mixed);
    EXPECT_EQ(mixed, "fe(a)");
}

TEST(String, ReplaceFirstUsesGroups)
{
    std::string text = "C2H6 C3H8";
    util::String::replaceFirst(text, "C([0-9])H([0-9])", "H$2C$1");
    EXPECT_EQ(text, "H6C2 C3H8");
    std::string none = "abc";
    util::String::replaceFirst(none, "x+", "y");
    EXPECT_EQ(none, "abc");
}

} // namespace
