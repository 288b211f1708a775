// The amounts of the gases from their ln n, many at a time: every value must
// be std::exp's to the bit, or the results of an analysis would change with
// the processor it runs on.
#include "reaction/ExpBatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// The values after the n asked for keep theirs: a short last run of a
// call is no licence to write a whole four.
void expectStdExp(const std::vector<double>& x)
{
    std::vector<double> y(x.size() + 4, -1.0);
    reaction::expBatch(x.size(), x.data(), y.data());
    for (std::size_t j = 0; j < x.size(); ++j) {
        const double e = std::exp(x[j]);
        EXPECT_EQ(0, std::memcmp(&e, &y[j], sizeof e)) << "exp(" << x[j] << ") = " << e << ", batch " << y[j];
    }
    for (std::size_t j = x.size(); j < y.size(); ++j) EXPECT_EQ(-1.0, y[j]) << "written past the end at " << j;
}

// The checks below hold std::exp's own values whichever path runs; this one
// fails where the four-wide path exists but is not taken (its values
// disagreed with this C library's at the first call), and says it skipped
// where the build or the processor has no such path.
TEST(ExpBatch, FourWidePathIsTakenWhereTheBuildHasIt)
{
    if (!reaction::expBatchAvailable())
        GTEST_SKIP() << "no four-wide exp here (needs GCC on x86-64, GNU's C library, no sanitizer, AVX2 and FMA)";
    EXPECT_TRUE(reaction::expBatchVectorized())
        << "the four-wide exp disagrees with this C library's std::exp, so every equilibrium takes the slow path";
}

TEST(ExpBatch, EveryValueIsStdExpToTheBit)
{
    // The range of ln n and beyond, every remainder of ln2/128 many times.
    std::mt19937_64 random(18);
    std::uniform_real_distribution<double> lnn(-760.0, 30.0);
    std::vector<double> x(200003);
    for (double& v : x) v = lnn(random);
    expectStdExp(x);
}

TEST(ExpBatch, ValuesOutsideThePlainRangeAndShortRuns)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Zero and below 2^-54, from 512 on (huge and subnormal results),
    // infinities and NaN, each in a run of four beside ordinary values.
    const std::vector<double> odd = {0.0,   -0.0,   0x1p-54, -0x1p-54, 0x1p-60, 1e-300, 511.999999, 512.0,
                                     -512.0, 709.7, 710.0,  -745.0,  -745.2,  -800.0, inf,        -inf,
                                     std::numeric_limits<double>::quiet_NaN(), -69.0, -2.5, 3.0};
    expectStdExp(odd);
    // Runs shorter than four and not a multiple of four.
    for (std::size_t n = 0; n < 8; ++n) expectStdExp(std::vector<double>(odd.end() - static_cast<long>(n), odd.end()));

    // In place, whole fours and a last run of one to three.
    for (std::size_t n = odd.size() - 3; n <= odd.size(); ++n) {
        std::vector<double> y(odd.end() - static_cast<long>(n), odd.end());
        const std::vector<double> x = y;
        reaction::expBatch(n, y.data(), y.data());
        for (std::size_t j = 0; j < n; ++j) {
            const double e = std::exp(x[j]);
            EXPECT_EQ(0, std::memcmp(&e, &y[j], sizeof e)) << "in place, " << n << " values, exp(" << x[j] << ")";
        }
    }
}

} // namespace
