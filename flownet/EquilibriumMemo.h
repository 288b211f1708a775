#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace thermo {
class Mixture;
class Species;
} // namespace thermo

namespace design {

// The last equilibrium a flow element computed, kept with what it was
// computed from: the inlet mixture (species, fractions, temperatures,
// pressures) and the conditions the element set. Each iteration of a network
// carries the compositions along again; an element whose inlet came out the
// same (a gas generator fed at fixed flows and pressure, the turbine behind
// it) takes the products it found before instead of solving again. "The
// same" is every number within a relative 1e-12: two iterations of a
// converged network differ by round-off in the last bits, which no
// equilibrium answer should depend on.
//
// The products hold database species: the database must not be reloaded
// while an element that remembers them is used (it is not during an
// analysis).
class EquilibriumMemo {
public:
    EquilibriumMemo();
    EquilibriumMemo(const EquilibriumMemo&) = delete;
    EquilibriumMemo& operator=(const EquilibriumMemo&) = delete;
    ~EquilibriumMemo();

    // Whether inlet and conditions are those of the remembered solve.
    bool holds(const thermo::Mixture& inlet, std::initializer_list<double> conditions) const;
    // Remembers a solve: its inputs, its product mixture and its numbers.
    void keep(const thermo::Mixture& inlet, std::initializer_list<double> conditions,
              std::unique_ptr<thermo::Mixture> products, std::initializer_list<double> values);
    // The remembered products and numbers (in the order kept).
    thermo::Mixture& products() const { return *products_; }
    double value(std::size_t i) const { return values_[i]; }

private:
    void capture(const thermo::Mixture& inlet, std::initializer_list<double> conditions,
                 std::vector<const thermo::Species*>& species, std::vector<double>& numbers) const;

    bool valid_ = false;
    std::vector<const thermo::Species*> species_;
    std::vector<double> inputs_;
    std::unique_ptr<thermo::Mixture> products_;
    std::vector<double> values_;
    // Scratch for holds(), so that a check allocates nothing once warm.
    mutable std::vector<const thermo::Species*> checkSpecies_;
    mutable std::vector<double> checkInputs_;
};

} // namespace design
