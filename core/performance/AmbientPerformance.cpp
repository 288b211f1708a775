#include "performance/AmbientPerformance.h"
#include "thermo/LogChannel.h"

#include "input/AmbientConditions.h"
#include "input/ConfigFile.h"
#include "input/NozzleFlowOptions.h"
#include "performance/EntryPoints.h"
#include "performance/GasDynamics.h"
#include "performance/LevelGrid.h"
#include "performance/StandardAtmosphere.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/efficiency/CorrectionFactors.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace performance {

namespace {

using thermo::constants::g0;
// Share of the pressure difference between ambient and separation pressure
// that the wall downstream of the separation point lacks: the mean pressure
// deficit of the separated zone, charged against the thrust. The share is
// laid down by the model, one figure for every nozzle, not a measured one.
constexpr double WALL_DEFICIT = 0.3;
// The separated zone ends where the wall pressure has recovered to
// 0.95 of the ambient pressure: by the area ratio eps_s + (eps_s - 1)/2.4,
// eps_s that of the separation section (Kalt and Badal, J. Spacecraft and
// Rockets 2 (1965) 447-449, from tests of separated conical nozzles).
// Past it ambient air flows back along the wall, which carries ambient
// pressure, so a long nozzle separated far upstream is never charged for
// its whole wall.
constexpr double RECOVERY_STRETCH = 2.4;
// The altitude table ends at 50 km: above it the ambient pressure no
// longer changes the impulse noticeably.
constexpr double MAX_TABLE_ALTITUDE = 50000.0; // m

using Section = equilibrium::NozzleSectionConditions;

struct Efficiencies {
    double overall;
    double chamber;
};

Efficiencies efficiencies(TheoreticalPerformance& performance)
{
    std::unique_ptr<efficiency::CorrectionFactors, void (*)(efficiency::CorrectionFactors*)> factors(
        getCorrectionFactors(&performance), deleteCorrectionFactors);
    return {factors->getOverallEfficiency(), factors->getChamberEfficiency()};
}

// The solved exit section; a thermo::Exception when the analysis has no
// nozzle flow.
const Section& exitSection(const TheoreticalPerformance& performance)
{
    const Section* exit = performance.getExitSection();
    if (!exit || !performance.getChamber()) {
        util::Log::errorf(thermo::LOG_CHANNEL, "No nozzle exit section: the performance tables need the nozzle flow.%s",
                          util::EOL);
        throw thermo::Exception(0);
    }
    return *exit;
}

ImpulsePoint point(double c, double cstar)
{
    return {c, c / g0, c / cstar};
}

// Where the separated sections go: kept in the analysis (the engine's
// sea-level one, which the pages and the feed estimates ask for again), or
// solved and dropped (an altitude table's rows, as many as the user asks
// for).
enum class SeparatedSections { KeptInAnalysis, Dropped };

// The flow separated at ambient pressure pa.
class SeparatedFlow {
public:
    SeparatedFlow(const thermo::input::ConfigFile& project, TheoreticalPerformance& performance, const Section& exit,
                  double eta, SeparatedSections sections)
        : performance_(performance), exit_(exit), eta_(eta), sections_(sections)
    {
        const thermo::input::NozzleFlowOptions& nozzle = project.getNozzleFlowOptions();
        if (!getExitCondition(nozzle.getNozzleExitConditions(), value_, type_)) {
            // The solve refuses such a project before it gets here.
            util::Log::errorf(thermo::LOG_CHANNEL, "Unknown nozzle exit condition.%s", util::EOL);
            throw thermo::Exception(0);
        }
        frozen_ = nozzle.isFreezingConditionsSet() && nozzle.getFreezingConditions().isCalculate();
        throatPressure_ = performance.getChamber()->getReaction(equilibrium::Chamber::THROAT)->getP();
    }

