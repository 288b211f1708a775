#pragma once

// The state of a solved engine cycle as a list of labelled numbers (every
// element's flow, inlet and outlet pressure and shaft power in every feed
// and power subsystem, and the cycle's mixture ratios and device
// pressures), written with all digits, read back, and compared: faster
// solvers must leave the balanced design point where it was.

#include "flownet/ComponentFlowPath.h"
#include "flownet/EngineCycle.h"
#include "flownet/FeedSystem.h"
#include "flownet/PowerSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace cyclestate {

struct Value {
    std::string label; // "feed 0/branch 1 branch_g/element 2 valve_g/p_out"
    std::string kind;  // "mdot", "p" or "power": what a value is compared with
    double value;
};

inline void addPath(std::vector<Value>& out, const std::string& prefix, const design::ComponentFlowPath& path)
{
    for (unsigned i = 0; i < path.size(); ++i) {
        design::MassFlowElement* e = path.getElement(i);
        const std::string at = prefix + "/element " + std::to_string(i) + " " + e->getName() + "/";
        out.push_back({at + "mdot", "mdot", e->getMDot()});
        out.push_back({at + "mdot_out", "mdot", e->getOutletMDot()});
        out.push_back({at + "p_in", "p", e->inletPort()->getP()});
        out.push_back({at + "p_out", "p", e->outletPort()->getP()});
        out.push_back({at + "power", "power", e->getPower()});
    }
    for (unsigned b = 0; b < path.sizeBranches(); ++b)
        addPath(out, prefix + "/branch " + std::to_string(b) + " " + path.getBranch(b)->getName(), *path.getBranch(b));
}

inline std::vector<Value> of(const design::EngineCycle& c)
{
    std::vector<Value> out;
    for (unsigned i = 0; i < c.getComponentFeedSystemSize(); ++i)
        addPath(out, "feed " + std::to_string(i), *c.getComponentFeedSystem(i)->getFlowPath());
    for (unsigned i = 0; i < c.getPowerSystemSize(); ++i)
        addPath(out, "power " + std::to_string(i), *c.getPowerSystem(i)->getFlowPath());
    out.push_back({"cycle/ratio 1", "ratio", c.getMixtureRatio1()});
    out.push_back({"cycle/ratio 2", "ratio", c.getMixtureRatio2()});
    if (c.getDevice1()) out.push_back({"cycle/device 1/p", "p", c.getDevice1()->p});
    if (c.getDevice2()) out.push_back({"cycle/device 2/p", "p", c.getDevice2()->p});
    return out;
}

// One value a line: label, tab, kind, tab, value with 17 digits.
inline void write(const std::string& file, const std::vector<Value>& values)
{
    std::ofstream f(file);
    f.precision(17);
    for (const Value& v : values) f << v.label << '\t' << v.kind << '\t' << v.value << '\n';
}

inline std::vector<Value> read(const std::string& file)
{
    std::vector<Value> values;
    std::ifstream f(file);
    std::string line;
    while (std::getline(f, line)) {
        const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        values.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), std::stod(line.substr(b + 1))});
    }
    return values;
}

struct Change {
    double largest = 0;     // the largest relative change
    std::string where;      // of which value
    std::string mismatch;   // a label present on one side only, or a count that differs
};

// Relative to the reference value, or, for values near zero, to a billionth
// of the largest value of the same kind (a pump held at 0 W, a flow that
// vanished).
inline Change compare(const std::vector<Value>& reference, const std::vector<Value>& now)
{
    Change c;
    if (reference.size() != now.size()) {
        c.mismatch = std::to_string(reference.size()) + " reference values, " + std::to_string(now.size()) + " now";
        return c;
    }
    std::map<std::string, double> largest;
    for (const Value& v : reference) largest[v.kind] = std::max(largest[v.kind], std::fabs(v.value));
    for (std::size_t i = 0; i < reference.size(); ++i) {
        if (reference[i].label != now[i].label) {
            c.mismatch = "reference " + reference[i].label + ", now " + now[i].label;
            return c;
        }
        const double scale = std::max(std::fabs(reference[i].value), 1e-9 * largest[reference[i].kind]);
        const double d = scale > 0 ? std::fabs(now[i].value - reference[i].value) / scale : 0.0;
        if (!(d <= c.largest)) {
            c.largest = d;
            c.where = reference[i].label;
        }
    }
    return c;
}

// Compares the cycle's state with the one recorded in directory/
// cycle-state-<name>.txt (within a relative 1e-6) and writes this run's
// state into the working directory, where a deliberate change can be
// picked up.
inline void expectRecorded(const std::string& directory, const std::string& name, const design::EngineCycle& cycle)
{
    const auto now = of(cycle);
    const std::string mine = "cycle-state-" + name + ".txt";
    write(mine, now);
    const auto reference = read(directory + "/" + mine);
    ASSERT_FALSE(reference.empty()) << "no recorded state; this run's is in " << mine;
    const Change c = compare(reference, now);
    ASSERT_TRUE(c.mismatch.empty()) << c.mismatch;
    std::printf("%s: largest relative change %.3g (%s)\n", name.c_str(), c.largest, c.where.c_str());
    EXPECT_LE(c.largest, 1e-6) << c.where;
}

} // namespace cyclestate
