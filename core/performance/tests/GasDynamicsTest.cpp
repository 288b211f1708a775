#include "performance/GasDynamics.h"

#include "math/equation/Exception.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace gasdynamics;

// Isentropic flow of air (k = 1.4) from the textbook tables, by Mach number.
struct IsentropicRow {
    double M, T_T0, p_p0, rho_rho0, A_Astar;
};

const IsentropicRow airTable[] = {
    {0.5, 0.9524, 0.8430, 0.8852, 1.3398},
    {1.0, 0.8333, 0.5283, 0.6339, 1.0000},
    {2.0, 0.5556, 0.1278, 0.23005, 1.6875},
    {3.0, 0.35714, 0.02722, 0.07623, 4.2346},
};

TEST(GasDynamics, MatchesIsentropicTablesForAir)
{
    const double k = 1.4;
    for (const IsentropicRow& row : airTable) {
        const double lambda = M2L(row.M, k);
        EXPECT_NEAR(gf_tau(lambda, k), row.T_T0, 1e-4 * row.T_T0) << row.M;
        EXPECT_NEAR(gf_pi(lambda, k), row.p_p0, 2e-4 * row.p_p0) << row.M;
        EXPECT_NEAR(gf_eps(lambda, k), row.rho_rho0, 2e-4 * row.rho_rho0) << row.M;
        EXPECT_NEAR(gf_q(lambda, k), 1.0 / row.A_Astar, 1e-4) << row.M;
        EXPECT_NEAR(L2M(lambda, k), row.M, 1e-12 * row.M) << row.M;
    }
}

TEST(GasDynamics, AgreesWithMachNumberFormsOverK)
{
    for (double k : {1.1, 1.2, 1.3, 1.4, 1.67}) {
        EXPECT_DOUBLE_EQ(M2L(1.0, k), 1.0) << k;
        EXPECT_DOUBLE_EQ(L2M(1.0, k), 1.0) << k;
        EXPECT_NEAR(gf_q(1.0, k), 1.0, 1e-14) << k;
        for (double M : {0.1, 0.7, 1.5, 2.5, 4.0}) {
            const double lambda = M2L(M, k);
            const double t = 1.0 + (k - 1.0) / 2.0 * M * M;
            const double areaRatio = std::pow(2.0 / (k + 1.0) * t, (k + 1.0) / (2.0 * (k - 1.0))) / M;
            EXPECT_NEAR(gf_tau(lambda, k), 1.0 / t, 1e-13) << k << " " << M;
            EXPECT_NEAR(gf_pi(lambda, k), std::pow(t, -k / (k - 1.0)), 1e-13) << k << " " << M;
            EXPECT_NEAR(gf_q(lambda, k), 1.0 / areaRatio, 1e-12) << k << " " << M;
            // f(lambda) = pi(lambda) (1 + k M^2), from p A (1 + k M^2) = const q.
            EXPECT_NEAR(gf_f(lambda, k), gf_pi(lambda, k) * (1.0 + k * M * M), 1e-12)
                << k << " " << M;
        }
    }
}

TEST(GasDynamics, MassFlowCoefficient)
{
    EXPECT_NEAR(A(1.4), 0.684731, 1e-6);
    EXPECT_NEAR(A(1.2), 0.648531, 1e-6);
}

TEST(GasDynamics, EffectiveExponentOfAPolytropicPair)
{
    // States 1 and 2 of p v^n = const: a = p1, d = p2, e/b = T2/T1.
    for (double n : {1.15, 1.3, 1.4}) {
        const double p1 = 7e6, p2 = 1e5, T1 = 3500.0;
        const double T2 = T1 * std::pow(p2 / p1, (n - 1.0) / n);
        EXPECT_NEAR(n_eff(p1, T1, 1.0, p2, T2, 1.0), n, 1e-12) << n;
    }
}

TEST(GasDynamics, InversesFindBothBranches)
{
    for (double k : {1.1, 1.2, 1.4}) {
        for (double target : {0.02, 0.2, 0.5, 0.9, 0.99}) {
            const double sup = lambda_q(target, k, true);
            const double sub = lambda_q(target, k, false);
            EXPECT_GT(sup, 1.0) << k << " " << target;
            EXPECT_LT(sub, 1.0) << k << " " << target;
            EXPECT_GT(sub, 0.0) << k << " " << target;
            EXPECT_NEAR(gf_q(sup, k), target, 1e-8) << k << " " << target;
            EXPECT_NEAR(gf_q(sub, k), target, 1e-8) << k << " " << target;
        }
        // Pressure ratios from nearly stagnant to a 1000:1 expansion; the
        // branch only chooses the start.
        for (double target : {0.999, 0.8, 0.3, 0.05, 0.001}) {
            const double exact = std::sqrt((1.0 - std::pow(target, (k - 1.0) / k)) * (k + 1.0) / (k - 1.0));
            for (bool supersonic : {true, false}) {
                EXPECT_NEAR(lambda_pi(target, k, supersonic), exact, 1e-7) << k << " " << target;
            }
        }
    }
    // Newton from the supersonic start crosses to -lambda for this target;
    // the velocity coefficient is the positive root.
    EXPECT_NEAR(lambda_pi(0.99, 1.67, true), lambda_pi(0.99, 1.67, false), 1e-7);
}

TEST(GasDynamics, UnreachableTargetThrowsMathException)
{
    // q never exceeds 1.
    EXPECT_THROW(lambda_q(1.5, 1.4, true), math::equation::Exception);
    EXPECT_THROW(lambda_q(1.5, 1.4, false), math::equation::Exception);
}

} // namespace
