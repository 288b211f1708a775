#include "thermal/cooling/RadiativeCooling.h"

#include "thermal/Nozzle.h"
#include "thermal/NozzleSection.h"
#include "thermal/Radiation.h"
#include "thermo/Exception.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <cmath>
#include <stdexcept>

namespace design {
namespace thermal {

namespace {
double at(const std::vector<double>& v, int i)
{
    if (i < 0 || std::size_t(i) >= v.size()) throw std::out_of_range("invalid vector<T> subscript");
    return v[std::size_t(i)];
}
} // namespace

RadiativeCooling::RadiativeCooling(double e) : WallCooling(0.05), emissivity(e) {}

RadiativeCooling::RadiativeCooling(RadiativeCooling* o) : WallCooling(o), emissivity(o->emissivity) {}

RadiativeCooling::~RadiativeCooling() = default;

bool RadiativeCooling::solve(Nozzle* nozzle)
{
    Twc.clear();
    Twi.clear();
    bool converged = true;
    const int first = getStartIndex(), last = getEndIndex();
    if (last < first) return true;
    const NozzleSection::RELATIONS_TYPE relations = nozzle->getApproach();
    const double h = getH();
    for (int i = first; i <= last; ++i) {
        NozzleSection* s = nozzle->getSection(i);
        double q = s->getQ(0, relations, NozzleSection::TOTAL);
        if (s->getPasses() > 1) q = (q + s->getQ(1, relations, NozzleSection::TOTAL)) / 2.0;
        if (q == 0 && s->getTwg(0) == 0) {
            s->setTwg(0, s->getFilmT());
            if (s->getTwg(0) == 0) s->setTwg(0, nozzle->getSection(i - 1)->getTwg(0));
            if (s->getPasses() > 1) s->setTwg(1, s->getTwg(0));
            Twi.push_back(s->getTwg(0));
            Twc.push_back(s->getTwg(0));
            continue;
        }
        const double dTins = getInsulationLambda() > 0 ? getInsulationH() * q / getInsulationLambda() : 0.0;
        double Te;
        if (q > 0)
            Te = std::pow(q / (emissivity * radiation::SIGMA), 0.25);
        else
            Te = Twc.empty() ? 298.15 : Twc.back();
        Twc.push_back(Te);

        double Tg = q * h / getLambda(Te) + Te + dTins, prev = 0;
        for (int n = 0; std::fabs(Tg - prev) / Tg > 0.01 && n < 100; ++n) {
            prev = Tg;
            Tg = q * h / getLambda((Tg - dTins + Te) / 2.0) + Te + dTins;
        }
        const double Tw = s->getTwg(0);
        // A wall that takes no heat from the gas settles where it is: only a
        // heated wall must stand above its outer surface.
        if (!(std::fabs(Tg - Tw) / Tg < getTolerance() && (q <= 0 || Tw > Te))) converged = false;
        s->setTwg(0, Tw + (Tg - Tw) * 0.125);
        if (s->getPasses() > 1) s->setTwg(1, s->getTwg(0));
        if (std::isnan(s->getTwg(0))) {
            const double x1 = nozzle->getSection(first)->getX() * 1000.0, x2 = nozzle->getSection(last)->getX() * 1000.0;
            const char* e = util::EOL;
            util::Log::errorf("THERMO",
                              "Could not solve radiative cooling.%sCheck the following design parameters of the "
                              "cooling segment%sbetween locations x=(%4.2f-%4.2f)mm:%s- wall thickness (suggestion: "
                              "decrease)%s- thermal conductivity of wall material (suggestion: increase)%s- emissivity "
                              "of wall outer surfaces (suggestion: increase)%s- thermal barrier coating on wall inner "
                              "surfaces (suggestion: apply)%s- nozzle exit area ratio / nozzle length (suggestion: "
                              "decrease)%s%s",
                              e, e, x1, x2, e, e, e, e, e, e, e);
            throw thermo::Exception(1, "Could not solve radiative cooling");
        }
        Twi.push_back(dTins > 0 ? Te + q * h / getLambda((s->getTwg(0) - dTins + Te) / 2.0) : s->getTwg(0));
    }
    return converged;
}

double RadiativeCooling::getTwc(int i) const { return at(Twc, i); }
double RadiativeCooling::getTwi(int i) const { return at(Twi, i); }

} // namespace thermal
} // namespace design
