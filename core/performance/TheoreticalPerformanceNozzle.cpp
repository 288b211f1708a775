// The nozzle of a solved performance problem: the exit section, the
// critical ambient pressure of flow separation and the separated section,
// and single sections in shifting equilibrium or frozen flow.
#include "performance/TheoreticalPerformance.h"
#include "thermo/LogChannel.h"

#include "input/NozzleFlowOptions.h"
#include "performance/GasDynamics.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/frozen/Chamber.h"
#include "performance/frozen/NozzleSectionConditions.h"
#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <cmath>

namespace performance {

namespace {

using Section = equilibrium::NozzleSectionConditions;

using gasdynamics::separationAmbientPressure;
using gasdynamics::separationPressure;

// The separated section is searched for by at most this many sections.
constexpr int SEPARATION_CANDIDATES = 101;

const char* label(Section::CONDITION_TYPE type)
{
    switch (type) {
    case Section::AREA_RATIO: return "Ae/At";
    case Section::PRESSURE_RATIO: return "pc/pe";
    case Section::PRESSURE: return "pe";
    }
    return "";
}

} // namespace

bool getExitCondition(const thermo::input::NozzleSectionConditions& exit, double& value, Section::CONDITION_TYPE& type)
{
    if (exit.isAreaRatio()) {
        value = exit.getAreaRatio();
        type = Section::AREA_RATIO;
    } else if (exit.isPressureRatio()) {
        value = exit.getPressureRatio();
        type = Section::PRESSURE_RATIO;
    } else if (exit.isPressure()) {
        value = exit.getPressure(true);
        type = Section::PRESSURE;
    } else {
        return false;
    }
    return true;
}

void TheoreticalPerformance::solveNozzleExit(thermo::input::NozzleFlowOptions& options, bool flowSeparation, bool)
{
    separatedSections.clear();
    overExpansionSection.reset();
    exitSection.reset();
    paCrit = 0;

    double value = -1;
    Section::CONDITION_TYPE type = Section::AREA_RATIO;
    if (!getExitCondition(options.getNozzleExitConditions(), value, type) || !(value > 0)) {
        util::Log::errorf(thermo::LOG_CHANNEL, "Unknown nozzle exit condition.%s", util::EOL);
        throw thermo::Exception(0);
    }
    const bool frozen = options.isFreezingConditionsSet() && options.getFreezingConditions().isCalculate();

    exitSection = section(value, type, frozen, false, 0, true, true);
    paCrit = separationAmbientPressure(exitSection->getP(), exitSection->getMach());

    if (flowSeparation && options.isAmbientConditionsSet() && options.getAmbientConditions().isFixedPressureSet()) {
        const double pa = options.getAmbientPressure(true);
        if (pa > paCrit) {
            // The design exit stands without it.
            try {
                overExpansionSection = section(value, type, frozen, true, pa, true, true);
            } catch (const std::exception&) {
                overExpansionSection.reset();
            }
        }
    }
}

equilibrium::NozzleSectionConditions* TheoreticalPerformance::solveNozzleSection(double value,
                                                                                Section::CONDITION_TYPE type,
                                                                                bool frozen, bool overExpansion,
                                                                                double ambientPressure, bool transport,
                                                                                bool supersonic)
{
    return section(value, type, frozen, overExpansion, ambientPressure, transport, supersonic).release();
}

const Section* TheoreticalPerformance::getSeparatedSection(double value, Section::CONDITION_TYPE type, bool frozen,
                                                          double pa)
{
    for (const SeparatedSection& s : separatedSections)
        if (s.value == value && s.type == type && s.frozen == frozen && s.pa == pa) return s.section.get();
    std::unique_ptr<Section> s = section(value, type, frozen, true, pa, false, true);
    if (!s) return nullptr;
    separatedSections.push_back({value, type, frozen, pa, std::move(s)});
    return separatedSections.back().section.get();
}

std::unique_ptr<Section> TheoreticalPerformance::section(double value, Section::CONDITION_TYPE type, bool frozen,
                                                         bool overExpansion, double pa, bool transport,
                                                         bool supersonic)
{
    // Without a solved chamber there is no section to find.
    equilibrium::Chamber* c = getChamber();
    if (!c) throw thermo::Exception(0);
    // Flow freezes only in a chamber that has a freezing point, and only
    // downstream of the throat.
    frozen::Chamber* frozenChamber = frozen && supersonic ? dynamic_cast<frozen::Chamber*>(c) : nullptr;

    std::unique_ptr<Section> s;
    try {
        s = std::make_unique<Section>(c, value, type, supersonic, false, transport, -1);
    } catch (const std::exception&) {
        if (!frozenChamber) {
            util::Log::errorf(thermo::LOG_CHANNEL,
                              "Could not solve shifting equilibrium for nozzle section %s=%.2f.%sPlease set up the "
                              "reasonable frozen equilibrium model.%s",
                              label(type), value, util::EOL, util::EOL);
            throw thermo::Exception(11);
        }
    }
    if (!supersonic) return s;

    // A section upstream of the freezing point (at a higher pressure) stays
    // in equilibrium.
    if (frozenChamber && !(s && frozenChamber->getEquilibriumSection()->getP() < s->getP())) {
        s.reset();
        try {
            s = std::make_unique<frozen::NozzleSectionConditions>(frozenChamber, value, type, transport);
        } catch (const std::exception&) {
            util::Log::errorf(thermo::LOG_CHANNEL,
                              "Could not solve frozen equilibrium for nozzle section %s=%.2f.%sPlease correct the "
                              "frozen equilibrium model, moving freezing section upstream of the nozzle.%s",
                              label(type), value, util::EOL, util::EOL);
            throw thermo::Exception(11);
        }
    }
    if (overExpansion && pa >= getPaCrit()) return separated(std::move(s), pa, frozen);
    return s;
}

// The flow separates where the section's pressure is the separation
// pressure of its Mach number: a fixed-point iteration on that pressure,
// each step a section given by its pressure.
std::unique_ptr<Section> TheoreticalPerformance::separated(std::unique_ptr<Section> s, double pa, bool frozen)
{
    double ps = separationPressure(pa, s->getMach());
    std::unique_ptr<Section> candidate;
    try {
        for (int made = 1; ps > s->getP(); ++made) {
            candidate.reset();
            candidate = section(ps, Section::PRESSURE, frozen, false, 0, true, true);
            const double next = separationPressure(pa, candidate->getMach());
            if (std::fabs(next - ps) / ps < 0.001) break;
            if (made == SEPARATION_CANDIDATES) {
                candidate.reset();
                util::Log::warnf(thermo::LOG_CHANNEL,
                                 "Could not find nozzle overexpansion condition within %d iterations.%s",
                                 SEPARATION_CANDIDATES, util::EOL);
                return s;
            }
            ps = next;
        }
    } catch (const thermo::Exception&) {
        util::Log::errorf(thermo::LOG_CHANNEL, "Could not find nozzle overexpansion condition.%s", util::EOL);
        throw;
    }
    return candidate ? std::move(candidate) : std::move(s);
}

void TheoreticalPerformance::propagateChamberBLC()
{
    equilibrium::Chamber* c = getChamber();
    if (!c || !c->isBLC() || !exitSection) return;
    // A section kept from before carries the old stream: the next asking
    // solves it afresh.
    separatedSections.clear();
    for (Section* s : {exitSection.get(), overExpansionSection.get()}) {
        if (!s) continue;
        auto* frozenSection = dynamic_cast<frozen::NozzleSectionConditions*>(s);
        auto* frozenChamber = dynamic_cast<frozen::Chamber*>(c);
        if (frozenSection && frozenChamber) frozenSection->blc_solve(frozenChamber, true);
        else s->blc_solve(c, true, true, true);
    }
}

} // namespace performance
