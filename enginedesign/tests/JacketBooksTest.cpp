// The cooling jacket's books, on the thermal page's road: project files as a
// user writes them (the cooled example and its neighbours), the chamber
// page's sizing and the thermal page's run. At every station of a solved
// jacket the mass flux is the flow through the passage's real area, the
// coolant's total enthalpy grows by the heat the wall passes, the flow stays
// below its own sound speed, and no liquid stands above its boiling point; a
// jacket that chokes or boils says so, and a wrong setting is refused before
// the solve with the segment and the cause.
#include "LogCapture.h"
#include "SizedEngine.h"
#include "SizedOnThePage.h"
#include "SweepSize.h"
#include "enginedesign/ThermalModelBuild.h"
#include "input/ChamberCooling.h"
#include "input/ConfigFile.h"
#include "thermal/Nozzle.h"
#include "thermal/NozzleSection.h"
#include "thermal/cooling/RadiativeCooling.h"
#include "thermal/cooling/RegenerativeCooling.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Species.h"
#include "math/interpolation/Interpolation.h"
#include "math/interpolation/Interpolation2D.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using design::thermal::NozzleSection;
using design::thermal::RegenerativeCooling;

struct Answers : enginedesign::thermal::CoolantQuestions {
    void stateMissing(bool) override {}
    bool proceedWithoutTables(bool, const std::string&) override { return true; }
};

std::string textOf(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string exampleText() { return textOf(ZORVAN_SOURCE_DIR "/examples/lox-lh2-regen.cfg"); }
std::string rl10Text() { return textOf(ZORVAN_SOURCE_DIR "/thermal/tests/fixtures/rl10a-3-3a.cfg"); }

// The text between the first `from` at or after `at` and the `to` after it.
std::size_t find(const std::string& text, const std::string& what, std::size_t at = 0)
{
    const std::size_t k = text.find(what, at);
    if (k == std::string::npos) throw std::runtime_error("the example has no " + what);
    return k;
}

void replace(std::string& text, const std::string& what, const std::string& with)
{
    const std::size_t k = find(text, what);
    text.replace(k, what.size(), with);
}

// What a run of a project gives: the failure, or every station of every
// jacket.
struct Station {
    double x, T, p, w, rho, area, mdot, a;
    double heat; // W per unit coolant flow from the wall between this station and the one before it in x
};
struct Segment {
    std::string id;
    bool twoPass = false, opposite = false;
    // The coolant's species and mass fractions.
    std::vector<std::pair<const thermo::Species*, double>> coolant;
    int first = 0, last = 0;
    std::vector<Station> stations;
    double inT = 0, inP = 0, outT = 0, outP = 0;
};
struct Outcome {
    std::string failure;
    // Whether the failure came from the chamber page's sizing, before any
    // cooling was built.
    bool sizing = false;
    std::vector<Segment> jackets;
    // Every wall segment's first and last station, in wall order.
    std::vector<std::pair<int, int>> ranges;
    // The warnings and errors the run logged.
    std::string warnings, errors;
    // Every station's gas-side wall temperature (each pass its segment
    // works on), the temperature of the wall's cold face (the coolant's side
    // or the outer surface that radiates) and the gas's stagnation
    // temperature, K, as the thermal page shows them.
    struct Wall {
        std::string segment;
        double x, hot, cold, gas;
    };
    std::vector<Wall> walls;
};

Outcome runText(const std::string& text)
{
    sizedengine::loadDatabases();
    // ctest runs each case in a process of its own, side by side: one file
    // per process.
    const std::string path = ::testing::TempDir() + "jacket-books-" + std::to_string(::getpid()) + ".cfg";
    std::ofstream(path, std::ios::binary) << text;
    Outcome r;
    testing_support::LogCapture log;
    try {
        thermo::input::ConfigFile project(path.c_str());
        project.read();
        r.sizing = true;
        pagesizing::Engine e = pagesizing::sizeOnThePage(project, true);
        r.sizing = false;
        Answers questions;
        const enginedesign::thermal::RunOptions options;
        const thermo::input::ChamberCooling& cooling = project.getChamberCooling();
        auto m = enginedesign::thermal::buildThermalModel(e.nozzle.get(), cooling, options, questions);
        try {
            enginedesign::thermal::solveThermalModel(*m, cooling, options);
        } catch (const std::exception&) {
            for (int i = 0; i < m->getNumberOfWallCoolings(); ++i)
                r.ranges.push_back({m->getWallCooling(i)->getStartIndex(), m->getWallCooling(i)->getEndIndex()});
            throw;
        }
        for (int i = 0; i < m->getNumberOfWallCoolings(); ++i)
            r.ranges.push_back({m->getWallCooling(i)->getStartIndex(), m->getWallCooling(i)->getEndIndex()});
        for (int i = 0; i < m->getNumberOfWallCoolings(); ++i) {
            design::thermal::WallCooling* c = m->getWallCooling(i);
            auto* jacket = dynamic_cast<RegenerativeCooling*>(c);
            auto* radiating = dynamic_cast<const design::thermal::RadiativeCooling*>(c);
            const std::string& id = c->getId();
            // A two-pass bundle's second pass in the coolant's flow (the one
            // whose name the bundle keeps) works on the stations' second wall
            // temperature.
            const bool clone = id.size() >= 6 && id.compare(id.size() - 6, 6, "_pass1") == 0;
            const int pass = jacket && jacket->isTwoPass() && !clone ? 1 : 0;
            for (int k = c->getStartIndex(); k <= c->getEndIndex() && (jacket || radiating); ++k) {
                const NozzleSection& st = *m->getSection(k);
                const int n = k - c->getStartIndex();
                r.walls.push_back({c->getId(), st.getX(), st.getTwg(pass),
                                   jacket ? jacket->getTwc(n) : radiating->getTwc(n), st.getT0()});
            }
        }
        for (int i = 0; i < m->getNumberOfWallCoolings(); ++i) {
            auto* j = dynamic_cast<RegenerativeCooling*>(m->getWallCooling(i));
            if (!j) continue;
            Segment s;
            s.id = j->getId();
            s.first = j->getStartIndex();
            s.last = j->getEndIndex();
            // A two-pass bundle's flow goes down half its tubes and back up
            // the other half: each pass carries the whole flow through half
            // the bundle's area.
            const double mdot = m->getMdot() * j->getMDot() * (j->isTwoPass() ? 2.0 : 1.0);
            s.twoPass = j->isTwoPass();
            // Each end's flux as the wall between the stations takes it: a
            // film slot's station is bare on its upstream side.
            auto q = [&](int k, int other) {
                return m->getSection(k)->getQToward(0, m->getApproach(), *m->getSection(other));
            };
            for (int k = s.first; k <= s.last; ++k) {
                const int n = k - s.first;
                const double heat = k > s.first ? RegenerativeCooling::wallHeat(*m->getSection(k - 1), *m->getSection(k),
                                                                                q(k - 1, k), q(k, k - 1), mdot)
                                                : 0.0;
                s.stations.push_back({m->getSection(k)->getX(), j->getTc(n), j->getPc(n), j->getWc(n), j->getRhoc(n),
                                      j->getFlowArea(m.get(), k), mdot, j->getSoundSpeed(n), heat});
            }
            s.opposite = j->isOppositeFlow();
            if (auto* c = j->getCoolant())
                for (unsigned i = 0; i < c->size(); ++i)
                    s.coolant.push_back({c->getSpecies(int(i)), c->size() == 1 ? 1.0 : c->getMassFraction(int(i))});
            s.inT = j->getCoolantInputT();
            s.inP = j->getCoolantInputP();
            s.outT = j->getCoolantOutputT();
            s.outP = j->getCoolantOutputP();
            r.jackets.push_back(s);
        }
    } catch (const std::exception& ex) {
        r.failure = ex.what();
    }
    r.warnings = log.warnings();
    r.errors = log.errors();
    return r;
}

void print(const char* name, const Outcome& r)
{
    if (!r.failure.empty()) {
        std::printf("%s: FAILED %s;", name, r.failure.c_str());
        for (const auto& g : r.ranges) std::printf(" %d..%d", g.first, g.second);
        std::printf("\n");
        return;
    }
    for (const Segment& s : r.jackets) {
        double worst = 0;
        for (const Station& st : s.stations)
            worst = std::max(worst, std::fabs(st.rho * st.w * st.area / st.mdot - 1.0));
        std::printf("%s: %s stations %d..%d, in %.2f K %.3f MPa, out %.2f K %.3f MPa, |rho w A / mdot - 1| %.4g\n",
                    name, s.id.c_str(), s.first, s.last, s.inT, s.inP / 1e6, s.outT, s.outP / 1e6, worst);
    }
}

std::string coolant(const char* name, double mf, double T, double p)
{
    char text[400];
    std::snprintf(text, sizeof text,
                  "{ name = \"%s\"; massFraction = %g; T : { value = %g; unit = \"K\"; }; p : { value = %g; unit = "
                  "\"MPa\"; }; }",
                  name, mf, T, p);
    return text;
}

std::string withCoolant(const std::string& list, double flow)
{
    std::string t = exampleText();
    const std::size_t a = find(t, "coolant = (");
    const std::size_t b = find(t, ");", a);
    t.replace(a, b + 2 - a, "coolant = ( " + list + " );");
    replace(t, "flowrate = 0.08;", "flowrate = " + std::to_string(flow) + ";");
    return t;
}

// The jacket text [a, b) of t replaced by `channels` in two chained parts
// split at x (m): the chamber's up to x fed by the nozzle's from x to the
// skirt, which take the coolant.
std::string chained(std::string t, std::size_t a, std::size_t b, std::string channels, double x)
{
    std::string chamber = channels;
    replace(channels, "id = \"channels\";", "id = \"nozzle\";");
    char at[40];
    std::snprintf(at, sizeof at, "value = %.4f;", x);
    replace(channels, "location :\n        {\n          value = 0.0;",
            std::string("location :\n        {\n          ") + at);
    replace(chamber, "id = \"channels\";", "id = \"chamber\";");
    const std::size_t c = find(chamber, "coolant = (");
    const std::size_t d = find(chamber, ");", c);
    chamber.replace(c, d + 2 - c, "coolantFrom = \"nozzle\";");
    t.replace(a, b - a, chamber + channels);
    return t;
}

// The example's jacket split at x (m): the chamber's channels up to x fed
// by the nozzle's from x to the skirt, which take the hydrogen.
std::string splitAt(double x)
{
    std::string t = exampleText();
    const std::size_t a = find(t, "    {\n      channelJacketDesign :");
    const std::size_t b = find(t, "    {\n      radiationCooling :");
    std::string nozzle = t.substr(a, b - a);
    // Channels of 1.5 mm and fins of at least 1 mm, their count what the
    // narrowest circumference of each part takes: a valid jacket wherever
    // it is split.
    replace(nozzle, "value = 2.5;", "value = 1.5;");
    replace(nozzle, "value = 5.0;", "value = 1.5;");
    replace(nozzle, "n = 360;",
            "b1 : { value = 1.0; unit = \"mm\"; }; bmin : { value = 1.0; unit = \"mm\"; }; b2 : { value = 1.0; unit = "
            "\"mm\"; };");
    return chained(std::move(t), a, b, std::move(nozzle), x);
}

// The example's channels (300 of them, so that a helix of 30 degrees still
// leaves fins) at the helix angle gamma, degrees.
std::string helical(double gamma)
{
    std::string t = exampleText();
    replace(t, "gamma :\n        {\n          value = 0.0;",
            "gamma :\n        {\n          value = " + std::to_string(gamma) + ";");
    replace(t, "n = 360;", "n = 300;");
    return t;
}

// At every station of every jacket the mass flux times the flow area is the
// coolant flow: straight and helical channels and tubes carry the flow
// through their whole cross-section (a two-pass bundle's each pass through
// half of it).
TEST(JacketBooks, MassFluxIsTheFlowThroughThePassagesWholeArea)
{
    struct Case {
        std::string name, text;
    };
    std::vector<Case> cases;
    for (double gamma : {0.0, 10.0, 20.0, 30.0}) cases.push_back({"channels at " + std::to_string(gamma), helical(gamma)});
    // The RL10A-3-3A's tube bundles (helical tubes: Solve.DesignModeSizesHelicalTubesFromNothing).
    cases.push_back({"tubes", rl10Text()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = runText(c.text);
        print(c.name.c_str(), r);
        ASSERT_EQ(r.failure, "");
        ASSERT_FALSE(r.jackets.empty());
        for (const Segment& s : r.jackets)
            for (const Station& st : s.stations)
                EXPECT_NEAR(st.rho * st.w * st.area / st.mdot, 1.0, 1e-6) << s.id << " at x=" << st.x;
    }
}

// Split anywhere along the wall, the chamber's channels fed by the
// nozzle's, the two jackets and the skirt lie on disjoint, contiguous
// station ranges and the chain solves.
TEST(JacketBooks, SplitAnywhereSolvesOnDisjointStations)
{
    for (int k = 0; k <= 28; ++k) {
        const double x = 0.3 + 0.05 * k;
        SCOPED_TRACE(x);
        const Outcome r = runText(splitAt(x));
        EXPECT_EQ(r.failure, "");
        ASSERT_GE(r.ranges.size(), 3u);
        EXPECT_EQ(r.ranges.front().first, 0);
        for (std::size_t i = 0; i < r.ranges.size(); ++i) {
            EXPECT_LE(r.ranges[i].first, r.ranges[i].second) << i;
            if (i > 0) {
                EXPECT_EQ(r.ranges[i].first, r.ranges[i - 1].second + 1) << i;
            }
        }
        if (r.failure.empty()) {
            ASSERT_EQ(r.jackets.size(), 2u);
            // The chamber's channels take the nozzle's outlet as it is.
            EXPECT_EQ(r.jackets[0].inT, r.jackets[1].outT);
            EXPECT_EQ(r.jackets[0].inP, r.jackets[1].outP);
        }
    }
}

double machOf(const Station& s) { return s.w / s.a; }

// The energy of the coolant includes its kinetic energy, and the flow
// chokes only where its Mach number by its own sound speed approaches 1:
// the example's hydrogen entering at 8 to 11 MPa and methane entering at 6
// to 10 MPa either pass the whole jacket below their sound speed, boil,
// leave their tables as a vapour, or choke saying so near Mach 1.
TEST(JacketBooks, ChokesOnlyNearItsOwnSoundSpeed)
{
    auto judge = [](const std::string& name, const Outcome& r) {
        print(name.c_str(), r);
        if (r.failure.empty()) {
            double mach = 0;
            for (const Station& s : r.jackets.at(0).stations) mach = std::max(mach, machOf(s));
            std::printf("  highest Mach %.3f\n", mach);
            EXPECT_LT(mach, 1.0);
            return;
        }
        if (r.failure.find("boils") != std::string::npos) return;
        // Below its critical pressure just above its critical temperature
        // the coolant is a vapour its tables do not hold: the march stops
        // there, saying so.
        if (r.failure.find("Coolant leaves its tables") != std::string::npos) return;
        ASSERT_EQ(r.failure.rfind("Coolant flow choked in cooling jacket in segment channels at station ", 0), 0u)
            << r.failure;
        const std::size_t at = r.failure.find(": Mach ");
        ASSERT_NE(at, std::string::npos) << r.failure;
        EXPECT_GE(std::stod(r.failure.substr(at + 7)), 0.85) << r.failure;
    };
    for (const double p : {8.0, 9.0, 10.0, 11.0}) {
        SCOPED_TRACE(p);
        std::string t = exampleText();
        replace(t, "value = 16.0;", "value = " + std::to_string(p) + ";");
        judge("H2 in at " + std::to_string(p) + " MPa", runText(t));
    }
    for (const double p : {6.0, 7.0, 8.0, 10.0}) {
        SCOPED_TRACE(p);
        judge("CH4 in at 110 K, " + std::to_string(p) + " MPa", runText(withCoolant(coolant("CH4(L)", 1, 110, p), 0.25)));
    }
}

// Every coolant step settles, and says nothing: methane entering at 110 K
// and 6 or 7 MPa crosses its critical pressure below its critical
// temperature near the throat, where its tables turn steep and the plain
// iteration of a step overshoots; the step is then bisected to its balance
// instead of ending on whatever its last iterate was. The example's
// hydrogen settles every step too.
TEST(JacketBooks, StepsThroughTheCriticalPointSettle)
{
    struct Case {
        const char* name;
        std::string text;
        bool solves;
    };
    const Case cases[] = {
        {"CH4 in at 110 K, 6 MPa", withCoolant(coolant("CH4(L)", 1, 110, 6), 0.25), false},
        {"CH4 in at 110 K, 7 MPa", withCoolant(coolant("CH4(L)", 1, 110, 7), 0.25), false},
        {"the example", exampleText(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = runText(c.text);
        print(c.name, r);
        EXPECT_EQ(r.warnings.find("did not settle"), std::string::npos) << r.warnings;
        if (c.solves) {
            EXPECT_EQ(r.failure, "");
        }
    }
}

// A liquid stops where it boils: one species at its boiling point, a
// species listed twice as one, a mixture at its bubble point, RP-1 below
// its critical pressure; a coolant that enters as vapour is refused before
// the solve.
TEST(JacketBooks, BoilsWhereTheFluidSays)
{
    struct Case {
        const char* name;
        std::string coolants;
        double flow;
        const char* says;
    };
    const Case cases[] = {
        {"ethanol and water", coolant("C2H5OH(L)", 0.75, 300, 3) + ", " + coolant("H2O(L)", 0.25, 300, 3), 0.25,
         "Coolant boils in cooling jacket in segment channels at station "},
        {"methane listed twice", coolant("CH4(L)", 0.5, 120, 2.5) + ", " + coolant("CH4(L)", 0.5, 120, 2.5), 0.25,
         "Coolant boils in cooling jacket in segment channels at station "},
        {"methane", coolant("CH4(L)", 1, 120, 2.5), 0.25, "Coolant boils in cooling jacket in segment channels at station "},
        {"RP-1", coolant("RP-1", 1, 300, 2), 0.14, "Coolant boils in cooling jacket in segment channels at station "},
        {"methane vapour", coolant("CH4(L)", 1, 160, 1), 0.25,
         "The coolant of cooling segment channels enters at 160.00 K and 1.000 MPa, at or past its boiling point 14"},
        {"hydrogen vapour", coolant("H2(L)", 1, 32, 1), 0.08,
         "The coolant of cooling segment channels enters at 32.00 K and 1.000 MPa, at or past its boiling point 31."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = runText(withCoolant(c.coolants, c.flow));
        print(c.name, r);
        EXPECT_EQ(r.failure.rfind(c.says, 0), 0u) << r.failure;
        // The log says it in sentences, each ending with its full stop.
        EXPECT_NE(r.errors.find(c.says), std::string::npos) << r.errors;
        std::istringstream lines(r.errors);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty()) {
                EXPECT_EQ(line.back(), '.') << line;
            }
        }
    }
    // The mixture names its bubble point, and the two listings of one
    // species boil where the one does.
    const Outcome mixture = runText(withCoolant(cases[0].coolants, 0.25));
    EXPECT_NE(mixture.failure.find("bubble point"), std::string::npos) << mixture.failure;
    EXPECT_EQ(runText(withCoolant(cases[1].coolants, 0.25)).failure, runText(withCoolant(cases[2].coolants, 0.25)).failure);
    // RP-1's saturation data stop at 600 K, below its pseudo-critical point
    // (676 K, 2.17 MPa): beyond them its vapour-pressure line goes on, and
    // at 1.7 MPa it boils near 655 K, not where the data stop.
    const Outcome rp1 = runText(withCoolant(cases[3].coolants, cases[3].flow));
    const std::size_t at = rp1.failure.find("boiling point ");
    ASSERT_NE(at, std::string::npos) << rp1.failure;
    EXPECT_NEAR(std::stod(rp1.failure.substr(at + 14)), 655.0, 10.0) << rp1.failure;
}

// The saturation pressure of water at T (K), Pa: the IAPWS-IF97 saturation
// equation, an oracle independent of the property tables.
double waterSaturationPressure(double T)
{
    static const double n[] = {0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5,
                               -0.32325550322333e7, 0.14915108613530e2,  -0.48232657361591e4, 0.40511340542057e6,
                               -0.23855557567849,   0.65017534844798e3};
    const double t = T + n[8] / (T - n[9]);
    const double A = t * t + n[0] * t + n[1], B = n[2] * t * t + n[3] * t + n[4], C = n[5] * t * t + n[6] * t + n[7];
    const double x = 2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C));
    return 1e6 * x * x * x * x;
}

// The number after `key` in a message.
double numberAfter(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find(key);
    if (at == std::string::npos) throw std::runtime_error("no " + key + " in: " + text);
    return std::stod(text.substr(at + key.size()));
}

// The number that ends just before `key` in a message: a stop names the
// state it reached as "<T> K at <p> MPa", wherever in the message that
// stands.
double numberBefore(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find(key);
    if (at == std::string::npos) throw std::runtime_error("no " + key + " in: " + text);
    std::size_t from = at;
    while (from > 0 && (std::isdigit(static_cast<unsigned char>(text[from - 1])) || text[from - 1] == '.' ||
                        text[from - 1] == '-'))
        --from;
    if (from == at) throw std::runtime_error("no number before " + key + " in: " + text);
    return std::stod(text.substr(from, at - from));
}

// At and above its critical pressure a coolant heats through its critical
// temperature without boiling (water 22.064 MPa, N2O4 10.13 MPa, MMH
// 8.24 MPa, RP-1 2.17 MPa); below it, a table that stops short of the
// critical point is continued only up to it: water at 21 MPa boils where
// IAPWS-IF97 says, 642.98 K.
TEST(JacketBooks, NothingBoilsAboveItsCriticalPressure)
{
    struct Case {
        const char* species;
        double T, p, flow;
    };
    const Case cases[] = {
        {"H2O(L)", 300, 30, 0.1},    {"N2O4(L)", 290, 15, 0.1}, {"N2O4(L)", 290, 15, 0.2},
        {"CH6N2(L)", 290, 12, 0.1}, {"CH6N2(L)", 290, 12, 0.2}, {"RP-1", 300, 10, 0.1},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.species) + " in at " + std::to_string(c.p) + " MPa, flow " +
                                 std::to_string(c.flow);
        SCOPED_TRACE(name);
        const Outcome r = runText(withCoolant(coolant(c.species, 1, c.T, c.p), c.flow));
        print(name.c_str(), r);
        EXPECT_EQ(r.failure, "");
    }
    const Outcome water = runText(withCoolant(coolant("H2O(L)", 1, 300, 21), 0.05));
    print("water at 21 MPa", water);
    ASSERT_EQ(water.failure.rfind("Coolant boils in cooling jacket in segment channels at station ", 0), 0u)
        << water.failure;
    EXPECT_NEAR(numberAfter(water.failure, "boiling point "), 642.98, 0.5) << water.failure;
}

