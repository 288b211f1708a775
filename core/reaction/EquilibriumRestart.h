#pragma once

namespace reaction {

class Equilibrium;

// The ways a failed equilibrium solve is started again, in the order the
// analyses try them. After each the caller sets its state again and solves
// with the condensed phases admitted at once.
enum class Restart {
    // the start raised to at least a floor temperature, the ions dropped
    WarmerWithoutIons,
    // the start raised again and at least 500 cycles allowed
    MoreCycles,
    // a fresh uniform start from the usual start temperature, for a gas the
    // earlier attempts stranded (cold, fuel-rich, its carbon not yet
    // condensed) where going on from their composition cannot recover
    FreshUniform,
};

// Prepares e for the given restart. floorT is the start temperature the two
// warmer restarts raise a colder start to; the fresh start ignores it.
void prepareRestart(Equilibrium& e, Restart step, double floorT);

} // namespace reaction
