#include "thermo/Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(ThermoException, MessageTable)
{
    const char* const expected[] = {
        "Invalid state",
        "Invalid temperature",
        "Invalid pressure",
        "Unknown",
        "Unknown species",
        "Invalid mass fraction",
        "Invalid molar fraction",
        "Condensed species in gas mixture",
        "Could not find equilibrium",
        "Could not find chamber end conditions",
        "Could not find throat conditions",
        "Could not find nozzle section equilibrium",
        "Could not obtain thermodynamic derivatives",
        "Could not find nozzle section frozen conditions",
        "Could not solve problem",
        "Unknown",
        "Unknown",
        "Unknown",
        "Unknown",
        "Singular system after a new condensed product",
        "Unknown",
    };
    for (unsigned code = 0; code < sizeof expected / sizeof expected[0]; ++code) {
        thermo::Exception e(code);
        EXPECT_STREQ(e.what(), expected[code]) << code;
        EXPECT_EQ(e.getType(), code);
        thermo::Exception copy = e;
        EXPECT_STREQ(copy.what(), expected[code]);
    }
}

TEST(ThermoException, OwnTextReplacesTheTable)
{
    thermo::Exception e(thermo::SINGULAR_AFTER_CONDENSED, "Al2O3(L)");
    EXPECT_STREQ(e.what(), "Al2O3(L)");
    EXPECT_EQ(e.getType(), 19u);
    thermo::Exception empty(4, "");
    EXPECT_STREQ(empty.what(), "");
}

TEST(ThermoException, BaseKindKeepsAnEmptyText)
{
    runtime::Exception plain(1);
    ASSERT_NE(plain.what(), nullptr);
    EXPECT_STREQ(plain.what(), "");
    try {
        throw thermo::Exception(8);
    } catch (const runtime::Exception& e) {
        EXPECT_EQ(e.getType(), 8u);
        EXPECT_STREQ(e.what(), "Could not find equilibrium");
    }
}

} // namespace
