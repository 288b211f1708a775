#include "math/matrix/Exception.h"
#include "math/matrix/LinearSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

using math::matrix::ColumnVector;
using math::matrix::LinearSystem;

void fill(LinearSystem& a, std::initializer_list<double> values)
{
    std::size_t k = 0;
    for (double v : values) {
        a.set(k / a.size(), k % a.size(), v);
        ++k;
    }
}

TEST(LinearSystem, EverySolverSolvesAKnownSystemAndLeavesTheRightHandSide)
{
    // A pivot of zero in the first place forces the pivoting to work.
    LinearSystem a(3);
    fill(a, {0, 2, 1, 1, 1, 1, 2, 1, 3});
    ColumnVector b(3);
    b.set(0, 7);  // x = (1, 2, 3)
    b.set(1, 6);
    b.set(2, 13);
    using Solver = std::function<ColumnVector*(LinearSystem&, ColumnVector*)>;
    const Solver solvers[] = {
        [](LinearSystem& s, ColumnVector* r) { return s.solve(r, true); },
        [](LinearSystem& s, ColumnVector* r) { return s.solve(r, false); },
        [](LinearSystem& s, ColumnVector* r) { return s.solveLU(r, false); },
        [](LinearSystem& s, ColumnVector* r) { return s.solveLU(r, true); },
        [](LinearSystem& s, ColumnVector* r) { return s.solveFullPivLU(r); },
    };
    for (const auto& solver : solvers) {
        std::unique_ptr<ColumnVector> x(solver(a, &b));
        EXPECT_NEAR(x->at(0), 1.0, 1e-12);
        EXPECT_NEAR(x->at(1), 2.0, 1e-12);
        EXPECT_NEAR(x->at(2), 3.0, 1e-12);
        EXPECT_EQ(b.at(0), 7.0);
        EXPECT_EQ(b.at(1), 6.0);
        EXPECT_EQ(b.at(2), 13.0);
        EXPECT_EQ(a.at(0, 1), 2.0);
    }
    double in[3] = {7, 6, 13};
    a.solveInto(in, in);
    EXPECT_NEAR(in[2], 3.0, 1e-12);
}

// Every size from 2 to 9, which takes both the unrolled small systems and
// the general form: a pivot of zero in the first place, rows of very
// different magnitude, x = (1, 2, ..., n). Each solver, the factor kept
// for two right-hand sides, and the leading block of a larger system.
TEST(LinearSystem, EverySizeSolvesAKnownSystem)
{
    for (std::size_t n = 2; n <= 9; ++n) {
        LinearSystem a(n), larger(n + 2);
        std::vector<double> b(n), x(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double scale = i % 2 ? 1e-3 : 1e4;
            double sum = 0;
            for (std::size_t j = 0; j < n; ++j) {
                const double v = (i == 0 && j == 0) ? 0.0 : scale * (1.0 + std::fmod(3.0 * i + 7.0 * j, 11.0) + (i == j ? 20.0 : 0.0));
                a.set(i, j, v);
                larger.set(i, j, v);
                sum += v * static_cast<double>(j + 1);
            }
            b[i] = sum;
        }
        for (std::size_t i = 0; i < n + 2; ++i) {
            larger.set(i, n, 5.0);
            larger.set(n, i, 5.0);
        }
        const auto near = [n](const double* y, const char* how) {
            for (std::size_t j = 0; j < n; ++j)
                EXPECT_NEAR(y[j], static_cast<double>(j + 1), 1e-9 * static_cast<double>(j + 1)) << how << ", n = " << n;
        };
        ColumnVector rhs(n);
        for (std::size_t i = 0; i < n; ++i) rhs.set(i, b[i]);
        std::unique_ptr<ColumnVector> full(a.solve(&rhs, true)), plain(a.solve(&rhs, false)), lu(a.solveLU(&rhs, false)),
            refined(a.solveLU(&rhs, true)), pivot(a.solveFullPivLU(&rhs));
        near(full->data(), "full, refined");
        near(plain->data(), "full");
        near(lu->data(), "partial");
        near(refined->data(), "partial, refined");
        near(pivot->data(), "full pivoting");
        a.factor();
        for (int twice = 0; twice < 2; ++twice) {
            a.solveFactored(b.data(), x.data(), twice == 1);
            near(x.data(), "factored");
        }
        std::vector<double> in(b);
        a.solveInto(in.data(), in.data());
        near(in.data(), "in place");
        in = b;
        larger.solveInto(in.data(), in.data(), n);
        near(in.data(), "leading block");
    }
}

