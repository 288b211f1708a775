#pragma once

#include "thermal/NozzleSection.h"
#include "thermal/StagnationParameters.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace design {
namespace thermal {

class Nozzle;

// The work of one pass of the thermal solve that does not wait for the film
// march, done ahead by a helper task beside it: the core gas's enthalpy at
// the stations' wall temperatures, which the boundary-layer integral takes
// station after station, and the gas radiation's absorptivities at them. The
// march's thread takes what the helper has finished and does the rest itself
// instead of waiting for it (on a busy machine a helper thread can be kept
// off the processor for milliseconds). A value is the same whichever thread
// works it out, and an enthalpy's messages are logged when the march takes
// it, where it would have computed it.
//
//   PassAhead ahead(model, sp0, &beamLengths);   // on the march's thread
//   helpers.run([&ahead] { ahead.help(); });
//   for each station i: ahead.takeEnthalpies(i); ...the integral...
//   ahead.finishRadiation(ag);                   // after the march
//
// Made on the march's thread from the wall temperatures the pass starts
// from; the model and the stagnation parameters must outlive the helper.
class PassAhead {
public:
    // With radiation, L holds every station's mean beam length; a station
    // whose radiating gas is not prepared for it gets one made by whichever
    // thread works the station out, and the march's thread hands it over.
    PassAhead(Nozzle& model, const StagnationParameters& core, const std::vector<double>* L);
    PassAhead(const PassAhead&) = delete;
    PassAhead& operator=(const PassAhead&) = delete;

    // The helper's part: the enthalpies from the last station back to the
    // march, then the absorptivities. Anything that fails is left to the
    // march's thread, which meets it again in its turn.
    void help() noexcept;

    // On the march's thread before the integral of station i: the
    // enthalpies the helper has finished that station i is the first to
    // need join the core gas's memo, and the helper stops short of it.
    void takeEnthalpies(std::size_t station);

    // On the march's thread after the march: every station's absorptivities
    // into ag (station i's passes from firstWall(i) on); the first failure
    // in station order is thrown.
    void finishRadiation(std::vector<double>& ag);
    std::size_t firstWall(std::size_t station) const { return firstWall_[station]; }

private:
    // The helper's work on a station: its gas when not prepared, then its
    // absorptivities.
    void absorptivities(std::size_t station, double* out);

    const StagnationParameters& core_;
    std::vector<NozzleSection*> stations_;
    // The wall temperatures the pass starts from, read before the march
    // clears the stations' per-pass results around them, and where each
    // station's begin.
    std::vector<double> walls_;
    std::vector<std::size_t> firstWall_;

    // The wall temperatures the core gas's memo does not hold, each once,
    // in the order the stations first need them; station i's are
    // [firstNeed_[i], firstNeed_[i + 1]).
    std::vector<double> needed_;
    std::vector<std::size_t> firstNeed_;
    // The helper's own hold on the core gas's frozen products.
    StagnationParameters::FrozenProducts frozen_;
    // The equilibria the pass's enthalpies above the frozen limit start from.
    std::shared_ptr<const StagnationParameters::WallGas> starts_;
    std::vector<StagnationParameters::HspecAhead> enthalpies_;
    std::unique_ptr<std::atomic<bool>[]> enthalpyDone_;
    // The station the march has come to; the helper works back to it.
    std::atomic<std::size_t> marched_{0};

    bool radiation_;
    std::vector<double> beamLength_;
    // Stations whose radiating gas is prepared for their beam length, and
    // the gases the helper made for the others.
    std::vector<char> prepared_;
    std::vector<NozzleSection::GasRadiation> made_;
    std::vector<double> absorptivity_;
    std::unique_ptr<std::atomic<bool>[]> radiationDone_;
    std::atomic<std::size_t> nextRadiation_{0};
};

} // namespace thermal
} // namespace design
