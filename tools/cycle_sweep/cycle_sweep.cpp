// The engine cycles over the whole design domain, on the feed page's road.
//
//   cycle_sweep [--seed N] [--chains M] [--steps K] [--part I --parts P] [--examples E] [--verbose]
//       M chains per cycle example (default 60) of K points (default 6),
//       over the first E examples of the list (default all: a run over the
//       first six draws the chains of a run before the J-2-like two-turbine
//       cycles joined the list),
//       each moving one setting in 1 % steps; prints the counts by verdict
//       and every fault (exit status 1 when there is one). With --parts P the
//       run takes every P-th chain from chain I: P processes side by side
//       run the whole sweep (the solves share the process's log).
//   cycle_sweep point FILE [pair=I] [pc=MPa] [of=x] [thrust=kN] [limit1=K]
//       [limit2=K] [eta=E] [pump=E] [injector=share] [gg=MPa] [arrangement=I]
//       one point of FILE (a path, or a name under examples/), as the feed
//       page gives it; exit status 0 when it balances, 1 when not, 2 when
//       FILE cannot be read, holds no turbopump cycle or fails before it.

#include "CycleChains.h"
#include "SizedEngine.h"
#include "input/ConfigFile.h"
#include "input/PropellantFeedSystem.h"
#include "runtime/Exception.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The project must be readable and hold a turbopump feed system before a
// point is run: the settings a point changes are the cycle's. Says why not
// (empty: it can be run).
std::string cannotRun(const std::string& path)
{
    thermo::input::ConfigFile project(path.c_str());
    try {
        project.read();
    } catch (const runtime::Exception& e) {
        return e.what();
    }
    if (!project.getPropellantFeedSystem().isTurbopumpFeedSystemSet())
        return "the project has no turbopump feed system, so no engine cycle to solve";
    return {};
}

int point(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "cycle_sweep point FILE [key=value ...]\n");
        return 2;
    }
    std::string path = argv[2];
    if (path.find('/') == std::string::npos) path = std::string(ZORVAN_SOURCE_DIR "/examples/") + path;
    cycledomain::Settings s;
    for (int i = 3; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        if (!eq) {
            std::fprintf(stderr, "not key=value: %s\n", argv[i]);
            return 2;
        }
        const std::string key(argv[i], static_cast<std::size_t>(eq - argv[i]));
        const double v = std::strtod(eq + 1, nullptr);
        if (key == "pair") s.pair = static_cast<int>(v);
        else if (key == "pc") s.pc = v * 1e6;
        else if (key == "of") s.ofFactor = v;
        else if (key == "thrust") s.thrust = v * 1e3;
        else if (key == "limit1") s.limit[0] = v;
        else if (key == "limit2") s.limit[1] = v;
        else if (key == "eta") s.turbineEta = v;
        else if (key == "pump") s.pumpEta = v;
        else if (key == "injector") s.injectorShare = v;
        else if (key == "gg") s.generatorPa = v * 1e6;
        else if (key == "arrangement") s.arrangement = static_cast<int>(v);
        else {
            std::fprintf(stderr, "unknown key %s\n", key.c_str());
            return 2;
        }
    }
    const std::string why = cannotRun(path);
    if (!why.empty()) {
        std::fprintf(stderr, "cycle_sweep: %s: %s\n", path.c_str(), why.c_str());
        return 2;
    }
    pagerun::Point p;
    try {
        p = cycledomain::run(path, s);
    } catch (const runtime::Exception& e) {
        // A failure before the cycle (the analysis) ends the point.
        std::fprintf(stderr, "cycle_sweep: %s: %s\n", path.c_str(), e.what());
        return 2;
    }
    std::printf("%s\n  %s\n", cycledomain::describe(path, s).c_str(), p.balanced ? "balanced" : p.said.c_str());
    std::printf("  generators %.4f/%.4f MPa at %.3f/%.3f K; gas at the chamber %.5f/%.5f MPa (pc %.5f); turbines "
                "%.3f kW; residual %.2e\n",
                p.generatorP[0] * 1e-6, p.generatorP[1] * 1e-6, p.generatorT[0], p.generatorT[1],
                p.injectorOutlet[0] * 1e-6, p.injectorOutlet[1] * 1e-6, p.pc * 1e-6, p.turbinePower * 1e-3,
                p.powerResidual);
    std::printf("  engine Is %.4f m/s, flow %.5f kg/s, generator exhaust %.5f kg/s; lines bring the chamber %.6f "
                "kg/s, it burns %.6f kg/s (gap %.2e)\n",
                p.engineIs, p.engineFlow, p.exhaust ? p.engineFlow - p.chamberInflow : 0.0, p.chamberInflow,
                p.chamberBurns,
                p.chamberBurns > 0 ? (p.chamberInflow - p.chamberBurns) / p.chamberBurns : 0.0);
    return p.balanced ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    sizedengine::loadDatabases();
    if (argc > 1 && std::string(argv[1]) == "point") return point(argc, argv);
    unsigned seed = 20261215u;
    int chains = 60, steps = 6, part = 0, parts = 1, count = cyclechains::exampleCount;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() { return i + 1 < argc ? std::strtoul(argv[++i], nullptr, 10) : 0ul; };
        if (a == "--seed") seed = static_cast<unsigned>(next());
        else if (a == "--chains") chains = static_cast<int>(next());
        else if (a == "--steps") steps = static_cast<int>(next());
        else if (a == "--part") part = static_cast<int>(next());
        else if (a == "--parts") parts = std::max(1, static_cast<int>(next()));
        else if (a == "--examples")
            count = std::clamp(static_cast<int>(next()), 1, cyclechains::exampleCount);
        else if (a == "--verbose") verbose = true;
        else {
            std::printf("cycle_sweep [--seed N] [--chains M] [--steps K] [--part I --parts P] [--examples E] [--verbose]\n"
                        "cycle_sweep point FILE [pair=I pc=MPa of=x thrust=kN limit1=K limit2=K eta=E pump=E "
                        "injector=share gg=MPa]\n");
            return a == "--help" ? 0 : 2;
        }
    }
    // Every chain draws from its own seed: the same chain whatever the
    // parts.
    cyclechains::Tally all;
    for (int j = part; j < count * chains; j += parts) {
        const cyclechains::Example& e = cyclechains::examples[j % count];
        const unsigned chainSeed = seed + static_cast<unsigned>(j);
        std::mt19937 random(chainSeed);
        const cyclechains::Chain c = cyclechains::draw(random, e);
        cyclechains::runChain(c, steps, "seed " + std::to_string(chainSeed), all, [&](const std::string& line) {
            if (verbose) std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
    }
    std::printf("cycle sweep, seed %u: %d chains of %d points, %d points\n", seed,
                count * chains, steps, all.points);
    for (const auto& v : all.verdicts) std::printf("  %6d  %s\n", v.second, v.first.c_str());
    std::printf("faults: %zu\n", all.faults.size());
    for (const auto& f : all.faults) std::printf("  %s\n", f.c_str());
    return all.faults.empty() ? 0 : 1;
}
