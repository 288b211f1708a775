/*
 * Copies the caller's mixture when a slot is built and hands out further copies on request.
 */
#include "thermal/FilmCoolingSlot.h"

#include "thermo/Exception.h"
#include "thermo/Mixture.h"

namespace design {
namespace thermal {

FilmCoolingSlot::FilmCoolingSlot(thermo::Mixture* c, double m, double x) : mDotBar(m), location(x)
{
    // The check must come before the copy, which dereferences the pointer.
    if (!c) throw thermo::Exception(0, "Film-cooling slot without coolant");
    coolant = std::make_unique<thermo::Mixture>(*c);
}

// Defined here because deleting the coolant needs the full Mixture type, which the header only
// declares.
FilmCoolingSlot::~FilmCoolingSlot() = default;

thermo::Mixture* FilmCoolingSlot::getMixture() const { return new thermo::Mixture(*coolant); }

} // namespace thermal
} // namespace design
