// The composition table of a mixture, in SI or U.S. units.
#include "thermo/Mixture.h"
#include "thermo/LogChannel.h"

#include "input/Pressure.h"
#include "input/Temperature.h"
#include "runtime/Exception.h"
#include "thermo/ComponentState.h"
#include "thermo/Constants.h"
#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <memory>

namespace thermo {

namespace {

void dashes()
{
    util::Log::printf(thermo::LOG_CHANNEL, "-------------------------------------------------------------%s",
                      util::EOL);
}

void formulaLine(const ChemicalFormula& f, double divisor)
{
    for (std::size_t i = 0; i < f.size(); ++i) {
        util::Log::printf(thermo::LOG_CHANNEL, "(%s)%8.6f ", ChemicalElement::getName(f[i].getType()).c_str(),
                          f[i].getNumber() / divisor);
    }
    util::Log::printf(thermo::LOG_CHANNEL, "%s", util::EOL);
}

} // namespace

void Mixture::print(const char* title, unsigned flags)
{
    const bool usUnits = (flags & 0x80) != 0;
    const bool all = (flags & 1) != 0;
    const bool longForm = (flags & 2) != 0;
    title = title ? title : "";

    dashes();
    if (longForm) {
        util::Log::printf(thermo::LOG_CHANNEL, "%13s %6s\t %8s\t %10s\t %10s\t %10s%s", title, "Temp.", "Pressure",
                          "Enthalpy", "", "Mass", util::EOL);
        util::Log::printf(thermo::LOG_CHANNEL, "%13s %6s\t %8s\t %10s\t %10s\t %10s%s", "", usUnits ? "[F]" : "[K]",
                          usUnits ? "[psi]" : "[MPa]", usUnits ? "[Btu/lb-mol]" : "[kJ/mol]",
                          usUnits ? "[Btu/lbm]" : "[kJ/kg]", "fraction", util::EOL);
    } else {
        util::Log::printf(thermo::LOG_CHANNEL, "%20s\t %10s\t %10s%s", title, "Mass", "Mole", util::EOL);
        util::Log::printf(thermo::LOG_CHANNEL, "%20s\t %10s\t %10s%s", "", "fractions", "fractions", util::EOL);
    }
    dashes();

    checkFractions(false);
    double sumG = 0, sumR = 0;
    for (const auto& c : components_) {
        sumG += c->g_;
        sumR += c->r_;
        if (!all && c->r_ < 1e-7) continue;
        const char* name = c->species_->getName().c_str();
        if (!longForm) {
            util::Log::printf(thermo::LOG_CHANNEL, "%20s\t %10.7f\t %10.7f%s", name, c->g_, c->r_, util::EOL);
            continue;
        }
        using input::Pressure;
        using input::Temperature;
        const double p = c->p_ > 0 ? c->p_ : constants::p0;
        const double h = H(c.get(), false);
        const double perKg = h / c->species_->getM(); // kJ/kg
        util::Log::printf(thermo::LOG_CHANNEL, "%13s %6.1f\t %8.4f\t %10.4f\t %10.3f\t %10.7f%s", name,
                          usUnits ? Temperature::convert(c->T_, Temperature::K, Temperature::F) : c->T_,
                          usUnits ? Pressure::convert(p, Pressure::Pa, Pressure::psi) : p / 1e6,
                          usUnits ? h / us::J_PER_BTU_LBMOL : h / 1000.0,
                          usUnits ? perKg / us::KJ_KG_PER_BTU_LBM : perKg, c->g_, util::EOL);
    }
    dashes();

    if (flags & 4) {
        util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10.7f\t %10.7f%s", "Total", sumG, sumR, util::EOL);
        dashes();
    } else if (longForm) {
        const double h = H();
        const double perKg = h / getM();
        util::Log::printf(thermo::LOG_CHANNEL, "%13s %6s\t %8s\t %10.4f\t %10.3f\t%s", "Mixture", "", "",
                          usUnits ? h / us::J_PER_BTU_LBMOL : h / 1000.0,
                          usUnits ? perKg / us::KJ_KG_PER_BTU_LBM : perKg, util::EOL);
        dashes();
    }

    if (flags & 0x10) {
        std::unique_ptr<ChemicalFormula> f(copyFormula());
        double M = 0;
        for (std::size_t i = 0; i < f->size(); ++i) M += (*f)[i].M();
        // g/mol and lbm/lb-mol are the same number.
        const char* unit = usUnits ? "lbm/lb-mol" : "x10^-3 kg/mol";
        util::Log::printf(thermo::LOG_CHANNEL, "%-19s%s", "Exploded formula", util::EOL);
        util::Log::printf(thermo::LOG_CHANNEL, "%-2s %16s:\t ", "1)", "based on 1 mole");
        formulaLine(*f, 1.0);
        util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10.5f\t %10s%s", "molar mass", M, unit, util::EOL);
        util::Log::printf(thermo::LOG_CHANNEL, "%-2s %16s:\t ", "2)", "based on 100 g");
        formulaLine(*f, M / 100.0);
        util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10.5f\t %10s%s", "molar mass", 100.0, unit, util::EOL);
        util::Log::printf(thermo::LOG_CHANNEL, "%s", util::EOL);
        util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10.5f\t %10s%s", "Equivalence ratio", getEquivalenceRatio(),
                          "", util::EOL);
    }

    if (flags & 8) {
        try {
            const double rho = getRho();
            util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10.5f\t %10s%s", "Density",
                              usUnits ? rho / us::KG_M3_PER_LBM_FT3 : rho, usUnits ? "lbm/ft^3" : "kg/m^3", util::EOL);
        } catch (const runtime::Exception&) {
            util::Log::printf(thermo::LOG_CHANNEL, "%19s:\t %10s%s", "Density", "unknown", util::EOL);
        }
    }
}

} // namespace thermo
