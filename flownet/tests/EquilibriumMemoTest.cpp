#include "FlownetTesting.h"

#include "flownet/EquilibriumMemo.h"
#include "flownet/Machines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace design;
using namespace flownet_testing;

namespace {

// Oxygen and hydrogen gas at 300 K, the given mass share of oxygen.
std::unique_ptr<thermo::Mixture> reactants(double oxygen)
{
    auto m = std::make_unique<thermo::Mixture>(thermo::_Species::MASS);
    m->addSpecies("O2", 300.0, 5e6, oxygen);
    m->addSpecies("H2", 300.0, 5e6, 1 - oxygen);
    m->checkFractions(true);
    return m;
}

} // namespace

// An inlet counts as met before when every number agrees to a relative
// 1e-12 and the species are the same.
TEST(EquilibriumMemo, MeetsAnInletAgainOnlyWhenNothingBeyondRoundOffChanged)
{
    loadDatabases();
    const struct {
        const char* name;
        std::function<std::unique_ptr<thermo::Mixture>()> inlet;
        double p;
        bool held;
    } table[] = {
        {"the same inlet", [] { return reactants(0.5); }, 5e6, true},
        {"a fraction off by 1e-14", [] { return reactants(0.5 * (1 + 1e-14)); }, 5e6, true},
        {"a fraction off by 1e-10", [] { return reactants(0.5 * (1 + 1e-10)); }, 5e6, false},
        {"a pressure off by 1e-13", [] { return reactants(0.5); }, 5e6 * (1 + 1e-13), true},
        {"a pressure off by 1e-9", [] { return reactants(0.5); }, 5e6 * (1 + 1e-9), false},
        {"a temperature changed", [] {
             auto m = reactants(0.5);
             m->setT(350.0);
             return m;
         }, 5e6, false},
        {"another species", [] { return pure("O2", 300.0, 5e6); }, 5e6, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        EquilibriumMemo memo;
        auto first = reactants(0.5);
        EXPECT_FALSE(memo.holds(*first, {5e6}));
        memo.keep(*first, {5e6}, pure("H2O", 900.0), {1.5, 2.5});
        EXPECT_TRUE(memo.holds(*first, {5e6}));
        EXPECT_EQ(memo.holds(*row.inlet(), {row.p}), row.held);
        EXPECT_EQ(memo.value(1), 2.5);
        EXPECT_EQ(memo.products().getSpecies(0)->getName(), "H2O");
    }
}

// A gas generator that meets its inlet again hands on the same products.
TEST(EquilibriumMemo, AGasGeneratorMetAgainGivesTheSameProducts)
{
    loadDatabases();
    Combustor gg("gg", 0.95);
    auto in = reactants(0.5);
    gg.inletPort()->setP(5e6);
    gg.inletPort()->addMixture(in.get(), 1, true);
    gg.propagateComponent();
    const thermo::Mixture first = *gg.outletPort()->getFluid()->getMixture();
    gg.propagateComponent();
    const thermo::Mixture& again = *gg.outletPort()->getFluid()->getMixture();
    ASSERT_EQ(again.size(), first.size());
    ASSERT_GT(first.size(), 3u);
    for (unsigned i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again._getSpecies(i).getSpecies(), first._getSpecies(i).getSpecies());
        EXPECT_EQ(again._getSpecies(i).getG(), first._getSpecies(i).getG());
        EXPECT_EQ(again._getSpecies(i).getT(), first._getSpecies(i).getT());
        EXPECT_EQ(again._getSpecies(i).getP(), first._getSpecies(i).getP());
    }
}
