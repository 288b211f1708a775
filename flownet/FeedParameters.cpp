#include "flownet/FeedParameters.h"

#include "flownet/FeedSystem.h"
#include "thermo/Mixture.h"
#include "util/LineEnd.h"
#include "util/Log.h"

namespace design {

namespace {

void field(const char* label, double value, const char* unit)
{
    util::Log::printf("THERMO", "\t%10s = %8.4f %5s%s", label, value, unit, util::EOL);
}
void pressure(const char* label, double p) { field(label, p / 1e6, "MPa"); }
void number(const char* label, double v) { field(label, v, ""); }
void header(const char* title) { util::Log::printf("THERMO", "%s%s", title, util::EOL); }

} // namespace

ChamberFeedSubsystemParameters::ChamberFeedSubsystemParameters(const std::string& name,
                                                               std::shared_ptr<thermo::Mixture> mixture, double p_c)
    : name(name),
      mixture(std::move(mixture)),
      p_c(p_c),
      valve_dp(0.15 * p_c),
      injector_dp(ComponentFeedSystem::getInjectorPressureDrop(p_c))
{
}

void ChamberFeedSubsystemParameters::print() const
{
    header("ChamberFeedSubsystemParameters");
    if (mixture) mixture->print("Product", 2);
    pressure("p_c", p_c);
    field("m_dot", m_dot, "kg/s");
    pressure("p_inlet", p_inlet);
    field("w_inlet", w_inlet, "m/s");
    number("pump_eta", pump_eta);
    pressure("p_outlet", p_outlet);
    pressure("valve_dp", valve_dp);
    number("valve_zeta", valve_zeta);
    pressure("cooling_dp", cooling_dp);
    field("cooling_dT", cooling_dT, "K");
    pressure("injector_dp", injector_dp);
    number("injector_mu", injector_mu);
}

BranchParameters::BranchParameters(const std::string& name) : name(name) {}

BranchParameters::BranchParameters(const BranchParameters* other) : BranchParameters(*other) { branchPath = nullptr; }

BranchParameters::~BranchParameters() = default;

void BranchParameters::print() const
{
    util::Log::printf("THERMO", "BranchParameters <%s>%s", name.empty() ? "unknown" : name.c_str(), util::EOL);
    field("m_dot", m_dot, "kg/s");
    pressure("p_outlet", p_outlet);
    number("A_bar", A_bar);
    number("pump_eta", pump_eta);
    pressure("valve_dp", valve_dp);
    number("valve_zeta", valve_zeta);
    pressure("cooling_dp", cooling_dp);
    field("cooling_dT", cooling_dT, "K");
    pressure("fixed_dp", fixed_dp);
    number("fixed_pi", fixed_pi);
    if (!connectTo.empty()) util::Log::printf("THERMO", "\t%s = %s%s", "connectTo", connectTo.c_str(), util::EOL);
    if (!dischargeTo.empty())
        util::Log::printf("THERMO", "\t%s = %s%s", "dischargeTo", dischargeTo.c_str(), util::EOL);
}

GasGeneratorBranchParameters::GasGeneratorBranchParameters(double p)
    : BranchParameters("branch_g"), pipe_dp(0.005 * p), injector_dp(ComponentFeedSystem::getInjectorPressureDrop(p))
{
}

GasGeneratorBranchParameters::GasGeneratorBranchParameters(const GasGeneratorBranchParameters* other)
    : GasGeneratorBranchParameters(*other)
{
    branchPath = nullptr;
}

void GasGeneratorBranchParameters::print() const
{
    BranchParameters::print();
    pressure("pipe_dp", pipe_dp);
    pressure("injector_dp", injector_dp);
    number("injector_mu", injector_mu);
}

BoostPumpParameters::BoostPumpParameters(double) {}

void BoostPumpParameters::print() const
{
    header("BoostPumpParameters");
    pressure("p_inlet", p_inlet);
    pressure("p_outlet", p_outlet);
    number("pump_eta", pump_eta);
    util::Log::printf("THERMO", "\t%10s = %8d %5s%s", "hydraulicTurbine", hydraulicTurbine ? 1 : 0, "", util::EOL);
    number("turb_pi", turb_pi);
    number("turb_eta", turb_eta);
}

void GasGeneratorParameters::print() const
{
    header("GasGeneratorParameters");
    util::Log::printf("THERMO", "%s%s", type == FUEL_RICH ? "\tfuel-rich" : "\toxidizer-rich", util::EOL);
    pressure("p", p);
    number("sigma", sigma);
    field("T_max", T_max, "K");
}

void TurbineParameters::print() const
{
    header("TurbineParameters");
    number("pi", pi);
    number("eta", eta);
    pressure("inj_c", inj_c);
}

} // namespace design
