#pragma once

#include "reaction/Equilibrium.h"
#include "thermo/Database.h"
#include "thermo/Propellant.h"

#include <gtest/gtest.h>

#include "ValidationRecord.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace reaction_testing {

inline void loadStandard()
{
    thermo::Database::loadDatabase(ZORVAN_RESOURCES_DIR "/thermo.inp", true);
}

// The standard thermodynamic data and NASA's transport coefficients.
inline void loadWithTransport()
{
    loadStandard();
    thermo::Database::loadTransportPropertiesDatabase(ZORVAN_RESOURCES_DIR "/trans.inp");
}

// One reactant of a propellant: side, name, temperature (<= 0 for the record
// temperature) and mass fraction within its side.
struct Reactant {
    thermo::Propellant::Type side;
    const char* name;
    double T;
    double fraction;
};

inline std::unique_ptr<thermo::Propellant> propellant(double ratio, const std::vector<Reactant>& reactants)
{
    auto p = std::make_unique<thermo::Propellant>(ratio);
    for (const Reactant& r : reactants) p->addComponent(r.side, r.name, r.T, 101325.0, r.fraction);
    return p;
}

// Mole fraction of a product in the result (all phases), 0 when absent.
inline double moleFraction(const reaction::Equilibrium& e, const std::string& name)
{
    std::unique_ptr<reaction::ReactingMixture> m(e.copyReactingMixture(true, true));
    const double N = m->getN();
    double x = 0;
    for (std::size_t j = 0; j < m->size(); ++j) {
        if (m->getName(j) == name) x += m->n(j) / N;
    }
    return x;
}

// Molar mass of all products, g/mol.
inline double molarMass(const reaction::Equilibrium& e)
{
    std::unique_ptr<reaction::ReactingMixture> m(e.copyReactingMixture(true, true));
    return m->getMm() * 1000.0;
}

// Largest deviation of the element balance from the reactants', in gram-atoms
// per mole of reactants, relative to the largest amount of an element.
inline double elementBalanceError(const reaction::Equilibrium& e)
{
    std::unique_ptr<reaction::ReactingMixture> m(e.copyReactingMixture(true, true));
    double largest = 0, error = 0;
    for (std::size_t i = 0; i < m->elSize(); ++i) largest = std::max(largest, m->bAtoms(i));
    for (std::size_t i = 0; i < m->elSize(); ++i) {
        double sum = 0;
        for (std::size_t j = 0; j < m->size(); ++j) sum += m->a(i, j) * m->n(j);
        error = std::max(error, std::fabs(sum - m->bAtoms(i)));
    }
    return error / largest;
}

// A CEA result: temperature (K), molar mass (g/mol) and the printed mole
// fractions, with the size of the last printed digit of those.
struct Expected {
    double T;
    double M;
    std::vector<std::pair<const char*, double>> x;
    double digit = 1e-5;
};

// Temperature within 0.05 %, molar mass within 0.05 %, every printed mole
// fraction above 1e-3 within 0.2 % (or half a printed digit), the element
// balance closed.
inline void expectAgreement(const reaction::Equilibrium& e, const Expected& cea, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_TRUE(e.isConverged());
    EXPECT_NEAR(e.getT(), cea.T, 5e-4 * cea.T);
    EXPECT_NEAR(molarMass(e), cea.M, 5e-4 * cea.M);
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    validation::record("equilibrium", test, "T", cea.T, e.getT());
    validation::record("equilibrium", test, "M", cea.M, molarMass(e));
    for (const auto& x : cea.x) {
        if (x.second <= 1e-3) continue;
        EXPECT_NEAR(moleFraction(e, x.first), x.second, std::max(2e-3 * x.second, 0.5 * cea.digit)) << x.first;
        validation::record("equilibrium", test, "x", x.second, moleFraction(e, x.first));
    }
    EXPECT_LT(elementBalanceError(e), 1e-6);
}

// Values of each of count cases, computed on a thread of its own, then all
// of them on one thread, in order and in reverse order: each the same bits
// as alone, whatever the thread computed before (storage a thread keeps
// between calculations carries nothing from one to the next).
inline void expectSameOnAnyThread(std::size_t count, const std::function<std::string(std::size_t)>& name,
                                  const std::function<std::vector<double>(std::size_t)>& values)
{
    std::vector<std::vector<double>> alone(count);
    for (std::size_t k = 0; k < count; ++k) {
        std::thread([&, k] { alone[k] = values(k); }).join();
    }
    std::thread([&] {
        for (bool reverse : {false, true}) {
            for (std::size_t q = 0; q < count; ++q) {
                const std::size_t k = reverse ? count - 1 - q : q;
                SCOPED_TRACE(name(k) + (reverse ? ", reverse order" : ""));
                const std::vector<double> v = values(k);
                ASSERT_EQ(v.size(), alone[k].size());
                for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], alone[k][i]) << "value " << i;
            }
        }
    }).join();
}

} // namespace reaction_testing