    // Exhaust velocities (m/s), theoretical and delivered, of the flow
    // separated at pa. False with the reason when no separated section is
    // found; a section the library finds but that does not separate gives
    // false with an empty reason.
    bool solve(double pa, double& c, double& cDelivered, std::string& reason)
    {
        // A sonic throat whose pressure is not above the separation
        // pressure of Mach 1 has the flow separated already there: there
        // is no supersonic section to search for (and the search would
        // ask for sections above the chamber pressure).
        if (gasdynamics::separationPressure(pa, 1.0) >= throatPressure_) {
            reason = "the flow separates at the throat: the nozzle does not flow full at this ambient pressure";
            return false;
        }
        std::unique_ptr<Section, void (*)(Section*)> own(nullptr, deleteNozzleSectionConditions);
        const Section* separated = nullptr;
        try {
            if (sections_ == SeparatedSections::KeptInAnalysis) {
                separated = performance_.getSeparatedSection(value_, type_, frozen_, pa);
            } else {
                own.reset(performance_.solveNozzleSection(value_, type_, frozen_, true, pa, false, true));
                separated = own.get();
            }
        } catch (const thermo::Exception&) {
            reason = "no nozzle section was found at which the flow separates: the nozzle does not flow full at "
                     "this ambient pressure";
            return false;
        }
        if (!separated) return false;
        c = separatedExhaustVelocity(*separated, exit_, pa, 1.0);
        cDelivered = separatedExhaustVelocity(*separated, exit_, pa, eta_);
        return true;
    }

private:
    TheoreticalPerformance& performance_;
    const Section& exit_;
    double eta_;
    SeparatedSections sections_;
    double value_ = 0;
    Section::CONDITION_TYPE type_ = Section::AREA_RATIO;
    bool frozen_ = false;
    double throatPressure_ = 0;
};

} // namespace

double ambientExhaustVelocity(const Section& exit, double pa, double eta)
{
    return eta * exit.getIs_v(0) - exit.getF() * pa;
}

double separatedExhaustVelocity(const Section& separated, const Section& exit, double pa, double eta)
{
    const double Fs = separated.getF();
    const double epsS = separated.getFr();
    const double recovered = Fs * (1.0 + (epsS - 1.0) / (RECOVERY_STRETCH * epsS));
    // The wall stretch of the separated zone, per unit mass flow rate.
    const double zone = std::min(exit.getF(), recovered) - Fs;
    return ambientExhaustVelocity(separated, pa, eta) - zone * WALL_DEFICIT * (pa - separated.getP());
}

EnginePerformance solveEnginePerformance(const thermo::input::ConfigFile& project, TheoreticalPerformance& performance)
{
    const Section& exit = exitSection(performance);
    const Efficiencies eta = efficiencies(performance);

    EnginePerformance result;
    const double cstar = performance.getChamber()->getBetta(0);
    const double cstarDelivered = eta.chamber * cstar;
    const double Iv = exit.getIs_v(0);
    const double pe = exit.getP();
    const double F = exit.getF();
    const double pcrit = performance.getPaCrit();
    const double SL = SEA_LEVEL_PRESSURE;

    result.criticalAmbientPressure = pcrit;
    result.exitPressure = pe;
    result.optimumExpansionAltitude = StandardAtmosphere::getAltitudeForPressure(pe);
    // The flow separates at sea level only when the critical ambient
    // pressure lies below it.
    result.separatesAtSeaLevel = pcrit < SL;
    if (result.separatesAtSeaLevel) result.separationAltitude = StandardAtmosphere::getAltitudeForPressure(pcrit);

    double cs = Iv - SL * F;
    double csDelivered = eta.overall * Iv - SL * F;
    if (result.separatesAtSeaLevel) {
        double c, cDelivered;
        SeparatedFlow separated(project, performance, exit, eta.overall, SeparatedSections::KeptInAnalysis);
        if (separated.solve(SL, c, cDelivered, result.separatedMissing)) {
            cs = c;
            csDelivered = cDelivered;
        }
    }

    FixedConditionPerformance& ideal = result.ideal;
    ideal.cstar = cstar;
    const double IsH = exit.getIs_H(SL, 0);
    ideal.at[SEA_LEVEL_COLUMN] = {Iv - SL * F, IsH / g0, IsH / cstar};
    ideal.at[SEPARATED_COLUMN] = point(cs, cstar);
    ideal.at[OPTIMUM_COLUMN] = {Iv - pe * F, exit.getIs(0) / g0, exit.getKp(0)};
    ideal.at[VACUUM_COLUMN] = {Iv, Iv / g0, exit.getKp_v(0)};

    FixedConditionPerformance& delivered = result.delivered;
    delivered.cstar = cstarDelivered;
    delivered.at[SEA_LEVEL_COLUMN] = point(eta.overall * Iv - SL * F, cstarDelivered);
    delivered.at[SEPARATED_COLUMN] = point(csDelivered, cstarDelivered);
    delivered.at[OPTIMUM_COLUMN] = point(eta.overall * Iv - pe * F, cstarDelivered);
    delivered.at[VACUUM_COLUMN] = point(eta.overall * Iv, cstarDelivered);
    return result;
}

