#include "flownet/EquilibriumMemo.h"

#include "thermo/Mixture.h"

#include <algorithm>
#include <cmath>

namespace design {

namespace {

// Equal to a relative 1e-12 each: the round-off by which the flows and
// pressures of two network iterations that have converged differ (the
// shares of a mixing junction come out in the last bits one way or the
// other), far below what the network's tolerance (1e-8) tells apart.
bool agree(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(std::fabs(a[i] - b[i]) <= 1e-12 * std::max(std::fabs(a[i]), std::fabs(b[i])))) return false;
    return true;
}

} // namespace

EquilibriumMemo::EquilibriumMemo() = default;
EquilibriumMemo::~EquilibriumMemo() = default;

void EquilibriumMemo::capture(const thermo::Mixture& inlet, std::initializer_list<double> conditions,
                              std::vector<const thermo::Species*>& species, std::vector<double>& numbers) const
{
    species.clear();
    numbers.clear();
    for (unsigned i = 0; i < inlet.size(); ++i) {
        const thermo::_Species& c = inlet._getSpecies(static_cast<int>(i));
        species.push_back(c.getSpecies());
        numbers.insert(numbers.end(), {c.getG(), c.getR(), c.getT(), c.getP(), c.getRho()});
    }
    numbers.insert(numbers.end(), conditions);
}

bool EquilibriumMemo::holds(const thermo::Mixture& inlet, std::initializer_list<double> conditions) const
{
    if (!valid_) return false;
    capture(inlet, conditions, checkSpecies_, checkInputs_);
    return checkSpecies_ == species_ && agree(checkInputs_, inputs_);
}

void EquilibriumMemo::keep(const thermo::Mixture& inlet, std::initializer_list<double> conditions,
                           std::unique_ptr<thermo::Mixture> products, std::initializer_list<double> values)
{
    capture(inlet, conditions, species_, inputs_);
    products_ = std::move(products);
    values_.assign(values);
    valid_ = true;
}

} // namespace design
