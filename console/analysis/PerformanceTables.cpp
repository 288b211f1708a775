#include "PerformanceTables.h"

#include "input/ConfigFile.h"
#include "input/Length.h"
#include "input/NozzleFlowOptions.h"
#include "performance/EntryPoints.h"
#include "performance/StandardAtmosphere.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/efficiency/CorrectionFactors.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const char* const CHANNEL = "THERMO";
const char* const EOL = util::EOL;

constexpr double SEA_LEVEL = 101325.0;   // Pa
constexpr double G0 = 9.80665;           // m/s2
// Share of the pressure difference to ambient recovered on the nozzle wall
// downstream of the separation point.
constexpr double RECOVERY = 0.3;
// The altitude table ends at 50 km: above it the ambient pressure no
// longer changes the impulse noticeably.
constexpr double MAX_TABLE_ALTITUDE = 50000.0;  // m

const char* const RULE = "---------------------------------------------------------------------------------------------------%s";
const char* const WIDE_RULE =
    "----------------------------------------------------------------------------------------------------------------%s";

using performance::TheoreticalPerformance;
using Section = performance::equilibrium::NozzleSectionConditions;

// How values are shown: SI (m/s, km, atm) or U.S. customary (ft/s, mi, psi).
struct Units {
    bool si;

    double velocity(double v) const
    {
        using thermo::input::Length;
        return si ? v : Length::convert(v, thermo::input::LengthUnits::m, thermo::input::LengthUnits::ft);
    }
    double altitude(double h) const { return si ? h / 1000.0 : h / 1609.344; }
    double pressure(double p) const { return si ? p / 101325.0 : p / 6894.75729316836; }
    const char* velocityUnit() const { return si ? "m/s" : "ft/s"; }
    const char* massImpulseUnit() const { return si ? "N-s/kg" : "lbf-s/lbm"; }
    const char* altitudeUnit() const { return si ? "km" : "mi"; }
    const char* pressureUnit() const { return si ? "atm" : "psi"; }
};

struct FactorsDeleter {
    void operator()(performance::efficiency::CorrectionFactors* f) const { deleteCorrectionFactors(f); }
};
using Factors = std::unique_ptr<performance::efficiency::CorrectionFactors, FactorsDeleter>;

// The solved exit section; a thermo::Exception when the project has no
// nozzle flow.
const Section& exitSection(const TheoreticalPerformance& performance)
{
    const Section* exit = performance.getExitSection();
    if (!exit || !performance.getChamber()) {
        util::Log::errorf(CHANNEL, "No nozzle exit section: the performance tables need the nozzle flow.%s", EOL);
        throw thermo::Exception(0);
    }
    return *exit;
}

// Exhaust velocities (m/s) of the flow separated at ambient pressure pa,
// theoretical and delivered (overall efficiency eta); F is the exit
// section's area per unit mass flow rate. False when the library finds no
// separated section.
bool separatedFlow(const thermo::input::ConfigFile& project, TheoreticalPerformance& performance, double pa, double F,
                   double eta, double& c, double& cDelivered)
{
    const thermo::input::NozzleFlowOptions& nozzle = project.getNozzleFlowOptions();
    double value;
    Section::CONDITION_TYPE type;
    if (!performance::getExitCondition(nozzle.getNozzleExitConditions(), value, type)) {
        // The solve refuses such a project before it gets here.
        util::Log::errorf(CHANNEL, "Unknown nozzle exit condition.%s", EOL);
        throw thermo::Exception(0);
    }
    const bool frozen = nozzle.isFreezingConditionsSet() && nozzle.getFreezingConditions().isCalculate();

    std::unique_ptr<Section, void (*)(Section*)> separated(
        performance.solveNozzleSection(value, type, frozen, true, pa, false, true), deleteNozzleSectionConditions);
    if (!separated) return false;
    const double ps = separated->getP();
    const double Fs = separated->getF();
    const double Isv = separated->getIs_v(0);
    const double wall = (Fs - F) * RECOVERY * (pa - ps);
    c = Isv - Fs * pa + wall;
    cDelivered = eta * Isv - Fs * pa + wall;
    return true;
}

