// The report of the derivatives and transport properties, in SI or U.S. units.
#include "reaction/Derivatives.h"
#include "thermo/LogChannel.h"

#include "input/Pressure.h"
#include "input/Velocity.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReportLine.h"
#include "thermo/Constants.h"
#include "util/LineEnd.h"
#include "util/Log.h"

namespace reaction {

namespace {

using report::bare;
using report::line;
using report::second;

// Btu/(hr ft R) in W/(m K), lb/(ft s) in Pa s.
constexpr double W_MK_PER_BTU_HR_FT_R = 1.7307346663713912;
// One Pa s is one kg/(m s), so a viscosity divided by this comes out in lb/(ft s).
constexpr double PA_S_PER_LB_FT_S = 1.4881639435695537;

// A heat capacity per mole and per kg of products.
void heatCapacity(const char* label, double perMole, double Mm, bool us)
{
    if (us) {
        // J/(mol K) is 1000 J/(kmol K) and 1 Btu/(lbm R) is 4186.8 J/(kg K), which leaves 4.1868:
        // 41.868 J/(mol K) prints as 10.
        line(label, perMole / 4.1868, "Btu/(lb-mol R)");
        // Mm is in kg/mol, so perMole / Mm is in J/(kg K): 41.868 with Mm 0.025 gives 1674.72,
        // printed as 0.4.
        second(perMole / (Mm * 4186.8), "Btu/(lbm R)");
    } else {
        line(label, perMole, "J/(mol K)");
        second(perMole / (Mm * 1000.0), "kJ/(kg K)");
    }
}

void transportBlock(double conductivity, double Cp, double Pr, bool us)
{
    if (us) {
        line("Conductivity", conductivity / W_MK_PER_BTU_HR_FT_R, "Btu/(hr ft R)", 7);
        line("Cp", Cp / 4186.8, "Btu/(lbm R)", 7);
    } else {
        line("Conductivity", conductivity, "W/(m K)", 7);
        line("Cp", Cp / 1000.0, "kJ/(kg K)", 7);
    }
    // A number without a unit, so both systems print the same value.
    line("Pr", Pr, "", 7);
}

} // namespace

void Derivatives::printResults(unsigned flags)
{
    using thermo::input::Pressure;
    using thermo::input::Velocity;
    // The two flag bits are independent: 0x180 asks for U.S. units and the transport section
    // together.
    const bool us = (flags & 0x80) != 0;
    // Holds the kg/m^3 in one lbm/ft^3: a density is divided by it, and a specific volume is it
    // divided by the density.
    const double lbmPerFt3 = thermo::us::KG_M3_PER_LBM_FT3;

    bare("d_lnV_d_lnT", d_lnV_d_lnT);
    bare("d_lnV_d_lnp", d_lnV_d_lnp);
    bare("Molecular weight, M", M);
    // Mm is kept in kg/mol; the factor 1000 prints it in g/mol.
    util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10.7f\t %s", "Molecular weight, MW", Mm * 1000.0, util::EOL);

    heatCapacity("Cp (eq)", Cp, Mm, us);
    heatCapacity("Cv (eq)", Cv, Mm, us);

    bare("gamma", gamma);
    bare("k", k);
    if (us) {
        line("R", R_spec / 4186.8, "Btu/(lbm R)");
        line("a", Velocity::convert(a, Velocity::m_s, Velocity::ft_s), "ft/s");
    } else {
        line("R", R_spec, "J/(kg K)");
        line("a", a, "m/s");
    }

    // Reports the quantity the problem did not assign: the specific volume where the pressure was
    // given, the pressure where the volume was.
    if (!isVolumeProblem()) {
        if (us) line("Specific volume", lbmPerFt3 / rho, "ft^3/lbm");
        else line("Specific volume", 1.0 / rho, "m^3/kg");
    } else {
        if (us) line("Pressure", Pressure::convert(p, Pressure::Pa, Pressure::psi), "psi");
        else line("Pressure", p / 1e6, "MPa");
    }
    if (us) line("rho", rho / lbmPerFt3, "lbm/ft^3");
    else line("rho", rho, "kg/m^3");
    // An exact comparison: the row is left out only where both densities hold the identical value,
    // so even a rounding difference would print it.
    if (rhoGas != rho) {
        if (us) line("rho (gas only)", rhoGas / lbmPerFt3, "lbm/ft^3");
        else line("rho (gas only)", rhoGas, "kg/m^3");
    }

    line("C-phase", Z, "Condensed phase mass fraction", 7);

    // The viscosity and the frozen and equilibrium transport values are read only under this flag;
    // a report without it does not touch them.
    if (flags & 0x100) {
        util::Log::printf(thermo::LOG_CHANNEL, "-------------------------------------------------------------%s",
                          util::EOL);
        util::Log::printf(thermo::LOG_CHANNEL, "Thermal transport properties%s", util::EOL);
        util::Log::printf(thermo::LOG_CHANNEL, "-------------------------------------------------------------%s",
                          util::EOL);
        // The number is scaled up by 10^4 to match the label: 1e-4 kg/(m s) prints as 1, or as
        // about 0.672 in U.S. units.
        if (us) line("Viscosity", V * 10000.0 / PA_S_PER_LB_FT_S, "x10^-4 lb/(ft s)", 7);
        else line("Viscosity", V * 10000.0, "x10^-4 kg/(m s)", 7);
        util::Log::printf(thermo::LOG_CHANNEL, "Frozen parameters:%s", util::EOL);
        transportBlock(Cfr, Cpfr, Prfr, us);
        util::Log::printf(thermo::LOG_CHANNEL, "Effective parameters with equilibrium:%s", util::EOL);
        transportBlock(Ceql, Cpeql, Preql, us);
        util::Log::printf(thermo::LOG_CHANNEL, "---------------------------------------------------%s", util::EOL);
    }
}

} // namespace reaction
