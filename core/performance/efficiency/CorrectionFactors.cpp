// The delivered-performance correction factors: given by the project, or
// estimated from the loss tables and the solved chamber and exit section.
#include "performance/efficiency/CorrectionFactors.h"
#include "thermo/LogChannel.h"

#include "input/ConfigFile.h"
#include "math/interpolation/Interpolation2D.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/efficiency/CorrectionTables.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/frozen/Chamber.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "reaction/ReactingMixture.h"
#include "thermo/Constants.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "thermo/Propellant.h"
#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace performance {
namespace efficiency {

namespace {

using Table = math::interpolation::Interpolation2D;

using thermo::constants::pi;
// The bell nozzle of the divergence table when the project gives no length.
constexpr double DEFAULT_NOZZLE_LENGTH = 80.0;
// The column of the friction table the estimate reads.
constexpr double FRICTION_COLUMN = 9.0;
// The oxidizer excess coefficient of reactants given as a species list.
constexpr double MIXTURE_ALPHA = 0.8;
// The chamber pressure (Pa) the reaction loss table was measured at.
constexpr double TABLE_PRESSURE = 2000000.0;

std::shared_ptr<const Table> table(std::size_t rows, std::size_t cols, const double* x, const double* y,
                                   const double* values)
{
    if (y[0] <= y[cols - 1]) return std::make_shared<const Table>(rows, x, cols, y, values);
    // A descending y axis (the friction table) is turned round, columns and
    // all: the interpolation takes ascending axes only.
    std::vector<double> yUp(y, y + cols);
    std::reverse(yUp.begin(), yUp.end());
    std::vector<double> valuesUp(rows * cols);
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < cols; ++j) valuesUp[i * cols + j] = values[i * cols + (cols - 1 - j)];
    }
    return std::make_shared<const Table>(rows, x, cols, yUp.data(), valuesUp.data());
}

double clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// Every lookup stays inside the table.
double lookup(const Table& t, double x, double y)
{
    return t.bilinearInterpolation(clamp(x, t.getMinX(), t.getMaxX()), clamp(y, t.getMinY(), t.getMaxY()));
}

// The project's efficiency record, or null.
const thermo::input::EfficiencyFactors* given(const TheoreticalPerformance& p)
{
    const thermo::input::ConfigFile* project = p.getData();
    if (!project) return nullptr;
    const thermo::input::NozzleFlowOptions& nozzle = project->getNozzleFlowOptions();
    return nozzle.isEfficiencyFactorsSet() ? &nozzle.getEfficiencyFactors() : nullptr;
}

bool nozzleEfficiencyGiven(const TheoreticalPerformance& p)
{
    const thermo::input::EfficiencyFactors* f = given(p);
    return f && f->isNozzleEfficiencySet();
}

[[noreturn]] void notCalculated()
{
    util::Log::errorf(thermo::LOG_CHANNEL,
                      "Could not estimate efficiency factors: the nozzle flow was not calculated.%s", util::EOL);
    throw thermo::Exception(0);
}

const equilibrium::Chamber& chamberOf(const TheoreticalPerformance& p)
{
    const equilibrium::Chamber* c = p.getChamber();
    if (!c) notCalculated();
    return *c;
}

const equilibrium::NozzleSectionConditions& exitOf(const TheoreticalPerformance& p)
{
    const equilibrium::NozzleSectionConditions* s = p.getExitSection();
    if (!s) notCalculated();
    return *s;
}

// Class 2 for products holding carbon monoxide, 3 for those holding
// nitrogen (whichever the products list first), else 1.
double propellantClass(const reaction::Equilibrium& combustion)
{
    // The products' names in their order, without building a mixture of
    // them (every estimate asks).
    const std::unique_ptr<reaction::ReactingMixture> reacting(combustion.copyReactingMixture(true, true));
    std::vector<reaction::ReactingMixture::ResultingComponent> products;
    reacting->getResultingComponents(products);
    for (const reaction::ReactingMixture::ResultingComponent& product : products) {
        const std::string& name = product.species->getName();
        if (name == "CO") return 2;
        if (name == "N2") return 3;
    }
    return 1;
}

// The loss tables never change: built once per process and shared by every
// estimate (an optimum search makes one per analysis it runs).
struct LossTables {
    std::shared_ptr<const Table> friction =
        table(xi_friction_rows, xi_friction_cols, xi_friction_x, xi_friction_y, xi_friction_values);
    std::shared_ptr<const Table> reaction =
        table(xi_reaction_rows, xi_reaction_cols, xi_reaction_x, xi_reaction_y, xi_reaction_values);
    std::shared_ptr<const Table> divergence = table(phi_divergence_rows, phi_divergence_cols, phi_divergence_x,
                                                    phi_divergence_y, phi_divergence_values);
};

const LossTables& lossTables()
{
    static const LossTables tables;
    return tables;
}

} // namespace

CorrectionFactors::CorrectionFactors(TheoreticalPerformance* performance)
    : performance(performance),
      friction(lossTables().friction),
      reaction(lossTables().reaction),
      divergence(lossTables().divergence)
{
}

CorrectionFactors::~CorrectionFactors() = default;

double CorrectionFactors::getOverallEfficiency() const { return getReactionEfficiency() * getNozzleEfficiency(); }

double CorrectionFactors::getChamberEfficiency() const { return getReactionEfficiency(); }

