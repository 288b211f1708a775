#include "math/equation/Exception.h"
#include "math/interpolation/Exception.h"
#include "math/matrix/Exception.h"

#include <gtest/gtest.h>

namespace {

template <typename Kind>
void expectTable(const std::vector<const char*>& texts)
{
    for (unsigned code = 0; code < texts.size() + 3; ++code) {
        Kind e(code);
        const char* expected = code < texts.size() ? texts[code] : "Unknown";
        EXPECT_STREQ(e.what(), expected) << code;
        EXPECT_EQ(e.getType(), code);
        Kind copy(e);
        EXPECT_STREQ(copy.what(), expected);
        EXPECT_EQ(copy.getType(), code);
    }
    Kind own(7, "own text");
    EXPECT_STREQ(own.what(), "own text");
    EXPECT_EQ(own.getType(), 7u);
}

TEST(MathExceptions, MessageTables)
{
    expectTable<math::equation::Exception>({"Invalid interval", "Iteration count exceeded", "Position unchanged"});
    expectTable<math::matrix::Exception>(
        {"Invalid matrix index", "Invalid dimensions", "Zero row", "Singular", "No convergence"});
    expectTable<math::interpolation::Exception>({"Invalid interval or argument"});
}

TEST(MathExceptions, CaughtAsTheBaseKind)
{
    try {
        throw math::matrix::Exception(3);
    } catch (const runtime::Exception& e) {
        EXPECT_EQ(e.getType(), 3u);
        EXPECT_STREQ(e.getMessage(), "Singular");
    }
}

} // namespace
