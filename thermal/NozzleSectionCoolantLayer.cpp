/*
 * Holds one near-wall gas layer's composition and flow, and exchanges mass between two adjacent
 * layers. Mixing reads two input layers and writes two separate outputs, whose contents callers
 * can then move back with take(). The species and fraction calls go straight to the owned mixture,
 * so they need a layer that has not been cleaned or taken from.
 */
#include "thermal/NozzleSectionCoolantLayer.h"

#include "thermo/Mixture.h"

#include <cmath>

namespace design {
namespace thermal {

NozzleSectionCoolantLayer::NozzleSectionCoolantLayer(double c)
    : mixture(std::make_unique<thermo::Mixture>()), mixingCoefficient(c)
{
}

NozzleSectionCoolantLayer::NozzleSectionCoolantLayer(thermo::Mixture& m, double c)
    : mixture(std::make_unique<thermo::Mixture>(m)), mixingCoefficient(c)
{
}

// Defaulted here because the header only forward-declares Mixture, and unique_ptr needs the
// complete type to delete it.
NozzleSectionCoolantLayer::~NozzleSectionCoolantLayer() = default;

void NozzleSectionCoolantLayer::addSpecies(const thermo::Species* s, double fraction)
{
    mixture->addSpecies(s, fraction);
}

void NozzleSectionCoolantLayer::addSpecies(const thermo::Species* s, double T, double fraction)
{
    mixture->addSpecies(s, T, fraction);
}

void NozzleSectionCoolantLayer::checkFractions(bool normalize)
{
    mixture->checkFractions(normalize);
}

void NozzleSectionCoolantLayer::copy(NozzleSectionCoolantLayer* o)
{
    mixture = o->mixture ? std::make_unique<thermo::Mixture>(*o->mixture) : nullptr;
    flow = o->flow;
    carriedFlow = o->carriedFlow;
    distance = o->distance;
    mixingCoefficient = o->mixingCoefficient;
}

void NozzleSectionCoolantLayer::take(NozzleSectionCoolantLayer& o)
{
    // The move leaves o.mixture null, so o then reports isEmpty(), though its flows and distance
    // keep their values.
    mixture = std::move(o.mixture);
    flow = o.flow;
    carriedFlow = o.carriedFlow;
    distance = o.distance;
    mixingCoefficient = o.mixingCoefficient;
}

void NozzleSectionCoolantLayer::clean() { mixture.reset(); }

bool NozzleSectionCoolantLayer::isEmpty() const { return !mixture || mixture->size() == 0; }

double NozzleSectionCoolantLayer::mixWithSublayer(NozzleSectionCoolantLayer* out1, NozzleSectionCoolantLayer* out2,
                                                  NozzleSectionCoolantLayer* in1, NozzleSectionCoolantLayer* in2,
                                                  double ds, double delta, double c, double step)
{
    if (in1->isEmpty() || in2->isEmpty()) return 0;
    if (in1->distance >= 0) out1->distance = in1->distance + ds;
    if (in2->distance >= 0) out2->distance = in2->distance + ds;
    const double G1 = in1->carriedFlow, G2 = in2->carriedFlow;
    double f = 1.0;
    // A wall-side layer without an origin skips this and keeps f = 1, which gives both outputs the
    // same composition and flow.
    if (out2->distance >= 0) {
        if (c == 0) c = in2->mixingCoefficient;
        out2->mixingCoefficient = c;
        // The share mixed after the distance s is 1 - exp(-c (G1/G2) (s/delta)^2).
        // A step over the stretch from s - step to s exchanges what that law
        // adds over the stretch, so that the unmixed shares of successive
        // steps multiply to the law's whatever the stations in between.
        const double s2 = out2->distance;
        const double s1 = step >= 0 && step < s2 ? s2 - step : 0.0;
        // The product of difference and sum is s2² - s1²: running to 2 and then 3 contributes 4 +
        // 5 = 9, as one run to 3 does.
        f = 1.0 - std::exp(-c * (G1 / G2) * (s2 - s1) * (s2 + s1) / (delta * delta));
    }
    const double h = f / 2.0, l = 1.0 - h;
    // With G1 = 0.8, G2 = 0.2 and f = 0.5, h is 0.25, giving 0.65 and 0.35; the total stays 1.
    const double g1 = l * G1 + h * G2, g2 = h * G1 + l * G2;
    out1->flow = out1->carriedFlow = g1;
    out2->flow = out2->carriedFlow = g2;
    if (!out1->mixture) out1->mixture = std::make_unique<thermo::Mixture>();
    if (!out2->mixture) out2->mixture = std::make_unique<thermo::Mixture>();
    // The weights are each input's part of the new flow and sum to 1; a zero flow would divide by
    // zero.
    if (g1 > 0) {
        out1->mixture->addMixture(*in1->mixture, l * G1 / g1, true);
        out1->mixture->addMixture(*in2->mixture, h * G2 / g1, true);
    }
    if (g2 > 0) {
        out2->mixture->addMixture(*in1->mixture, h * G1 / g2, true);
        out2->mixture->addMixture(*in2->mixture, l * G2 / g2, true);
    }
    out1->checkFractions(false);
    out2->checkFractions(false);
    return f;
}

} // namespace thermal
} // namespace design