std::uint64_t solutionBits(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The equilibrium iteration's solveInto() and the factor-then-substitute of
// solveLU() are one algorithm: on any system they give the same bits, or
// both find it singular. Rows spread over sixteen orders of magnitude move
// the pivots; zero coefficients give zero multipliers, and right-hand sides
// of -0.0 keep the sign of a zero that a skipped multiplier would change.
TEST(LinearSystem, SolveIntoGivesTheFactoredSolutionToTheBit)
{
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> unit(-1.0, 1.0), exponent(-8.0, 8.0);
    std::uniform_int_distribution<int> kind(0, 7);
    for (std::size_t n = 2; n <= 9; ++n) {
        for (int trial = 0; trial < 300; ++trial) {
            LinearSystem a(n), larger(n + 1);
            ColumnVector rhs(n);
            for (std::size_t i = 0; i < n; ++i) {
                const double scale = std::pow(10.0, exponent(random));
                for (std::size_t j = 0; j < n; ++j) {
                    const double v = kind(random) < 3 ? 0.0 : scale * unit(random);
                    a.set(i, j, v);
                    larger.set(i, j, v);
                }
                const int k = kind(random);
                rhs.set(i, k == 0 ? -0.0 : k == 1 ? 0.0 : unit(random));
            }
            for (std::size_t i = 0; i <= n; ++i) {
                larger.set(i, n, 3.0);
                larger.set(n, i, 3.0);
            }
            std::unique_ptr<ColumnVector> expected;
            try {
                expected.reset(a.solveLU(&rhs, false));
            } catch (const math::matrix::Exception& e) {
                ASSERT_EQ(e.getType(), 3u);
            }
            std::vector<double> x(rhs.data(), rhs.data() + n), block(x);
            if (!expected) {
                EXPECT_THROW(a.solveInto(x.data(), x.data()), math::matrix::Exception) << "n = " << n;
                EXPECT_THROW(larger.solveInto(block.data(), block.data(), n), math::matrix::Exception);
                continue;
            }
            a.solveInto(x.data(), x.data());
            larger.solveInto(block.data(), block.data(), n);
            for (std::size_t j = 0; j < n; ++j) {
                EXPECT_EQ(solutionBits(x[j]), solutionBits(expected->at(j))) << "n = " << n << ", trial " << trial << ", x" << j;
                EXPECT_EQ(solutionBits(block[j]), solutionBits(expected->at(j))) << "leading block, n = " << n;
            }
        }
    }
}

TEST(LinearSystem, SolveIntoUsesTheLeadingBlock)
{
    LinearSystem a(3);
    fill(a, {2, 0, 99, 0, 4, 99, 99, 99, 99});
    double b[2] = {2, 8}, x[2];
    a.solveInto(b, x, 2);
    EXPECT_DOUBLE_EQ(x[0], 1.0);
    EXPECT_DOUBLE_EQ(x[1], 2.0);
}

TEST(LinearSystem, SingularMatricesAreCode3)
{
    const std::initializer_list<double> singular[] = {
        {1, 2, 3, 2, 4, 6, 1, 0, 1},       // dependent rows
        {1, 2, 3, 0, 0, 0, 1, 0, 1},       // zero row
        {1, 1, 0, 1, 1 + 1e-17, 0, 0, 0, 1}, // dependent to machine precision
    };
    for (const auto& values : singular) {
        LinearSystem a(3);
        fill(a, values);
        ColumnVector b(3);
        b.set(0, 1);
        for (int kind = 0; kind < 3; ++kind) {
            try {
                std::unique_ptr<ColumnVector> x(kind == 0 ? a.solve(&b, true) : kind == 1 ? a.solveLU(&b, false)
                                                                                         : a.solveFullPivLU(&b));
                ADD_FAILURE() << "no exception, kind " << kind;
            } catch (const math::matrix::Exception& e) {
                EXPECT_EQ(e.getType(), 3u) << kind;
            }
        }
        double x[3] = {1, 0, 0};
        EXPECT_THROW(a.solveInto(x, x), math::matrix::Exception);
    }
}

TEST(LinearSystem, BadlyScaledRowsAreNotSingular)
{
    // Rows of very different magnitude, as in an equilibrium matrix with trace species.
    LinearSystem a(2);
    fill(a, {1e-20, 2e-20, 3.0, 1.0});
    ColumnVector b(2);
    b.set(0, 5e-20);
    b.set(1, 5.0);
    std::unique_ptr<ColumnVector> x(a.solveLU(&b, false));
    EXPECT_NEAR(x->at(0), 1.0, 1e-12);
    EXPECT_NEAR(x->at(1), 2.0, 1e-12);
}

TEST(LinearSystem, WrongRightHandSideIsCode1)
{
    LinearSystem a(2);
    fill(a, {1, 0, 0, 1});
    ColumnVector b(3);
    try {
        std::unique_ptr<ColumnVector> x(a.solveLU(&b, false));
        ADD_FAILURE();
    } catch (const math::matrix::Exception& e) {
        EXPECT_EQ(e.getType(), 1u);
    }
}

} // namespace

TEST(LinearSystem, FullPivotingEquilibratesRows)
{
    LinearSystem a(2);
    a.set(0, 0, 1e-20);
    a.set(0, 1, 2e-20);
    a.set(1, 0, 3.0);
    a.set(1, 1, 1.0);
    ColumnVector b(2);
    b.set(0, 5e-20);
    b.set(1, 5.0);
    std::unique_ptr<ColumnVector> x(a.solve(&b, true));
    EXPECT_NEAR(x->at(0), 1.0, 1e-12);
    EXPECT_NEAR(x->at(1), 2.0, 1e-12);
}
