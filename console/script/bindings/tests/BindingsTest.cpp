#include "ScriptFixture.h"

#include <functional>
#include <string>

namespace {

TEST_F(Bindings, SpeciesValuesAreTheLibrarysInSIUnits)
{
    struct Case {
        const char* script;
        std::function<double()> expected;
    };
    const Case cases[] = {
        {"zorvan.species('H2O').cp(1000)", [] { return library("H2O").Cp0(1000); }},
        {"zorvan.species('H2O').h(1000)", [] { return library("H2O").H0(1000); }},
        {"zorvan.species('H2O').s(1000)", [] { return library("H2O").S0(1000); }},
        {"zorvan.species('H2O').M", [] { return library("H2O").getM(); }},
        {"zorvan.species('O2').cp(3000)", [] { return library("O2").Cp0(3000); }},
        {"zorvan.species('H2O').viscosity(1000)", [] { return library("H2O").getViscosity(1000); }},
        {"zorvan.species('H2O').conductivity(1000)", [] { return library("H2O").getConductivity(1000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        QScriptValue value = run(c.script);
        ASSERT_TRUE(value.isNumber());
        EXPECT_DOUBLE_EQ(value.toNumber(), c.expected());
    }
}

TEST_F(Bindings, WaterAt1000KagreesWithNasaTables)
{
    // NASA TP-2002-211556 tables for H2O (J/(mol K), J/mol, g/mol), which
    // its polynomial fits meet to about 0.1 %.
    EXPECT_NEAR(run("zorvan.species('H2O').cp(1000)").toNumber(), 41.268, 0.05);
    EXPECT_NEAR(run("zorvan.species('H2O').s(1000)").toNumber(), 232.738, 0.05);
    EXPECT_NEAR(run("var w = zorvan.species('H2O'); w.h(1000) - w.h(298.15)").toNumber(), 26000, 5);
    EXPECT_NEAR(run("zorvan.species('H2O').h(298.15)").toNumber(), -241826, 5);
    EXPECT_NEAR(run("zorvan.species('H2O').M").toNumber(), 18.01528, 1e-4);
    EXPECT_EQ(run("zorvan.species('H2O').name").toString(), "H2O");
}

TEST_F(Bindings, UnknownSpeciesIsNull)
{
    EXPECT_TRUE(run("zorvan.species('NoSuchSpecies')").isNull());
    EXPECT_TRUE(run("zorvan.species('h2o')").isNull());
}

TEST_F(Bindings, MissingDataAreScriptErrorsWithTheLibrarysMessage)
{
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"zorvan.species('H2O').cp(30000)", "Error: cp of H2O at 30000 K: Invalid temperature at line 1"},
        {"zorvan.species('CH3').viscosity(1000)", "Error: viscosity of CH3 at 1000 K: Invalid state at line 1"},
        {"zorvan.species('CH3').conductivity(1000)", "Error: conductivity of CH3 at 1000 K: Invalid state at line 1"},
        {"zorvan.species('O2').density(300, 1e5)",
         "Error: density of O2 at 300 K and 100000 Pa: Invalid temperature at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(failureOf(c.script), c.message);
    }
    // A script can catch them and go on.
    EXPECT_EQ(run("try { zorvan.species('H2O').cp(30000); 'no' } catch (e) { e.message }").toString(),
              "cp of H2O at 30000 K: Invalid temperature");
}

TEST_F(Bindings, ArgumentsOfTheWrongKindAreTypeErrors)
{
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"zorvan.species('H2O').cp('hot')", "TypeError: cp: T must be a finite number at line 1"},
        {"zorvan.species('H2O').h()", "TypeError: h: T must be a finite number at line 1"},
        {"zorvan.species('H2O').s(NaN)", "TypeError: s: T must be a finite number at line 1"},
        {"zorvan.species('H2O').density(300)", "TypeError: density: p must be a finite number at line 1"},
        {"zorvan.species(18)", "TypeError: species: name must be a string at line 1"},
        {"var cp = zorvan.species('H2O').cp;\ncp(1000)", "TypeError: cp: not called on a species at line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(failureOf(c.script), c.message);
    }
}

TEST_F(Bindings, ErrorsNameTheirLineAndFile)
{
    EXPECT_EQ(failureOf("var a = 1;\nvar = ;\n"), "SyntaxError: Parse error at line 2");
    EXPECT_EQ(failureOf("var a = 1;\n\nthrow new Error('stop');"), "Error: stop at line 3");
    // The engine takes further scripts after a failure.
    EXPECT_EQ(run("1 + 1").toInt32(), 2);
}

TEST(BindingsWithoutApplication, EngineIsRefusedNotAborted)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_THROW(zorvanScriptingInitialize(), runtime::Exception);
}

TEST_F(Bindings, AMissingScriptFileFails)
{
    EXPECT_THROW(zorvanScriptingEvaluateFile(engine.get(), QFileInfo("/nonexistent/script.js")), runtime::Exception);
}

} // namespace
