#include "PerformanceTables.h"
#include "thermo/LogChannel.h"

#include "input/ConfigFile.h"
#include "input/Length.h"
#include "input/NozzleFlowOptions.h"
#include "performance/AmbientPerformance.h"
#include "performance/StandardAtmosphere.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/equilibrium/NozzleSectionConditions.h"
#include "thermo/Constants.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <cstdio>
#include <string>

namespace {

const char* const EOL = util::EOL;

const char* const RULE = "---------------------------------------------------------------------------------------------------%s";
const char* const WIDE_RULE =
    "----------------------------------------------------------------------------------------------------------------%s";
// A cell whose impulse is no thrust, or that could not be computed.
const char* const NO_VALUE = "n/a";
// Marks of the altitude rows where the flow separates in the nozzle: the
// row shows the separated flow, or the nozzle flowing full because the
// project does not ask to estimate the loss.
const char* const SEPARATED = "separated";
const char* const NOT_ESTIMATED = "not estimated";

std::string separationMark(const performance::AltitudePoint& row)
{
    if (!row.separates) return "";
    return std::string("  ") + (row.separated ? SEPARATED : NOT_ESTIMATED);
}

using performance::AmbientColumn;
using performance::ImpulsePoint;

// How values are shown: SI (m/s, km, atm) or U.S. customary (ft/s, mi, psi).
struct Units {
    bool si;

    double velocity(double v) const
    {
        using thermo::input::Length;
        return si ? v : Length::convert(v, thermo::input::LengthUnits::m, thermo::input::LengthUnits::ft);
    }
    double altitude(double h) const { return si ? h / 1000.0 : h / thermo::us::M_PER_MILE; }
    double pressure(double p) const { return si ? p / thermo::constants::p0 : p / thermo::us::PA_PER_PSI; }
    const char* velocityUnit() const { return si ? "m/s" : "ft/s"; }
    const char* massImpulseUnit() const { return si ? "N-s/kg" : "lbf-s/lbm"; }
    const char* altitudeUnit() const { return si ? "km" : "mi"; }
    const char* pressureUnit() const { return si ? "atm" : "psi"; }

    // The value of a fixed-table row (1 exhaust velocity, 2 impulse by
    // mass, 3 by weight, 4 thrust coefficient) at a point.
    double row(int r, const ImpulsePoint& p) const
    {
        switch (r) {
        case 1: return velocity(p.c);
        case 2: return si ? p.c : p.Is;
        case 3: return p.Is;
        default: return p.Cf;
        }
    }
};

// A right-aligned number field of the given width and precision, or "n/a".
std::string cell(bool shown, double value, int width, int precision)
{
    char text[64];
    if (shown) std::snprintf(text, sizeof text, "%*.*f", width, precision, value);
    else std::snprintf(text, sizeof text, "%*s", width, NO_VALUE);
    return text;
}

// One fixed-condition table: title, header and the five rows of sea level,
// [separation,] optimum expansion and vacuum.
void printFixedTable(const char* title, const performance::FixedConditionPerformance& table, bool separation,
                     bool separationSolved, const Units& units)
{
    util::Log::printf(thermo::LOG_CHANNEL, "%s %s%s", EOL, title, EOL);
    util::Log::printf(thermo::LOG_CHANNEL, RULE, EOL);
    if (separation)
        util::Log::printf(thermo::LOG_CHANNEL, "%-30s %10s %10s %10s %10s %10s%s", "Parameter", "Sea Level", "Flow Sep",
                          "Opt Expans", "Vacuum", "Unit", EOL);
    else
        util::Log::printf(thermo::LOG_CHANNEL, "%-30s %10s %10s %10s %10s%s", "Parameter", "Sea Level", "Opt Expans",
                          "Vacuum", "Unit", EOL);
    util::Log::printf(thermo::LOG_CHANNEL, RULE, EOL);

    const char* const labels[5] = {"Characteristic velocity", "Effective exhaust velocity",
                                   "Specific impulse (by mass)", "Specific impulse (by weight)",
                                   "Thrust coefficient"};
    const char* const unitNames[5] = {units.velocityUnit(), units.velocityUnit(), units.massImpulseUnit(), "s", " "};
    const int columns[4] = {performance::SEA_LEVEL_COLUMN, performance::SEPARATED_COLUMN,
                            performance::OPTIMUM_COLUMN, performance::VACUUM_COLUMN};
    for (int r = 0; r < 5; ++r) {
        std::string line;
        for (int col : columns) {
            if (col == performance::SEPARATED_COLUMN && !separation) continue;
            const ImpulsePoint& p = table.at[col];
            // The characteristic velocity belongs to no ambient condition:
            // it stands in the optimum-expansion column.
            if (r == 0) {
                line += cell(true, col == performance::OPTIMUM_COLUMN ? units.velocity(table.cstar) : 0.0, 10, 4);
            } else {
                const bool solved = col != performance::SEPARATED_COLUMN || separationSolved;
                line += cell(solved && p.isThrust(), units.row(r, p), 10, 4);
            }
            line += ' ';
        }
        util::Log::printf(thermo::LOG_CHANNEL, "%-30s %s%10s%s", labels[r], line.c_str(), unitNames[r], EOL);
    }
}

// Why columns of the fixed tables hold no values.
void printFixedTableNotes(const performance::EnginePerformance& engine)
{
    const bool separationSolved = engine.separatedMissing.empty();
    auto noThrust = [&](AmbientColumn col) {
        return !engine.ideal.at[col].isThrust() || !engine.delivered.at[col].isThrust();
    };
    if (noThrust(performance::SEA_LEVEL_COLUMN))
        util::Log::printf(thermo::LOG_CHANNEL,
                          "%s under Sea Level: the nozzle makes no thrust at sea-level ambient pressure (its "
                          "impulse comes out negative).%s",
                          NO_VALUE, EOL);
    if (engine.separatesAtSeaLevel && !separationSolved)
        util::Log::printf(thermo::LOG_CHANNEL, "%s under Flow Sep: %s.%s", NO_VALUE, engine.separatedMissing.c_str(),
                          EOL);
    else if (engine.separatesAtSeaLevel && noThrust(performance::SEPARATED_COLUMN))
        util::Log::printf(thermo::LOG_CHANNEL,
                          "%s under Flow Sep: the separated nozzle makes no thrust at sea-level ambient pressure "
                          "(its impulse comes out negative).%s",
                          NO_VALUE, EOL);
}

} // namespace

