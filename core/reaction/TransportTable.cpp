/*
 * Gathers the transport data of the gaseous candidates into flat arrays that a calculation reads
 * by candidate entry. A first pass over the candidates maps gas names to entries, and a second
 * fills each gas's record, resolving its interaction partners through that map. Coefficient sets
 * and pairs are kept as an offset and a count rather than as pointers, because their vectors still
 * grow while the table is being built.
 */
#include "reaction/TransportTable.h"

#include "reaction/CandidateTable.h"
#include "thermo/ChemicalFormula.h"
#include "thermo/Species.h"
#include "thermo/properties/TransportProperties.h"

#include <atomic>
#include <cmath>
#include <string>
#include <unordered_map>

namespace reaction {

namespace {

using thermo::properties::TransportProperties;
using thermo::properties::TransportPropertiesCoefficients;

// Appends the sets of one property to the table's.
template <class Get>
TransportTable::Fits copySets(std::size_t count, Get set, std::vector<TransportTable::Fit>& fits)
{
    // The offset is read before anything is appended: with 5 sets held and 2 to copy, the range is
    // first 5, count 2. A count of 0 leaves an empty range, which evaluates to 0.
    TransportTable::Fits f;
    f.first = static_cast<std::uint32_t>(fits.size());
    f.count = static_cast<std::uint32_t>(count);
    for (std::size_t k = 0; k < count; ++k) {
        const TransportPropertiesCoefficients& c = set(k);
        // The values must follow the member order of Fit, since this is aggregate initialisation.
        fits.push_back({c.getT2(), c.getA(), c.getB(), c.getC(), c.getD()});
    }
    return f;
}

TransportTable::Fits viscositySets(const TransportProperties& p, std::vector<TransportTable::Fit>& fits)
{
    return copySets(
        p.sizeV(), [&p](std::size_t k) -> const TransportPropertiesCoefficients& { return p.getVSet(k); }, fits);
}

TransportTable::Fits conductivitySets(const TransportProperties& p, std::vector<TransportTable::Fit>& fits)
{
    return copySets(
        p.sizeC(), [&p](std::size_t k) -> const TransportPropertiesCoefficients& { return p.getCSet(k); }, fits);
}

// The identities handed out so far; 0 is never one.
std::atomic<std::uint64_t> lastIdentity{0};

} // namespace

// fetch_add returns the previous value, so the first table gets 1 and 0 stays free to mean no
// table. Relaxed order is enough because only uniqueness matters.
TransportTable::TransportTable(const CandidateTable& table)
    : identity_(lastIdentity.fetch_add(1, std::memory_order_relaxed) + 1), gases_(table.entryCount()),
      kinds_(table.entryCount(), 0)
{
    std::unordered_map<std::string, std::uint32_t> byName;
    for (std::size_t c = 0; c < table.candidateCount(); ++c) {
        const CandidateTable::Entry& e = table.entry(c);
        // Condensed entries stay out so that a partner name resolves only to a gas; of equal names
        // the first entry is kept.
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
        // The limit of 1 g/mol parts the electron from the lightest positive ion, H+, at about
        // 1.007.
        g.electron = e.ion && e.M < 1.0;
        g.monatomic = f.size() == 1 && f[0].getNumber() == 1;
        // The electron carries both bits (3), another monatomic gas BASIS alone (1), and the rest
        // 0.
        kinds_[c] = static_cast<unsigned char>((g.monatomic || g.electron ? BASIS : 0) | (g.electron ? ELECTRON : 0));
        if (const TransportProperties* pure = s.getTransportProperties()) {
            g.viscosity = viscositySets(*pure, fits_);
            g.conductivity = conductivitySets(*pure, fits_);
        }
        g.firstPair = static_cast<std::uint32_t>(pairs_.size());
        if (const thermo::Species::InteractionMap* map = s.getInteractionTransportProperties()) {
            for (const auto& partner : *map) {
                auto found = byName.find(partner.first);
                // A partner that is no gaseous candidate, or has no viscosity data, gets no pair.
                if (found == byName.end() || !partner.second || !partner.second->hasV()) continue;
                pairs_.push_back({found->second, viscositySets(*partner.second, fits_)});
            }
        }
        // A gas's pairs are appended without interruption, so the growth since firstPair is their
        // number.
        g.pairCount = static_cast<std::uint32_t>(pairs_.size()) - g.firstPair;
    }
}

} // namespace reaction
