#pragma once

#include "math/interpolation/Interpolation2D.h"
#include "thermo/Species.h"

#include <memory>

namespace design {
namespace thermal {
namespace coolant {

// A speed of sound taken from the slopes of a density table is no speed of
// sound near the critical point: there the table's density is flat in
// pressure below the vapour pressure, and its slopes disagree with its heat
// capacity where both change fast, so 1/a^2 comes out 0 or negative. The
// fluids whose property tables come from their reference equations of state
// have their speed of sound tabulated from the same equations, over the
// same grids (SoundSpeedData.inc, written by tools/properties/generate.py).

// The speed of sound (m/s) of the species as a table over its density
// table's axes (the values read in place), where the species has one and its
// density table lies on the grid the speeds were computed on (a table edited
// onto other axes has none).
std::shared_ptr<const math::interpolation::Interpolation2D> soundSpeedTable(const thermo::Species& s);

} // namespace coolant
} // namespace thermal
} // namespace design