// Below its critical pressure, from the critical temperature to the first
// temperature of its tables above it, a coolant is a vapour its tables do
// not hold (they run from the saturated liquid to the gas there): methane
// entering at 110 K and 7 MPa, and oxygen in a small chamber's channels,
// cross their critical pressure near their critical temperature and stop
// there, saying so, instead of solving on values between the liquid's and
// the gas's. The oxygen comes there as a gas expanding at Mach 0.9 by its
// own sound speed: it meets the gap in its tables before it meets its sound
// speed, and says so on its grid and on twice its stations, at the same
// place to within a station of the coarser grid and at the same vapour
// state (never a state on the liquid branch).
std::string withStations(std::string t, int factor);

TEST(JacketBooks, NoStateBetweenTheTablesBranches)
{
    const Outcome methane = runText(withCoolant(coolant("CH4(L)", 1, 110, 7), 0.25));
    print("CH4 in at 110 K, 7 MPa", methane);
    EXPECT_EQ(methane.failure.rfind("Coolant leaves its tables in cooling jacket in segment channels at station ", 0),
              0u)
        << methane.failure;
    EXPECT_NE(methane.failure.find("where its property tables hold no vapour"), std::string::npos) << methane.failure;

    std::string oxygen = withCoolant(coolant("O2(L)", 1, 90, 12.0), 1.5);
    replace(oxygen, "value = 1000.0;\n    unit = \"kN\"", "value = 100.0;\n    unit = \"kN\"");
    replace(oxygen, "n = 360;", "n = 142;");
    replace(oxygen, "value = 1.8;", "value = 0.57;");
    replace(oxygen, "value = 2.5;", "value = 1.2;");
    replace(oxygen, "value = 1.5;", "value = 1.0;");
    replace(oxygen, "value = 5.0;", "value = 2.5;");
    const char* stop = "Coolant leaves its tables in cooling jacket in segment channels at station ";
    const Outcome coarse = runText(oxygen), fine = runText(withStations(oxygen, 2));
    print("O2 in at 90 K, 12 MPa, 100 kN", coarse);
    print("the same on twice its stations", fine);
    for (const Outcome* r : {&coarse, &fine}) {
        ASSERT_EQ(r->failure.rfind(stop, 0), 0u) << r->failure;
        EXPECT_NE(r->failure.find("is vapour"), std::string::npos) << r->failure;
        // Oxygen's critical point: 154.58 K, 5.043 MPa (Schmidt and Wagner).
        EXPECT_GE(numberBefore(r->failure, " K at "), 154.58) << r->failure;
        EXPECT_LT(numberAfter(r->failure, " K at "), 5.043) << r->failure;
    }
    // Station k of the coarse grid is station 2k of the fine one.
    const double k = numberAfter(coarse.failure, stop), kFine = numberAfter(fine.failure, stop);
    EXPECT_LE(std::fabs(kFine - 2.0 * k), 2.0) << coarse.failure << " | " << fine.failure;
    EXPECT_NEAR(numberBefore(coarse.failure, " K at "), numberBefore(fine.failure, " K at "), 0.5)
        << coarse.failure << " | " << fine.failure;
    EXPECT_NEAR(numberAfter(coarse.failure, " K at "), numberAfter(fine.failure, " K at "), 0.05)
        << coarse.failure << " | " << fine.failure;
}

// A mixture boils where the components still below their critical
// temperatures alone reach its pressure: water with a quarter of ethanol
// at 5.47 MPa, past ethanol's critical temperature, boils where water's
// share of the vapour pressure is 5.47 MPa (IAPWS-IF97).
TEST(JacketBooks, AMixtureBoilsWhereItsLiquidComponentsReachItsPressure)
{
    const Outcome r =
        runText(withCoolant(coolant("H2O(L)", 0.75, 300, 5.47) + ", " + coolant("C2H5OH(L)", 0.25, 300, 5.47), 0.05));
    print("water and ethanol", r);
    ASSERT_EQ(r.failure.rfind("Coolant boils in cooling jacket in segment channels at station ", 0), 0u) << r.failure;
    const double Tb = numberAfter(r.failure, "bubble point "), p = 1e6 * numberAfter(r.failure, " K at ");
    EXPECT_GT(Tb, 514.71);
    const double water = 0.75 / 18.015, ethanol = 0.25 / 46.069;
    EXPECT_NEAR(water / (water + ethanol) * waterSaturationPressure(Tb), p, 0.02 * p) << r.failure;
}

