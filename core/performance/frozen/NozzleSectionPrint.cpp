// The report of a frozen nozzle section, in SI or U.S. units.
#include "performance/frozen/NozzleSectionConditions.h"
#include "thermo/LogChannel.h"

#include "input/Pressure.h"
#include "input/Temperature.h"
#include "input/Velocity.h"
#include "reaction/ReportLine.h"
#include "thermo/Constants.h"
#include "thermo/Mixture.h"
#include "util/LineEnd.h"
#include "util/Log.h"

namespace performance {
namespace frozen {

namespace {

using reaction::report::bare;
using reaction::report::energy;
using reaction::report::line;
using reaction::report::second;
using thermo::input::Velocity;

// Btu/(hr ft R) in W/(m K), lb/(ft s) in Pa s.
constexpr double W_MK_PER_BTU_HR_FT_R = 1.7307346663713912;
// One pound per foot-second is 0.45359237 kg / 0.3048 m = 1.48816 Pa s. Both constants give the
// size of one U.S. unit in SI, so the report divides by them.
constexpr double PA_S_PER_LB_FT_S = 1.4881639435695537;
using thermo::us::KG_PER_LBM;

void rule()
{
    util::Log::printf(thermo::LOG_CHANNEL, "---------------------------------------------------%s", util::EOL);
}

// An entropy or heat capacity per mole and per kg, fine with five decimals.
void perKelvin(const char* label, double perMole, double perKg, bool us, bool fine)
{
    // Entropies are printed with three decimals and heat capacities with five; the choice is the
    // same in both unit systems.
    const int decimals = fine ? 5 : 3;
    if (us) {
        // The two divisors differ by 1000 because the first value is per mole and the second per
        // kg: 41.868 J/(mol K) prints as 10 Btu/(lb-mol R), 4186.8 J/(kg K) as 1 Btu/(lbm R).
        line(label, perMole / 4.1868, "Btu/(lb-mol R)", decimals);
        second(perKg / 4186.8, "Btu/(lbm R)", decimals);
    } else {
        line(label, perMole, "J/(mol K)", decimals);
        second(perKg / 1000.0, "kJ/(kg K)", decimals);
    }
}

} // namespace

// The flags are ignored: the only number printed is a ratio, the same in either unit system.
void NozzleSectionConditions::printHeader(unsigned)
{
    util::Log::printf(thermo::LOG_CHANNEL, "%s***************************************************%s", util::EOL,
                      util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "      Nozzle section e= %6.3f (frozen)%s", Fr, util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "***************************************************%s", util::EOL);
}

// Reports the core stream only, from the state stored in the section. Bit 0x80 of flags selects
// U.S. units and bit 0x100 adds the transport block; values stay in SI until they are printed.
void NozzleSectionConditions::printConditions(unsigned flags)
{
    using thermo::input::Pressure;
    using thermo::input::Temperature;
    const bool us = (flags & 0x80) != 0;

    util::Log::printf(thermo::LOG_CHANNEL, "%sCombustion composition:%s", util::EOL, util::EOL);
    // Without a mixture the heading stands alone. The caller's bits are passed on with 4 added,
    // and flags itself is unchanged for the tests below.
    if (core.mixture) core.mixture->print("Product", flags | 4);
    util::Log::printf(thermo::LOG_CHANNEL, "Combustion parameters:%s", util::EOL);
    rule();
    if (us) {
        // Absolute and ordinary U.S. temperatures share the entry: 300 K gives 540 R and 80.33 F.
        line("Temperature", Temperature::convert(core.T, Temperature::K, Temperature::R), "R");
        second(Temperature::convert(core.T, Temperature::K, Temperature::F), "F");
        line("Pressure", Pressure::convert(P, Pressure::Pa, Pressure::psi), "psi");
    } else {
        line("Temperature", core.T, "K");
        line("Pressure", P / 1e6, "MPa");
    }
    energy("Enthalpy", core.H, core.H_spec, us);
    perKelvin("Entropy", core.S, core.S_spec, us, false);
    energy("Internal energy", core.U, core.U_spec, us);
    energy("Gibbs energy", core.G, core.G_spec, us);
    bare("M", getM());
    // This is pounds per gram-mole, not per lb-mol: 0.018 kg/mol gives about 0.0397 lbm/mol, hence
    // the seven decimals.
    if (us) line("Molar mass", core.Mm / KG_PER_LBM, "lbm/mol", 7);
    else line("Molar mass", core.Mm, "kg/mol", 7);
    perKelvin("Cp (eq)", core.Cp, getCp_spec(), us, true);
    perKelvin("Cv (eq)", core.Cv, getCv_spec(), us, true);
    bare("k", core.K);
    if (us) {
        line("R", getR_spec() / 4186.8, "Btu/(lbm R)");
        line("a", Velocity::convert(core.A, Velocity::m_s, Velocity::ft_s), "ft/s");
        line("rho", core.Rho / thermo::us::KG_M3_PER_LBM_FT3, "lbm/ft^3");
    } else {
        line("R", getR_spec(), "J/(kg K)");
        line("a", core.A, "m/s");
        line("rho", core.Rho, "kg/m^3");
    }
    line("C-ph", core.z, "Condensed phase mass fraction", 7);

    // The bit only selects printing and computes nothing; a section built without transport shows
    // the freezing state's values here.
    if (flags & 0x100) {
        rule();
        util::Log::printf(thermo::LOG_CHANNEL, "Thermal transport properties%s", util::EOL);
        rule();
        if (us) {
            // Scaled by 1e4 to match the label: 1e-4 Pa s prints as 1 in SI and about 0.672 in
            // U.S. units.
            line("Viscosity", core.V * 1e4 / PA_S_PER_LB_FT_S, "x10^-4 lb/(ft s)", 7);
            line("Conductivity", core.conductivity / W_MK_PER_BTU_HR_FT_R, "Btu/(hr ft R)", 7);
            line("Cp", core.transportCp / 4186.8, "Btu/(lbm R)", 7);
        } else {
            line("Viscosity", core.V * 1e4, "x10^-4 kg/(m s)", 7);
            line("Conductivity", core.conductivity, "W/(m K)", 7);
            line("Cp", core.transportCp / 1000.0, "kJ/(kg K)", 7);
        }
        line("Pr", core.Pr, "", 7);
        rule();
    }
}

} // namespace frozen
} // namespace performance
