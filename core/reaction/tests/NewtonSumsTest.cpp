// The sums of the equilibrium's Newton systems in their two orders: gas by
// gas and the table's gases four side by side. A problem takes one order by
// its size; both must give the same sums but for rounding, on every system
// (fixed pressure or volume, with or without the entropy row).
#include "ReactionTesting.h"
#include "reaction/Equilibrium.h"
#include "reaction/NewtonSums.h"
#include "reaction/ReactingMixture.h"
#include "thermo/Propellant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace reaction_testing;
using reaction::GasSumOrder;
using reaction::NewtonSums;
using thermo::Propellant;

// Storage for the sums of a mixture.
struct SumsStorage {
    explicit SumsStorage(const reaction::ReactingMixture& m)
        : elements(6 * m.elSize()), aan(m.elSize() * m.elSize()), active(m.getCandidateCount() + 4),
          weights(4 * (m.getCandidateCount() + 4))
    {
        const std::size_t E = m.elSize();
        sums.an = elements.data();
        sums.anE = sums.an + E;
        sums.anPSI = sums.anE + E;
        sums.anS_L_1 = sums.anPSI + E;
        sums.anCondensed = sums.anS_L_1 + E;
        sums.aan = aan.data();
        sums.active = active.data();
        sums.weights = weights.data();
    }
    std::vector<double> elements, aan;
    std::vector<std::uint32_t> active;
    std::vector<double> weights;
    NewtonSums sums;
};

// Every sum of a against b, to a relative tolerance of the larger of the
// two (or of `floor` for sums that cancel towards zero).
void expectSameSums(const NewtonSums& a, const NewtonSums& b, std::size_t E, double floor, const char* what)
{
    const double tolerance = 1e-12;
    const auto near = [&](double x, double y, const char* name, std::size_t i) {
        EXPECT_LE(std::fabs(x - y), tolerance * std::max({std::fabs(x), std::fabs(y), floor}))
            << what << ": " << name << "[" << i << "] gas by gas " << x << ", banded " << y;
    };
    near(a.n, b.n, "n", 0);
    near(a.nE, b.nE, "nE", 0);
    near(a.nPSI, b.nPSI, "nPSI", 0);
    near(a.nEPSI, b.nEPSI, "nEPSI", 0);
    near(a.nE2, b.nE2, "nE2", 0);
    near(a.nCp, b.nCp, "nCp", 0);
    near(a.nS_L, b.nS_L, "nS_L", 0);
    near(a.nES_L_1, b.nES_L_1, "nES_L_1", 0);
    near(a.nS_L_1_PSI, b.nS_L_1_PSI, "nS_L_1_PSI", 0);
    for (std::size_t i = 0; i < E; ++i) {
        near(a.an[i], b.an[i], "an", i);
        near(a.anE[i], b.anE[i], "anE", i);
        near(a.anPSI[i], b.anPSI[i], "anPSI", i);
        near(a.anS_L_1[i], b.anS_L_1[i], "anS_L_1", i);
        for (std::size_t k = 0; k < E; ++k) near(a.aan[i * E + k], b.aan[i * E + k], "aan", i * E + k);
    }
}

struct Case {
    const char* name;
    double ratio;
    const char* oxidizer;
    double oxidizerT;
    const char* fuel;
    double fuelT;
};

TEST(NewtonSums, GasByGasAndBandedAgreeOnEverySystem)
{
    loadStandard();
    // Many gases (C/H/O, banded by choice), few (H/O, gas by gas by choice).
    const Case cases[] = {{"O2(L)/RP-1", 2.6, "O2(L)", 90.17, "RP-1", 298.15},
                          {"O2(L)/H2(L)", 6.0, "O2(L)", 90.17, "H2(L)", 20.27},
                          {"N2O4/CH6N2", 2.0, "N2O4(L)", 298.15, "CH6N2(L)", 298.15}};
    for (const Case& c : cases) {
        auto p = propellant(c.ratio, {{Propellant::OXIDIZER, c.oxidizer, c.oxidizerT, 1.0},
                                      {Propellant::FUEL, c.fuel, c.fuelT, 1.0}});
        reaction::Equilibrium e(*p);
        e.setPH(7e6, p->H());
        e.solve();
        ASSERT_TRUE(e.isConverged()) << c.name;
        std::unique_ptr<reaction::ReactingMixture> m(e.copyReactingMixture(true, true));
        const std::size_t E = m->elSize();
        // The log partial pressures' shift of a converged state and another.
        for (const double shift : {0.0, -2.5}) {
            for (const bool pressure : {true, false}) {
                for (const bool entropy : {false, true}) {
                    SumsStorage gasByGas(*m), banded(*m);
                    EXPECT_EQ(GasSumOrder::GasByGas, reaction::gatherNewtonSums(*m, shift, pressure, entropy,
                                                                                gasByGas.sums, GasSumOrder::GasByGas));
                    ASSERT_EQ(GasSumOrder::Banded, reaction::gatherNewtonSums(*m, shift, pressure, entropy,
                                                                              banded.sums, GasSumOrder::Banded))
                        << c.name;
                    // The sums that cancel are held to the moles of gas.
                    expectSameSums(gasByGas.sums, banded.sums, E, gasByGas.sums.n, c.name);
                }
            }
        }
    }
}

