#include "Cases.h"

#include "input/EngineSize.h"
#include "input/Exception.h"

#include <string>

namespace {

using namespace thermo::input;
using inputtest::HeldCase;
using inputtest::InputTest;
using inputtest::names;

std::string heldOf(const EngineSize& r)
{
    return names({{"thrust", r.isThrustSet()},
                  {"ambientConditions", r.isAmbientPressureSet()},
                  {"flowrate", r.isMdotSet()},
                  {"throatDiameter", r.isThroatDSet()}});
}

std::string heldOf(const ChamberGeometry& r)
{
    return names({{"TOC", r.isTOC()},
                  {"TOC_L", r.isTOC_L()},
                  {"initialAngle", r.isParabolicInitialAngle()},
                  {"exitAngle", r.isParabolicExitAngle()},
                  {"Le_to_Lc15", r.isParabolicLength()},
                  {"Tw_to_T0", r.isTw_to_T0()},
                  {"Le", r.isLe()},
                  {"TOC_applyEfficiency", r.isTOCApplayEfficiency()},
                  {"TOC_fixedArea", r.isTOC_fixedArea()}});
}

template <class R>
std::function<void(R&)> reading(const std::string& group)
{
    return [group](R& r) { r.read(InputTest::parse(r.getName() + " = " + group + ";")->getRoot()); };
}

TEST_F(InputTest, EngineSizeKeepsOneWayOfSizing)
{
    using R = EngineSize;
    inputtest::checkHeld<R>({
        {"thrust keeps its ambient pressure",
         [](R& r) { r.setAmbientPressure(1.0, Pressure::atm, false); r.setMdot(3.0, MassFlowRate::kg_s, false);
                    r.setAmbientPressure(1.0, Pressure::atm, false); r.setThrust(10.0, Force::kN, false); },
         "thrust,ambientConditions", {"thrust", "ambientConditions", "chamberGeometry"}},
        {"flow rate releases thrust and ambient pressure",
         [](R& r) { r.setThrust(10.0, Force::kN, false); r.setAmbientPressure(1.0, Pressure::atm, false);
                    r.setMdot(3.0, MassFlowRate::kg_s, false); },
         "flowrate", {"flowrate", "chamberGeometry"}},
        {"throat diameter releases the others",
         [](R& r) { r.setMdot(3.0, MassFlowRate::kg_s, false); r.setThroatD(50.0, Length::mm, false); },
         "throatDiameter", {"throatDiameter", "chamberGeometry"}},
        {"no size, no geometry", [](R& r) { r.getChamberGeometry().setContractionAngle(45.0); r.setChambersNo(4); }, "",
         {}},
        {"the file may hold several", reading<R>("{ thrust = { value = 1.0; unit = \"kN\"; }; throatDiameter = { value = 0.1; }; }"),
         "thrust,throatDiameter", {"thrust", "throatDiameter", "chamberGeometry"}},
        {"thrust on a file that held several",
         [](R& r) { reading<R>("{ thrust = { value = 1.0; }; throatDiameter = { value = 0.1; }; }")(r);
                    r.setThrust(2.0, Force::N, true); },
         "thrust", {"thrust", "chamberGeometry"}},
    }, [](const R& r) { return heldOf(r); }, {"thrust", "ambientConditions", "flowrate", "throatDiameter", "chamberGeometry"});
}

TEST_F(InputTest, ChamberGeometryKeepsOneContour)
{
    using R = ChamberGeometry;
    inputtest::checkHeld<R>({
        {"Le chooses TOC_L over the parabola",
         [](R& r) { r.setParabolicInitialAngle(30.0); r.setParabolicExitAngle(8.0); r.setLe(6.0); },
         "TOC_L,Le", {"TOC_L", "Le"}},
        {"Tw/T0 alone chooses TOC", [](R& r) { r.setTwToT0(0.4); }, "TOC,Tw_to_T0", {"TOC", "Tw_to_T0"}},
        {"Tw/T0 keeps TOC_L", [](R& r) { r.setLe(6.0); r.setTwToT0(0.4); }, "TOC_L,Tw_to_T0,Le",
         {"TOC_L", "Le", "Tw_to_T0"}},
        {"TOC releases TOC_L, Le and the parabola, keeps its companions",
         [](R& r) { r.setLe(6.0); r.setTwToT0(0.4); r.setTOCApplayEfficiency(true); r.setTOC(true); },
         "TOC,Tw_to_T0,TOC_applyEfficiency", {"TOC", "Tw_to_T0", "TOC_applyEfficiency"}},
        {"the parabola releases both designed contours",
         [](R& r) { r.setTOC(true); r.setTwToT0(0.4); r.setTOCApplayEfficiency(true); r.setParabolicLength(0.8); },
         "Le_to_Lc15", {"Le_to_Lc15"}},
        {"TOC deleted with its companions", [](R& r) { r.setTwToT0(0.4); r.setTOCApplayEfficiency(true); r.deleteTOC(); },
         "", {}},
        {"a file with TOC and parabola writes TOC only",
         reading<R>("{ TOC = true; initialAngle = 30.0; Le_to_Lc15 = 0.8; Tw_to_T0 = 0.35; }"),
         "TOC,initialAngle,Le_to_Lc15,Tw_to_T0", {"TOC", "Tw_to_T0"}},
        {"clear keeps TOC_L, Le and the length kind",
         [](R& r) { r.setLe(6.0); r.setCharacteristicLength(false); r.setChamberLength(200.0, Length::mm, false);
                    r.setContractionAngle(45.0); r.clear(); },
         "TOC_L,Le", {"TOC_L", "Le"}},
        {"fixed area chooses TOC_L and is written with it",
         [](R& r) { r.setTwToT0(0.4); r.setLe(6.0); r.setTOC_fixedArea(true); },
         "TOC_L,Tw_to_T0,Le,TOC_fixedArea", {"TOC_L", "Le", "Tw_to_T0", "TOC_fixedArea"}},
        {"fixed area goes with TOC_L", [](R& r) { r.setLe(6.0); r.setTOC_fixedArea(true); r.deleteTOC_L(); }, "", {}},
        {"TOC releases fixed area", [](R& r) { r.setLe(6.0); r.setTOC_fixedArea(true); r.setTOC(true); }, "TOC",
         {"TOC"}},
        {"the parabola releases fixed area",
         [](R& r) { r.setLe(6.0); r.setTOC_fixedArea(true); r.setParabolicExitAngle(8.0); }, "exitAngle",
         {"exitAngle"}},
        {"a TOC file does not write a stray fixed area",
         reading<R>("{ TOC = true; TOC_fixedArea = true; }"), "TOC,TOC_fixedArea", {"TOC"}},
        {"an older TOC_L file holds no fixed area", reading<R>("{ TOC_L = true; Le = 7.0; }"), "TOC_L,Le",
         {"TOC_L", "Le"}},
    }, [](const R& r) { return heldOf(r); },
       {"TOC", "TOC_L", "initialAngle", "exitAngle", "Le_to_Lc15", "Tw_to_T0", "Le", "TOC_applyEfficiency",
        "TOC_fixedArea"});

    ChamberGeometry g;
    g.setChamberLength(200.0, Length::mm, false);
    g.setContractionAngle(45.0);
    g.setTwToT0(0.5);
    g.clear();
    EXPECT_DOUBLE_EQ(g.getChamberLength(false), 1.0);
    EXPECT_EQ(g.getChamberLengthUnit(false), Length::m);
    EXPECT_DOUBLE_EQ(g.getContractionAngle(), 30.0);
    EXPECT_FALSE(g.isTw_to_T0());
}

TEST_F(InputTest, EngineSizeSettersStartFromTheirOwnValue)
{
    // A quantity made by its setter takes the given unit even when asked to convert.
    EngineSize size;
    size.setThrust(10.0, Force::kN, true);
    EXPECT_EQ(size.getThrustUnit(false), Force::kN);
    EXPECT_DOUBLE_EQ(size.getThrust(true), 10000.0);
    size.setThrust(2000.0, Force::N, true); // held: converted into kN
    EXPECT_DOUBLE_EQ(size.getThrust(false), 2.0);
    EXPECT_EQ(size.getThrustUnit(true), Force::N);
    EXPECT_DOUBLE_EQ(size.getThrust(Force::lbf), 2000.0 / 4.4482216152605);

    // Held values equal to their own defaults survive a write that leaves defaults out.
    EngineSize back;
    roundTrip(size, back, false);
    ASSERT_TRUE(back.isThrustSet());
    EXPECT_DOUBLE_EQ(back.getThrust(false), 2.0);
    EXPECT_EQ(back.getThrustUnit(false), Force::kN);

    size.clear();
    EXPECT_EQ(heldOf(size), "");
    EXPECT_EQ(size.getChambersNo(), 1);
}

} // namespace