double CorrectionFactors::getReactionEfficiency() const
{
    const thermo::input::EfficiencyFactors* f = given(*performance);
    if (f && f->isReactionEfficiencySet()) return f->getReactionEfficiency();

    // The combustion at the injector; without nozzle flow the stand-alone
    // equilibrium is that state.
    const reaction::Equilibrium* combustion = nullptr;
    if (const equilibrium::Chamber* c = performance->getChamber()) combustion = c->getReaction(equilibrium::Chamber::INJECTOR);
    else combustion = performance->getEquilibrium();
    if (!combustion) notCalculated();

    thermo::Propellant* propellant = performance->getPropellant();
    const double alpha = propellant ? propellant->getAlpha() : MIXTURE_ALPHA;
    const double xi = lookup(*reaction, alpha, propellantClass(*combustion));
    // Combustion is more complete at higher chamber pressure; the table
    // holds for 2 MPa.
    const double k = std::max(0.0, (2.1 - std::log(combustion->getP() / TABLE_PRESSURE)) / 100.0);
    return (1.0 - xi / 100.0) * (1.0 - k);
}

double CorrectionFactors::getNozzleEfficiency() const
{
    const thermo::input::EfficiencyFactors* f = given(*performance);
    if (f && f->isNozzleEfficiencySet()) return f->getNozzleEfficiency();
    return getDivergenceEfficiency() * getFrictionEfficiency() * getMultiphaseEfficiency();
}

double CorrectionFactors::getDivergenceEfficiency() const
{
    const thermo::input::EfficiencyFactors* f = given(*performance);
    if (f && f->isNozzleEfficiencySet()) return 1.0;
    if (f && f->isConeHalfAngleSet()) return (std::cos(f->getConeHalfAngle() * pi / 180.0) + 1.0) / 2.0;
    return getDivergenceEfficiency(getDivergenceLength(), exitOf(*performance).getFr());
}

double CorrectionFactors::getDivergenceLength() const
{
    const thermo::input::EfficiencyFactors* f = given(*performance);
    if (f && (f->isNozzleEfficiencySet() || f->isConeHalfAngleSet())) return 0.0;
    return f && f->isNozzleLengthSet() ? f->getNozzleLength() : DEFAULT_NOZZLE_LENGTH;
}

double CorrectionFactors::getDivergenceEfficiency(double nozzleLength, double areaRatio) const
{
    return lookup(*divergence, nozzleLength, areaRatio) / 100.0;
}

double CorrectionFactors::getFrictionEfficiency() const
{
    if (nozzleEfficiencyGiven(*performance)) return 1.0;
    return getFrictionEfficiency(exitOf(*performance).getFr(), FRICTION_COLUMN);
}

double CorrectionFactors::getFrictionEfficiency(double x, double y) const
{
    // The table's x is the square root of an area ratio (a diameter ratio).
    const double root = std::sqrt(clamp(x, friction->getMinX(), friction->getMaxX()));
    return 1.0 - lookup(*friction, root, y) / 100.0;
}

double CorrectionFactors::getMultiphaseEfficiency() const
{
    const equilibrium::Chamber& chamber = chamberOf(*performance);
    const equilibrium::NozzleSectionConditions& exit = exitOf(*performance);
    // Condensed products stay in equilibrium up to the freezing point.
    const equilibrium::NozzleSectionConditions* reference = &exit;
    if (const auto* frozen = dynamic_cast<const frozen::Chamber*>(&chamber)) reference = frozen->getEquilibriumSection();
    const reaction::Derivatives* derivatives = reference ? reference->getDerivatives() : nullptr;
    if (!derivatives) notCalculated();

    const double Z = derivatives->getZ();
    if (Z == 0) return 1.0;
    // The particles lag behind the gas in temperature from where they
    // exist: the injector for products that condense in the chamber, else
    // the first chamber station or, at the latest, the reference section
    // that carries them. Products that first condense in the expansion
    // (water in a cold nozzle) hand their heat of condensation to the gas
    // and keep none from the chamber.
    double Ttop = reference->getT();
    for (const equilibrium::Chamber::CHAMBER_STATION station :
         {equilibrium::Chamber::INJECTOR, equilibrium::Chamber::CHAMBER_END, equilibrium::Chamber::THROAT}) {
        const reaction::Derivatives* d = chamber.getDerivatives(station);
        if (d && d->getZ() > 0) {
            Ttop = chamber.getReaction(station)->getT();
            break;
        }
    }
    const double Te = exit.getT(), We = exit.getW();
    const double cz = derivatives->getCpz_spec();
    // Velocity and thermal lag of the particles. The heat the particles keep
    // instead of handing it to the gas between Ttop and Te could have given
    // the work cz (Ttop - Te (1 + ln(Ttop / Te))) per kg of condensate,
    // never negative; over the jet's kinetic energy We^2 / 2, halved, it is
    // the share of impulse lost.
    const double thermalLag = Z * cz * (Ttop - Te * (1.0 + std::log(Ttop / Te))) / (We * We);
    const double factor = 0.5 * (1.58 * (1.0 - thermalLag) + 0.42 * (1.0 - Z / 2.0));
    if (!(factor > 0 && factor <= 1)) {
        util::Log::errorf(thermo::LOG_CHANNEL,
                          "Could not estimate the two-phase efficiency: a condensed mass fraction of %.4f at %.1f K "
                          "gives %g, outside (0, 1]. Give the nozzle efficiency in the efficiency factors.%s",
                          Z, reference->getT(), factor, util::EOL);
        throw thermo::Exception(0, "Could not estimate the two-phase efficiency");
    }
    return factor;
}

} // namespace efficiency
} // namespace performance
