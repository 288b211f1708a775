#include "reaction/TransportTable.h"

#include "reaction/CandidateTable.h"
#include "thermo/ChemicalFormula.h"
#include "thermo/Species.h"
#include "thermo/properties/TransportProperties.h"

#include <string>
#include <unordered_map>

namespace reaction {

namespace {

using thermo::properties::TransportProperties;
using thermo::properties::TransportPropertiesCoefficients;

// NASA gives viscosity in micropoise and conductivity in microwatts per cm and K.
constexpr double VISCOSITY_TO_SI = 1e-7;
constexpr double CONDUCTIVITY_TO_SI = 1e-4;

// ln(value) = A ln T + B/T + C/T^2 + D of the set that holds T; below the
// first set the first one, past a set's end the next one, past the last
// the last one.
template <class Get>
double evaluate(std::size_t count, Get set, double T, double lnT)
{
    if (count == 0) return 0;
    std::size_t k = 0;
    while (k + 1 < count && T > set(k).getT2()) ++k;
    const TransportPropertiesCoefficients& c = set(k);
    const double invT = 1.0 / T;
    return std::exp(c.getA() * lnT + (c.getB() + c.getC() * invT) * invT + c.getD());
}

} // namespace

TransportTable::TransportTable(const CandidateTable& table) : gases_(table.entryCount())
{
    std::unordered_map<std::string, std::uint32_t> byName;
    for (std::size_t c = 0; c < table.candidateCount(); ++c) {
        const CandidateTable::Entry& e = table.entry(c);
        if (!e.condensed) byName.emplace(e.name, static_cast<std::uint32_t>(c));
    }
    for (std::size_t c = 0; c < table.candidateCount(); ++c) {
        const CandidateTable::Entry& e = table.entry(c);
        if (e.condensed) continue;
        Gas& g = gases_[c];
        const thermo::Species& s = *e.species;
        const thermo::ChemicalFormula& f = s.getFormula();
        g.M = e.M;
        g.rootM = std::sqrt(std::sqrt(e.M));
        g.lnM = std::log(e.M);
        g.ion = e.ion;
        g.electron = e.ion && e.M < 1.0;
        g.monatomic = f.size() == 1 && f[0].getNumber() == 1;
        g.pure = s.getTransportProperties();
        g.firstPair = static_cast<std::uint32_t>(pairs_.size());
        if (const thermo::Species::InteractionMap* map = s.getInteractionTransportProperties()) {
            for (const auto& partner : *map) {
                auto found = byName.find(partner.first);
                if (found == byName.end() || !partner.second || !partner.second->hasV()) continue;
                pairs_.push_back({found->second, partner.second.get()});
            }
        }
        g.pairCount = static_cast<std::uint32_t>(pairs_.size()) - g.firstPair;
    }
}

double TransportTable::viscosity(const TransportProperties& p, double T, double lnT)
{
    return VISCOSITY_TO_SI *
           evaluate(p.sizeV(), [&p](std::size_t k) -> const TransportPropertiesCoefficients& { return p.getVSet(k); },
                    T, lnT);
}

double TransportTable::conductivity(const TransportProperties& p, double T, double lnT)
{
    return CONDUCTIVITY_TO_SI *
           evaluate(p.sizeC(), [&p](std::size_t k) -> const TransportPropertiesCoefficients& { return p.getCSet(k); },
                    T, lnT);
}

} // namespace reaction
