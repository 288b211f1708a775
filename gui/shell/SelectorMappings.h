#pragma once

// The item lists of the unit and option selectors, and the conversions
// between a selector's index and the code the project records use. Several
// lists are not in the order of their codes, so every page converts through
// these functions both ways (code to index on load, index to code on apply);
// no page keeps a list of its own. The items are UTF-8 source texts, shown
// in the user's language through selectorItemText (context
// "SelectorMappings"); the index, never the shown text, carries the choice.
//
// An index-to-code function meets an index it has no answer for (a selector
// without a selection is -1) by throwing thermo::input::Exception with code
// 4, or 5 for the "Strict" kinds and the velocity and rotational-speed units.
// Code-to-index functions never throw.

#include "input/Pressure.h"
#include "input/RotationalSpeed.h"
#include "input/Temperature.h"
#include "input/Velocity.h"

class QComboBox;
class QString;

extern const char* const ratioTypeItems[3];
extern const char* const temperatureUnitItems[4];
extern const char* const pressureUnitItems[6];
extern const char* const massFluxUnitItems[2];
extern const char* const massFlowRateUnitItems[2];
extern const char* const forceUnitItems[4];
extern const char* const lengthUnitItems[4];
extern const char* const pressurizationTypeItems[3];
extern const char* const coolingTypeItems[3];
extern const char* const jacketDesignItems[3];
extern const char* const thermalConductivityUnitItems[3];
extern const char* const cycleTypeItems[3];
extern const char* const gasGeneratorTypeItems[2];
extern const char* const turbineConnectionItems[4];
extern const char* const velocityUnitItems[3];
extern const char* const rotationalSpeedUnitItems[3];
// The species editor's heat-of-formation units (no project code).
extern const char* const heatOfFormationUnitItems[6];

// Item counts, named after the lists.
constexpr int ratioTypeItemsCount = 3;
constexpr int temperatureUnitItemsCount = 4;
constexpr int pressureUnitItemsCount = 6;
constexpr int massFluxUnitItemsCount = 2;
constexpr int massFlowRateUnitItemsCount = 2;
constexpr int forceUnitItemsCount = 4;
constexpr int lengthUnitItemsCount = 4;
constexpr int pressurizationTypeItemsCount = 3;
constexpr int coolingTypeItemsCount = 3;
constexpr int jacketDesignItemsCount = 3;
constexpr int thermalConductivityUnitItemsCount = 3;
constexpr int cycleTypeItemsCount = 3;
constexpr int gasGeneratorTypeItemsCount = 2;
constexpr int turbineConnectionItemsCount = 4;
constexpr int velocityUnitItemsCount = 3;
constexpr int rotationalSpeedUnitItemsCount = 3;
constexpr int heatOfFormationUnitItemsCount = 6;

// An item of the lists above as the user reads it: translated.
QString selectorItemText(const char* item);

// Appends every item of a list to a selector, in list order, translated.
void addSelectorItems(QComboBox* selector, const char* const* items, int count);
template <int N>
void addSelectorItems(QComboBox* selector, const char* const (&items)[N])
{
    addSelectorItems(selector, items, N);
}

// Index to code: the index itself when it lies in the range, else code 4
// (or 5 for Strict).
int enumFromIndex0to1(int index);
int enumFromIndex0to2(int index);
int enumFromIndex0to3(int index);
int enumFromIndex0to1Strict(int index);
int enumFromIndex0to2Strict(int index);
int enumFromIndex0to3Strict(int index);
thermo::input::PressureUnits::UNITS pressureUnitFromIndex(int index);
thermo::input::VelocityUnits::UNITS velocityUnitFromIndex(int index);
thermo::input::RotationalSpeedUnits::UNITS rotationalSpeedUnitFromIndex(int index);

// Code to index: codes the list does not know give its first item (Pa for
// pressures).
int indexFromEnum0to1(int code);
int indexFromEnum0to2(int code);
int indexFromEnum0to3(int code);
int temperatureUnitToIndex(int code);
int pressureUnitToIndex(int code);
int velocityUnitToIndex(int code);
int rotationalSpeedUnitToIndex(int code);

// A unit text, compared byte for byte as a whole (UTF-8), to a code or an
// index of pressureUnitItems; other texts throw code 4.
thermo::input::TemperatureUnits::UNITS temperatureUnitFromName(const char* name);
thermo::input::PressureUnits::UNITS pressureUnitFromName(const char* name);
int pressureUnitIndexFromName(const char* name);
