#include "thermal/PassAhead.h"

#include "thermal/Nozzle.h"
#include "thermal/NozzleSection.h"
#include "thermal/Radiation.h"

#include <algorithm>

namespace design {
namespace thermal {

PassAhead::PassAhead(Nozzle& model, const StagnationParameters& core, const std::vector<double>* L)
    : core_(core), starts_(core.beginPass()), radiation_(L != nullptr)
{
    const std::size_t n = std::size_t(std::max(model.getNumberOfSections(), 0));
    stations_.reserve(n);
    firstWall_.reserve(n + 1);
    firstNeed_.reserve(n + 1);
    walls_.reserve(2 * n);
    needed_.reserve(2 * n);
    firstWall_.push_back(0);
    firstNeed_.push_back(0);
    for (std::size_t i = 0; i < n; ++i) {
        NozzleSection* s = model.getSection(int(i));
        stations_.push_back(s);
        for (int p = 0; p < s->getPasses(); ++p) {
            const double T = s->getTwg(p);
            walls_.push_back(T);
            // A few dozen walls: a look along the list costs less than
            // hashing them.
            if (!core.knowsHspec(T) && std::find(needed_.begin(), needed_.end(), T) == needed_.end())
                needed_.push_back(T);
        }
        firstWall_.push_back(walls_.size());
        firstNeed_.push_back(needed_.size());
    }
    enthalpies_.resize(needed_.size());
    enthalpyDone_.reset(new std::atomic<bool>[needed_.size()]);
    for (std::size_t k = 0; k < needed_.size(); ++k) enthalpyDone_[k].store(false, std::memory_order_relaxed);
    if (!needed_.empty()) frozen_ = core.prepareHspecAhead();
    if (radiation_) {
        beamLength_ = *L;
        for (std::size_t i = 0; i < n; ++i) prepared_.push_back(stations_[i]->isGasRadiationPrepared(beamLength_[i]));
        made_.resize(n);
        absorptivity_.resize(walls_.size());
    }
    radiationDone_.reset(new std::atomic<bool>[n]);
    for (std::size_t i = 0; i < n; ++i) radiationDone_[i].store(false, std::memory_order_relaxed);
}

void PassAhead::help() noexcept
{
    // From the last station back, so that the march, coming from the first,
    // meets what is done and the two share the stations between them.
    for (std::size_t i = stations_.size(); i-- > 0;) {
        if (i <= marched_.load(std::memory_order_acquire)) break;
        for (std::size_t k = firstNeed_[i]; k < firstNeed_[i + 1]; ++k) {
            enthalpies_[k] = core_.computeHspecAhead(needed_[k], frozen_, starts_.get());
            enthalpyDone_[k].store(true, std::memory_order_release);
        }
    }
    if (!radiation_) return;
    for (std::size_t i = nextRadiation_++; i < stations_.size(); i = nextRadiation_++) {
        try {
            absorptivities(i, absorptivity_.data());
            radiationDone_[i].store(true, std::memory_order_release);
        } catch (...) {
        }
    }
}

void PassAhead::takeEnthalpies(std::size_t station)
{
    marched_.store(station, std::memory_order_release);
    for (std::size_t k = firstNeed_[station]; k < firstNeed_[station + 1]; ++k) {
        if (!enthalpyDone_[k].load(std::memory_order_acquire)) continue;
        StagnationParameters::HspecAhead& value = enthalpies_[k];
        if (value.ok && !core_.knowsHspec(needed_[k])) core_.takeHspecAhead(needed_[k], value);
    }
}

void PassAhead::finishRadiation(std::vector<double>& ag)
{
    const std::size_t taken = nextRadiation_.exchange(stations_.size());
    ag.resize(walls_.size());
    for (std::size_t i = 0; i < stations_.size(); ++i) {
        NozzleSection& s = *stations_[i];
        if (i < taken && radiationDone_[i].load(std::memory_order_acquire)) {
            if (!prepared_[i]) s.takeGasRadiation(std::move(made_[i]));
            std::copy(absorptivity_.begin() + std::ptrdiff_t(firstWall_[i]),
                      absorptivity_.begin() + std::ptrdiff_t(firstWall_[i + 1]), ag.begin() + std::ptrdiff_t(firstWall_[i]));
            continue;
        }
        // The helper has not begun the station, or not finished it: its gas,
        // if the helper makes one, is left to it.
        s.prepareGasRadiation(beamLength_[i]);
        for (std::size_t w = firstWall_[i]; w < firstWall_[i + 1]; ++w) ag[w] = s.getGasAbsorptivity(walls_[w]);
    }
}

void PassAhead::absorptivities(std::size_t i, double* out)
{
    const NozzleSection& s = *stations_[i];
    if (!prepared_[i]) {
        made_[i] = s.makeGasRadiation(beamLength_[i]);
        for (std::size_t w = firstWall_[i]; w < firstWall_[i + 1]; ++w) out[w] = s.getGasAbsorptivity(made_[i], walls_[w]);
        return;
    }
    for (std::size_t w = firstWall_[i]; w < firstWall_[i + 1]; ++w) out[w] = s.getGasAbsorptivity(walls_[w]);
}

} // namespace thermal
} // namespace design
