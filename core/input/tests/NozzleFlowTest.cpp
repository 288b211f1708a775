#include "Cases.h"

#include "input/Exception.h"
#include "input/NozzleFlowOptions.h"

#include <string>

namespace {

using namespace thermo::input;
using inputtest::HeldCase;
using inputtest::InputTest;
using inputtest::names;

std::string heldOf(const FreezingConditions& r)
{
    return names({{"expansionRatio", r.isExpansionRatioSet()},
                  {"pressure", r.isPressureSet()},
                  {"pressureRatio", r.isPressureRatioSet()}});
}

std::string heldOf(const NozzleInletConditions& r)
{
    return names({{"contractionAreaRatio", r.isContractionAreaRatioSet()}, {"massFlux", r.isMassFluxSet()}});
}

std::string heldOf(const NozzleSectionConditions& r)
{
    return names({{"areaRatio", r.isAreaRatio()},
                  {"supersonic", r.isSuperSonicAreaRatio()},
                  {"pressureRatio", r.isPressureRatio()},
                  {"pressure", r.isPressure()}});
}

std::string heldOf(const EfficiencyFactors& r)
{
    return names({{"cycle", r.isCycleEfficiencySet()},
                  {"reaction", r.isReactionEfficiencySet()},
                  {"nozzle", r.isNozzleEfficiencySet()},
                  {"nozzleLength", r.isNozzleLengthSet()},
                  {"nozzleHalfAngle", r.isConeHalfAngleSet()}});
}

std::string heldOf(const AmbientConditions& r)
{
    return names({{"pressure", r.isFixedPressureSet()}, {"range", r.isRangePressureSet()}});
}

std::string heldOf(const ThrottlingConditions& r)
{
    return names({{"flowrate", r.isFixedFlowrateSet()}, {"range", r.isRangeFlowrateSet()}});
}

template <class R>
void check(const std::vector<HeldCase<R>>& cases, const std::vector<std::string>& keys)
{
    inputtest::checkHeld<R>(cases, [](const R& r) { return heldOf(r); }, keys);
}

// Reads the record from the text of its group.
template <class R>
std::function<void(R&)> reading(const std::string& group)
{
    return [group](R& r) { r.read(InputTest::parse(r.getName() + " = " + group + ";")->getRoot()); };
}

TEST_F(InputTest, FreezingConditionsKeepOneCondition)
{
    using R = FreezingConditions;
    check<R>({
        {"area ratio", [](R& r) { r.setExpansionRatio(4.0); }, "expansionRatio", {"expansionRatio"}},
        {"pressure after area ratio", [](R& r) { r.setExpansionRatio(4.0); r.setPressure(1.0, Pressure::bar, false); },
         "pressure", {"pressure"}},
        {"ratio after pressure", [](R& r) { r.setPressure(1.0, Pressure::bar, false); r.setPressureRatio(20.0); },
         "pressureRatio", {"pressureRatio"}},
        {"area ratio after ratio", [](R& r) { r.setPressureRatio(20.0); r.setExpansionRatio(4.0); },
         "expansionRatio", {"expansionRatio"}},
        {"all three in the file", reading<R>("{ pressureRatio = 9.0; pressure = { value = 1.0; }; expansionRatio = 3.0; }"),
         "expansionRatio", {"expansionRatio"}},
        {"pressure and ratio in the file", reading<R>("{ pressureRatio = 9.0; pressure = { value = 1.0; }; }"),
         "pressure", {"pressure"}},
        {"ratio alone", reading<R>("{ pressureRatio = 9; }"), "pressureRatio", {"pressureRatio"}},
    }, {"expansionRatio", "pressure", "pressureRatio"});
}

TEST_F(InputTest, NozzleInletConditionsKeepOneCondition)
{
    using R = NozzleInletConditions;
    check<R>({
        {"mass flux after ratio", [](R& r) { r.setContractionAreaRatio(3.0); r.setMassFlux(5.0, MassFlux::lbm_ft2s, false); },
         "massFlux", {"massFlux"}},
        {"ratio after mass flux", [](R& r) { r.setMassFlux(5.0, MassFlux::lbm_ft2s, false); r.setContractionAreaRatio(3.0); },
         "contractionAreaRatio", {"contractionAreaRatio"}},
        {"both in the file", reading<R>("{ massFlux = { value = 5.0; }; contractionAreaRatio = 2.0; }"),
         "contractionAreaRatio", {"contractionAreaRatio"}},
    }, {"contractionAreaRatio", "massFlux"});
}

TEST_F(InputTest, NozzleSectionConditionsKeepOneCondition)
{
    using R = NozzleSectionConditions;
    check<R>({
        {"area ratio on a pressure", [](R& r) { r.setPressure(1.0, Pressure::atm, false); r.setAreaRatio(3.0, false); },
         "areaRatio", {"areaRatio", "supersonic"}},
        {"supersonic area ratio", [](R& r) { r.setAreaRatio(3.0, true); }, "areaRatio,supersonic",
         {"areaRatio", "supersonic"}},
        {"pressure ratio on an area ratio", [](R& r) { r.setAreaRatio(3.0, true); r.setPressureRatio(70.0); },
         "pressureRatio", {"pressureRatio"}},
        {"pressure on a ratio", [](R& r) { r.setPressureRatio(70.0); r.setPressure(1.0, Pressure::atm, false); },
         "pressure", {"pressure"}},
        {"area ratio deleted", [](R& r) { r.setAreaRatio(3.0, true); r.deleteAreaRatio(); }, "", {}},
        {"area ratio and pressure in the file", reading<R>("{ pressure = { value = 1.0; }; areaRatio = 10.0; }"),
         "areaRatio,supersonic", {"areaRatio", "supersonic"}},
        {"subsonic in the file", reading<R>("{ areaRatio = 4.0; supersonic = false; pressureRatio = 3.0; }"),
         "areaRatio", {"areaRatio", "supersonic"}},
        {"ratio and pressure in the file", reading<R>("{ pressure = { value = 1.0; }; pressureRatio = 30.0; }"),
         "pressureRatio", {"pressureRatio"}},
    }, {"areaRatio", "supersonic", "pressureRatio", "pressure"});
}

TEST_F(InputTest, EfficiencyFactorsKeepOneNozzleShape)
{
    using R = EfficiencyFactors;
    check<R>({
        {"cycle and reaction release nothing",
         [](R& r) { r.setConeHalfAngle(15.0); r.setCycleEfficiency(0.97); r.setReactionEfficiency(0.98); },
         "cycle,reaction,nozzleHalfAngle", {"cycle", "reaction", "nozzleHalfAngle"}},
        {"length after efficiency", [](R& r) { r.setNozzleEfficiency(0.98); r.setNozzleLength(80.0); },
         "nozzleLength", {"nozzleLength"}},
        {"half angle after length", [](R& r) { r.setNozzleLength(80.0); r.setConeHalfAngle(12.0); },
         "nozzleHalfAngle", {"nozzleHalfAngle"}},
        {"efficiency after half angle", [](R& r) { r.setConeHalfAngle(12.0); r.setNozzleEfficiency(1.0); },
         "nozzle", {"nozzle"}},
        // Without a read order a file keeps every shape it holds.
        {"two shapes in the file", reading<R>("{ nozzle = 0.98; nozzleHalfAngle = 15.0; }"), "nozzle,nozzleHalfAngle",
         {"nozzle", "nozzleHalfAngle"}},
        {"length releases both", [](R& r) { reading<R>("{ nozzle = 0.98; nozzleHalfAngle = 15.0; }")(r); r.setNozzleLength(70.0); },
         "nozzleLength", {"nozzleLength"}},
    }, {"cycle", "reaction", "nozzle", "nozzleLength", "nozzleHalfAngle"});
}

TEST_F(InputTest, AmbientAndThrottlingKeepAFixedValueOrARange)
{
    using A = AmbientConditions;
    check<A>({
        {"range min only", [](A& r) { r.setRangePressureMin(0.1, Pressure::bar, false); }, "", {"minPressure"}},
        {"range", [](A& r) { r.setRangePressureMin(0.1, Pressure::bar, false); r.setRangePressureMax(1.0, Pressure::bar, false); },
         "range", {"minPressure", "maxPressure"}},
        {"fixed releases the range",
         [](A& r) { r.setRangePressureMin(0.1, Pressure::bar, false); r.setRangePressureMax(1.0, Pressure::bar, false);
                    r.setFixedPressure(0.5, Pressure::bar, false); },
         "pressure", {"pressure"}},
        {"an end releases the fixed pressure",
         [](A& r) { r.setFixedPressure(0.5, Pressure::bar, false); r.setRangePressureMax(1.0, Pressure::bar, false); },
         "", {"maxPressure"}},
        {"fixed and range in the file",
         reading<A>("{ minPressure = { value = 1.0; }; maxPressure = { value = 2.0; }; pressure = { value = 3.0; }; }"),
         "pressure", {"pressure"}},
    }, {"pressure", "minPressure", "maxPressure"});

    using T = ThrottlingConditions;
    check<T>({
        {"range", [](T& r) { r.setRangeFlowrateMin(0.5); r.setRangeFlowrateMax(1.1); }, "range", {"minFlowrate", "maxFlowrate"}},
        {"fixed releases the range", [](T& r) { r.setRangeFlowrateMin(0.5); r.setRangeFlowrateMax(1.1); r.setFixedFlowrate(0.8); },
         "flowrate", {"flowrate"}},
        {"an end releases the fixed value", [](T& r) { r.setFixedFlowrate(0.8); r.setRangeFlowrateMin(0.5); }, "",
         {"minFlowrate"}},
        {"fixed and range in the file", reading<T>("{ maxFlowrate = 1.1; flowrate = 0.7; }"), "flowrate", {"flowrate"}},
    }, {"flowrate", "minFlowrate", "maxFlowrate"});
}

TEST_F(InputTest, DeliveredPerformanceSwitchesAreWrittenAsTheirRecordsSay)
{
    AmbientConditions ambient;
    ThrottlingConditions throttling;
    // With `all` the ambient switch is always written, the throttling one only when off.
    EXPECT_TRUE(inputtest::hasKey(writtenText(ambient, true), "calculateDeliveredPerformance"));
    EXPECT_FALSE(inputtest::hasKey(writtenText(throttling, true), "calculateDeliveredPerformance"));
    throttling.setDeliveredPerformance(false);
    EXPECT_TRUE(inputtest::hasKey(writtenText(throttling, true), "calculateDeliveredPerformance"));

    ThrottlingConditions back;
    roundTrip(throttling, back, true);
    EXPECT_FALSE(back.isDeliveredPerformance());
}

TEST_F(InputTest, HeldEfficiencyValuesSurviveEveryWrite)
{
    // The nozzle flow writes its efficiency factors with `all` false, so a
    // held value equal to the default it was created with must still be written.
    NozzleFlowOptions flow;
    EfficiencyFactors& eff = flow.setEfficiencyFactors();
    eff.setCycleEfficiency(1.0);
    eff.setReactionEfficiency(1.0);
    eff.setNozzleEfficiency(1.0);
    NozzleFlowOptions back;
    roundTrip(flow, back, true);
    ASSERT_TRUE(back.isEfficiencyFactorsSet());
    EXPECT_TRUE(back.getEfficiencyFactors().isCycleEfficiencySet());
    EXPECT_TRUE(back.getEfficiencyFactors().isReactionEfficiencySet());
    ASSERT_TRUE(back.getEfficiencyFactors().isNozzleEfficiencySet());
    EXPECT_DOUBLE_EQ(back.getEfficiencyFactors().getNozzleEfficiency(), 1.0);

    // A cone half angle of 12 read from a file, the default of a read.
    NozzleFlowOptions cone;
    cone.read(parse("nozzleFlow = { efficiencies = { nozzleHalfAngle = 12.0; nozzleLength = 80.0; }; };")->getRoot());
    NozzleFlowOptions coneBack;
    roundTrip(cone, coneBack, false);
    ASSERT_TRUE(coneBack.getEfficiencyFactors().isConeHalfAngleSet());
    EXPECT_DOUBLE_EQ(coneBack.getEfficiencyFactors().getConeHalfAngle(), 12.0);
    EXPECT_TRUE(coneBack.getEfficiencyFactors().isNozzleLengthSet());
}

TEST_F(InputTest, AmbientPressureOfTheNozzleFlow)
{
    NozzleFlowOptions flow;
    EXPECT_THROW(flow.getAmbientPressure(true), Exception);
    EXPECT_EQ(logged(), "Could not obtain ambient pressure: NULL pointer\n");
    flow.setAmbientConditions().setRangePressureMin(0.1, Pressure::bar, false);
    flow.getAmbientConditions().setRangePressureMax(1.0, Pressure::bar, false);
    clearLog();
    try {
        flow.getAmbientPressureUnit(true);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.getType(), 2u);
    }
    EXPECT_EQ(logged(), "Could not obtain ambient pressure unit: NULL pointer\n");
    flow.getAmbientConditions().setFixedPressure(0.5, Pressure::bar, false);
    EXPECT_DOUBLE_EQ(flow.getAmbientPressure(true), 50000.0);
    EXPECT_DOUBLE_EQ(flow.getAmbientPressure(false), 0.5);
    EXPECT_EQ(flow.getAmbientPressureUnit(false), Pressure::bar);
    EXPECT_EQ(flow.getAmbientPressureUnit(true), Pressure::Pa);
}

