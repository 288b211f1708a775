#include "input/PressurizedFeedSystem.h"

#include "input/UnitTable.h"

namespace thermo {
namespace input {

namespace {

const char* const typeKey = "type";

constexpr UnitRow typeRows[] = {
    {PressurizedFeedSystem::BY_STORED_GAS, "by stored gas", {"byStoredGas", "by_stored_gas"}, 1.0},
    {PressurizedFeedSystem::BY_VAPORIZED_PROPELLANT, "by vaporized propellant",
     {"byVaporizedPropellant", "by_vaporized_propellant"}, 1.0},
    {PressurizedFeedSystem::BY_CHEMICALLY_GENERATED_GAS, "by chemically generated gas",
     {"byChemicallyGeneratedGas", "by_chemically_generated_gas"}, 1.0},
};

const UnitTable typeTable = {typeRows, sizeof typeRows / sizeof typeRows[0], PressurizedFeedSystem::BY_STORED_GAS,
    "by stored gas", "Could not convert string to pressurized feed system type: unknown type %s\n", nullptr, 5};

} // namespace

PressurizedFeedSystem::PressurizedFeedSystem(TYPE type) : FeedLines("gasPressurizedFeedSystem"), type_(type) {}

const char* PressurizedFeedSystem::typeToRaw(TYPE type) { return typeTable.text(type); }

PressurizedFeedSystem::TYPE PressurizedFeedSystem::rawToType(const char* text)
{
    return static_cast<TYPE>(typeTable.code(text));
}

void PressurizedFeedSystem::read(const libconfig::Setting& parent)
{
    const libconfig::Setting& group = getSettings(parent);
    PressurizedFeedSystem fresh(static_cast<TYPE>(detail::readCode(group, typeKey, typeTable)));
    fresh.readLines(group, false);
    *this = std::move(fresh);
}

void PressurizedFeedSystem::write(libconfig::Setting& parent, bool all)
{
    libconfig::Setting& group = createSettings(parent);
    detail::writeCode(group, typeKey, typeTable, type_, BY_STORED_GAS, all);
    writeLines(group, all, false);
}

} // namespace input
} // namespace thermo