// One fixed-condition table: title, header and the five rows. values[row]
// holds sea level, separation, optimum expansion and vacuum.
void printFixedTable(const char* title, const double (&values)[5][4], bool separation, const Units& units)
{
    util::Log::printf(CHANNEL, "%s %s%s", EOL, title, EOL);
    util::Log::printf(CHANNEL, RULE, EOL);
    if (separation)
        util::Log::printf(CHANNEL, "%-30s %10s %10s %10s %10s %10s%s", "Parameter", "Sea Level", "Flow Sep",
                          "Opt Expans", "Vacuum", "Unit", EOL);
    else
        util::Log::printf(CHANNEL, "%-30s %10s %10s %10s %10s%s", "Parameter", "Sea Level", "Opt Expans", "Vacuum",
                          "Unit", EOL);
    util::Log::printf(CHANNEL, RULE, EOL);

    const char* const labels[5] = {"Characteristic velocity", "Effective exhaust velocity",
                                   "Specific impulse (by mass)", "Specific impulse (by weight)",
                                   "Thrust coefficient"};
    const char* const unitNames[5] = {units.velocityUnit(), units.velocityUnit(), units.massImpulseUnit(), "s", " "};
    for (int row = 0; row < 5; ++row) {
        const double* v = values[row];
        if (separation)
            util::Log::printf(CHANNEL, "%-30s %10.4f %10.4f %10.4f %10.4f %10s%s", labels[row], v[0], v[1], v[2], v[3],
                              unitNames[row], EOL);
        else
            util::Log::printf(CHANNEL, "%-30s %10.4f %10.4f %10.4f %10s%s", labels[row], v[0], v[2], v[3],
                              unitNames[row], EOL);
    }
}

// The rows of a fixed-condition table (sea level, separation, optimum
// expansion, vacuum) from the characteristic velocity and the exhaust
// velocities in m/s, the impulses by weight in s and the thrust
// coefficients.
void fillRows(double (&values)[5][4], double cstar, const double (&c)[4], const double (&Is)[4],
              const double (&cf)[4], const Units& units)
{
    for (int col = 0; col < 4; ++col) {
        values[0][col] = col == 2 ? units.velocity(cstar) : 0.0;
        values[1][col] = units.velocity(c[col]);
        values[2][col] = units.si ? c[col] : Is[col];
        values[3][col] = Is[col];
        values[4][col] = cf[col];
    }
}

} // namespace

void printTheoreticalPerformance(const thermo::input::ConfigFile& project, TheoreticalPerformance& performance, bool,
                                 bool si)
{
    const Units units{si};
    const Section& exit = exitSection(performance);
    Factors factors(getCorrectionFactors(&performance));
    const double eta = factors->getOverallEfficiency();
    const double etaChamber = factors->getChamberEfficiency();

    const double cstar = performance.getChamber()->getBetta(0);
    const double cstarDelivered = etaChamber * cstar;
    const double Iv = exit.getIs_v(0);
    const double pe = exit.getP();
    const double F = exit.getF();
    const double pcrit = performance.getPaCrit();

    // The flow separates at sea level only when the critical ambient
    // pressure lies below it.
    const bool separation = pcrit < SEA_LEVEL;
    double cs = 0, csDelivered = 0;
    if (separation && !separatedFlow(project, performance, SEA_LEVEL, F, eta, cs, csDelivered)) {
        cs = Iv - SEA_LEVEL * F;
        csDelivered = eta * Iv - SEA_LEVEL * F;
    }

    // Thrust coefficients are ratios of velocities: the same in any unit.
    const double IsH = exit.getIs_H(SEA_LEVEL, 0);
    const double ideal[4] = {Iv - SEA_LEVEL * F, cs, Iv - pe * F, Iv};
    const double idealIs[4] = {IsH / G0, cs / G0, exit.getIs(0) / G0, Iv / G0};
    const double idealCf[4] = {IsH / cstar, cs / cstar, exit.getKp(0), exit.getKp_v(0)};
    double idealRows[5][4];
    fillRows(idealRows, cstar, ideal, idealIs, idealCf, units);

    const double delivered[4] = {eta * Iv - SEA_LEVEL * F, csDelivered, eta * Iv - pe * F, eta * Iv};
    double deliveredIs[4], deliveredCf[4];
    for (int col = 0; col < 4; ++col) {
        deliveredIs[col] = delivered[col] / G0;
        deliveredCf[col] = delivered[col] / cstarDelivered;
    }
    double deliveredRows[5][4];
    fillRows(deliveredRows, cstarDelivered, delivered, deliveredIs, deliveredCf, units);

    printFixedTable("Theoretical (ideal) performance", idealRows, separation, units);
    printFixedTable("Estimated delivered performance", deliveredRows, separation, units);
    util::Log::printf(CHANNEL, RULE, EOL);

    if (separation) {
        const double Hs = StandardAtmosphere::getAltitudeForPressure(pcrit);
        util::Log::printf(CHANNEL, "Nozzle flow separation at altitude H=%3.2f %s, ambient pressure pa=%3.2f %s %s",
                          units.altitude(Hs), units.altitudeUnit(), units.pressure(pcrit), units.pressureUnit(), EOL);
    }
}