void printTheoreticalPerformance(const thermo::input::ConfigFile& project,
                                 performance::TheoreticalPerformance& performance, bool, bool si)
{
    const Units units{si};
    const performance::EnginePerformance engine = performance::solveEnginePerformance(project, performance);
    const bool separationSolved = engine.separatedMissing.empty();

    printFixedTable("Theoretical (ideal) performance", engine.ideal, engine.separatesAtSeaLevel, separationSolved,
                    units);
    printFixedTable("Estimated delivered performance", engine.delivered, engine.separatesAtSeaLevel,
                    separationSolved, units);
    util::Log::printf(thermo::LOG_CHANNEL, RULE, EOL);
    printFixedTableNotes(engine);

    if (engine.separatesAtSeaLevel) {
        util::Log::printf(thermo::LOG_CHANNEL,
                          "Nozzle flow separation at altitude H=%3.2f %s, ambient pressure pa=%3.2f %s %s",
                          units.altitude(engine.separationAltitude), units.altitudeUnit(),
                          units.pressure(engine.criticalAmbientPressure), units.pressureUnit(), EOL);
        util::Log::printf(thermo::LOG_CHANNEL,
                          "Sea Level: the nozzle flowing full; Flow Sep: the flow separated in the nozzle.%s", EOL);
    }
}

