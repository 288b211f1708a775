#include "Describe.h"
#include "Support.h"

#include "input/Exception.h"
#include "input/Propellant.h"

#include <string>

namespace {

using namespace thermo::input;
using inputtest::describe;
using inputtest::hasKey;
using inputtest::InputTest;

const char* const o2 = "{ name = \"O2\"; massFraction = 1.0; T = { value = 90.0; unit = \"K\"; }; }";
const char* const h2 = "{ name = \"H2\"; massFraction = 1.0; }";

TEST_F(InputTest, PropellantDefinitionsReadAsTheirKind)
{
    struct Case {
        std::string text;
        Ratio::UNITS kind;
        double ratio;
        std::size_t oxidizers, fuels, species;
        std::vector<std::string> written; // keys of the group written back
        std::vector<std::string> dropped;
    };
    const std::string ox = std::string("oxidizer = ( ") + o2 + " ); ";
    const std::string fuel = std::string("fuel = ( ") + h2 + ", " + h2 + " ); ";
    const Case cases[] = {
        {"components = { ratio = { value = 6.0; unit = \"O/F\"; }; " + ox + fuel + "};", Ratio::OF, 6.0, 1, 2, 0,
         {"components", "ratio", "oxidizer", "fuel"}, {"mixture"}},
        {"components = { ratio = { value = 0.9; unit = \"alpha\"; }; " + ox + fuel + "};", Ratio::alpha, 0.9, 1, 2, 0,
         {"components", "ratio"}, {"mixture"}},
        {"components = { " + ox + fuel + "};", Ratio::optimal, 0.0, 1, 2, 0, {"components", "ratio"}, {"mixture"}},
        {"components = { ratio = { value = 5.5; }; " + ox + "};", Ratio::OF, 5.5, 1, 0, 0, {"ratio", "fuel"}, {}},
        {"mixture = { species = ( " + std::string(h2) + " ); }; components = { " + ox + fuel + "};", Ratio::optimal, 0.0,
         1, 2, 0, {"components"}, {"mixture", "species"}},
        {"mixture = { species = ( " + std::string(o2) + ", " + h2 + " ); };", Ratio::mixture, 0.0, 0, 0, 2,
         {"mixture", "species"}, {"components", "ratio", "oxidizer", "fuel"}},
        {"components = { oxidizer = { a = 1; }; fuel = [ 1, 2 ]; };", Ratio::optimal, 0.0, 0, 0, 0,
         {"oxidizer", "fuel"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Propellant p;
        p.read(parse("propellant = { " + c.text + " };")->getRoot());
        EXPECT_EQ(p.getRatioType(), c.kind);
        EXPECT_DOUBLE_EQ(p.getRatio(), c.ratio);
        EXPECT_EQ(p.getOxidizerListSize(), c.oxidizers);
        EXPECT_EQ(p.getFuelListSize(), c.fuels);
        EXPECT_EQ(p.getSpeciesListSize(), c.species);
        const std::string text = writtenText(p, true);
        for (const std::string& key : c.written) EXPECT_TRUE(hasKey(text, key)) << key << "\n" << text;
        for (const std::string& key : c.dropped) EXPECT_FALSE(hasKey(text, key)) << key << "\n" << text;
    }
}

TEST_F(InputTest, AComponentWithoutTemperatureIsWrittenWithoutOne)
{
    Propellant p;
    p.read(parse(std::string("propellant = { components = { oxidizer = ( ") + h2 + " ); }; };")->getRoot());
    ASSERT_EQ(p.getOxidizerListSize(), 1u);
    EXPECT_EQ(p.getOxidizer(0).getName(), "H2");
    EXPECT_DOUBLE_EQ(p.getOxidizer(0).getT(true), 0.0);
    EXPECT_DOUBLE_EQ(p.getOxidizer(0).getP(true), 101325.0);
    EXPECT_FALSE(hasKey(writtenText(p, true), "T"));
    EXPECT_TRUE(hasKey(writtenText(p, true), "p"));
}

TEST_F(InputTest, APropellantWithNeitherDefinitionIsRefused)
{
    Propellant p;
    p.setRatio(3.0, Ratio::alpha);
    try {
        p.read(parse("propellant = { oxidizer = ( ); };")->getRoot());
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.getType(), 3u);
        EXPECT_STREQ(e.what(), "Neither composition ox+fuel nor mixture is defined.");
    }
    EXPECT_EQ(logged(), "Neither composition ox+fuel nor mixture is defined\n");
    EXPECT_EQ(p.getRatioType(), Ratio::alpha);
    EXPECT_DOUBLE_EQ(p.getRatio(), 3.0);
}

TEST_F(InputTest, PropellantReadsReplaceAndFailedReadsKeep)
{
    const std::string good = std::string("propellant = { components = { ratio = { value = 2.0; }; oxidizer = ( ") + o2 +
                             " ); fuel = ( " + h2 + " ); }; };";
    Propellant p;
    auto config = parse(good);
    p.read(config->getRoot());
    p.read(config->getRoot());
    EXPECT_EQ(p.getOxidizerListSize(), 1u);
    EXPECT_EQ(p.getFuelListSize(), 1u);
    const std::string before = describe(p);

    // The second fuel has a pressure unit no one knows.
    const std::string bad = std::string("propellant = { components = { ratio = { value = 3.0; }; oxidizer = ( ") + o2 +
                            " ); fuel = ( " + h2 + ", { name = \"CH4\"; p = { value = 1.0; unit = \"Torr\"; }; } ); }; };";
    EXPECT_THROW(p.read(parse(bad)->getRoot()), Exception);
    EXPECT_EQ(describe(p), before);
    EXPECT_EQ(logged(), "Could not convert string to pressure: unknown unit Torr\n");

    // So does a ratio kind no one knows.
    clearLog();
    EXPECT_THROW(p.read(parse("propellant = { components = { ratio = { value = 3.0; unit = \"Alpha\"; }; }; };")->getRoot()),
                 Exception);
    EXPECT_EQ(describe(p), before);
    EXPECT_EQ(logged(), "Could not set component ratio: unknown unit Alpha\n");
}

TEST_F(InputTest, PropellantResetAndOwnership)
{
    Propellant p;
    p.setRatio(0.0, Ratio::mixture);
    p.addSpecies(new Component("H2O2(L)", 1.0));
    EXPECT_DOUBLE_EQ(p.setRatio(2.5, Ratio::OF), 2.5);
    EXPECT_EQ(p.getRatioType(), Ratio::OF);
    p.reset();
    EXPECT_EQ(p.getRatioType(), Ratio::OF);
    EXPECT_DOUBLE_EQ(p.getRatio(), 0.0);
    EXPECT_EQ(p.getSpeciesListSize(), 0u);

    try {
        p.addFuel(nullptr);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.getType(), 2u);
    }
    EXPECT_EQ(p.getFuelListSize(), 0u);

    // Components keep their unit: values are converted into it.
    Component c("O2(L)", 1.0, -183.0, Temperature::C, 0.5, Pressure::MPa);
    c.setT(90.0, Temperature::K);
    EXPECT_EQ(c.getTUnit(), Temperature::C);
    EXPECT_NEAR(c.getT(false), -183.15, 1e-12);
    c.setP(10.0, Pressure::bar);
    EXPECT_EQ(c.getPUnit(), Pressure::MPa);
    EXPECT_DOUBLE_EQ(c.getP(false), 1.0);
    EXPECT_DOUBLE_EQ(c.getP(Pressure::atm), 1e6 / 101325.0);
}

} // namespace