AltitudePerformance getAltitudePerformance(const thermo::input::ConfigFile& project,
                                           TheoreticalPerformance& performance, int rows, bool flowSeparation)
{
    AltitudePerformance result;
    const thermo::input::NozzleFlowOptions& nozzle = project.getNozzleFlowOptions();
    if (!nozzle.isCalculateNozzleFlow() || !nozzle.isAmbientConditionsSet()) return result;
    const Section& exit = exitSection(performance);
    const Efficiencies eta = efficiencies(performance);

    result.cstar = performance.getChamber()->getBetta(0);
    result.cstarDelivered = result.cstar * eta.chamber;
    result.separationEstimated = flowSeparation;
    const double Iv = exit.getIs_v(0);
    const double F = exit.getF();
    const double pcrit = performance.getPaCrit();
    result.criticalAmbientPressure = pcrit;
    const bool separates = pcrit < SEA_LEVEL_PRESSURE;
    const double Hs = separates ? StandardAtmosphere::getAltitudeForPressure(pcrit) : 0.0;

    // The ambient pressures, highest first; a fixed pressure is one row.
    const thermo::input::AmbientConditions& ambient = nozzle.getAmbientConditions();
    double pHigh, pLow;
    if (ambient.isRangePressureSet()) {
        pLow = ambient.getRangePressureMin(true);
        pHigh = ambient.getRangePressureMax(true);
        if (pLow > pHigh) std::swap(pLow, pHigh);
    } else {
        pHigh = pLow = ambient.getFixedPressure(true);
        rows = 1;
    }
    if (rows < 1) rows = 21;
    // Both ends capped, so that the grid never runs downwards.
    const double hLow = std::min(StandardAtmosphere::getAltitudeForPressure(pHigh), MAX_TABLE_ALTITUDE);
    const double hHigh = std::min(StandardAtmosphere::getAltitudeForPressure(pLow), MAX_TABLE_ALTITUDE);

    SeparatedFlow separated(project, performance, exit, eta.overall, SeparatedSections::Dropped);
    auto addRowAt = [&](double h, double pa) {
        AltitudePoint row;
        row.altitude = h;
        row.ambientPressure = pa;
        double c = Iv - F * pa;
        double cDelivered = eta.overall * Iv - F * pa;
        row.separates = pcrit < pa;
        if (flowSeparation && row.separates) {
            double cs, csDelivered;
            std::string reason;
            if (separated.solve(pa, cs, csDelivered, reason)) {
                c = cs;
                cDelivered = csDelivered;
                row.separated = true;
            } else if (!reason.empty() && result.separatedMissing.empty()) {
                result.separatedMissing = reason;
            }
        }
        row.ideal = point(c, result.cstar);
        row.delivered = point(cDelivered, result.cstarDelivered);
        result.rows.push_back(row);
    };
    auto addRow = [&](double h) {
        StandardAtmosphere atmosphere;
        atmosphere.setAltitude(h);
        addRowAt(h, atmosphere.getPressure());
    };

    // An ambient pressure above the standard atmosphere's at sea level has
    // no altitude: it gets a row of its own at 0 m with its own pressure,
    // ahead of a range's grid (which starts at sea level), rather than
    // being taken as sea level.
    if (pHigh > SEA_LEVEL_PRESSURE * (1 + ABOVE_SEA_LEVEL)) {
        addRowAt(0.0, pHigh);
        if (pLow == pHigh) return result;
    }
    // Grid rows from the lower altitude to the upper one; the separation
    // altitude gets a row of its own inside an interval other than the last.
    for (double h : levelGrid(hLow, hHigh, rows - 1, separates ? Hs : std::nan(""))) addRow(h);
    return result;
}

} // namespace performance
