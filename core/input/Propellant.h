#pragma once

#include "input/Component.h"
#include "input/Node.h"
#include "input/Owned.h"
#include "input/Ratio.h"

#include <cstddef>

namespace thermo {
namespace input {

// "propellant": what burns in the chamber, either oxidizer and fuel
// components with a mixture ratio (group "components"; ratio kind O/F, alpha
// or optimal) or a mixture of species (group "mixture"; kind `mixture`).
class Propellant : public Node {
public:
    Propellant();
    Propellant(const Propellant&) = default;
    Propellant& operator=(const Propellant&) = delete;

    // Kind O/F, ratio 0, every list empty.
    void reset();

    // Sets the ratio and its kind (the kind of the whole definition); returns the value.
    double setRatio(double value, Ratio::UNITS kind) { return ratio_.set(value, kind); }
    double getRatio() const { return ratio_.getValue(); }
    Ratio::UNITS getRatioType() const { return ratio_.getUnit(); }

    // Append a component and take it over (a null pointer is refused with code 2).
    void addOxidizer(Component* component);
    void addFuel(Component* component);
    void addSpecies(Component* component);

    std::size_t getOxidizerListSize() const { return oxidizer_.size(); }
    std::size_t getFuelListSize() const { return fuel_.size(); }
    std::size_t getSpeciesListSize() const { return species_.size(); }
    // Entry i; code 6 when i is not below the list size.
    const Component& getOxidizer(std::size_t i) const;
    Component& getOxidizer(std::size_t i);
    const Component& getFuel(std::size_t i) const;
    Component& getFuel(std::size_t i);
    const Component& getSpecies(std::size_t i) const;
    Component& getSpecies(std::size_t i);

    // Kinds O/F, alpha and optimal need an oxidizer and a fuel, a mixture needs species.
    void validate() const override;
    // "components" wins over "mixture"; with neither the read fails with code 3.
    void read(const libconfig::Setting& parent) override;
    void write(libconfig::Setting& parent, bool all) override;

protected:
    Propellant& operator=(Propellant&&) = default;

private:
    Ratio ratio_;
    OwnedList<Component> oxidizer_;
    OwnedList<Component> fuel_;
    OwnedList<Component> species_;
};

} // namespace input
} // namespace thermo