// An inlet at or above the coolant's sound speed is refused before the
// march, naming the segment, the speed and the sound speed.
TEST(JacketBooks, AnInletFasterThanSoundIsRefused)
{
    std::string t = withCoolant(coolant("H2(L)", 1, 100, 3), 0.3);
    const Outcome r = runText(t);
    print("hydrogen at 100 K, 3 MPa", r);
    ASSERT_EQ(r.failure.rfind("The coolant of cooling segment channels enters at ", 0), 0u) << r.failure;
    const double w = numberAfter(r.failure, "enters at "), a = numberAfter(r.failure, "above its sound speed ");
    EXPECT_GE(w, a);
    EXPECT_GT(a, 500.0);
    EXPECT_NE(r.errors.find(r.failure), std::string::npos) << r.errors;
    EXPECT_TRUE(r.jackets.empty());
}

// A jacket without its flow, channels that do not fit and channels at a
// right angle to the wall are refused before the solve, with the segment
// (or the setting) and the cause.
TEST(JacketBooks, WrongSettingsAreRefusedWithTheSegmentAndTheCause)
{
    struct Case {
        const char *name, *from, *to, *says, *cause;
    };
    const Case cases[] = {
        {"no flowrate", "flowrate = 0.08;", "",
         "Regenerative cooling: cooling segment channels has no flowrate (the coolant's mass flow relative to the "
         "chamber's); a jacket that takes its own coolant needs it.",
         ""},
        {"420 channels", "n = 360;", "n = 420;", "Invalid configuration of channel wall jacket in segment channels: ",
         "the fin between channels is too narrow: "},
        {"channels round the wall", "gamma :\n        {\n          value = 0.0;", "gamma :\n        {\n          value = 90.0;",
         // Refused where the project is read, with the setting and its line.
         "Could not read configuration file ",
         ".channelJacketDesign.gamma\" (line 188) must be from 0 (along the wall) to below 90 degrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string t = exampleText();
        replace(t, c.from, c.to);
        const Outcome r = runText(t);
        EXPECT_EQ(r.failure.rfind(c.says, 0), 0u) << r.failure;
        EXPECT_NE(r.failure.find(c.cause), std::string::npos) << r.failure;
    }
}

// Channels given no angle run along the wall: the jacket solves as the same
// jacket given 0 degrees does, station for station, where the angle a
// right angle to the wall would be refused.
TEST(JacketBooks, ChannelsGivenNoAngleRunAlongTheWall)
{
    std::string t = exampleText();
    replace(t, "        gamma :\n        {\n          value = 0.0;\n          unit = \"degrees\";\n        };\n", "");
    const Outcome none = runText(t);
    ASSERT_EQ(none.failure, "");
    const Outcome along = runText(exampleText());
    ASSERT_EQ(along.failure, "");
    ASSERT_EQ(none.jackets.size(), along.jackets.size());
    ASSERT_FALSE(none.jackets.empty());
    for (std::size_t i = 0; i < none.jackets.size(); ++i) {
        SCOPED_TRACE(none.jackets[i].id);
        EXPECT_EQ(none.jackets[i].outT, along.jackets[i].outT);
        EXPECT_EQ(none.jackets[i].outP, along.jackets[i].outP);
        ASSERT_EQ(none.jackets[i].stations.size(), along.jackets[i].stations.size());
        for (std::size_t k = 0; k < none.jackets[i].stations.size(); ++k)
            EXPECT_EQ(none.jackets[i].stations[k].w, along.jackets[i].stations[k].w) << "station " << k;
    }
}

// The rise of the coolant's enthalpy from (T0, p0) to (T1, p1), J/kg,
// straight from the species' property tables along the straight line
// between them: the line is cut wherever it crosses a grid line of a table,
// so that within each piece the heat capacity is the table's bilinear
// surface, which the three-point Gauss rule integrates exactly (a table's
// cells next to a critical point hold steep ramps that a rule sampling at
// fixed points would step over, and the volume's slope jumps at each
// temperature grid line, where a rule sampling a piece's ends would take
// the next cell's); the slope (dh/dp)_T = v - T (dv/dT)_p with dv/dT the
// change of the volume across the density table's cell at the state's
// pressure (the derivative of the reciprocal of the table's density, linear
// in T within a cell, would bend the slope into a sawtooth over each cell
// and make the enthalpy hang on the path between two states), on the same
// pieces cut into at least twenty. False where a state lies outside a
// table.
double criticalPressureOf(const std::string& species);

bool enthalpyRise(const Segment& s, double T0, double p0, double T1, double p1, double& dh)
{
    // Each component of a mixture is at its own temperature in the
    // solution: its own up to 0.9 of its critical temperature, then rising
    // linearly to that temperature where the mixture reaches its
    // pseudo-critical one by Kay's rule (the mole-weighted mean of the
    // components' critical temperatures), then the mixture's less the
    // difference; over the same stretch its pressure is lifted linearly to
    // 1.1 times its critical pressure, where it is below that. A component
    // with the higher critical temperature, and a single coolant, are at
    // the mixture's temperature and pressure.
    struct Own {
        bool on = false;
        double from = 0, critical = 0, top = 0, lift = 0;
        double pressure(double t, double q) const
        {
            if (!on || t <= from || !(q < lift)) return q;
            return q + (t < top ? (t - from) / (top - from) : 1.0) * (lift - q);
        }
        double at(double t) const
        {
            if (!on || t <= from) return t;
            if (t < top) return from + (t - from) * (critical - from) / (top - from);
            return t - (top - critical);
        }
        double rate(double t) const { return !on || t <= from || t >= top ? 1.0 : (critical - from) / (top - from); }
        double mixtureAt(double ti) const
        {
            if (!on || ti <= from) return ti;
            if (ti < critical) return from + (ti - from) * (top - from) / (critical - from);
            return ti + (top - critical);
        }
    };
    std::vector<Own> own(s.coolant.size());
    if (s.coolant.size() > 1) {
        static const std::pair<const char*, double> published[] = {
            {"CH4(L)", 190.564}, {"C3H8(L)", 369.89}, {"C2H5OH(L)", 514.71}, {"H2O(L)", 647.096}, {"N2H4(L)", 653.15},
        };
        double moles = 0, top = 0;
        std::vector<double> Tc;
        for (const auto& c : s.coolant) {
            double t = 0;
            for (const auto& e : published)
                if (c.first->getName() == e.first) t = e.second;
            if (t == 0) throw std::runtime_error("no critical temperature for " + c.first->getName());
            Tc.push_back(t);
            moles += c.second / c.first->getM();
            top += c.second / c.first->getM() * t;
        }
        top /= moles;
        for (std::size_t i = 0; i < Tc.size(); ++i)
            if (Tc[i] < top) own[i] = {true, 0.9 * Tc[i], Tc[i], top, 1.1 * criticalPressureOf(s.coolant[i].first->getName())};
    }
    auto inside = [&](double t, double q) {
        for (std::size_t i = 0; i < s.coolant.size(); ++i) {
            const thermo::Species& c = *s.coolant[i].first;
            const double ti = own[i].at(t), qi = own[i].pressure(t, q);
            if (!c.checkCpTable(ti, qi, false) || !c.checkRhoTable(ti, qi, false)) return false;
        }
        return true;
    };
    if (!inside(T0, p0) || !inside(T1, p1)) return false;
    auto cp = [&](double t, double q) {
        double v = 0;
        for (std::size_t i = 0; i < s.coolant.size(); ++i) {
            const auto& c = s.coolant[i];
            v += c.second * 1000.0 * c.first->getInterpolatedCp(own[i].at(t), own[i].pressure(t, q), true) /
                 c.first->getM();
        }
        return v;
    };
    auto volume = [&](double t, double q) {
        double v = 0;
        for (std::size_t i = 0; i < s.coolant.size(); ++i)
            v += s.coolant[i].second / s.coolant[i].first->getInterpolatedRho(own[i].at(t), own[i].pressure(t, q), true);
        return v;
    };
    auto slope = [&](double t, double q) {
        double dvdT = 0;
        for (std::size_t k = 0; k < s.coolant.size(); ++k) {
            const auto& c = s.coolant[k];
            const double tk = own[k].at(t), qk = own[k].pressure(t, q);
            // The cell of the temperature axis that holds the component's
            // temperature (the one above on a grid line, the last at the
            // axis' end).
            const auto& x = c.first->getRhoTable()->getXData();
            std::size_t i = std::size_t(std::upper_bound(x.begin(), x.end(), tk) - x.begin());
            i = std::min(std::max<std::size_t>(i, 1), x.size() - 1) - 1;
            dvdT += c.second * own[k].rate(t) *
                    (1.0 / c.first->getInterpolatedRho(x[i + 1], qk, true) -
                     1.0 / c.first->getInterpolatedRho(x[i], qk, true)) /
                    (x[i + 1] - x[i]);
        }
        return volume(t, q) - t * dvdT;
    };
    // Where the line crosses the tables' grid lines, as fractions of it.
    constexpr int N = 20;
    std::vector<double> cuts;
    for (int k = 0; k <= N; ++k) cuts.push_back(double(k) / N);
    auto crossings = [&](const std::vector<double>& axis, double a, double b) {
        if (a == b) return;
        for (double g : axis)
            if ((g - a) * (g - b) < 0) cuts.push_back((g - a) / (b - a));
    };
    for (std::size_t i = 0; i < s.coolant.size(); ++i) {
        const auto& c = s.coolant[i];
        for (const auto* t : {c.first->getCpTable(), c.first->getRhoTable()}) {
            // A component's grid lines lie at its own temperatures.
            std::vector<double> x;
            for (double g : t->getXData()) x.push_back(own[i].mixtureAt(g));
            crossings(x, T0, T1);
            crossings(t->getYData(), own[i].pressure(T0, p0), own[i].pressure(T1, p1));
        }
        if (own[i].on) crossings({own[i].from, own[i].top}, T0, T1);
    }
    std::sort(cuts.begin(), cuts.end());
    auto rate = [&](double f) {
        const double t = T0 + (T1 - T0) * f, q = p0 + (p1 - p0) * f;
        return cp(t, q) * (T1 - T0) + slope(t, q) * (p1 - p0);
    };
    dh = 0;
    const double g = std::sqrt(0.6);
    for (std::size_t k = 1; k < cuts.size(); ++k) {
        const double a = cuts[k - 1], b = cuts[k], m = (a + b) / 2.0, h = (b - a) / 2.0;
        if (b > a) dh += h * (5.0 * rate(m - g * h) + 8.0 * rate(m) + 5.0 * rate(m + g * h)) / 9.0;
    }
    return true;
}

// One case of the sweep: a jacket, its coolant and its sizes drawn from the
// seed, as a project file.
struct Drawn {
    std::string name, text;
};

Drawn draw(unsigned seed)
{
    std::mt19937 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto scale = [&](std::string& t, const std::string& key, double lo, double hi) {
        // The value after the key's "value = ", scaled.
        const std::size_t k = find(t, key);
        const std::size_t v = find(t, "value = ", k) + 8;
        const std::size_t e = find(t, ";", v);
        const double x = std::stod(t.substr(v, e - v)) * uniform(lo, hi);
        t.replace(v, e - v, std::to_string(x));
    };
    char name[200];
    const int kind = int(uniform(0, 4));
    if (kind == 3) {
        // The example's jacket split somewhere along the wall.
        const double x = uniform(0.3, 1.7);
        std::string t = splitAt(x);
        scale(t, "wallThickness", 0.8, 1.3);
        std::snprintf(name, sizeof name, "example split at %.3f m", x);
        return {name, t};
    }
    if (kind == 2) {
        // The RL10A-3-3A's hydrogen tubes.
        std::string t = rl10Text();
        const double flow = 0.16512 * uniform(0.6, 1.5), p = uniform(5.5, 9.0), T = uniform(28.0, 40.0);
        replace(t, "flowrate = 0.16512;", "flowrate = " + std::to_string(flow) + ";");
        scale(t, "wallThickness", 0.8, 1.3);
        std::snprintf(name, sizeof name, "RL10 tubes, flow %.4f, H2 in at %.2f K %.2f MPa", flow, T, p);
        replace(t, "value = 32.19;", "value = " + std::to_string(T) + ";");
        replace(t, "value = 7.0879;", "value = " + std::to_string(p) + ";");
        return {name, t};
    }
    struct Fluid {
        const char* list;
        double T0, T1, p0, p1, flow0, flow1;
    };
    const Fluid fluids[] = {
        {"H2(L)", 25, 40, 8, 20, 0.05, 0.12},       {"CH4(L)", 100, 130, 5, 12, 0.15, 0.4},
        {"RP-1", 290, 330, 3, 15, 0.15, 0.5},       {"C2H5OH(L)", 290, 320, 3, 12, 0.15, 0.5},
        {"H2O(L)", 290, 320, 3, 15, 0.15, 0.5},     {"C2H5OH(L)+H2O(L)", 290, 320, 3, 12, 0.15, 0.5},
    };
    const Fluid& f = fluids[int(uniform(0, 6))];
    const double T = uniform(f.T0, f.T1), p = uniform(f.p0, f.p1), flow = uniform(f.flow0, f.flow1);
    std::string list;
    if (std::string(f.list) == "C2H5OH(L)+H2O(L)")
        list = coolant("C2H5OH(L)", 0.75, T, p) + ", " + coolant("H2O(L)", 0.25, T, p);
    else
        list = coolant(f.list, 1, T, p);
    std::string t = withCoolant(list, flow);
    const double gamma = uniform(0, 30);
    const int n = int(uniform(200, 330));
    replace(t, "gamma :\n        {\n          value = 0.0;", "gamma :\n        {\n          value = " + std::to_string(gamma) + ";");
    replace(t, "n = 360;", "n = " + std::to_string(n) + ";");
    scale(t, "wallThickness", 0.7, 1.5);
    scale(t, "height1", 0.8, 1.2);
    scale(t, "height_min", 0.8, 1.2);
    scale(t, "height2", 0.8, 1.2);
    scale(t, "a1 :", 0.8, 1.1);
    scale(t, "amin :", 0.8, 1.1);
    std::snprintf(name, sizeof name, "channels, %s in at %.2f K %.2f MPa, flow %.4f, gamma %.1f, %d channels", f.list,
                  T, p, flow, gamma, n);
    return {name, t};
}

// The station count of a project.
std::string withStations(std::string t, int factor)
{
    const std::size_t k = find(t, "numberOfStations = ");
    const std::size_t e = find(t, ";", k);
    const int n = std::stoi(t.substr(k + 19, e - k - 19));
    t.replace(k + 19, e - k - 19, std::to_string(n * factor));
    return t;
}

// The books of a solved jacket at every station.
void checkBooks(const Outcome& r)
{
    for (const Segment& s : r.jackets) {
        SCOPED_TRACE(s.id);
        const std::size_t n = s.stations.size();
        const Station& in = s.opposite ? s.stations.back() : s.stations.front();
        double total = 0;
        for (const Station& st : s.stations) total += st.heat;
        double heat = 0, rise = 0;
        bool held = true;          // every state so far inside the tables
        bool critical = false;     // the coolant has passed its critical temperature
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = s.opposite ? n - 1 - k : k;
            const Station& st = s.stations[i];
            // The heat from the wall up to this station, in flow order, and
            // the enthalpy's rise along the states the march went through.
            if (k > 0) {
                const Station& before = s.stations[s.opposite ? i + 1 : i - 1];
                heat += s.opposite ? before.heat : st.heat;
                double dh;
                held = held && enthalpyRise(s, before.T, before.p, st.T, st.p, dh);
                if (held) rise += dh;
            }
            // No silent zeros or broken numbers (a liquid's table may hold
            // its density flat: no sound the flow could reach).
            ASSERT_TRUE(st.T > 0 && st.p > 0 && st.w > 0 && st.rho > 0 && st.a > 0) << "x=" << st.x;
            EXPECT_NEAR(st.rho * st.w * st.area / st.mdot, 1.0, 1e-6) << "x=" << st.x;
            EXPECT_LT(st.w / st.a, 1.0) << "x=" << st.x;
            if (!s.twoPass && held) {
                const double books = rise + (st.w * st.w - in.w * in.w) / 2.0;
                EXPECT_NEAR(books, heat, 0.005 * total + 1e-9) << "x=" << st.x << " T=" << st.T;
            }
            if (s.coolant.size() == 1) {
                const thermo::Species& sp = *s.coolant[0].first;
                if (sp.getTsTable()) {
                    // Where the table holds its last saturation temperature
                    // it says nothing more (a critical point, or the end of
                    // what it knows), and neither does the straight line
                    // from its last saturation point to that held one (MMH:
                    // 476.55 K at 2 MPa, then the axis' end 480 K held from
                    // 3 MPa on, where its vapour pressure line puts the
                    // boiling point near 496 K).
                    const auto& ps = sp.getTsTable()->getXData();
                    const auto& ts = sp.getTsTable()->getYData();
                    const double top = *std::max_element(ts.begin(), ts.end());
                    const std::size_t above = std::size_t(std::lower_bound(ps.begin(), ps.end(), st.p) - ps.begin());
                    const double Ts = sp.getInterpolatedTs(st.p);
                    if (Ts < top && above < ps.size() && ts[above] < top && !critical) {
                        EXPECT_LE(st.T, Ts + 1e-6) << "a liquid above its boiling point at x=" << st.x;
                    }
                    if (st.T >= top) critical = true;
                }
            }
        }
    }
}

