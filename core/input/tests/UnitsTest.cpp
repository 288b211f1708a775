#include "Support.h"

#include "input/Angle.h"
#include "input/Exception.h"
#include "input/Force.h"
#include "input/Length.h"
#include "input/MassFlowRate.h"
#include "input/MassFlux.h"
#include "input/Pressure.h"
#include "input/Ratio.h"
#include "input/RotationalSpeed.h"
#include "input/Temperature.h"
#include "input/ThermalConductivity.h"
#include "input/Velocity.h"
#include "input/VolumetricMassDensity.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace thermo::input;
using inputtest::InputTest;

// Exact definitions (NIST SP 811, appendix B).
const double lb = 0.45359237;        // kg
const double inch = 0.0254;          // m
const double foot = 0.3048;          // m
const double gn = 9.80665;           // m/s2
const double btu = 1055.05585262;    // J (International Table)
const double rankine = 5.0 / 9.0;    // K
const double pi = 3.14159265358979323846;

struct UnitCase {
    int code;
    const char* written;
    std::vector<const char*> aliases;
    double factor; // size of the unit in the base unit
};

template <class Q>
void checkTable(const char* quantity, const std::vector<UnitCase>& cases)
{
    using U = typename Q::UNITS;
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(std::string(quantity) + " " + c.written);
        const U unit = static_cast<U>(c.code);
        EXPECT_STREQ(Q::unitToRaw(unit), c.written);
        EXPECT_EQ(Q::rawToUnit(c.written), unit);
        for (const char* alias : c.aliases) EXPECT_EQ(Q::rawToUnit(alias), unit) << alias;
        EXPECT_NEAR(Q::getConversionFactor(unit), c.factor, 1e-14 * c.factor);
        EXPECT_NEAR(Q::convert(2.0, unit, Q::BASE_UNIT), 2.0 * c.factor, 2e-14 * c.factor);
        EXPECT_NEAR(Q::convert(2.0 * c.factor, Q::BASE_UNIT, unit), 2.0, 2e-14);
    }
}

TEST_F(InputTest, EveryUnitCodeTextAndAliasAgainstItsFactor)
{
    checkTable<Pressure>("pressure", {
        {0, "MPa", {}, 1e6},
        {1, "atm", {}, 101325.0},
        {2, "bar", {}, 1e5},
        {3, "psi", {"psia"}, lb * gn / (inch * inch)},
        {4, "Pa", {}, 1.0},
        {5, "kg/cm2", {"at"}, gn * 1e4},
    });
    checkTable<MassFlux>("mass flux", {
        {0, "kg/(m2-s)", {"kg/(m2\xC2\xB7s)", "kg/(s\xC2\xB7m2)", "kg/(s-m2)"}, 1.0},
        {1, "lbm/(ft2-s)", {"lbm/(ft2\xC2\xB7s)", "lbm/(s\xC2\xB7" "ft2)", "lbm/(s-ft2)"}, lb / (foot * foot)},
    });
    checkTable<MassFlowRate>("mass flow rate", {{0, "kg/s", {}, 1.0}, {1, "lbm/s", {}, lb}});
    checkTable<Force>("force", {
        {0, "kN", {}, 1000.0}, {1, "kg", {}, gn}, {2, "lbf", {}, lb * gn}, {3, "N", {}, 1.0}});
    checkTable<Length>("length", {
        {0, "mm", {}, 0.001}, {1, "in", {}, inch}, {2, "ft", {}, foot}, {3, "m", {}, 1.0}});
    checkTable<Velocity>("velocity", {{1, "in/s", {}, inch}, {2, "ft/s", {}, foot}, {3, "m/s", {}, 1.0}});
    checkTable<RotationalSpeed>("rotational speed", {
        {1, "rad/s", {}, 1.0}, {2, "rpm", {}, 2.0 * pi / 60.0}, {3, "Hz", {}, 2.0 * pi}});
    checkTable<ThermalConductivity>("thermal conductivity", {
        {0, "W/(m K)", {"W_over_m_K", "W/(m\xC2\xB7K)", "W/(m-K)"}, 1.0},
        {1, "Btu/(hr ft R)", {"Btu_over_hr_ft_R", "Btu/(hr\xC2\xB7" "ft\xC2\xB7R)", "Btu/(hr-ft-R)"},
         btu / (3600.0 * foot * rankine)},
        {2, "Btu/(s in R)", {"Btu_over_s_in_R", "Btu/(s\xC2\xB7in\xC2\xB7R)", "Btu/(s-in-R)"}, btu / (inch * rankine)},
    });
    checkTable<Angle>("angle", {
        {0, "radians", {"radian", "rad", "r"}, 180.0 / pi}, {1, "degrees", {"degree", "deg"}, 1.0}});
    checkTable<VolumetricMassDensity>("density", {
        {0, "kg/m^3", {"kg_over_m^3", "kg/m3"}, 1.0},
        {1, "g/cm3", {"g/cm^3", "g_over_cm^3"}, 1000.0},
        {2, "lbm/ft^3", {"lbm_over_ft^3", "lbm/ft3"}, lb / (foot * foot * foot)},
        {3, "lbm/in^3", {"lbm_over_in^3", "lbm/in3"}, lb / (inch * inch * inch)},
    });

    // The rounded values NIST publishes.
    EXPECT_NEAR(ThermalConductivity::getConversionFactor(ThermalConductivity::Btu_hrftR), 1.730735, 1e-6);
    EXPECT_NEAR(Pressure::getConversionFactor(Pressure::psi), 6894.757, 1e-3);
    EXPECT_NEAR(Force::getConversionFactor(Force::lbf), 4.448222, 1e-6);
}