// Every sum of a and b, the same to the bit (a NaN the same as a NaN).
bool sameBits(const NewtonSums& a, const NewtonSums& b, std::size_t E)
{
    const auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    bool ok = same(a.n, b.n) && same(a.nE, b.nE) && same(a.nPSI, b.nPSI) && same(a.nEPSI, b.nEPSI) &&
              same(a.nE2, b.nE2) && same(a.nCp, b.nCp) && same(a.nS_L, b.nS_L) && same(a.nES_L_1, b.nES_L_1) &&
              same(a.nS_L_1_PSI, b.nS_L_1_PSI);
    for (std::size_t i = 0; i < E; ++i) {
        ok = ok && same(a.an[i], b.an[i]) && same(a.anE[i], b.anE[i]) && same(a.anPSI[i], b.anPSI[i]) &&
             same(a.anS_L_1[i], b.anS_L_1[i]);
        for (std::size_t k = 0; k < E; ++k) ok = ok && same(a.aan[i * E + k], b.aan[i * E + k]);
    }
    return ok;
}

// One rule for trace gases in every order: a gas below its trace limit adds
// nothing to any sum, however large its terms, while a NaN amount is no
// trace and reaches the sums (so that the solve fails). Up to four elements
// the sums go gas by gas four elements side by side, or banded; with ions
// (the electron a fifth element) gas by gas one element at a time.
TEST(NewtonSums, TraceGasesAddNothingInEveryOrder)
{
    loadStandard();
    struct Order {
        const char* name;
        bool ions;
        GasSumOrder order;
        std::size_t elements;
    };
    const Order orders[] = {{"gas by gas, four elements", false, GasSumOrder::GasByGas, 4},
                            {"banded, four elements", false, GasSumOrder::Banded, 4},
                            {"gas by gas, five elements", true, GasSumOrder::GasByGas, 5}};
    for (const Order& o : orders) {
        auto p = propellant(2.0, {{Propellant::OXIDIZER, "N2O4(L)", 298.15, 1.0},
                                  {Propellant::FUEL, "CH6N2(L)", 298.15, 1.0}});
        reaction::Equilibrium e(*p, false, o.ions);
        e.setPH(7e6, p->H());
        e.solve();
        ASSERT_TRUE(e.isConverged()) << o.name;
        std::unique_ptr<reaction::ReactingMixture> m(e.copyReactingMixture(true, true));
        const std::size_t E = m->elSize();
        ASSERT_EQ(o.elements, E) << o.name;
        // The set's first gas, its energy made so large that any share of
        // it would show in the sums.
        const std::uint32_t c = m->setEntries()[0];
        const double limit = m->table().traceLimits()[c];
        ASSERT_GT(limit, 0.0) << o.name;
        double* N = m->field(reaction::ProductField::N);
        m->field(reaction::ProductField::H_TILDE)[c] = 1e45;
        const auto sums = [&](double amount, SumsStorage& out) {
            N[c] = amount;
            EXPECT_EQ(o.order, reaction::gatherNewtonSums(*m, -2.5, true, true, out.sums, o.order)) << o.name;
        };
        SumsStorage none(*m), trace(*m), some(*m), nan(*m);
        sums(0.0, none);
        sums(0.5 * limit, trace);
        sums(2.0 * limit, some);
        sums(std::nan(""), nan);
        EXPECT_TRUE(sameBits(none.sums, trace.sums, E)) << o.name << ": a trace adds to the sums";
        EXPECT_NE(none.sums.nE, some.sums.nE) << o.name << ": a gas above its trace limit adds nothing";
        EXPECT_TRUE(std::isnan(nan.sums.n) && std::isnan(nan.sums.an[E - 1])) << o.name << ": a NaN amount is lost";
        // The set's next three gases traces too: the NaN among them, and the
        // four traces side by side, as the sums take them.
        for (std::size_t j = 1; j < 4; ++j) N[m->setEntries()[j]] = 0.0;
        SumsStorage fourTraces(*m), nanAmongTraces(*m), noneOfFour(*m);
        sums(0.0, noneOfFour);
        sums(0.5 * limit, fourTraces);
        sums(std::nan(""), nanAmongTraces);
        EXPECT_TRUE(sameBits(noneOfFour.sums, fourTraces.sums, E)) << o.name << ": four traces add to the sums";
        EXPECT_TRUE(std::isnan(nanAmongTraces.sums.n) && std::isnan(nanAmongTraces.sums.an[E - 1]))
            << o.name << ": a NaN amount among traces is lost";
    }
}

} // namespace