// Whether a march that passes came within its grid's resolution of where the
// same case on the other grid stopped: of a choke, a Mach number from which
// the march names a choke (0.85); of boiling, a station within one station
// step's temperature change of its boiling point. Only there may two grids
// give different verdicts.
bool withinTheGridOf(const Outcome& passed, const std::string& stop)
{
    if (stop.find("choked") != std::string::npos) {
        for (const Segment& s : passed.jackets)
            for (const Station& st : s.stations)
                if (st.w / st.a >= 0.85) return true;
        return false;
    }
    if (stop.find("boils") == std::string::npos) return false;
    for (const Segment& s : passed.jackets) {
        if (s.coolant.size() != 1 || !s.coolant[0].first->getTsTable()) continue;
        const thermo::Species& sp = *s.coolant[0].first;
        for (std::size_t k = 1; k < s.stations.size(); ++k) {
            const Station &a = s.stations[k - 1], &b = s.stations[k];
            const double Ts = sp.getInterpolatedTs(b.p);
            if (b.T >= Ts - std::fabs(b.T - a.T) - 1e-9) return true;
        }
    }
    return false;
}

// Seeded cases over the shipped jackets: every solved one keeps its books
// at every station, and the same case on twice the stations gives the same
// pressure drop within 2 % and the same verdict (unless the one that passes
// came within its grid's resolution of the other's stop). A failing case prints its
// seed: ZORVAN_JACKET_SEED=<seed> runs the sweep from it. The sanitizer
// builds run the first third, which draws the example's channels, a
// mixture, the RL10A-3-3A's tubes and a split jacket, solving and stopping.
TEST(JacketBooks, SeededSweepKeepsTheBooks)
{
    unsigned first = 20261214u;
    if (const char* given = std::getenv("ZORVAN_JACKET_SEED")) first = unsigned(std::stoul(given));
    const int CASES = sweepsize::cases(24, 8);
    int solved = 0;
    for (int k = 0; k < CASES; ++k) {
        const unsigned seed = first + unsigned(k);
        const Drawn d = draw(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + d.name);
        const Outcome r = runText(d.text), fine = runText(withStations(d.text, 2));
        std::printf("seed %u: %s: %s\n", seed, d.name.c_str(), r.failure.empty() ? "solves" : r.failure.c_str());
        // A refusal or a stop says what it is, and twice the stations give
        // the same verdict.
        for (const Outcome* o : {&r, &fine}) {
            if (o->failure.empty()) continue;
            EXPECT_TRUE(o->failure.find("choked") != std::string::npos || o->failure.find("boils") != std::string::npos ||
                        o->failure.find("leaves its tables") != std::string::npos ||
                        o->failure.find("enters at") != std::string::npos ||
                        o->failure.find("momentum balance has no solution") != std::string::npos ||
                        o->failure.find("Negative pressure") != std::string::npos)
                << o->failure;
        }
        if (r.failure.empty() != fine.failure.empty()) {
            const Outcome& passed = r.failure.empty() ? r : fine;
            const std::string& stop = r.failure.empty() ? fine.failure : r.failure;
            EXPECT_TRUE(withinTheGridOf(passed, stop)) << r.failure << " | " << fine.failure;
        }
        if (!r.failure.empty() || !fine.failure.empty()) continue;
        ++solved;
        checkBooks(r);
        checkBooks(fine);
        // Every jacket's drop within 2 %. (A drop near nought, friction and
        // the recovery of a widening passage nearly even, is held to the
        // share of a hundredth of the inlet pressure.)
        for (std::size_t i = 0; i < r.jackets.size(); ++i) {
            const double a = r.jackets[i].inP - r.jackets[i].outP, b = fine.jackets[i].inP - fine.jackets[i].outP;
            EXPECT_NEAR(a, b, 0.02 * std::max(std::fabs(b), 0.01 * r.jackets[i].inP)) << r.jackets[i].id;
        }
    }
    std::printf("%d of %d cases solve\n", solved, CASES);
    EXPECT_GT(solved, CASES / 3);
}

// The published critical pressures of the coolants with property tables, Pa
// (reference equations of state, IAPWS-95, handbook and pseudo-critical
// values): no coolant boils at or above its own.
double criticalPressureOf(const std::string& species)
{
    static const std::pair<const char*, double> table[] = {
        {"H2(L)", 1.2858e6},   {"CH4(L)", 4.5992e6},   {"C3H8(L)", 4.2512e6},         {"O2(L)", 5.043e6},
        {"N2(L)", 3.3958e6},   {"C2H5OH(L)", 6.268e6}, {"H2O(L)", 22.064e6},          {"NH3(L)", 11.333e6},
        {"N2H4(L)", 14.69e6},  {"CH6N2(L)", 8.24e6},   {"C2H8N2(L),UDMH", 5.40e6},   {"N2O4(L)", 10.13e6},
        {"H2O2(L)", 22.0e6},   {"RP-1", 2.17e6},       {"RG-1", 2.17e6},             {"T-1", 2.17e6},
        {"C10H16(L)", 2.9e6},
    };
    for (const auto& e : table)
        if (species == e.first) return e.second;
    return HUGE_VAL;
}

// A film slot as a project gives it.
struct Slot {
    double x;            // location, m
    const char* species; // the film coolant
    double T, p, flow;   // K, MPa, share of the chamber flow
};

// A project's film slots replaced by the given ones.
void withSlots(std::string& t, const std::vector<Slot>& slots)
{
    const std::size_t a = find(t, "  filmSlots = (");
    const std::size_t b = find(t, "\n  );", a);
    std::string list;
    for (const Slot& s : slots) {
        char text[600];
        std::snprintf(text, sizeof text,
                      "%s\n    {\n      location : { value = %g; unit = \"m\"; };\n      coolant = ( %s );\n"
                      "      flowrate = %g;\n    }",
                      list.empty() ? "" : ",", s.x, coolant(s.species, 1, s.T, s.p).c_str(), s.flow);
        list += text;
    }
    t.replace(a, b + 5 - a, "  filmSlots = (" + list + "\n  );");
}

// One case over the whole domain a user can type: every coolant with
// property tables and four mixtures, LOX/LH2 chambers of 20 to 3000 kN at
// 5 to 20 MPa, the example's channels (with its film slot and radiation
// skirt), its jacket split in two chained or with a coolant each, and the
// RL10A-3-3A's tube bundles (two-pass); 20 to 200 stations, the flow 0.2
// to 3 times a usual one, and the inlet from near boiling to three times
// the chamber pressure.
struct WideFluid {
    const char *first, *second; // the second component of a mixture, or none
    double T0, T1, pLow, flow;  // inlet temperatures (K), lowest inlet pressure (MPa), a usual relative flow
};
const WideFluid WIDE_FLUIDS[] = {
    {"H2(L)", nullptr, 22, 30, 0.5, 0.08},           {"CH4(L)", nullptr, 100, 140, 0.5, 0.25},
    {"C3H8(L)", nullptr, 200, 300, 1.0, 0.25},       {"O2(L)", nullptr, 80, 120, 0.5, 0.4},
    {"N2(L)", nullptr, 70, 100, 0.5, 0.3},           {"C2H5OH(L)", nullptr, 280, 330, 0.3, 0.25},
    {"H2O(L)", nullptr, 280, 330, 0.3, 0.25},        {"NH3(L)", nullptr, 220, 290, 1.0, 0.25},
    {"N2H4(L)", nullptr, 280, 320, 0.3, 0.25},       {"CH6N2(L)", nullptr, 280, 320, 0.3, 0.25},
    {"C2H8N2(L),UDMH", nullptr, 280, 310, 0.3, 0.25}, {"N2O4(L)", nullptr, 265, 290, 0.5, 0.3},
    {"H2O2(L)", nullptr, 280, 310, 0.3, 0.3},        {"RP-1", nullptr, 290, 330, 0.3, 0.25},
    {"RG-1", nullptr, 290, 330, 0.3, 0.25},          {"T-1", nullptr, 290, 330, 0.3, 0.25},
    {"C10H16(L)", nullptr, 290, 330, 0.3, 0.25},     {"C2H5OH(L)", "H2O(L)", 280, 330, 0.3, 0.25},
    {"H2O(L)", "C2H5OH(L)", 280, 330, 0.3, 0.25},   {"N2H4(L)", "H2O(L)", 280, 320, 0.3, 0.25},
    {"CH4(L)", "C3H8(L)", 100, 130, 0.5, 0.25},
};

