#include "math/matrix/Exception.h"
#include "math/matrix/LinearSystem.h"
#include "math/matrix/SparseSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using math::matrix::LinearSystem;
using math::matrix::SparseSystem;

// Writes the nonzeros of a dense row-major n x n matrix into both systems.
void fill(std::size_t n, const std::vector<double>& values, SparseSystem& s, LinearSystem& d)
{
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            d.set(i, j, values[i * n + j]);
            if (values[i * n + j] != 0) s(i, j) = values[i * n + j];
        }
}

// A chain of n/2 lines as a flow network writes it: mass balances over the
// flows (rows 0..m-1), then per line its drop slope and the pressures at its
// ends (large against the slopes); the first line's inlet pressure is fixed.
std::vector<double> network(std::size_t m)
{
    const std::size_t n = 2 * m;
    std::vector<double> a(n * n, 0.0);
    for (std::size_t e = 0; e < m; ++e) {
        const double flow = 10.0 + e;
        a[e * n + e] = -flow; // the line leaves node e
        if (e + 1 < m) a[(e + 1) * n + e] = flow;
        const std::size_t r = m + e;
        a[r * n + e] = 2.0e5 * (1 + 0.1 * e) * (e % 3 == 0 ? 0.0 : 1.0); // fixed drops have no slope
        if (e > 0) a[r * n + m + e - 1] = -5e6 + 1e5 * e;                 // inlet node pressure
        a[r * n + m + e] = 5e6 - 1e5 * (e + 1);                            // outlet node pressure
    }
    return a;
}

TEST(SparseSystem, SolvesWhatTheDenseSolverSolves)
{
    struct Case {
        const char* name;
        std::size_t n;
        std::vector<double> a;
    };
    const Case table[] = {
        {"zero first pivot", 3, {0, 2, 1, 1, 1, 1, 2, 1, 3}},
        {"badly scaled rows", 2, {1e-20, 2e-20, 3.0, 1.0}},
        {"network chain", 40, network(20)},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        SparseSystem s(c.n);
        LinearSystem d(c.n);
        fill(c.n, c.a, s, d);
        std::vector<double> b(c.n), x(c.n), expected(c.n);
        for (std::size_t i = 0; i < c.n; ++i) b[i] = 1.0 + std::sin(1.0 + i);
        d.solveInto(b.data(), expected.data());
        s.solveInto(b.data(), x.data());
        for (std::size_t i = 0; i < c.n; ++i) EXPECT_NEAR(x[i], expected[i], 1e-12 * std::fabs(expected[i])) << i;
        // The places and values stay: a second solve gives the same.
        std::vector<double> again(c.n);
        s.solveInto(b.data(), again.data());
        EXPECT_EQ(again, x);
        // Once cleared, another matrix of other places.
        s.clear();
        for (std::size_t i = 0; i < c.n; ++i) s(i, c.n - 1 - i) = 2.0;
        s.solveInto(b.data(), x.data());
        for (std::size_t i = 0; i < c.n; ++i) EXPECT_DOUBLE_EQ(x[c.n - 1 - i], b[i] / 2.0);
    }
}

TEST(SparseSystem, SingularMatricesAreCode3)
{
    const std::vector<double> singular[] = {
        {1, 2, 3, 2, 4, 6, 1, 0, 1},         // dependent rows
        {1, 2, 3, 0, 0, 0, 1, 0, 1},         // zero row
        {1, 1, 0, 1, 1 + 1e-17, 0, 0, 0, 1}, // dependent to machine precision
        {1, 0, 3, 2, 0, 6, 1, 0, 1},         // a column no row holds
    };
    for (const auto& values : singular) {
        SparseSystem s(3);
        LinearSystem d(3);
        fill(3, values, s, d);
        const double b[3] = {1, 0, 0};
        double x[3];
        try {
            s.solveInto(b, x);
            ADD_FAILURE() << "no exception";
        } catch (const math::matrix::Exception& e) {
            EXPECT_EQ(e.getType(), 3u);
        }
    }
}

} // namespace
