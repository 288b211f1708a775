// The coolant march along a regenerative jacket and the wall temperatures
// through the wall.
#include "thermal/Nozzle.h"
#include "thermal/NozzleSection.h"
#include "thermal/cooling/Coolant.h"
#include "thermal/cooling/RegenerativeCooling.h"
#include "thermo/Exception.h"
#include "thermo/Mixture.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace design {
namespace thermal {

namespace {

// The inner iterations end at 1 % relative change; these caps keep a
// diverging property table from hanging the solve.
constexpr int MAX_INNER = 100;
constexpr double INNER_TOLERANCE = 0.01;

void notConverged(const char* what, double x)
{
    util::Log::warnf("THERMO", "Cooling segment: %s did not converge at x=%f m%s", what, x, util::EOL);
}

// " in segment ID at station N (x=... mm)": where a march stopped.
std::string where(RegenerativeCooling& s, Nozzle* nozzle, int station)
{
    char text[160];
    std::snprintf(text, sizeof text, " in segment %s at station %d (x=%.2f mm)", s.getId().c_str(), station,
                  nozzle->getSection(station)->getX() * 1000.0);
    return text;
}

[[noreturn]] void choked(RegenerativeCooling& s, Nozzle* nozzle, int station, double from, double to)
{
    const std::string at = where(s, nozzle, station);
    util::Log::errorf("THERMO",
                      "Coolant flow choked%s: the pressure keeps falling from %.3f MPa (last %.3f MPa); the jacket "
                      "cannot pass its flow. Please check the passage size, the coolant flow and the inlet "
                      "pressure%s",
                      at.c_str(), from / 1e6, to / 1e6, util::EOL);
    throw thermo::Exception(0, "Coolant flow choked in cooling jacket" + at);
}

} // namespace

namespace {

// Coolant mass flow (kg/s) and the station pass a segment uses.
struct Flow {
    double mdot;
    int pass;
};

Flow flowOf(RegenerativeCooling& s, Nozzle* nozzle)
{
    Flow f;
    f.mdot = nozzle->getMdot() * s.getMDot();
    if (s.isTwoPass()) f.mdot *= 2.0;
    const std::string id = s.getId();
    const std::string& suffix = Nozzle::TWO_PASS_SUFFIX;
    const bool clone = id.size() >= suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0;
    f.pass = s.isTwoPass() && !clone ? 1 : 0;
    return f;
}

} // namespace

bool RegenerativeCooling::solve(Nozzle* nozzle)
{
    init(nozzle);
    findCoolantExitParameters(nozzle);
    return findWallTemperature(nozzle);
}

double RegenerativeCooling::wallHeat(const NozzleSection& a, const NozzleSection& b, double qa, double qb, double per)
{
    return M_PI * (a.getR() + b.getR()) * std::fabs(a.getX() - b.getX()) * (qa + qb) / 2.0 /
           (std::cos((a.getTheta() + b.getTheta()) / 2.0) * per);
}

void RegenerativeCooling::findCoolantExitParameters(Nozzle* nozzle)
{
    using namespace coolant;
    const int first = getStartIndex(), last = getEndIndex();
    if (first < 0 || last < first) throw thermo::Exception(0, "Cooling segment is not placed on the station grid");
    const std::size_t count = std::size_t(last - first + 1);
    for (auto* v : {&Tc, &Pc, &Wc, &Rhoc}) v->assign(count, -1.0);

    thermo::Mixture* c = getCoolant();
    if (!c || c->size() == 0) {
        util::Log::errorf("THERMO", "Cooling segment %s has no coolant%s", getId().c_str(), util::EOL);
        throw thermo::Exception(0, "Cooling segment without coolant");
    }
    const Flow f = flowOf(*this, nozzle);
    const NozzleSection::RELATIONS_TYPE relations = nozzle->getApproach();
    const int step = oppositeFlow ? -1 : 1;
    int s = oppositeFlow ? last : first;

    double T = c->_getSpecies(0).getT();
    double P = c->_getSpecies(0).getP();
    // Each station's flow area is worked out once: the step to a station
    // and the step from it share it.
    auto store = [&](int i, double t, double p, double rho, double area) {
        const std::size_t k = std::size_t(i - first);
        Tc[k] = t;
        Pc[k] = p;
        Rhoc[k] = rho;
        Wc[k] = f.mdot / (getSinGamma(nozzle, i, -1) * area * rho);
    };
    double areaU = getFlowArea(nozzle, s);
    store(s, T, P, density(*c, T, P), areaU);

    for (int j = s + step; j >= first && j <= last; j += step) {
        const int u = j - step;
        const NozzleSection* sj = nozzle->getSection(j);
        const NozzleSection* su = nozzle->getSection(u);
        const double qj = sj->getQ(f.pass, relations, NozzleSection::TOTAL);
        const double qu = su->getQ(f.pass, relations, NozzleSection::TOTAL);
        const double Q = wallHeat(*sj, *su, qj, qu, f.mdot);
        // Mass flux along the passage between the two stations: a coolant
        // that expands as it heats is accelerated, and its static pressure
        // falls by G^2 (1/rho_j - 1/rho_u) beside the friction.
        const double areaJ = getFlowArea(nozzle, j);
        const double G = f.mdot / (getSinGamma(nozzle, j, u) * (areaJ + areaU) / 2.0);
        const double rhoU = Rhoc[std::size_t(u - first)];
        const Passage passage = getPassage(nozzle, j, u);
        const double cu = heatCapacity(*c, T, P, Context::MARCH);
        double rho = density(*c, T, P);
        double mu = viscosity(*c, T, P, Context::MARCH);
        double Tj = T + Q / cu;
        double drop = getPressureDrop(passage, f.mdot, rho, mu);
        double Pj = P - drop;
        double Tprev = 0, Pprev = P;
        int n = 0;
        // Both the temperature and the pressure settle (1 % of the
        // temperature, 1 % of the step's pressure drop). A pressure that
        // keeps falling is a passage that cannot pass its flow: the
        // friction and the acceleration of the thinning coolant grow faster
        // than the pressure that drives them.
        while (std::fabs(Tj - Tprev) / Tj > INNER_TOLERANCE || std::fabs(Pj - Pprev) > INNER_TOLERANCE * drop) {
            if (!(Pj > 0)) break;
            if (++n > MAX_INNER) {
                if (std::fabs(Pj - Pprev) > INNER_TOLERANCE * drop) choked(*this, nozzle, j, P, Pj);
                notConverged("coolant temperature", sj->getX());
                break;
            }
            Tprev = Tj;
            Pprev = Pj;
            const double cj = heatCapacity(*c, Tj, Pj, Context::MARCH);
            rho = density(*c, Tj, Pj);
            mu = viscosity(*c, Tj, Pj, Context::MARCH);
            Tj = T + Q / ((cj + cu) / 2.0);
            drop = getPressureDrop(passage, f.mdot, rho, mu) + G * G * (1.0 / rho - 1.0 / rhoU);
            Pj = P - drop;
        }
        const std::size_t k = std::size_t(j - first);
        Tc[k] = Tj;
        Pc[k] = Pj;
        if (!(Pj > 0)) {
            util::Log::errorf("THERMO", "Negative pressure in cooling jacket. Please check input parameters%s",
                              util::EOL);
            throw thermo::Exception(0, "Negative pressure in cooling jacket" + where(*this, nozzle, j));
        }
        store(j, Tj, Pj, rho, areaJ);
        T = Tj;
        P = Pj;
        areaU = areaJ;
    }
}

bool RegenerativeCooling::findWallTemperature(Nozzle* nozzle)
{
    const int first = getStartIndex(), last = getEndIndex();
    const std::size_t count = std::size_t(last - first + 1);
    for (auto* v : {&Twc, &Twi, &Alpha}) v->assign(count, -1.0);
    bool converged = true;
    const Flow f = flowOf(*this, nozzle);
    const NozzleSection::RELATIONS_TYPE relations = nozzle->getApproach();
    const double h = getH();

    for (int i = first; i <= last; ++i) {
        const std::size_t k = std::size_t(i - first);
        NozzleSection* st = nozzle->getSection(i);
        const double q = st->getQ(f.pass, relations, NozzleSection::TOTAL);
        const double Tg = st->getTwg(f.pass);
        const double dTins = getInsulationLambda() > 0 ? getInsulationH() * q / getInsulationLambda() : 0.0;
        const double Tm = Tg - dTins;

        double Tw = Tg - q * h / getLambda(Tm) - dTins;
        double prev = 0;
        for (int n = 0; std::fabs(Tw - prev) / Tw > INNER_TOLERANCE; ++n) {
            if (n >= MAX_INNER) {
                notConverged("coolant-side wall temperature", st->getX());
                break;
            }
            prev = Tw;
            Tw = Tg - q * h / getLambda((Tm + Tw) / 2.0) - dTins;
        }
        if (Tw < Tc[k]) Tw = Tc[k] + 10.0;

        const double alpha = getHeatTransferCoefficient(getEquivalentDiameter(nozzle, i), getFlowArea(nozzle, i), Tw,
                                                        Tc[k], Pc[k], f.mdot, getSinGamma(nozzle, i, -1));
        Alpha[k] = alpha;
        const double eps = getRibbingCoefficient(nozzle, i, i, (Tw + Tg) / 2.0, alpha);
        Twc[k] = Tc[k] + q / (eps * alpha);

        double Tn = q * h / getLambda(Twc[k]) + Twc[k] + dTins;
        prev = 0;
        for (int n = 0; std::fabs(Tn - prev) / Tn > INNER_TOLERANCE; ++n) {
            if (n >= MAX_INNER) {
                notConverged("hot-gas-side wall temperature", st->getX());
                break;
            }
            prev = Tn;
            Tn = q * h / getLambda((Twc[k] + Tn - dTins) / 2.0) + Twc[k] + dTins;
        }
        // A station that takes no heat settles where it is: only a heated
        // wall must stand above the coolant-side wall.
        if (!(std::fabs(Tg - Tn) / Tg < getTolerance() && (q <= 0 || Tg > Twc[k]))) converged = false;

        st->setTwg(f.pass, (Tn + Tg) / 2.0);
        if (f.pass == 0 && !isTwoPass() && st->getPasses() > 1) st->setTwg(1, st->getTwg(0));
        const double tw = st->getTwg(f.pass);
        Twi[k] = dTins > 0 ? Twc[k] + q * h / getLambda((tw + Twc[k] - dTins) / 2.0) : tw;
    }
    return converged;
}

} // namespace thermal
} // namespace design