Drawn drawWide(unsigned seed, double& critical)
{
    std::mt19937 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto setValue = [&](std::string& t, const std::string& key, double x) {
        const std::size_t k = find(t, key);
        const std::size_t v = find(t, "value = ", k) + 8;
        const std::size_t e = find(t, ";", v);
        t.replace(v, e - v, std::to_string(x));
    };
    const int layout = int(uniform(0, 4));
    const int stations = int(uniform(20, 201));
    char name[400];
    if (layout == 3) {
        // The RL10A-3-3A's tube bundles, hydrogen only (its sizes are those
        // of the engine).
        std::string t = rl10Text();
        const double flow = 0.16512 * uniform(0.2, 3.0), p = uniform(2.0, 9.0), T = uniform(22.0, 40.0);
        replace(t, "flowrate = 0.16512;", "flowrate = " + std::to_string(flow) + ";");
        replace(t, "value = 32.19;", "value = " + std::to_string(T) + ";");
        replace(t, "value = 7.0879;", "value = " + std::to_string(p) + ";");
        replace(t, "numberOfStations = 80;", "numberOfStations = " + std::to_string(stations) + ";");
        critical = criticalPressureOf("H2(L)");
        std::snprintf(name, sizeof name, "RL10 tubes, %d stations, flow %.4f, H2 in at %.2f K %.2f MPa", stations,
                      flow, T, p);
        return {name, t};
    }
    const WideFluid& f = WIDE_FLUIDS[int(uniform(0, double(std::size(WIDE_FLUIDS))))];
    // A mixture boils at most up to its components' highest critical
    // pressure.
    critical = std::max(criticalPressureOf(f.first), f.second ? criticalPressureOf(f.second) : 0.0);
    const double thrust = std::exp(uniform(std::log(20.0), std::log(3000.0))), chamber = uniform(5.0, 20.0);
    const double T = uniform(f.T0, f.T1), p = uniform(f.pLow, 3.0 * chamber), flow = f.flow * uniform(0.2, 3.0);
    std::string list = f.second ? coolant(f.first, 0.75, T, p) + ", " + coolant(f.second, 0.25, T, p)
                                : coolant(f.first, 1, T, p);
    // Lengths and channel counts go with the throat's diameter.
    const double scale = std::sqrt(thrust / 1000.0 / (chamber / 10.0));
    const double split = uniform(0.3, 1.7) * scale;
    std::string t = layout == 0 ? exampleText() : splitAt(split);
    {
        const std::size_t a = find(t, "coolant = (");
        const std::size_t b = find(t, ");", a);
        t.replace(a, b + 2 - a, "coolant = ( " + list + " );");
    }
    if (layout == 2) {
        // The chamber's channels take a coolant of their own.
        replace(t, "coolantFrom = \"nozzle\";", "coolant = ( " + list + " );");
    }
    while (t.find("flowrate = 0.08;") != std::string::npos)
        replace(t, "flowrate = 0.08;", "flowrate = " + std::to_string(flow) + ";");
    setValue(t, "thrust :", thrust);
    setValue(t, "combustionChamberConditions", chamber);
    replace(t, "numberOfStations = 120;", "numberOfStations = " + std::to_string(stations) + ";");
    setValue(t, "radiationCooling", 1.8 * scale);
    setValue(t, "filmSlots", 0.02 * scale);
    const int n = std::max(12, int(360 * scale));
    if (layout == 0) {
        replace(t, "n = 360;", "n = " + std::to_string(n) + ";");
    } else {
        // Each part's count what its narrowest circumference takes.
    }
    // A third of these jackets lie under a liquid film instead of the
    // example's hydrogen one: a storable's (or liquid methane's, whose
    // vapour forms below where its gas data begin) from a slot anywhere from
    // the injector to the throat, from half a percent to six of the
    // chamber's flow. Drawn from a generator of their own, so that the rest
    // of each case is what it was without.
    std::mt19937 filmRng(seed ^ 0x9e3779b9u);
    auto filmUniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(filmRng); };
    char film[160] = "";
    if (filmUniform(0, 3) < 1) {
        struct FilmFluid {
            const char* name;
            double T0, T1;
        };
        static const FilmFluid filmFluids[] = {
            {"H2O(L)", 280, 330},   {"C2H5OH(L)", 280, 320},        {"N2H4(L)", 280, 320}, {"RP-1", 290, 310},
            {"CH6N2(L)", 290, 310}, {"C2H8N2(L),UDMH", 280, 310}, {"CH4(L)", 100, 120},
        };
        const FilmFluid& ff = filmFluids[int(filmUniform(0, double(std::size(filmFluids))))];
        const double fx = filmUniform(0.02, 0.4) * scale, fT = filmUniform(ff.T0, ff.T1), fflow = filmUniform(0.005, 0.06);
        withSlots(t, {{fx, ff.name, fT, 1.2 * chamber, fflow}});
        std::snprintf(film, sizeof film, ", %s film at %.3f m, %.2f K, flow %.4f", ff.name, fx, fT, fflow);
    }
    const char* layouts[] = {"channels", "split chained", "split, a coolant each"};
    std::snprintf(name, sizeof name,
                  "%s at %.3f m, %d stations, %.0f kN at %.2f MPa, %s%s%s in at %.2f K %.2f MPa, flow %.4f%s",
                  layouts[layout], split, stations, thrust, chamber, f.first, f.second ? "+" : "",
                  f.second ? f.second : "", T, p, flow, film);
    return {name, t};
}

// Whether a refusal or stop names where it is: the segment (or slot).
bool namesItsPlace(const std::string& failure)
{
    return failure.find("segment ") != std::string::npos || failure.find("slot ") != std::string::npos;
}

// The books of one run of the wide sweep: what it says where it stops, and
// where it solves, its books at every station.
void checkWide(const Outcome& r, double critical)
{
    if (!r.failure.empty()) {
        // The chamber's own sizing refuses with its settings (the jacket is
        // not built).
        if (r.sizing) return;
        EXPECT_TRUE(namesItsPlace(r.failure)) << r.failure;
        // Nothing boils at or above its critical pressure.
        const std::size_t boils = r.failure.find("Coolant boils");
        if (boils != std::string::npos) {
            EXPECT_LT(1e6 * numberAfter(r.failure, " K at "), critical) << r.failure;
        }
        // A stop never prints a state no pass could reach.
        if (r.failure.find(" K at ") != std::string::npos) {
            const double T = numberBefore(r.failure, " K at ");
            EXPECT_LT(T, 5000.0) << r.failure;
        }
        return;
    }
    checkBooks(r);
}

// Seeded cases over every coolant with property tables, every jacket layout
// and chambers of 20 to 3000 kN at 5 to 20 MPa: each run, on its grid and on
// twice its stations, keeps its books or stops naming its segment and cause
// (never a boiling stop at or above the critical pressure); where both grids
// solve, their exit temperatures and pressure drops agree within 2 %. A
// failing case prints its seed: ZORVAN_JACKET_SEED=<seed> runs the sweep
// from it, ZORVAN_JACKET_CASES=<count> runs that many (tools/jacket_sweep.py
// runs thousands). The sanitizer builds run the first 14, which draw each
// layout, with and without a film, solving and stopping.
TEST(JacketBooks, WideSweepOverEveryCoolantAndLayout)
{
    unsigned first = 20261215u;
    if (const char* given = std::getenv("ZORVAN_JACKET_SEED")) first = unsigned(std::stoul(given));
    int cases = sweepsize::cases(40, 14);
    if (const char* given = std::getenv("ZORVAN_JACKET_CASES")) cases = std::stoi(given);
    int solved = 0, stopped = 0;
    for (int k = 0; k < cases; ++k) {
        const unsigned seed = first + unsigned(k);
        double critical = 0;
        const Drawn d = drawWide(seed, critical);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + d.name);
        const Outcome r = runText(d.text), fine = runText(withStations(d.text, 2));
        std::printf("seed %u: %s: %s | %s\n", seed, d.name.c_str(), r.failure.empty() ? "solves" : r.failure.c_str(),
                    fine.failure.empty() ? "solves" : fine.failure.c_str());
        checkWide(r, critical);
        checkWide(fine, critical);
        if (!r.failure.empty() || !fine.failure.empty()) {
            ++stopped;
            continue;
        }
        ++solved;
        for (std::size_t i = 0; i < r.jackets.size() && i < fine.jackets.size(); ++i) {
            const Segment &a = r.jackets[i], &b = fine.jackets[i];
            EXPECT_NEAR(a.outT, b.outT, 0.02 * b.outT) << a.id;
            const double da = a.inP - a.outP, db = b.inP - b.outP;
            EXPECT_NEAR(da, db, 0.02 * std::max(std::fabs(db), 0.01 * a.inP)) << a.id;
        }
    }
    std::printf("WIDE SWEEP: %d cases, %d solve on both grids, %d stop\n", cases, solved, stopped);
}

// The verdict of a run as far as it names a place: "solves", or the failure
// up to its station (the class of the stop, the segment and the station),
// without the figures that follow.
std::string verdictOf(const Outcome& r)
{
    if (r.failure.empty()) return "solves";
    const std::size_t at = r.failure.find(" (x=");
    return at == std::string::npos ? r.failure : r.failure.substr(0, at);
}

// One coolant's inlet given to the last bit.
std::string exactCoolant(const char* name, double T, double p)
{
    char text[400];
    std::snprintf(text, sizeof text,
                  "{ name = \"%s\"; massFraction = 1; T : { value = %.17g; unit = \"K\"; }; p : { value = %.17g; "
                  "unit = \"MPa\"; }; }",
                  name, T, p);
    return text;
}

// A jacket gives the verdict its neighbours give: inlets next to inlets
// within a billionth of them, in pressure and in temperature, stop at the
// same station for the same cause or all pass, and none finds the momentum
// balance without a solution where a neighbour's has one. Methane entering
// at 110 K and 6 or 7 MPa crosses its critical point near the throat, where
// its density turns steep and a coolant step's balance has several roots;
// so does methane entering anywhere at 3 to 9 MPa and 100 to 150 K, and
// hydrogen entering at 1.4 to 4 MPa and 24 to 30 K passes its own critical
// point. A failing case prints its seed: ZORVAN_JACKET_SEED=<seed> runs the
// sweep from it. The sanitizer builds draw half as many inlets in each band.
TEST(JacketBooks, NeighbouringInletsGiveOneVerdict)
{
    struct Band {
        const char* name;
        const char* species;
        double flow, pLow, pHigh, TLow, THigh; // kg/s, MPa, K
        int draws;
    };
    const Band bands[] = {
        {"CH4 at 6 MPa", "CH4(L)", 0.25, 6.0, 6.0, 110.0, 110.0, 4},
        {"CH4 at 7 MPa", "CH4(L)", 0.25, 7.0, 7.0, 110.0, 110.0, 4},
        {"H2 over 1.4 to 4 MPa", "H2(L)", 0.08, 1.4, 4.0, 24.0, 30.0, 12},
        {"CH4 near 6 to 7 MPa", "CH4(L)", 0.25, 5.9, 7.1, 108.0, 112.0, 6},
        {"CH4 over 3 to 9 MPa", "CH4(L)", 0.25, 3.0, 9.0, 100.0, 150.0, 12},
    };
    unsigned first = 20261214u;
    if (const char* given = std::getenv("ZORVAN_JACKET_SEED")) first = unsigned(std::stoul(given));
    unsigned seed = first;
    for (const Band& b : bands) {
        for (int k = 0; k < sweepsize::cases(b.draws, b.draws / 2); ++k, ++seed) {
            std::mt19937 rng(seed);
            std::uniform_real_distribution<double> unit(0.0, 1.0), near(-1e-9, 1e-9);
            const double p = b.pLow + (b.pHigh - b.pLow) * unit(rng), T = b.TLow + (b.THigh - b.TLow) * unit(rng);
            char name[200];
            std::snprintf(name, sizeof name, "seed %u: %s, in at %.17g K %.17g MPa", seed, b.name, T, p);
            SCOPED_TRACE(name);
            const Outcome r = runText(withCoolant(exactCoolant(b.species, T, p), b.flow));
            const std::string verdict = verdictOf(r);
            std::printf("%s: %s\n", name, verdict.c_str());
            // Neighbours a few bits away and up to a billionth away, in
            // pressure and in temperature.
            for (int n = 0; n < 4; ++n) {
                const double dp = n == 0 ? 4 * std::numeric_limits<double>::epsilon() : near(rng);
                const double dT = n < 2 ? 0.0 : near(rng);
                const double pn = p * (1.0 + dp), Tn = T * (1.0 + dT);
                const Outcome o = runText(withCoolant(exactCoolant(b.species, Tn, pn), b.flow));
                EXPECT_EQ(verdictOf(o), verdict) << "the neighbour in at " << std::setprecision(17) << Tn << " K "
                                                 << pn << " MPa: " << o.failure << " | " << r.failure;
            }
        }
    }
}


// Where two limits meet at one place, inlets a billionth apart give one
// verdict: hydrogen entering at 28.8 K and 1.55 MPa comes to its boiling
// point just below its critical pressure at the station where no step
// passes its flow any more, and methane entering at 111.3 K and 7.82 MPa
// expands at Mach 0.99 onto the gap its tables leave just above its
// critical temperature at the station where it chokes. Each pair stops at
// the same station for the same cause, and neither claims a momentum
// balance without a solution.
TEST(JacketBooks, InletsWhereTwoLimitsMeetGiveOneVerdict)
{
    struct Pair {
        const char* species;
        double flow, T, p, Tn, pn; // kg/s, K, MPa: an inlet and its neighbour
    };
    const Pair pairs[] = {
        {"H2(L)", 0.08, 28.78820954240522, 1.5523142109346646, 28.78820956791553, 1.5523142115546242},
        {"CH4(L)", 0.25, 111.33006685231885, 7.817841021096906, 111.33006674377654, 7.8178410221249841},
    };
    for (const Pair& c : pairs) {
        const Outcome a = runText(withCoolant(exactCoolant(c.species, c.T, c.p), c.flow));
        const Outcome b = runText(withCoolant(exactCoolant(c.species, c.Tn, c.pn), c.flow));
        SCOPED_TRACE(std::string(c.species) + ": " + a.failure + " | " + b.failure);
        std::printf("%s in at %.17g K %.17g MPa: %s\n", c.species, c.T, c.p, a.failure.c_str());
        EXPECT_EQ(verdictOf(a), verdictOf(b));
        for (const Outcome* o : {&a, &b})
            EXPECT_EQ(o->failure.find("momentum balance has no solution"), std::string::npos) << o->failure;
    }
}


