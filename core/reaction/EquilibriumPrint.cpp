// The report of an equilibrium result, in SI or U.S. units.
#include "reaction/Equilibrium.h"
#include "thermo/LogChannel.h"

#include "input/Pressure.h"
#include "input/Temperature.h"
#include "reaction/ReportLine.h"
#include "thermo/Constants.h"
#include "thermo/Mixture.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <memory>

namespace reaction {

namespace {

using report::energy;
using report::line;
using report::second;

const char* processName(Equilibrium::PROCESS_TYPE type)
{
    switch (type) {
    case Equilibrium::PH: return "(p=const, H=const)";
    case Equilibrium::PS: return "(p=const, S=const)";
    case Equilibrium::PT: return "(p=const, T=const)";
    case Equilibrium::VU: return "(v=const, U=const)";
    case Equilibrium::VS: return "(v=const, S=const)";
    case Equilibrium::VT: return "(v=const, T=const)";
    }
    return "";
}

} // namespace

void Equilibrium::printResults(unsigned flags)
{
    using thermo::input::Pressure;
    using thermo::input::Temperature;
    const bool us = (flags & 0x80) != 0;

    util::Log::printf(thermo::LOG_CHANNEL, "%sProcess type: %s%s", util::EOL, processName(type_), util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "%sCombustion composition:%s", util::EOL, util::EOL);
    {
        std::unique_ptr<thermo::Mixture> products(mixture_->copyResultingMixture());
        products->print("Product", flags);
    }
    util::Log::printf(thermo::LOG_CHANNEL, "Combustion parameters:%s", util::EOL);
    util::Log::printf(thermo::LOG_CHANNEL, "-------------------------------------------------------------%s",
                      util::EOL);

    if (us) {
        line("Temperature", Temperature::convert(T_, Temperature::K, Temperature::R), "R");
        second(Temperature::convert(T_, Temperature::K, Temperature::F), "F");
    } else {
        line("Temperature", T_, "K");
    }
    if (isPressureProblem()) {
        if (us) line("Pressure", Pressure::convert(p_, Pressure::Pa, Pressure::psi), "psi");
        else line("Pressure", p_ / 1000000.0, "MPa");
    } else {
        if (us) line("Specific volume", v_ * thermo::us::KG_M3_PER_LBM_FT3, "ft^3/lbm");
        else line("Specific volume", v_, "m^3/kg");
    }
    energy("Enthalpy", H_, Hspec_, us);
    if (us) {
        line("Entropy", S_ / 4.1868, "Btu/(lb-mol R)", 3);
        second(Sspec_ / 4186.8, "Btu/(lbm R)", 3);
    } else {
        line("Entropy", S_, "J/(mol K)", 3);
        second(Sspec_ / 1000.0, "kJ/(kg K)", 3);
    }
    energy("Internal energy", U_, Uspec_, us);
    energy("Gibbs energy", G_, Gspec_, us);
}

} // namespace reaction
