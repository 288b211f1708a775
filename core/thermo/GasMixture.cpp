#include "thermo/GasMixture.h"

#include "thermo/Exception.h"
#include "thermo/Species.h"
#include "util/LineEnd.h"
#include "util/Log.h"

#include <cmath>

namespace thermo {

GasMixture::GasMixture(double T, double p, _Species::FractionType t) : Mixture(t), T_(T), p_(p) {}

GasMixture::~GasMixture() = default;

void GasMixture::checkFractions()
{
    Mixture::checkFractions(false);
    for (unsigned i = 0; i < size(); ++i) {
        const Species* s = getSpecies(static_cast<int>(i));
        if (s->isCondensed()) {
            util::Log::errorf("THERMO", "Condensed species %s in gas mixture%s", s->getName().c_str(), util::EOL);
            throw Exception(7, "Condensed species in gas mixture");
        }
    }
}

double GasMixture::Cp0()
{
    checkFractions();
    double cp = 0;
    for (unsigned i = 0; i < size(); ++i) {
        const _Species& c = _getSpecies(static_cast<int>(i));
        cp += c.getR() * c.getSpecies()->Cp0(T_);
    }
    return cp;
}

double GasMixture::k()
{
    const double cp = Cp0();
    return cp / (cp - constants::R);
}

double GasMixture::a() { return std::sqrt(R() * k() * T_); }

} // namespace thermo
