#pragma once

#include <memory>

namespace thermo {
class Mixture;
}

namespace design {
namespace thermal {

// A film-cooling slot: coolant injected along the wall at one axial
// location, its flow a fraction of the chamber mass flow. The slot keeps its
// own copy of the coolant.
class FilmCoolingSlot {
public:
    FilmCoolingSlot(thermo::Mixture* coolant, double mDotBar, double x);
    FilmCoolingSlot(const FilmCoolingSlot&) = delete;
    FilmCoolingSlot& operator=(const FilmCoolingSlot&) = delete;
    virtual ~FilmCoolingSlot();

    thermo::Mixture* getCoolant() const { return coolant.get(); }
    // A new copy of the coolant, owned by the caller.
    thermo::Mixture* getMixture() const;
    double getMDotBar() const { return mDotBar; }
    double getLocation() const { return location; }

private:
    std::unique_ptr<thermo::Mixture> coolant;
    double mDotBar;
    double location;
};

} // namespace thermal
} // namespace design