// A coolant that comes just above its critical point and then stops for its
// tables names the station where it came into the band its tables cannot
// follow: from the critical point up to the first pressure row of its
// tables whose heat capacity peak spans the cells beside it (nitrogen's
// rows at 3.396, 3.447 and 3.498 MPa hold a peak narrower than their
// cells, the 3.558 MPa row's peaks at 127.21 K over three; methane's turn
// is resolved from its 4.803 MPa row on, peaking at 191.99 K). Nitrogen
// entering at 91.88 K and 3.844 MPa comes to 127.10 K and 3.564 MPa, where
// its tables follow it, one station before it enters that band.
TEST(JacketBooks, AStopNamesWhereTheCoolantCameWhereItsTablesCannotFollowIt)
{
    struct Case {
        const char* species;
        double T, p, flow;       // K, MPa
        double topT, topP;       // the band's top, K and MPa
    };
    const Case cases[] = {
        {"N2(L)", 91.8765, 3.8436, 0.3, 127.21, 3.558},
        {"CH4(L)", 110.0, 6.0, 0.25, 191.99, 4.803},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.species);
        const Outcome r = runText(withCoolant(coolant(c.species, 1, c.T, c.p), c.flow));
        print(c.species, r);
        ASSERT_EQ(r.failure.rfind("Coolant leaves its tables in cooling jacket in segment channels at station ", 0), 0u)
            << r.failure;
        const double T = numberAfter(r.failure, " MPa) at "), p = numberAfter(r.failure, " K and ");
        EXPECT_LE(T, c.topT) << r.failure;
        EXPECT_LE(p, c.topP) << r.failure;
    }
}

// One case of the wide sweep by its seed, run on its grid and on twice its
// stations.
struct GridPair {
    Drawn drawn;
    Outcome coarse, fine;
};
GridPair onBothGrids(unsigned seed)
{
    double critical = 0;
    GridPair g;
    g.drawn = drawWide(seed, critical);
    g.coarse = runText(g.drawn.text);
    g.fine = runText(withStations(g.drawn.text, 2));
    return g;
}

// Each jacket's exit temperature and pressure drop agree on a case's grid
// and on twice its stations within 2 %.
void expectJacketsAgree(const GridPair& g)
{
    ASSERT_EQ(g.coarse.jackets.size(), g.fine.jackets.size());
    for (std::size_t i = 0; i < g.coarse.jackets.size(); ++i) {
        const Segment &a = g.coarse.jackets[i], &b = g.fine.jackets[i];
        std::printf("%s: %s out %.2f / %.2f K, drop %.4f / %.4f MPa\n", g.drawn.name.c_str(), a.id.c_str(), a.outT,
                    b.outT, (a.inP - a.outP) / 1e6, (b.inP - b.outP) / 1e6);
        EXPECT_NEAR(a.outT, b.outT, 0.02 * b.outT) << a.id;
        const double da = a.inP - a.outP, db = b.inP - b.outP;
        EXPECT_NEAR(da, db, 0.02 * std::max(std::fabs(db), 0.01 * a.inP)) << a.id;
    }
}

// A case of the wide sweep solves on its grid and on twice its stations,
// and each jacket's exit temperature and pressure drop agree on both within
// 2 %.
void agreesOnBothGrids(unsigned seed)
{
    const GridPair g = onBothGrids(seed);
    SCOPED_TRACE(g.drawn.name);
    ASSERT_EQ(g.coarse.failure, "");
    ASSERT_EQ(g.fine.failure, "");
    expectJacketsAgree(g);
}

// A wall under a strong flux that its cold side takes up poorly: the
// example's thin carbon skirt, 10 W/(m K), reaching up to a small engine's
// throat, and channels whose coolant flows slowly. The flux of the gas
// falls as the wall warms; from a cold start the flux asks for a wall
// hotter than the gas, and a pass that went part of the way there could
// already stand beyond the balance, the next pass's flux turning and the
// passes swinging ever wider until the wall "ran away" to 1e9 K, or the
// coolant's march found no momentum balance under a flux of 1e13 W/m^2.
// Each of these walls has its steady balance: the solve finds it on both
// grids, every heated station's gas-side wall standing above its cold face
// and below the gas's stagnation temperature, the jackets keeping their
// books and agreeing on n and 2n stations within 2 %.
TEST(JacketBooks, AWallUnderAStrongFluxSettlesAtItsBalanceOnBothGrids)
{
    struct Case {
        unsigned seed; // of the wide sweep
        const char* what;
    };
    const Case cases[] = {
        {16, "skirt from x=0.31 m of a 40 kN chamber at 15.6 MPa, 30 stations, under a UDMH film"},
        {40, "skirt from x=0.31 m of a 41 kN chamber at 13.8 MPa, 40 stations, RG-1 in the channels"},
        {70, "skirt from x=0.31 m of a 47 kN chamber at 17.9 MPa, 35 stations, propane in the channels"},
        {2523, "split chained, 30 stations, T-1 at a flow of 0.079 in the nozzle's channels"},
        {4270, "split chained, 24 stations, T-1 at 4.45 MPa in the nozzle's channels"},
        {7034, "a coolant each, 26 stations, C10H16 at a flow of 0.18 in the nozzle's channels"},
        // Walls whose flux ran away at a second segment's first station.
        {1244, "a coolant each, 56 stations, hydrogen in at 23.31 K, 24.85 MPa"},
        {2731, "split chained, 152 stations, syntin in at 304.86 K, 19.08 MPa"},
        {2926, "a coolant each, 45 stations, T-1 in at 297.52 K, 21.09 MPa"},
    };
    for (const Case& c : cases) {
        const GridPair g = onBothGrids(c.seed);
        SCOPED_TRACE(std::to_string(c.seed) + ": " + c.what + ": " + g.drawn.name);
        ASSERT_EQ(g.coarse.failure, "");
        ASSERT_EQ(g.fine.failure, "");
        for (const Outcome* o : {&g.coarse, &g.fine}) {
            checkBooks(*o);
            ASSERT_FALSE(o->walls.empty());
            for (const Outcome::Wall& w : o->walls) {
                EXPECT_GT(w.hot, w.cold) << w.segment << " at x=" << w.x;
                EXPECT_LT(w.hot, w.gas) << w.segment << " at x=" << w.x;
            }
        }
        expectJacketsAgree(g);
    }
}

// The RL10A-3-3A's tubes on grids of 20 to 22 stations, where the first
// station past the throat lies more than a throat radius downstream and
// the wall's flux falls steeply between them: the heat of that stretch,
// and with it the coolant's exit temperature and the pressure it loses
// where the tubes narrow, are those of twice the stations within 2 %.
TEST(JacketBooks, ACoarseGridTakesTheThroatsHeat)
{
    // Seeds of the wide sweep: RL10 tubes at 22 stations (flow 0.1193, H2
    // in at 22.31 K, 7.80 MPa) and at 20 (flow 0.0799 at 32.20 K, 4.00 MPa;
    // 0.0967 at 34.76 K, 5.21 MPa; 0.0896 at 30.32 K, 4.97 MPa).
    for (unsigned seed : {704u, 821u, 4597u, 7726u}) agreesOnBothGrids(seed);
}

// The wall in front of a liquid film's slot takes the gas's heat as the gas
// reaches the slot; only the wall past it lies under the film. Were that
// stretch to end at the film's flux instead, it would lose half its heat, a
// loss as long as the grid's spacing: on n stations the coolant would end
// colder and lose less pressure than on 2n.
TEST(JacketBooks, TheWallInFrontOfALiquidFilmsSlotTakesTheGassHeatOnAnyGrid)
{
    // Seeds of the wide sweep: nitrogen in at 95.26 K, 6.63 MPa under a
    // UDMH film at 0.086 m (123 stations; the chamber's drop 5 % apart
    // when that stretch lost its heat) and at 77.59 K, 15.65 MPa under an
    // ethanol film at 0.023 m (90 stations; 3 % apart); propane in at
    // 259.87 K, 7.47 MPa under a UDMH film at 0.060 m (144 stations; 2.2 %
    // apart).
    for (unsigned seed : {743u, 7343u, 5551u}) agreesOnBothGrids(seed);
}

// A flow that cannot pass a station chokes there on any grid: the RL10A-3-3A's
// tubes driven to their sound speed at the throat, on 20 to 29 stations (where
// the last step that passes starts well below Mach 1), are named a choke at
// the same place as on twice the stations, near Mach 1 by the coolant's own
// sound speed, never a momentum balance without a solution.
TEST(JacketBooks, AStationTheFlowCannotPassIsAChokeOnAnyGrid)
{
    // Seeds of the wide sweep: RL10 tubes on 20 stations (flow 0.3246, H2 in
    // at 35.08 K, 4.13 MPa; 0.1259 at 30.84 K, 2.07 MPa), 21 (0.3645 at
    // 37.02 K, 3.70 MPa), 23 (0.2450 at 35.19 K, 3.20 MPa), 27 (0.4131 at
    // 36.76 K, 6.52 MPa), 28 (0.4334 at 29.86 K, 7.35 MPa) and 29 (0.1992 at
    // 32.03 K, 3.62 MPa).
    for (unsigned seed : {1206u, 2484u, 6731u, 4786u, 615u, 7944u, 714u}) {
        const GridPair g = onBothGrids(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + g.drawn.name);
        std::printf("seed %u: %s | %s\n", seed, g.coarse.failure.c_str(), g.fine.failure.c_str());
        for (const Outcome* o : {&g.coarse, &g.fine}) {
            ASSERT_EQ(o->failure.rfind("Coolant flow choked in cooling jacket in segment ", 0), 0u) << o->failure;
            const double mach = numberAfter(o->failure, ": Mach ");
            EXPECT_GE(mach, 0.85) << o->failure;
            EXPECT_LT(mach, 1.005) << o->failure;
        }
        EXPECT_EQ(numberAfter(g.coarse.failure, " (x="), numberAfter(g.fine.failure, " (x=")) << g.coarse.failure;
    }
}

// Where a flow comes to two limits at nearly one place, the verdict is the
// limit it meets first along its path, found by halving the piece that
// comes there, not the one a grid's stations happen to fall nearest: the
// same on a grid and on twice its stations, and never a momentum balance
// without a solution. Hydrogen in the RL10A-3-3A's tubes, gas above its
// critical temperature at Mach 0.8 to 0.99, expands below its critical
// pressure and cools below its critical temperature, where its tables hold
// the liquid: it is vapour there, which its tables do not hold, and it does
// not boil. Hydrogen liquid below its critical temperature (seed 3291)
// boils. Methane with propane (6487), which passes methane's critical
// temperature as one liquid, solves on both. Nitrogen (1823) comes just above its
// critical point, where its tables cannot follow it. Ethanol with a quarter
// of water (430) is heated on 39 stations in one step from below its bubble
// point past water's critical temperature: it boiled on the way, and says
// so at the same place and state as on 78.
TEST(JacketBooks, JacketsWhereTwoLimitsMeetGiveOneVerdictOnAnyGrid)
{
    struct Case {
        unsigned seed;
        const char* verdict; // how both grids' failures begin, or none where both solve
        bool sameState;      // both print the same stop state (K, MPa)
    };
    const char* leaves = "Coolant leaves its tables in cooling jacket in segment chamber at station ";
    const char* boils = "Coolant boils in cooling jacket in segment ";
    // Seeds of the wide sweep: RL10 tubes, H2 in at 2.2 to 4.7 MPa, 22 to
    // 30 K, flow 0.34 to 0.49, on 29 to 200 stations (1235: 163 stations,
    // flow 0.4363, in at 24.50 K and 3.72 MPa, Mach 0.99 where it comes
    // there on its grid, 0.94 on twice its stations); a split chained
    // CH4(L)+C3H8(L) jacket at 28.57 MPa; a split chained N2(L) one at
    // 8.86 MPa; an ethanol and water channel jacket at 9.68 MPa.
    const Case cases[] = {
        {1043, leaves, true}, {1739, leaves, true}, {1762, leaves, false}, {2895, leaves, false},
        {3440, leaves, true}, {3709, leaves, true}, {5186, leaves, true},  {498, leaves, true},
        {6198, leaves, false}, {3291, boils, true}, {6487, nullptr, false}, {1823, leaves, false},
        {430, boils, true},   {1235, leaves, true},
    };
    for (const Case& c : cases) {
        const GridPair g = onBothGrids(c.seed);
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ": " + g.drawn.name);
        std::printf("seed %u: %s | %s\n", c.seed, g.coarse.failure.c_str(), g.fine.failure.c_str());
        for (const Outcome* o : {&g.coarse, &g.fine}) {
            if (!c.verdict) {
                EXPECT_EQ(o->failure, "");
                if (o->failure.empty()) checkBooks(*o);
                continue;
            }
            EXPECT_EQ(o->failure.rfind(c.verdict, 0), 0u) << o->failure;
        }
        if (c.sameState) {
            const double Tc = numberBefore(g.coarse.failure, " K at "), Tf = numberBefore(g.fine.failure, " K at ");
            const double pc = numberAfter(g.coarse.failure, " K at "), pf = numberAfter(g.fine.failure, " K at ");
            EXPECT_NEAR(Tc, Tf, 0.005 * Tf) << g.coarse.failure << " | " << g.fine.failure;
            EXPECT_NEAR(pc, pf, 0.02 * pf) << g.coarse.failure << " | " << g.fine.failure;
        }
    }
}