void printAltitudePerformance(const thermo::input::ConfigFile& project, TheoreticalPerformance& performance, int rows,
                              bool flowSeparation, bool si)
{
    const thermo::input::NozzleFlowOptions& nozzle = project.getNozzleFlowOptions();
    if (!nozzle.isCalculateNozzleFlow() || !nozzle.isAmbientConditionsSet()) return;
    const Units units{si};
    const Section& exit = exitSection(performance);

    util::Log::printf(CHANNEL, "%s Altitude performance%s", EOL, EOL);
    util::Log::printf(CHANNEL, WIDE_RULE, EOL);
    util::Log::printf(CHANNEL, "%6s  %6s | %35s%11s | %39s%s", "", "", "Ideal performance", " ",
                      "Delivered performance", EOL);
    util::Log::printf(CHANNEL, "%6s  %6s | %10s  %10s  %10s  %10s | %10s  %10s  %10s  %10s%s", "H", "pa", "c*", "Is",
                      "Is", "Cf", "c*", "Is", "Is", "Cf", EOL);
    if (si)
        util::Log::printf(CHANNEL, "%6s  %6s | %10s  %10s  %10s  %10s | %10s %10s %10s %10s%s", "km", "atm", "m/s",
                          "N-s/kg", "s", "", "m/s", "N-s/kg", "s", "", EOL);
    else
        util::Log::printf(CHANNEL, "%6s  %6s | %10s  %10s  %10s  %10s | %10s  %10s  %10s  %10s%s", "mi", "psi", "ft/s",
                          "lbf-s/lbm", "s", "", "ft/s", "lbf-s/lbm", "s", "", EOL);
    util::Log::printf(CHANNEL, WIDE_RULE, EOL);

    double eta, etaChamber;
    {
        Factors factors(getCorrectionFactors(&performance));
        eta = factors->getOverallEfficiency();
        etaChamber = factors->getChamberEfficiency();
    }
    const double cstar = units.velocity(performance.getChamber()->getBetta(0));
    const double cstarDelivered = cstar * etaChamber;
    const double Iv = exit.getIs_v(0);
    const double F = exit.getF();
    const double pcrit = performance.getPaCrit();
    const bool separates = pcrit < SEA_LEVEL;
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
    // One row is the lower altitude alone.
    const double step = rows > 1 ? (hHigh - hLow) / (rows - 1) : 0.0;

    auto printRow = [&](double h) {
        StandardAtmosphere atmosphere;
        atmosphere.setAltitude(h);
        const double pa = atmosphere.getPressure();
        double Is = Iv - F * pa;
        double IsDelivered = eta * Iv - F * pa;
        if (flowSeparation && pcrit < pa) {
            double c, cDelivered;
            if (separatedFlow(project, performance, pa, F, eta, c, cDelivered)) {
                Is = c;
                IsDelivered = cDelivered;
            }
        }
        const double IsShown = units.velocity(Is);
        const double IsDeliveredShown = units.velocity(IsDelivered);
        util::Log::printf(CHANNEL,
                          "%6.2f  %6.3f | %10.4f  %10.4f  %10.4f  %10.4f | %10.4f  %10.4f  %10.4f  %10.4f%s",
                          units.altitude(h), units.pressure(pa), cstar, IsShown, Is / G0, IsShown / cstar,
                          cstarDelivered, IsDeliveredShown, IsDelivered / G0, IsDeliveredShown / cstarDelivered, EOL);
    };

    // Grid rows k = 0 .. rows-1 from the lower altitude, the last of two or
    // more at the upper altitude itself; the separation altitude gets a row
    // of its own when it lies strictly inside an interval other than the
    // last.
    for (int k = 0; k < rows; ++k) {
        const double h = k > 0 && k == rows - 1 ? hHigh : hLow + k * step;
        printRow(h);
        if (separates && k + 2 < rows && h < Hs && Hs < h + step) printRow(Hs);
    }
    util::Log::printf(CHANNEL, WIDE_RULE, EOL);
}

void printPerformanceTables(const thermo::input::ConfigFile& project, TheoreticalPerformance& performance, int rows,
                            bool flowSeparation, bool si)
{
    // Without nozzle flow the analysis is one equilibrium at chamber
    // pressure: no impulse to tabulate.
    const Section* exit = performance.getExitSection();
    if (!exit || !performance.getChamber()) {
        util::Log::printf(CHANNEL, "%sNo performance tables: the project does not calculate the nozzle flow.%s", EOL,
                          EOL);
        return;
    }
    const Units units{si};
    printTheoreticalPerformance(project, performance, flowSeparation, si);
    printAltitudePerformance(project, performance, rows, flowSeparation, si);
    const double pe = exit->getP();
    util::Log::printf(CHANNEL, "Ambient condition for optimum expansion: H=%3.2f %s, pa=%3.2f %s%s",
                      units.altitude(StandardAtmosphere::getAltitudeForPressure(pe)), units.altitudeUnit(),
                      units.pressure(pe), units.pressureUnit(), EOL);
}