TEST_F(InputTest, TemperatureConversionMatrix)
{
    // Each row is one temperature in K, C, F and R.
    const double points[][4] = {
        {373.15, 100.0, 212.0, 671.67},
        {0.0, -273.15, -459.67, 0.0},
        {233.15, -40.0, -40.0, 419.67},
        {255.3722222222222, -17.77777777777778, 0.0, 459.67},
    };
    for (const auto& p : points)
        for (int from = 0; from < 4; ++from)
            for (int to = 0; to < 4; ++to)
                EXPECT_NEAR(Temperature::convert(p[from], Temperature::UNITS(from), Temperature::UNITS(to)), p[to], 1e-9)
                    << p[0] << " K from " << from << " to " << to;
    EXPECT_DOUBLE_EQ(Temperature::convert(100, Temperature::C, Temperature::F), 212.0);
    EXPECT_DOUBLE_EQ(Temperature::convert(0, Temperature::F, Temperature::R), 459.67);
    EXPECT_DOUBLE_EQ(Temperature::convert(491.67, Temperature::R, Temperature::C), 0.0);
    // A code outside the table is kelvin.
    EXPECT_DOUBLE_EQ(Temperature::convert(300.0, Temperature::UNITS(7), Temperature::C), 300.0 - 273.15);
    EXPECT_STREQ(Temperature::unitToRaw(Temperature::UNITS(7)), "K");
    for (int code = 0; code < 4; ++code) {
        const Temperature::UNITS unit = Temperature::UNITS(code);
        EXPECT_EQ(Temperature::rawToUnit(Temperature::unitToRaw(unit)), unit);
    }
}

TEST_F(InputTest, CodesOutsideTheTablesCountAsTheBaseUnit)
{
    EXPECT_STREQ(Pressure::unitToRaw(Pressure::UNITS(9)), "Pa");
    EXPECT_DOUBLE_EQ(Pressure::convert(5.0, Pressure::UNITS(9), Pressure::kg_cm2), 5.0 / 98066.5);
    EXPECT_STREQ(Velocity::unitToRaw(Velocity::UNITS(0)), "m/s");
    EXPECT_STREQ(RotationalSpeed::unitToRaw(RotationalSpeed::UNITS(0)), "rad/s");
    EXPECT_DOUBLE_EQ(Angle::convert(30.0, Angle::UNITS(4), Angle::degrees), 30.0);

    // Written in its base unit's text, code 0 comes back as that code.
    Velocity speed("speed", 7.5, Velocity::UNITS(0));
    Velocity back("speed", 0.0, Velocity::in_s);
    roundTrip(speed, back, true);
    EXPECT_EQ(back.getUnit(), Velocity::m_s);
    EXPECT_DOUBLE_EQ(back.getValue(), 7.5);
}