void printAltitudePerformance(const thermo::input::ConfigFile& project,
                              performance::TheoreticalPerformance& performance, int rows, bool flowSeparation,
                              bool si)
{
    const thermo::input::NozzleFlowOptions& nozzle = project.getNozzleFlowOptions();
    if (!nozzle.isCalculateNozzleFlow() || !nozzle.isAmbientConditionsSet()) return;
    const Units units{si};
    const performance::AltitudePerformance table =
        performance::getAltitudePerformance(project, performance, rows, flowSeparation);

    util::Log::printf(thermo::LOG_CHANNEL, "%s Altitude performance%s", EOL, EOL);
    util::Log::printf(thermo::LOG_CHANNEL, WIDE_RULE, EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "%6s  %6s | %35s%11s | %39s%s", "", "", "Ideal performance", " ",
                      "Delivered performance", EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "%6s  %6s | %10s  %10s  %10s  %10s | %10s  %10s  %10s  %10s%s", "H", "pa",
                      "c*", "Is", "Is", "Cf", "c*", "Is", "Is", "Cf", EOL);
    if (si)
        util::Log::printf(thermo::LOG_CHANNEL, "%6s  %6s | %10s  %10s  %10s  %10s | %10s %10s %10s %10s%s", "km", "atm",
                          "m/s", "N-s/kg", "s", "", "m/s", "N-s/kg", "s", "", EOL);
    else
        util::Log::printf(thermo::LOG_CHANNEL, "%6s  %6s | %10s  %10s  %10s  %10s | %10s  %10s  %10s  %10s%s", "mi",
                          "psi", "ft/s", "lbf-s/lbm", "s", "", "ft/s", "lbf-s/lbm", "s", "", EOL);
    util::Log::printf(thermo::LOG_CHANNEL, WIDE_RULE, EOL);

    const double cstar = units.velocity(table.cstar);
    const double cstarDelivered = units.velocity(table.cstarDelivered);
    bool noThrust = false;
    bool separates = false;
    for (const performance::AltitudePoint& row : table.rows) {
        separates = separates || row.separates;
        // Impulse, impulse by weight and thrust coefficient, or n/a thrice.
        auto impulse = [&](const ImpulsePoint& p, double cstarShown) {
            const bool shown = p.isThrust();
            noThrust = noThrust || !shown;
            const double c = units.velocity(p.c);
            return cell(shown, c, 10, 4) + "  " + cell(shown, p.Is, 10, 4) + "  " + cell(shown, c / cstarShown, 10, 4);
        };
        util::Log::printf(thermo::LOG_CHANNEL, "%6.2f  %6.3f | %10.4f  %s | %10.4f  %s%s%s",
                          units.altitude(row.altitude), units.pressure(row.ambientPressure), cstar,
                          impulse(row.ideal, cstar).c_str(), cstarDelivered,
                          impulse(row.delivered, cstarDelivered).c_str(), separationMark(row).c_str(), EOL);
    }
    util::Log::printf(thermo::LOG_CHANNEL, WIDE_RULE, EOL);
    if (noThrust)
        util::Log::printf(thermo::LOG_CHANNEL,
                          "%s: the nozzle makes no thrust at that ambient pressure (its impulse comes out "
                          "negative).%s",
                          NO_VALUE, EOL);
    if (separates && table.separationEstimated)
        util::Log::printf(thermo::LOG_CHANNEL,
                          "%s: the flow separates in the nozzle at that ambient pressure (above %.2f %s); the row "
                          "gives the separated flow.%s",
                          SEPARATED, units.pressure(table.criticalAmbientPressure), units.pressureUnit(), EOL);
    else if (separates)
        util::Log::printf(thermo::LOG_CHANNEL,
                          "%s: the flow separates in the nozzle at that ambient pressure (above %.2f %s), but the "
                          "project does not estimate the loss due to flow separation (flowSeparation = false): the "
                          "row gives the nozzle flowing full.%s",
                          NOT_ESTIMATED, units.pressure(table.criticalAmbientPressure), units.pressureUnit(), EOL);
    if (!table.separatedMissing.empty())
        util::Log::printf(thermo::LOG_CHANNEL, "Rows where the flow separates show the full-flowing nozzle: %s.%s",
                          table.separatedMissing.c_str(), EOL);
}

void printPerformanceTables(const thermo::input::ConfigFile& project, performance::TheoreticalPerformance& performance,
                            int rows, bool flowSeparation, bool si)
{
    // Without nozzle flow the analysis is one equilibrium at chamber
    // pressure: no impulse to tabulate.
    const performance::equilibrium::NozzleSectionConditions* exit = performance.getExitSection();
    if (!exit || !performance.getChamber()) {
        util::Log::printf(thermo::LOG_CHANNEL,
                          "%sNo performance tables: the project does not calculate the nozzle flow.%s", EOL, EOL);
        return;
    }
    const Units units{si};
    printTheoreticalPerformance(project, performance, flowSeparation, si);
    printAltitudePerformance(project, performance, rows, flowSeparation, si);
    const double pe = exit->getP();
    util::Log::printf(thermo::LOG_CHANNEL, "Ambient condition for optimum expansion: H=%3.2f %s, pa=%3.2f %s%s",
                      units.altitude(StandardAtmosphere::getAltitudeForPressure(pe)), units.altitudeUnit(),
                      units.pressure(pe), units.pressureUnit(), EOL);
}