TEST_F(InputTest, NozzleStationsKeepTheirOrder)
{
    NozzleFlowOptions flow;
    flow.setSection().setAreaRatio(2.0, true);
    flow.setSection().setPressureRatio(40.0);
    flow.setSection().setPressure(0.1, Pressure::MPa, false);
    std::string text = writtenText(flow, false);
    EXPECT_NE(text.find("stationConditions"), std::string::npos);

    NozzleFlowOptions back;
    roundTrip(flow, back, false);
    ASSERT_EQ(back.getSectionListSize(), 3u);
    EXPECT_DOUBLE_EQ(back.getSection(0).getAreaRatio(), 2.0);
    EXPECT_DOUBLE_EQ(back.getSection(1).getPressureRatio(), 40.0);
    EXPECT_DOUBLE_EQ(back.getSection(2).getPressure(true), 1e5);
    EXPECT_EQ(back.getSection(2).getName(), "stationConditions");

    // An empty list is written and read back empty; a key that is not a list is ignored.
    NozzleFlowOptions empty;
    EXPECT_TRUE(inputtest::hasKey(writtenText(empty, false), "nozzleStations"));
    empty.read(parse("nozzleFlow = { nozzleStations = { stationConditions = { areaRatio = 2.0; }; }; };")->getRoot());
    EXPECT_EQ(empty.getSectionListSize(), 0u);
}

} // namespace
