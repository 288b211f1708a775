#pragma once

namespace design {

// Darcy friction factor of a round tube at Reynolds number Re with relative
// roughness ks/d: laminar 64/Re (times laminarFactor) up to and including
// Re 2320, Blasius 0.3164/Re^0.25 up to and including 1e6, and above that
// the rough-pipe law 1/sqrt(lambda) = 1.74 - 2 log10(18.7/(Re sqrt(lambda))
// + 2 ks/d), iterated from the Blasius value until a step changes lambda by
// at most 1 %.
double frictionFactor(double Re, double relativeRoughness, double laminarFactor = 1.0);

} // namespace design
