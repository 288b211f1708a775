#include "Describe.h"
#include "Support.h"

#include <functional>

namespace {

using namespace thermo::input;
using inputtest::describe;
using inputtest::InputTest;

// Fills a record, writes it into a libconfig file (with and without the
// values equal to their defaults), parses the file into a fresh record and
// compares every getter.
template <class R>
void roundTrips(const char* name, const std::function<void(R&)>& fill)
{
    for (bool all : {true, false}) {
        SCOPED_TRACE(std::string(name) + (all ? ", all values" : ", defaults left out"));
        R source;
        fill(source);
        R back;
        std::string text = InputTest::roundTrip(source, back, all);
        EXPECT_EQ(describe(back), describe(source)) << text;
    }
}

TEST_F(InputTest, GeneralOptionsAndChamberConditionsRoundTrip)
{
    roundTrips<GeneralOptions>("defaults", [](GeneralOptions&) {});
    roundTrips<GeneralOptions>("switched", [](GeneralOptions& r) {
        r.setMultiphase(false);
        r.setIons(false);
    });
    roundTrips<CombustionChamberConditions>("default", [](CombustionChamberConditions&) {});
    roundTrips<CombustionChamberConditions>("MPa", [](CombustionChamberConditions& r) { r.setPressure(7.0, Pressure::MPa, true); });
    roundTrips<CombustionChamberConditions>("psi", [](CombustionChamberConditions& r) { r.setPressure(1000.0, Pressure::psi, false); });
    roundTrips<CombustionChamberConditions>("0 psi", [](CombustionChamberConditions& r) { r.setPressure(0.0, Pressure::psi, false); });
}

TEST_F(InputTest, NozzleFlowRoundTrips)
{
    roundTrips<NozzleFlowOptions>("empty", [](NozzleFlowOptions&) {});
    roundTrips<NozzleFlowOptions>("every part", [](NozzleFlowOptions& r) {
        r.setCalculateNozzleFlow(false);
        FreezingConditions& f = r.setFreezingConditions();
        f.setCalculate(true);
        f.setPressure(2.5, Pressure::bar, false);
        r.setNozzleInletConditions().setMassFlux(700.0, MassFlux::lbm_ft2s, false);
        r.setNozzleExitConditions().setAreaRatio(40.0, false);
        EfficiencyFactors& e = r.setEfficiencyFactors();
        e.setApplyEfficiencyFactors(false);
        e.setCycleEfficiency(0.98);
        e.setReactionEfficiency(0.97);
        e.setConeHalfAngle(15.0);
        AmbientConditions& a = r.setAmbientConditions();
        a.setRangePressureMin(0.1, Pressure::atm, false);
        a.setRangePressureMax(1.0, Pressure::atm, false);
        a.setDeliveredPerformance(false);
        r.setThrottlingConditions().setFixedFlowrate(0.7);
        r.setSection().setAreaRatio(2.0, true);
        r.setSection().setPressure(14.7, Pressure::psi, false);
    });
    roundTrips<NozzleFlowOptions>("the other choices", [](NozzleFlowOptions& r) {
        r.setFreezingConditions().setExpansionRatio(1.5);
        r.setNozzleInletConditions().setContractionAreaRatio(3.0);
        r.setNozzleExitConditions().setPressure(0.1, Pressure::MPa, false);
        r.setEfficiencyFactors().setNozzleLength(80.0);
        r.setAmbientConditions().setFixedPressure(101325.0, Pressure::Pa, false);
        ThrottlingConditions& t = r.setThrottlingConditions();
        t.setRangeFlowrateMin(0.5);
        t.setRangeFlowrateMax(1.1);
        t.setDeliveredPerformance(false);
    });
    roundTrips<NozzleFlowOptions>("ratios and defaults", [](NozzleFlowOptions& r) {
        r.setFreezingConditions().setPressureRatio(10.0);
        r.setNozzleExitConditions().setPressureRatio(68.05);
        r.setEfficiencyFactors().setNozzleEfficiency(1.0);
        r.setSection().setPressureRatio(1.0);
    });
}

TEST_F(InputTest, EngineSizeRoundTrips)
{
    roundTrips<EngineSize>("no size", [](EngineSize&) {});
    roundTrips<EngineSize>("thrust and designed contour", [](EngineSize& r) {
        r.setThrust(100.0, Force::kN, false);
        r.setAmbientPressure(1.0, Pressure::atm, false);
        r.setChambersNo(4);
        ChamberGeometry& g = r.getChamberGeometry();
        g.setChamberLength(1100.0, Length::mm, false);
        g.setContractionAngle(45.0);
        g.setR1ToRtRatio(1.2);
        g.setRnToRtRatio(0.4);
        g.setR2ToR2maxRatio(0.6);
        g.setLe(6.0);
        g.setTwToT0(0.35);
        g.setTOCApplayEfficiency(true);
    });
    roundTrips<EngineSize>("flow and parabola", [](EngineSize& r) {
        r.setMdot(22.5, MassFlowRate::lbm_s, false);
        ChamberGeometry& g = r.getChamberGeometry();
        g.setCharacteristicLength(false);
        g.setChamberLength(1.5, Length::ft, false);
        g.setParabolicInitialAngle(32.0);
        g.setParabolicExitAngle(8.5);
        g.setParabolicLength(0.8);
    });
    roundTrips<EngineSize>("throat and TOC", [](EngineSize& r) {
        r.setThroatD(1.0, Length::m, false);
        r.getChamberGeometry().setTOC(true);
        r.getChamberGeometry().setTwToT0(0.3);
    });
}

TEST_F(InputTest, PropellantRoundTrips)
{
    roundTrips<Propellant>("O/F with liquid oxygen in Celsius", [](Propellant& r) {
        r.setRatio(2.5, Ratio::OF);
        r.addOxidizer(new Component("O2(L)", 1.0, -183.0, Temperature::C, 5.0, Pressure::MPa));
        r.addFuel(new Component("RP-1", 0.9, 298.15, 7.0, Pressure::bar));
        r.addFuel(new Component("H2", 0.1));
    });
    roundTrips<Propellant>("alpha in Fahrenheit and psi", [](Propellant& r) {
        r.setRatio(0.85, Ratio::alpha);
        r.addOxidizer(new Component("N2O4", 1.0, 68.0, Temperature::F, 300.0, Pressure::psi));
        r.addFuel(new Component("CH6N2(L)", 1.0, 530.0, Temperature::R, 1.0, Pressure::atm));
    });
    roundTrips<Propellant>("optimal", [](Propellant& r) {
        r.setRatio(0.0, Ratio::optimal);
        r.addOxidizer(new Component("O2", 1.0));
        r.addFuel(new Component("H2", 1.0));
    });
    roundTrips<Propellant>("mixture", [](Propellant& r) {
        r.setRatio(0.0, Ratio::mixture);
        r.addSpecies(new Component("NH4CLO4(I)", 0.7, 298.15));
        r.addSpecies(new Component("AL(cr)", 0.2, 298.15));
        r.addSpecies(new Component("HTPB", 0.1));
    });
}

} // namespace
