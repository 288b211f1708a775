#pragma once

#include "design/moc/Gas.h"
#include "design/moc/UnitProcess.h"

namespace design {
namespace moc {

// What the skin friction of a nozzle wall depends on besides the flow.
struct FrictionConditions {
    // Stagnation Reynolds number rho0 a0 Rt / mu0.
    double reynolds = 1e6;
    // Wall to stagnation temperature ratio, in (0, 1].
    double wallTemperature = 0.5;
    // Viscosity ~ T^viscosityExponent.
    double viscosityExponent = 0.7;
    // Turbulent recovery factor, Pr^(1/3).
    double recovery = 0.89;
    // Boundary-layer run ahead of the throat (throat radii): the chamber's
    // wall from the injector face.
    double runLength = 0;
};

// Axial friction force on the wall wall[0..n-1] (a polyline of wall nodes
// from the throat, x increasing), reduced by p0 At like the thrust.
//
// The local skin friction of a turbulent flat plate at the edge flow of
// each node, by Eckert's reference-temperature method: the incompressible
// law of Schultz-Grunow, cf = 0.370 (log10 Re)^-2.584, with density and
// viscosity at
//     T* = Te (0.5 + 0.5 Tw/Te + 0.22 r (gamma - 1)/2 Me^2),
// the Reynolds number on the run length along the wall. A colder wall
// raises the density near it and so the friction.
double frictionDrag(const Gas& gas, const Point* wall, int n, const FrictionConditions& conditions);

// The wall area of the polyline reduced by the throat area: the surface of
// revolution over pi Rt^2, or the wall length over Rt of a planar wall.
double wallArea(const Gas& gas, const Point* wall, int n);

} // namespace moc
} // namespace design