TEST_F(InputTest, UnknownUnitTextsAreRefusedWithTheirClassMessage)
{
    struct Case {
        std::function<void()> convert;
        const char* line;
    };
    const std::vector<Case> cases = {
        {[] { Pressure::rawToUnit("mpa"); }, "Could not convert string to pressure: unknown unit mpa\n"},
        {[] { Temperature::rawToUnit(" K"); }, "Could not convert string to temperature: unknown unit  K\n"},
        {[] { Temperature::rawToUnit("K "); }, "Could not convert string to temperature: unknown unit K \n"},
        {[] { MassFlux::rawToUnit("kg/m2s"); }, "Could not convert string to mass flux: unknown unit kg/m2s\n"},
        {[] { MassFlowRate::rawToUnit("kg/h"); }, "Could not convert string to mass flow rate: unknown unit kg/h\n"},
        {[] { Force::rawToUnit("kgf"); }, "Could not convert string to force: unknown unit kgf\n"},
        {[] { Length::rawToUnit("cm"); }, "Could not convert string to length: unknown unit cm\n"},
        {[] { Velocity::rawToUnit("km/h"); }, "Could not convert string to velocity: unknown unit km/h\n"},
        {[] { RotationalSpeed::rawToUnit("RPM"); }, "Could not convert string to RotationalSpeed: unknown unit RPM\n"},
        {[] { ThermalConductivity::rawToUnit("W/mK"); },
         "Could not convert string to thermal conductivity: unknown unit W/mK\n"},
        {[] { Angle::rawToUnit("Deg"); }, "Could not convert string to angle: unknown unit Deg\n"},
        {[] { VolumetricMassDensity::rawToUnit("kg/l"); },
         "Could not convert string to volumetric mass density: unknown unit kg/l\n"},
        {[] { Pressure p("p", 1.0, Pressure::bar); p.setRawUnit("BAR"); },
         "Could not convert string to pressure: unknown unit BAR\n"},
    };
    for (const Case& c : cases) {
        clearLog();
        try {
            c.convert();
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const Exception& e) {
            EXPECT_EQ(e.getType(), 4u);
            // The message names the text, as the log line does.
            EXPECT_EQ(std::string(e.what()) + "\n", c.line);
        }
        EXPECT_EQ(logged(), c.line);
    }
}

TEST_F(InputTest, SettingAQuantityConvertsOrAdoptsTheUnit)
{
    Pressure p("p", 0.0, Pressure::Pa);
    EXPECT_DOUBLE_EQ(p.set(2.0, Pressure::MPa, true), 2e6);
    EXPECT_EQ(p.getUnit(), Pressure::Pa);
    EXPECT_DOUBLE_EQ(p.getValue(), 2e6);
    EXPECT_DOUBLE_EQ(p.set(2.0, Pressure::MPa, false), 2e6);
    EXPECT_EQ(p.getUnit(), Pressure::MPa);
    EXPECT_DOUBLE_EQ(p.getValue(), 2.0);
    EXPECT_STREQ(p.getRawUnit(), "MPa");
    EXPECT_DOUBLE_EQ(p.get(Pressure::bar), 20.0);
    EXPECT_DOUBLE_EQ(p.add(5.0, Pressure::bar), 2.5e6);
    EXPECT_DOUBLE_EQ(p.multiply(2.0), 5e6);
    p.setRawUnit("at");
    EXPECT_EQ(p.getUnit(), Pressure::kg_cm2);
    EXPECT_DOUBLE_EQ(p.getValue(), 5.0);

    // A temperature keeps its unit: values are converted into it.
    Temperature t("T", 20.0, Temperature::C);
    EXPECT_DOUBLE_EQ(t.set(300.0, Temperature::K), 300.0);
    EXPECT_EQ(t.getUnit(), Temperature::C);
    EXPECT_NEAR(t.getValue(), 26.85, 1e-12);
    EXPECT_NEAR(t.add(10.0, Temperature::C), 310.0, 1e-12);
    EXPECT_NEAR(t.get(Temperature::F), 98.33, 1e-9);
}

