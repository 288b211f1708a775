/*
 * Sizes a chamber from a solved example and checks the result against two defining relations
 * instead of stored numbers. Thrust and characteristic length are set before calcGeometry, which
 * the getters are read after.
 */
#include "TovelTesting.h"
#include "design/Chamber.h"
#include "design/Exception.h"
#include "performance/equilibrium/Chamber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr double pi = 3.14159265358979323846;

TEST(ChamberTest, LoxLh2Example)
{
    auto& tp = tovel_testing::example("lox-lh2.cfg");
    design::Chamber c(&tp, nullptr);
    c.setThrust(1e6, 0);
    c.setLstar(0.9);
    c.calcGeometry();
    std::printf("mdot %.9g At %.9g Dt %.9g Dc %.9g Lc %.9g Lcyl %.9g Fcr %.9g Fre %.9g\n", c.getMdot(), c.getAt(),
                c.getDt(), c.getDc(), c.getLc(), c.getLcyl(), c.getFcr(), c.getFre());
    std::printf("cstar %.9g pc %.9g\n", tp.getChamber()->getCstar(0), tp.getChamber()->getPc_0());
    // Characteristic velocity is pressure times throat area over mass flow, so the sized throat
    // must give back the solver's value.
    EXPECT_NEAR(c.getAt() * tp.getChamber()->getPc_0() / c.getMdot(), tp.getChamber()->getCstar(0),
                1e-9 * tp.getChamber()->getCstar(0));
    // The characteristic length is chamber volume over throat area, hence 0.9 times At for both
    // volume parts together.
    EXPECT_NEAR(c.getVcyl() + c.getVinlet(), 0.9 * c.getAt(), 1e-12);
}

} // namespace