// A liquid whose pressure the friction takes down towards nothing boils on
// the way, where its pressure falls to its vapour pressure (a mixture's to
// its bubble pressure), well below the 0.1 MPa its saturation table starts
// at: on both grids the march stops there, near the same place, naming the
// boiling point of that pressure, never a pressure run out below zero. For
// ethanol and water the boiling point named agrees with their measured
// vapour-pressure lines (Antoine equations as the NIST Chemistry WebBook
// gives them: ethanol 292.77-366.63 K, Kretschmer and Wiebe 1949; water
// 255.9-373 K, Stull 1947).
TEST(JacketBooks, ALiquidWhosePressureRunsOutBoilsAtItsVapourPressure)
{
    struct Antoine {
        double A, B, C; // log10(p / bar) = A - B / (T / K + C); none where A is 0
    };
    struct Case {
        unsigned seed; // of the wide sweep
        const char* what;
        const char* point;
        Antoine line;
    };
    const Case cases[] = {
        {584, "channels, 46 stations, ethanol in at 323.49 K, 10.41 MPa", "boiling point", {5.24677, 1598.673, -46.424}},
        {7489, "channels, 142 stations, water in at 309.36 K, 1.18 MPa", "boiling point", {4.6543, 1435.264, -64.848}},
        {2813, "split chained, 92 stations, water and ethanol in at 324.81 K, 5.37 MPa", "bubble point", {0, 0, 0}},
        {531, "split chained, 195 stations, syntin in at 320.02 K, 1.62 MPa under an MMH film", "boiling point",
         {0, 0, 0}},
        {3189, "channels, 158 stations, T-1 in at 303.51 K, 3.69 MPa under an RP-1 film", "boiling point", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const GridPair g = onBothGrids(c.seed);
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ": " + c.what);
        std::printf("seed %u: %s | %s\n", c.seed, g.coarse.failure.c_str(), g.fine.failure.c_str());
        const std::string stop = "Coolant boils in cooling jacket in segment ";
        ASSERT_EQ(g.coarse.failure.rfind(stop, 0), 0u) << g.coarse.failure;
        ASSERT_EQ(g.fine.failure.rfind(stop, 0), 0u) << g.fine.failure;
        for (const Outcome* o : {&g.coarse, &g.fine}) {
            const double T = numberBefore(o->failure, " K at "), p = numberAfter(o->failure, " K at ");
            const double Tb = numberAfter(o->failure, std::string(c.point) + " ");
            EXPECT_GT(p, 0.0) << o->failure;
            EXPECT_LT(p, 0.1) << o->failure;
            EXPECT_LE(Tb, T) << o->failure;
            if (c.line.A != 0) {
                const double measured = c.line.B / (c.line.A - std::log10(p * 10.0)) - c.line.C;
                EXPECT_NEAR(Tb, measured, 3.0) << o->failure;
            }
        }
        // The same place within two of the coarse grid's mean station
        // spacings up to it.
        const double x = numberAfter(g.coarse.failure, " (x="), xf = numberAfter(g.fine.failure, " (x=");
        const double station = numberAfter(g.coarse.failure, " at station ");
        EXPECT_NEAR(x, xf, 2.0 * x / station) << g.coarse.failure << " | " << g.fine.failure;
    }
}

// Methane with propane next to methane's critical point, where the tables
// of its methane turn steep and no pressure seemed to pass a step ("no
// solution"): the blend, one liquid, comes to its bubble point there and
// boils, saying so on both grids at one place.
TEST(JacketBooks, ABlendNextToItsComponentsCriticalPointBoilsAtOnePlace)
{
    struct Case {
        unsigned seed; // of the wide sweep
        const char* what;
        const char* stop;
        const char* cause;
    };
    const Case cases[] = {
        {4237, "channels, 80 stations, methane and propane in at 113.67 K, 6.11 MPa",
         "Coolant boils in cooling jacket in segment channels at station ", "bubble point"},
    };
    for (const Case& c : cases) {
        const GridPair g = onBothGrids(c.seed);
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ": " + c.what);
        std::printf("seed %u: %s | %s\n", c.seed, g.coarse.failure.c_str(), g.fine.failure.c_str());
        for (const Outcome* o : {&g.coarse, &g.fine}) {
            ASSERT_EQ(o->failure.rfind(c.stop, 0), 0u) << o->failure;
            EXPECT_NE(o->failure.find(c.cause), std::string::npos) << o->failure;
        }
        const double x = numberAfter(g.coarse.failure, " (x="), xf = numberAfter(g.fine.failure, " (x=");
        const double station = numberAfter(g.coarse.failure, " at station ");
        EXPECT_NEAR(x, xf, 2.0 * x / station) << g.coarse.failure << " | " << g.fine.failure;
    }
}

// A case of the wide sweep solves on its grid and on twice its stations,
// its books holding at every station of both.
void solvesWithItsBooksOnBothGrids(unsigned seed)
{
    const GridPair g = onBothGrids(seed);
    SCOPED_TRACE(g.drawn.name);
    ASSERT_EQ(g.coarse.failure, "");
    ASSERT_EQ(g.fine.failure, "");
    checkBooks(g.coarse);
    checkBooks(g.fine);
}

// Oxygen entering at 6.76 MPa crosses its pseudo-critical temperature in
// the jacket, where its heat capacity peaks between two of the march's
// sub-steps: the coolant's total enthalpy still grows by the heat the wall
// passes, at every station, on both grids.
TEST(JacketBooks, BooksHoldAcrossTheHeatCapacityPeak)
{
    // Seed of the wide sweep: channels, 58 stations, 110 kN at 15.31 MPa,
    // O2(L) in at 84.88 K and 6.76 MPa, flow 0.0939.
    solvesWithItsBooksOnBothGrids(391);
}

// A liquid mixture below its bubble point stays one liquid while a
// component in it passes its own critical temperature below its own
// critical pressure: methane with a quarter of propane by mass at 4.59 MPa
// (methane's critical point 190.564 K, 4.5992 MPa) gives one verdict on
// either side of 190.564 K, where methane's own tables jump from the
// saturated liquid to the vapour. Jackets of the wide sweep whose
// mixture passes a component's critical temperature that way keep their
// books and give one verdict on their grid and on twice its stations.
TEST(JacketBooks, AMixtureStaysOneLiquidWhereAComponentPassesItsCriticalTemperature)
{
    // The channels of a 347 kN chamber at 6.77 MPa (seed 1476 of the wide
    // sweep), the blend entering at 4.59 MPa.
    double critical = 0;
    const std::string channels = drawWide(1476, critical).text;
    auto blend = [&](double T) {
        std::string t = channels;
        const std::size_t a = find(t, "coolant = (");
        const std::size_t b = find(t, ");", a);
        t.replace(a, b + 2 - a,
                  "coolant = ( " + coolant("CH4(L)", 0.75, T, 4.59) + ", " + coolant("C3H8(L)", 0.25, T, 4.59) +
                      " );");
        return t;
    };
    const Outcome below = runText(blend(190.50));
    const Outcome above = runText(blend(190.63));
    // Its pressure falls below propane's critical one in the jacket, where
    // the blend boils at its bubble point; the two inlets stop at one
    // station, a tenth of a kelvin apart.
    EXPECT_EQ(verdictOf(below), verdictOf(above));
    for (const Outcome* r : {&below, &above})
        ASSERT_EQ(r->failure.rfind("Coolant boils in cooling jacket in segment channels at station ", 0), 0u)
            << r->failure;
    EXPECT_NEAR(numberBefore(below.failure, " K at "), numberBefore(above.failure, " K at "), 0.5)
        << below.failure << " | " << above.failure;

    // Seeds of the wide sweep: channels, 176 stations, 347 kN at 6.77 MPa,
    // CH4(L)+C3H8(L) in at 100.64 K, 6.72 MPa, flow 0.6927 (its pressure
    // falls through methane's critical one at its critical temperature);
    // split chained at 0.211 m, 45 stations, 335 kN at 17.76 MPa,
    // CH4(L)+C3H8(L) in at 119.64 K, 9.22 MPa, flow 0.5820, with a
    // hydrazine film; channels, 156 stations, 136 kN at 8.88 MPa,
    // H2O(L)+C2H5OH(L) in at 301.08 K, 4.56 MPa, flow 0.2701, with an
    // ethanol film, which passes ethanol's critical temperature and boils
    // at its bubble point; split chained at 0.340 m, 33 stations, 219 kN at
    // 5.96 MPa, CH4(L)+C3H8(L) in at 101.65 K, 4.04 MPa, flow 0.1177, below
    // both critical pressures, which boils at its bubble point by Raoult's
    // law (190.09 K) however far its last step takes it past it.
    for (unsigned seed : {1476u, 1988u, 6283u, 1623u}) {
        const GridPair g = onBothGrids(seed);
        SCOPED_TRACE(g.drawn.name);
        if (seed == 6283u || seed == 1623u) {
            const bool water = seed == 6283u;
            for (const Outcome* r : {&g.coarse, &g.fine}) {
                ASSERT_EQ(r->failure.rfind("Coolant boils in cooling jacket in segment ", 0), 0u) << r->failure;
                EXPECT_NE(r->failure.find(water ? "segment channels" : "segment nozzle"), std::string::npos)
                    << r->failure;
                if (water)
                    EXPECT_GT(numberAfter(r->failure, "bubble point "), 514.71) << r->failure;
                else
                    EXPECT_NEAR(numberAfter(r->failure, "bubble point "), 190.09, 0.05) << r->failure;
            }
            EXPECT_NEAR(numberAfter(g.coarse.failure, "bubble point "), numberAfter(g.fine.failure, "bubble point "),
                        0.5);
            continue;
        }
        ASSERT_EQ(g.coarse.failure, "");
        ASSERT_EQ(g.fine.failure, "");
        checkBooks(g.coarse);
        checkBooks(g.fine);
        ASSERT_EQ(g.coarse.jackets.size(), g.fine.jackets.size());
        for (std::size_t i = 0; i < g.coarse.jackets.size(); ++i) {
            const Segment &a = g.coarse.jackets[i], &b = g.fine.jackets[i];
            SCOPED_TRACE(a.id);
            EXPECT_NEAR(a.outT, b.outT, 0.02 * b.outT);
            const double da = a.inP - a.outP, db = b.inP - b.outP;
            EXPECT_NEAR(da, db, 0.02 * std::max(std::fabs(db), 0.01 * a.inP));
        }
    }
}

// A split jacket's segments start and end where the project puts them, on
// any grid: RP-1 channels split 4.5 mm before the throat of a 1580 kN
// chamber (seed 1537 of the wide sweep), where 24 stations leave the last
// sliver of the convergent part to no station and 48 do not. The channels'
// sizes are laid out between the segments' own ends, so the boundary
// stations, and the flow areas there, are those of the project on both
// grids.
TEST(JacketBooks, SegmentsStartWhereTheProjectPutsThemOnAnyGrid)
{
    double critical = 0;
    const Drawn d = drawWide(1537, critical);
    const Outcome coarse = runText(d.text), fine = runText(withStations(d.text, 2));
    ASSERT_EQ(coarse.failure, "");
    ASSERT_EQ(fine.failure, "");
    ASSERT_EQ(coarse.jackets.size(), 2u);
    ASSERT_EQ(fine.jackets.size(), 2u);
    // The split of the drawn project, "split chained at 0.413 m".
    const double split = coarse.jackets[1].stations.front().x;
    EXPECT_NEAR(split, 0.4135, 0.0005);
    EXPECT_NEAR(coarse.jackets[0].stations.back().x, split, 1e-9);
    for (std::size_t i = 0; i < 2; ++i) {
        const Segment &a = coarse.jackets[i], &b = fine.jackets[i];
        SCOPED_TRACE(a.id);
        EXPECT_NEAR(a.stations.front().x, b.stations.front().x, 1e-9);
        EXPECT_NEAR(a.stations.back().x, b.stations.back().x, 1e-9);
        EXPECT_NEAR(a.stations.front().area, b.stations.front().area, 1e-9 * b.stations.front().area);
        EXPECT_NEAR(a.stations.back().area, b.stations.back().area, 1e-9 * b.stations.back().area);
    }
}

// Methane, alone or with propane, passing its critical temperature near its
// critical pressure, where the tables' cells are a hundredth of a kelvin
// wide and both the heat capacity and the density's slope turn steep: the
// coolant's total enthalpy, as the tables give it, still grows by the heat
// the wall passes, at every station, on both grids.
TEST(JacketBooks, BooksHoldWhereMethanePassesItsCriticalPoint)
{
    // Seeds of the wide sweep: channels, 126 stations, 139 kN at 9.22 MPa,
    // CH4(L) in at 126.67 K, 5.96 MPa, flow 0.6281; split with a coolant
    // each at 0.132 m, 49 stations, 108 kN at 15.68 MPa, CH4(L) in at
    // 118.69 K, 4.86 MPa, flow 0.1547; split with a coolant each at 0.236 m,
    // 32 stations, 32 kN at 6.62 MPa, CH4(L)+C3H8(L) in at 128.44 K,
    // 7.81 MPa, flow 0.1274.
    for (unsigned seed : {6136u, 3960u, 994u}) solvesWithItsBooksOnBothGrids(seed);
}