TEST_F(InputTest, QuantityGroupsReadFromTheFile)
{
    struct Case {
        const char* text;
        double value;
        Pressure::UNITS unit;
        const char* writtenUnit;
    };
    // The quantity starts at 1.5 MPa.
    const Case cases[] = {
        {"p = { value = 3.0; };", 3.0, Pressure::Pa, "Pa"},            // a missing unit is the base unit
        {"p = { value = 3; unit = \"bar\"; };", 3.0, Pressure::bar, "bar"}, // an integer literal is its number
        {"p = { unit = \"psia\"; };", 1.5, Pressure::psi, "psi"},
        {"p = { unit = \"at\"; value = 2.5; };", 2.5, Pressure::kg_cm2, "kg/cm2"},
        {"p = { value = true; unit = \"atm\"; };", 1.5, Pressure::atm, "atm"},
        {"p = 4.0;", 1.5, Pressure::MPa, "MPa"},                          // not a group: nothing taken
        {"q = { value = 4.0; };", 1.5, Pressure::MPa, "MPa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Pressure p("p", 1.5, Pressure::MPa);
        p.read(parse(c.text)->getRoot());
        EXPECT_DOUBLE_EQ(p.getValue(), c.value);
        EXPECT_EQ(p.getUnit(), c.unit);
        std::string text = writtenText(p, true);
        EXPECT_NE(text.find(std::string("unit = \"") + c.writtenUnit + "\""), std::string::npos) << text;
    }
}

TEST_F(InputTest, AnUnknownUnitLeavesTheQuantityAsItWas)
{
    Pressure p("p", 1.5, Pressure::MPa);
    EXPECT_THROW(p.read(parse("p = { value = 9.0; unit = \"MPA\"; };")->getRoot()), Exception);
    EXPECT_DOUBLE_EQ(p.getValue(), 1.5);
    EXPECT_EQ(p.getUnit(), Pressure::MPa);
    EXPECT_EQ(logged(), "Could not convert string to pressure: unknown unit MPA\n");
}

TEST_F(InputTest, ATemperatureIsLeftOutOnlyAtOrBelowAbsoluteZero)
{
    struct Case {
        double value;
        Temperature::UNITS unit;
        bool written;
    };
    const Case cases[] = {
        {0.0, Temperature::K, false},     {-1.0, Temperature::R, false}, {-300.0, Temperature::C, false},
        {-459.67, Temperature::F, false}, {-183.0, Temperature::C, true}, {-100.0, Temperature::F, true},
        {0.0, Temperature::C, true},      {90.19, Temperature::K, true},  {1.0, Temperature::R, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + Temperature::unitToRaw(c.unit));
        Temperature source("T", c.value, c.unit);
        Temperature back("T", 0.0, Temperature::K);
        std::string text = roundTrip(source, back, true);
        EXPECT_EQ(inputtest::hasKey(text, "T"), c.written) << text;
        if (c.written) {
            EXPECT_DOUBLE_EQ(back.getValue(), c.value);
            EXPECT_EQ(back.getUnit(), c.unit);
        }
    }
}

TEST_F(InputTest, ANumberThatIsNotFiniteIsNeverWritten)
{
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double v : values) {
        libconfig::Config config;
        Pressure p("pressure", 0.0, Pressure::Pa);
        p.set(v, Pressure::Pa, false);
        try {
            p.write(config.getRoot(), true);
            ADD_FAILURE() << v;
        } catch (const Exception& e) {
            EXPECT_EQ(e.getType(), 7u);
        }
        EXPECT_FALSE(config.getRoot().exists("pressure")); // nothing half-written

        DataValue<double> ratio("areaRatio", 0.0);
        ratio.setValue(v);
        EXPECT_THROW(ratio.write(config.getRoot(), false), Exception);
        EXPECT_FALSE(config.getRoot().exists("areaRatio"));
    }
}

TEST_F(InputTest, RatioKindTextsAndCodes)
{
    struct Case {
        const char* text;
        Ratio::UNITS kind;
        const char* written;
    };
    const Case cases[] = {
        {"O/F", Ratio::OF, "O/F"},           {"o/f", Ratio::OF, "O/F"},     {"km", Ratio::OF, "O/F"},
        {"Km", Ratio::OF, "O/F"},            {"alpha", Ratio::alpha, "alpha"}, {"optimal", Ratio::optimal, "optimal"},
        {"optimum", Ratio::optimal, "optimal"}, {"opt", Ratio::optimal, "optimal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Ratio::rawToUnit(c.text), c.kind);
        EXPECT_STREQ(Ratio::unitToRaw(c.kind), c.written);
    }
    EXPECT_STREQ(Ratio::unitToRaw(Ratio::mixture), "O/F");

    const char* refused[] = {"Alpha", "OF", "KM", "optimal "};
    for (const char* text : refused) {
        clearLog();
        try {
            Ratio::rawToUnit(text);
            ADD_FAILURE() << text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.getType(), 4u);
            EXPECT_EQ(std::string(e.what()), std::string("Could not set component ratio: unknown unit ") + text);
        }
        EXPECT_EQ(logged(), std::string("Could not set component ratio: unknown unit ") + text + "\n");
    }

    // A ratio group without a unit is an oxidizer-to-fuel ratio.
    Ratio r("ratio", 0.0, Ratio::alpha);
    r.read(parse("ratio = { value = 2.5; };")->getRoot());
    EXPECT_EQ(r.getUnit(), Ratio::OF);
    EXPECT_DOUBLE_EQ(r.getValue(), 2.5);
    EXPECT_DOUBLE_EQ(r.set(0.8, Ratio::alpha), 0.8);
    EXPECT_STREQ(r.getRawUnit(), "alpha");
}

} // namespace