// Hydrogen gas through the RL10A-3-3A's throat on coarse grids, where the
// coolant's path between two stations swings some 4 K as the flow speeds
// up to Mach 0.7 and slows again (a station step that hardly changes the
// temperature while the pressure falls 3 MPa: the enthalpy rides on the
// pressure slope v - T dv/dT, a small difference of large numbers), and
// hydrogen at 36 MPa warming from 25 to 50 K over a few stations, its heat
// capacity curving the same way all along: the coolant's total enthalpy, as
// the tables give it, still grows by the heat the wall passes, at every
// station, on both grids.
TEST(JacketBooks, BooksHoldThroughCoarseStepsOfHydrogen)
{
    struct Case {
        unsigned seed; // of the wide sweep
        const char* what;
    };
    const Case cases[] = {
        {3935, "RL10 tubes, 20 stations, flow 0.3022, H2 in at 27.01 K 8.90 MPa"},
        {4758, "RL10 tubes, 25 stations, flow 0.2252, H2 in at 31.51 K 7.75 MPa"},
        {5723, "RL10 tubes, 40 stations, flow 0.1565, H2 in at 36.42 K 6.29 MPa"},
        {1362, "split with a coolant each, 22 stations, 2431 kN at 12.44 MPa, H2 in at 25.12 K 36.29 MPa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        solvesWithItsBooksOnBothGrids(c.seed);
    }
}

// A liquid film that runs out between two stations leaves the wall beyond
// its end dry for only the rest of that stretch: the wall's heat follows
// the film's length without a jump, so the passes settle on both grids
// instead of the wall temperature at the film's end swinging between a
// wetted and a dry wall.
TEST(JacketBooks, AFilmRunningOutBetweenStationsSettlesOnBothGrids)
{
    // Seeds of the wide sweep: split with a coolant each at 0.713 m, 152
    // stations, 996 kN at 17.70 MPa, RP-1 in at 325.73 K, 12.69 MPa, flow
    // 0.0580 under a water film at 0.298 m (flow 0.0333); split chained at
    // 0.284 m, 200 stations, 385 kN at 13.01 MPa, N2O4(L) in at 288.98 K,
    // 37.19 MPa, flow 0.7838 under an MMH film at 0.104 m (flow 0.0437).
    for (unsigned seed : {22u, 120u}) solvesWithItsBooksOnBothGrids(seed);
}

// A liquid film heated towards its boiling point next to its critical
// point settles on both grids: over a stretch it heats with the mean of its
// heat capacity where it enters and where its heating ends, and that end is
// its boiling point at the most. Taking the heat capacity at the
// temperature the film would reach without evaporating, above its boiling
// point and on the near-critical peak there, threw the film's temperature
// from one side of its boiling point to the other from one refinement to
// the next; where the film began to evaporate then moved from pass to pass,
// and the solve on one grid stopped with "comes no closer to a steady
// state" where the other grid solved.
TEST(JacketBooks, AFilmHeatedTowardsItsBoilingPointNearItsCriticalPointSettlesOnBothGrids)
{
    struct Case {
        unsigned seed; // of the wide sweep
        const char* what;
    };
    const Case cases[] = {
        {4370, "ethanol jacket of a 195 kN chamber split at 0.177 m, chained, under an ethanol film at 0.148 m "
               "(flow 0.0225) at 5.92 MPa"},
        {7128, "RP-1 channels of a 65 kN chamber at 5.77 MPa under an ethanol film at 0.021 m (flow 0.0318)"},
    };
    for (const Case& c : cases) {
        const GridPair g = onBothGrids(c.seed);
        SCOPED_TRACE(std::string(c.what) + ": " + g.drawn.name);
        ASSERT_EQ(g.coarse.failure, "");
        ASSERT_EQ(g.fine.failure, "");
        checkBooks(g.coarse);
        checkBooks(g.fine);
        expectJacketsAgree(g);
    }
}

// A solve whose passes fall into a cycle, or wander without coming closer
// to a steady state, stops once they come no closer, long before the pass
// cap, naming the segment and the station where the wall still moves. The
// wall's step each pass is kept short of its balance with the gas, so a
// wall far from balance changes little from pass to pass: the passes must
// be seen to stall by their repeating, or by their walls staying further
// from balance than any tolerance still to be widened accepts, not only by
// large changes. On the other grid each case either stalls too or solves.
TEST(JacketBooks, PassesThatComeNoCloserStopNamingWhere)
{
    struct Case {
        unsigned seed; // of the wide sweep
        bool coarseStops, fineStops;
        const char* what;
    };
    const Case cases[] = {
        {5019, true, true,
         "nitrogen jacket of a 2245 kN chamber split at 1.672 m, a coolant each, under a water film from "
         "x = 0.5 m, its chamber's gas-side wall changing by 5 to 30 % from pass to pass for good"},
        {691, true, false,
         "ethanol jacket of a 419 kN chamber split at 0.953 m, chained, under a water film at 0.143 m: "
         "its chamber's wall wanders by 1 to 3 % from pass to pass"},
        {6516, true, false,
         "methane channels of a 532 kN chamber on 25 stations under a hydrazine film at 0.152 m: its wall "
         "just past the film's slot changes by about 0.9 % from pass to pass"},
    };
    for (const Case& c : cases) {
        const GridPair g = onBothGrids(c.seed);
        SCOPED_TRACE(std::string(c.what) + ": " + g.drawn.name);
        for (const auto& [o, stops] : {std::pair{&g.coarse, c.coarseStops}, std::pair{&g.fine, c.fineStops}}) {
            if (!stops) {
                EXPECT_EQ(o->failure, "");
                continue;
            }
            EXPECT_NE(o->failure.find("Could not solve steady-state cooling in segment "), std::string::npos)
                << o->failure;
            EXPECT_NE(o->failure.find(" at station "), std::string::npos) << o->failure;
            EXPECT_NE(o->failure.find("comes no closer to a steady state"), std::string::npos) << o->failure;
            EXPECT_LT(numberAfter(o->failure, " % from pass to pass after "), 150) << o->failure;
        }
    }
}


// The example with its film slots replaced by the given ones and its grid
// of the given station count.
std::string withFilm(const std::vector<Slot>& slots, int stations)
{
    std::string t = exampleText();
    withSlots(t, slots);
    replace(t, "numberOfStations = 120;", "numberOfStations = " + std::to_string(stations) + ";");
    return t;
}

// A film slot's layer starts to shield the wall at the slot, whatever the
// grid (and a liquid film runs as far, and its vapour shields the wall
// beyond it as well, on any grid): the layer mixes into the gas by the distance it has run, not by the
// number of stations it has passed, and the first stretch past the slot
// takes the filmed flux at its far end rather than the bare wall's. So a
// jacket under a film ends at the same temperature and loses the same
// pressure within 2 % on n and on 2n stations, from 20 stations up, however
// far the first station past the slot lies.
TEST(JacketBooks, AFilmShieldsTheWallAlikeOnAnyGrid)
{
    struct Layout {
        const char* name;
        std::vector<Slot> slots;
        double within = 0.02; // share the two grids may differ by
    };
    const Layout layouts[] = {
        {"the example's hydrogen film at the injector", {{0.02, "H2", 250.0, 12.0, 0.01}}},
        {"a heavier hydrogen film", {{0.02, "H2", 250.0, 12.0, 0.04}}},
        {"a hydrogen film halfway down the cylinder", {{0.12, "H2", 250.0, 12.0, 0.02}}},
        {"a hydrogen film in the converging part", {{0.30, "H2", 200.0, 12.0, 0.02}}},
        {"two slots", {{0.02, "H2", 250.0, 12.0, 0.01}, {0.25, "H2", 250.0, 12.0, 0.01}}},
        // Liquid films: they heat to their boiling point (hydrazine's table
        // stops at 500 K, far below its boiling point at the chamber's
        // pressure), then evaporate over several stations into one vapour
        // layer at the wall, the flux climbing towards the throat.
        {"a hydrazine film in the converging part", {{0.25, "N2H4(L)", 300.0, 12.0, 0.03}}},
        {"an ethanol film at the injector", {{0.02, "C2H5OH(L)", 300.0, 12.0, 0.03}}},
        // A heavy water film that runs far down the chamber, its vapour
        // forming over many stations.
        {"a heavy water film at the injector", {{0.02, "H2O(L)", 300.0, 12.0, 0.06}}},
    };
    // The sanitizer builds leave out the two finest grids, which take most
    // of the time and no other road.
    const std::vector<int> grids =
        sweepsize::sanitized ? std::vector<int>{20, 27, 40} : std::vector<int>{20, 27, 40, 60, 120};
    for (const Layout& l : layouts) {
        for (int n : grids) {
            const Outcome coarse = runText(withFilm(l.slots, n)), fine = runText(withFilm(l.slots, 2 * n));
            SCOPED_TRACE(std::string(l.name) + ", " + std::to_string(n) + " and " + std::to_string(2 * n) +
                         " stations");
            ASSERT_EQ(coarse.failure, "");
            ASSERT_EQ(fine.failure, "");
            ASSERT_EQ(coarse.jackets.size(), fine.jackets.size());
            for (std::size_t i = 0; i < coarse.jackets.size(); ++i) {
                const Segment &a = coarse.jackets[i], &b = fine.jackets[i];
                const double da = a.inP - a.outP, db = b.inP - b.outP;
                std::printf("%s, %d/%d stations: %s out %.2f / %.2f K, drop %.4f / %.4f MPa\n", l.name, n, 2 * n,
                            a.id.c_str(), a.outT, b.outT, da / 1e6, db / 1e6);
                EXPECT_NEAR(a.outT, b.outT, l.within * b.outT) << a.id;
                EXPECT_NEAR(da, db, l.within * std::fabs(db)) << a.id;
            }
        }
    }
}

// The example's channels made one width and depth from end to end (1.5 by
// 10 mm, 360 of them), whole (split 0) or split at x = split (m) into two
// chained parts, the chamber's fed by the nozzle's.
std::string uniformChannels(double split)
{
    std::string t = exampleText();
    const std::size_t a = find(t, "    {\n      channelJacketDesign :");
    const std::size_t b = find(t, "    {\n      radiationCooling :");
    std::string nozzle = t.substr(a, b - a);
    replace(nozzle, "value = 6.0;", "value = 10.0;");
    replace(nozzle, "value = 7.0;", "value = 10.0;");
    replace(nozzle, "value = 6.0;", "value = 10.0;");
    replace(nozzle, "value = 2.5;", "value = 1.5;");
    replace(nozzle, "value = 5.0;", "value = 1.5;");
    if (!(split > 0)) {
        t.replace(a, b - a, nozzle);
        return t;
    }
    return chained(std::move(t), a, b, std::move(nozzle), split);
}

// A jacket split into two chained parts of one cross-section ends as the
// whole jacket does, wherever the split lies under a film that evaporates
// across it. The station where one segment ends and the next begins lies
// at the same place as its neighbour and forms no vapour over its stretch
// of none; it counted as a station without vapour, so the next station
// pushed all of the film's vapour into the gas beside it and left the wall
// only its own: split inside the film's evaporation, the example's uniform
// channels under a water film ended 2.1 to 3.5 K hotter, and lost 18 to
// 30 kPa more, than whole.
TEST(JacketBooks, AJacketSplitUnderAnEvaporatingFilmEndsAsTheWholeJacketDoes)
{
    struct Case {
        double split; // m
        int stations;
    };
    // The water film of 1 % from the slot at 0.02 m evaporates from about
    // 0.045 to 0.09 m.
    const Case cases[] = {{0.06, 120}, {0.07, 120}, {0.06, 60}};
    for (const Case& c : cases) {
        std::string whole = uniformChannels(0), split = uniformChannels(c.split);
        for (std::string* t : {&whole, &split}) {
            withSlots(*t, {{0.02, "H2O(L)", 300.0, 12.0, 0.01}});
            replace(*t, "numberOfStations = 120;", "numberOfStations = " + std::to_string(c.stations) + ";");
        }
        const Outcome a = runText(whole), b = runText(split);
        SCOPED_TRACE("split at " + std::to_string(c.split) + " m, " + std::to_string(c.stations) + " stations");
        ASSERT_EQ(a.failure, "");
        ASSERT_EQ(b.failure, "");
        ASSERT_EQ(a.jackets.size(), 1u);
        ASSERT_EQ(b.jackets.size(), 2u);
        // The chamber's part, fed by the nozzle's, is the coolant's last.
        const Segment &w = a.jackets[0], &last = b.jackets[0], &first = b.jackets[1];
        ASSERT_EQ(last.id, "chamber");
        const double dropWhole = w.inP - w.outP, dropSplit = first.inP - last.outP;
        std::printf("split at %.2f m, %d stations: out %.3f / %.3f K, drop %.2f / %.2f kPa\n", c.split, c.stations,
                    w.outT, last.outT, dropWhole / 1e3, dropSplit / 1e3);
        EXPECT_NEAR(last.outT, w.outT, 0.3);
        EXPECT_NEAR(dropSplit, dropWhole, 0.002 * dropWhole);
    }
}

} // namespace
