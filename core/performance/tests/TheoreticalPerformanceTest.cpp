// The performance driver: the example projects against NASA's CEA, the
// ways to give the nozzle exit, flow separation, projects without nozzle
// flow, the failures and the report.
#include "LogCapture.h"
#include "PerformanceTesting.h"
#include "input/ConfigFile.h"
#include "performance/AmbientPerformance.h"
#include "performance/EntryPoints.h"
#include "performance/TheoreticalPerformance.h"
#include "performance/equilibrium/Chamber.h"
#include "performance/frozen/Chamber.h"
#include "performance/frozen/NozzleSectionConditions.h"
#include "reaction/Derivatives.h"
#include "reaction/Equilibrium.h"
#include "thermo/Exception.h"
#include "thermo/Propellant.h"

#include <gtest/gtest.h>

#include "ValidationRecord.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace performance_testing;
using performance::TheoreticalPerformance;
using performance::equilibrium::Chamber;
using Section = performance::equilibrium::NozzleSectionConditions;
using testing_support::LogCapture;
using thermo::input::ConfigFile;
using thermo::input::Pressure;

constexpr double BAR = 1e5;

void expectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(actual, expected, tolerance * expected) << what;
}

struct Deleter {
    void operator()(TheoreticalPerformance* p) const { deletePerformance(p); }
};
using Result = std::unique_ptr<TheoreticalPerformance, Deleter>;

// CEA's rocket results of the three example projects (infinite-area
// chamber, shifting equilibrium, no ions): chamber T, throat T and p, c*,
// then at the exit p, T, velocity (CEA's Isp), vacuum impulse and thrust
// coefficient.
TEST(TheoreticalPerformance, ExampleProjectsGiveCeaResults)
{
    struct Reference {
        const char* file;
        double Tc, Tt, pt, cstar, pe, Te, w, ivac, cf;
    };
    const Reference references[] = {
        {"lox-lh2.cfg", 3485.02, 3292.37, 40.341, 2304.6, 0.15242, 1440.64, 4228.8, 4429.5, 1.8350},
        {"lox-rp1.cfg", 3672.33, 3487.74, 40.443, 1793.6, 0.17054, 1781.18, 3326.4, 3501.2, 1.8545},
        {"n2o4-mmh.cfg", 3170.37, 3007.81, 5.7755, 1727.8, 0.00628, 996.40, 3316.3, 3424.8, 1.9194},
    };
    for (const Reference& r : references) {
        SCOPED_TRACE(r.file);
        auto project = example(r.file);
        Result result(run(project.get()));
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->isValid());
        const Chamber& c = *result->getChamber();
        expectRelative(c.getReaction(Chamber::INJECTOR)->getT(), r.Tc, 5e-4, "chamber T");
        expectRelative(c.getReaction(Chamber::THROAT)->getT(), r.Tt, 5e-4, "throat T");
        expectRelative(c.getReaction(Chamber::THROAT)->getP(), r.pt * BAR, 5e-4, "throat p");
        expectRelative(c.getCstar(0), r.cstar, 5e-4, "c*");
        const Section& exit = result->getNozzleExitSection();
        EXPECT_EQ(&exit, result->getExitSection());
        expectRelative(exit.getP(), r.pe * BAR, 5e-3, "exit p");
        expectRelative(exit.getT(), r.Te, 5e-4, "exit T");
        expectRelative(exit.getW(), r.w, 5e-4, "velocity");
        expectRelative(exit.getIs(0), r.w, 5e-4, "specific impulse");
        expectRelative(exit.getIs_v(0), r.ivac, 5e-4, "vacuum impulse");
        expectRelative(exit.getKp(0), r.cf, 5e-4, "thrust coefficient");
        // Transport properties at every reported state.
        EXPECT_GT(exit.getV(), 0.0);
        EXPECT_GT(c.getDerivatives(Chamber::THROAT)->getV(), 0.0);
        EXPECT_EQ(result->getOverExpansionSection(), nullptr);
        EXPECT_EQ(result->getEquilibrium(), nullptr);
    }
}

// The exit given by its area ratio, its pressure or its pressure ratio is
// one section; in frozen flow too, where it is a frozen section.
TEST(TheoreticalPerformance, ExitByAreaRatioPressureAndPressureRatio)
{
    using thermo::input::NozzleSectionConditions;
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "shifting");
        const auto solved = [frozen](const std::function<void(NozzleSectionConditions&)>& setExit) {
            auto project = example("lox-lh2.cfg");
            setExit(project->getNozzleFlowOptions().getNozzleExitConditions());
            if (frozen) {
                thermo::input::FreezingConditions& f = project->getNozzleFlowOptions().setFreezingConditions();
                f.setCalculate(true);
                f.setExpansionRatio(1.5);
            }
            auto tp = std::make_unique<TheoreticalPerformance>(project.release(), true);
            tp->solve(false);
            EXPECT_EQ(dynamic_cast<performance::frozen::Chamber*>(tp->getChamber()) != nullptr, frozen);
            EXPECT_EQ(dynamic_cast<performance::frozen::NozzleSectionConditions*>(tp->getExitSection()) != nullptr,
                      frozen);
            return tp;
        };
        auto byArea = solved([](NozzleSectionConditions& e) { e.setAreaRatio(40.0, true); });
        const Section& reference = byArea->getNozzleExitSection();
        const double pe = reference.getP();
        if (!frozen) expectRelative(pe, 0.15242 * BAR, 5e-3, "exit p");
        auto byPressure = solved([pe](NozzleSectionConditions& e) { e.setPressure(pe, Pressure::Pa, false); });
        auto byRatio = solved([pe](NozzleSectionConditions& e) { e.setPressureRatio(70 * BAR / pe); });
        for (const TheoreticalPerformance* tp : {byPressure.get(), byRatio.get()}) {
            const Section& exit = tp->getNozzleExitSection();
            expectRelative(exit.getP(), pe, 1e-9, "exit p");
            expectRelative(exit.getFr(), 40.0, 1e-3, "area ratio");
            expectRelative(exit.getIs_v(0), reference.getIs_v(0), 1e-5, "vacuum impulse");
        }
    }
}

// The exit of the hydrocarbons and of the hydrazine, whose gases of a few
// atoms settle first on their own below the throat, given by its area ratio
// is the section solved whole at the pressure found: that area ratio there,
// and the same state to within the solutions' tolerance. Near the throat,
// at the examples' exits and far beyond them.
TEST(TheoreticalPerformance, ExitByAreaRatioIsTheSectionSolvedAtItsPressure)
{
    using thermo::input::NozzleSectionConditions;
    struct Case {
        const char* file;
        double area;
    };
    const Case cases[] = {
        {"lox-rp1.cfg", 1.5},         {"lox-rp1.cfg", 40.0},   {"lox-rp1.cfg", 1000.0},
        {"lox-ch4-ffsc.cfg", 40.0},   {"n2o4-mmh.cfg", 100.0}, {"n2o4-mmh.cfg", 8.0},
        {"lox-rp1-orsc.cfg", 200.0},
    };
    const auto solved = [](const char* file, const std::function<void(NozzleSectionConditions&)>& setExit) {
        auto project = example(file);
        setExit(project->getNozzleFlowOptions().getNozzleExitConditions());
        Result result(run(project.get()));
        EXPECT_NE(result, nullptr);
        return result;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.area));
        Result byArea = solved(c.file, [&c](NozzleSectionConditions& e) { e.setAreaRatio(c.area, true); });
        ASSERT_NE(byArea, nullptr);
        const Section& exit = byArea->getNozzleExitSection();
        const double pe = exit.getP();
        EXPECT_LT(pe, byArea->getChamber()->getReaction(Chamber::THROAT)->getP());
        Result byPressure = solved(c.file, [pe](NozzleSectionConditions& e) { e.setPressure(pe, Pressure::Pa, false); });
        ASSERT_NE(byPressure, nullptr);
        const Section& again = byPressure->getNozzleExitSection();
        expectRelative(again.getFr(), c.area, 2e-4, "area ratio at the pressure found");
        expectRelative(exit.getFr(), c.area, 2e-4, "area ratio");
        expectRelative(exit.getT(), again.getT(), 1e-6, "exit T");
        expectRelative(exit.getW(), again.getW(), 1e-6, "velocity");
        expectRelative(exit.getIs_v(0), again.getIs_v(0), 1e-6, "vacuum impulse");
    }
}

// The separation pressure of an ambient pressure pa: the pressure p of the
// section whose Mach number M gives p = pa (1.88 M - 1)^-0.64 / 1.6,
// iterated here section by section.
double handIteratedSeparationPressure(Chamber& chamber, double pa, double exitMach)
{
    double p = pa * std::pow(1.88 * exitMach - 1.0, -0.64) / 1.6;
    for (int i = 0; i < 200; ++i) {
        Section s(&chamber, p, Section::PRESSURE, true, false, false, -1);
        const double next = pa * std::pow(1.88 * s.getMach() - 1.0, -0.64) / 1.6;
        if (std::fabs(next - p) < 1e-9 * p) return next;
        p = next;
    }
    ADD_FAILURE() << "no separation pressure";
    return 0;
}

// Above the critical ambient pressure the flow separates where the
// separation criterion holds; below it, or without flow separation, there
// is no separated section.
TEST(TheoreticalPerformance, FlowSeparationAtTheAmbientPressure)
{
    auto p = propellant("O2(L)", "H2(L)", 6.0);
    auto chamber = solvedChamber(*p, 70 * BAR);
    struct Case {
        bool separation;
        double pa; // Pa; < 0: that fraction of the critical pressure
        bool separated;
    };
    const Case cases[] = {{true, 101325, true}, {true, -1.1, true}, {true, -0.9, false}, {false, 101325, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pa);
        auto project = example("lox-lh2.cfg");
        project->getGeneralOptions().setFlowSeparation(k.separation);
        TheoreticalPerformance probe(project.get(), false);
        probe.solve(false);
        const double paCrit = probe.getPaCrit();
        const double pe = probe.getExitSection()->getP();
        ASSERT_GT(paCrit, pe);
        const double pa = k.pa > 0 ? k.pa : -k.pa * paCrit;
        project->getNozzleFlowOptions().getAmbientConditions().setFixedPressure(pa, Pressure::Pa, false);

        TheoreticalPerformance tp(project.get(), false);
        tp.solve(false);
        EXPECT_EQ(tp.getPaCrit(), paCrit);
        const Section* s = tp.getOverExpansionSection();
        ASSERT_EQ(s != nullptr, k.separated);
        if (!s) continue;
        const double ps = handIteratedSeparationPressure(*chamber, pa, tp.getExitSection()->getMach());
        expectRelative(s->getP(), ps, 2e-3, "separation pressure");
        validation::record("separation",
                           k.pa > 0 ? "O2(L)/H2(L) 70 bar, Ae/At 40, at sea level"
                                    : "O2(L)/H2(L) 70 bar, Ae/At 40, at 1.1 times the critical ambient pressure",
                           "separation pressure, Schmucker's criterion solved by hand (Pa)", ps, s->getP());
        EXPECT_GT(s->getP(), pe);
        EXPECT_LT(s->getFr(), 40.0);
        EXPECT_GT(s->getMach(), 1.0);

        // The same section asked for directly.
        std::unique_ptr<Section> direct(tp.solveNozzleSection(40.0, Section::AREA_RATIO, false, true, pa, false, true));
        EXPECT_EQ(direct->getP(), s->getP());
    }
}

// The sea-level separated flow is solved once per solved nozzle and kept:
// asked again it is the same to the bit, and after the project changes and
// the same object is solved again it is that of a fresh analysis, never the
// one kept from before.
TEST(TheoreticalPerformance, SeparatedFlowKeptUntilTheNextSolve)
{
    auto project = example("n2o4-mmh.cfg");
    TheoreticalPerformance kept(project.get(), false);
    auto separated = [](const ConfigFile& config, TheoreticalPerformance& tp) {
        const performance::EnginePerformance engine = performance::solveEnginePerformance(config, tp);
        EXPECT_TRUE(engine.separatesAtSeaLevel);
        EXPECT_TRUE(engine.separatedMissing.empty()) << engine.separatedMissing;
        return engine.ideal.at[performance::SEPARATED_COLUMN].c;
    };
    double before = 0;
    for (double areaRatio : {100.0, 60.0, 100.0, 150.0}) {
        SCOPED_TRACE(areaRatio);
        project->getNozzleFlowOptions().getNozzleExitConditions().setAreaRatio(areaRatio, true);
        kept.solve(false);
        const double c = separated(*project, kept);
        EXPECT_EQ(separated(*project, kept), c);
        ConfigFile copy(*project);
        TheoreticalPerformance fresh(&copy, false);
        fresh.solve(false);
        EXPECT_EQ(c, separated(copy, fresh));
        EXPECT_NE(c, before);
        before = c;
    }
}

// Projects of other reactants and options run in turn on one thread (as a
// batch or a page that is edited between runs does) each give the answers,
// to the bit, that they give run alone on a thread of their own: nothing one
// analysis sets up is taken by the next for reactants or options it does
// not share.
TEST(TheoreticalPerformance, ProjectsRunInTurnGiveTheirOwnAnswers)
{
    struct Case {
        const char* name;
        const char* file;
        std::function<void(ConfigFile&)> change;
    };
    const auto none = [](ConfigFile&) {};
    const std::vector<Case> cases = {
        {"lox-rp1", "lox-rp1.cfg", none},
        {"n2o4-mmh", "n2o4-mmh.cfg", none},
        {"lox-rp1 with ions", "lox-rp1.cfg", [](ConfigFile& p) { p.getGeneralOptions().setIons(true); }},
        {"lox-rp1 gases only", "lox-rp1.cfg", [](ConfigFile& p) { p.getGeneralOptions().setMultiphase(false); }},
        {"lox-rp1 at O/F 2.2", "lox-rp1.cfg",
         [](ConfigFile& p) { p.getPropellant().setRatio(2.2, thermo::input::Ratio::OF); }},
        {"n2o4-mmh at O/F 1.65", "n2o4-mmh.cfg",
         [](ConfigFile& p) { p.getPropellant().setRatio(1.65, thermo::input::Ratio::OF); }},
        {"lox-lh2 with ions", "lox-lh2.cfg", [](ConfigFile& p) { p.getGeneralOptions().setIons(true); }},
    };
    using Answers = std::vector<double>;
    const auto answers = [&cases](std::size_t k) {
        auto project = example(cases[k].file);
        cases[k].change(*project);
        Result result(run(project.get()));
        if (!result) return Answers{};
        const Chamber& chamber = *result->getChamber();
        const Section& exit = result->getNozzleExitSection();
        // The derivatives and transport properties read a snapshot of their
        // products kept on the thread between analyses.
        const reaction::Derivatives& throat = *chamber.getDerivatives(Chamber::THROAT);
        const reaction::Derivatives& exitD = *exit.getDerivatives();
        return Answers{chamber.getReaction(Chamber::CHAMBER_END)->getT(),
                       chamber.getCstar(0),
                       exit.getT(),
                       exit.getP(),
                       exit.getMm(),
                       exit.getIs_v(0),
                       result->getPaCrit(),
                       throat.getCp(),
                       throat.getV(),
                       throat.getCeql(),
                       throat.getPreql(),
                       exitD.getK(),
                       exitD.getV(),
                       exitD.getCeql()};
    };
    std::vector<Answers> alone(cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        std::thread([&, k] { alone[k] = answers(k); }).join();
        ASSERT_FALSE(alone[k].empty()) << cases[k].name;
    }
    // Each case after every other one, and again after itself.
    const std::size_t order[] = {0, 1, 2, 0, 3, 4, 1, 5, 0, 2, 6, 3, 5, 4, 6, 2, 2, 1, 0};
    for (std::size_t k : order) {
        const Answers a = answers(k);
        ASSERT_EQ(a.size(), alone[k].size()) << cases[k].name;
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], alone[k][i]) << cases[k].name << ", answer " << i;
    }
}

// Without nozzle flow the reactants burn at chamber pressure and nothing
// else is solved.
TEST(TheoreticalPerformance, ProjectWithoutNozzleFlow)
{
    auto project = example("lox-lh2.cfg");
    project->getNozzleFlowOptions().setCalculateNozzleFlow(false);
    Result result(run(project.get()));
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->getEquilibrium(), nullptr);
    expectRelative(result->getEquilibrium()->getT(), 3485.02, 5e-4, "chamber T");
    EXPECT_EQ(result->getEquilibrium()->getP(), 70 * BAR);
    EXPECT_GT(result->getDerivatives()->getK(), 1.0);
    EXPECT_EQ(result->getChamber(), nullptr);
    EXPECT_EQ(result->getExitSection(), nullptr);
    EXPECT_EQ(result->getPaCrit(), 0.0);
    EXPECT_THROW(result->getNozzleExitSection(), thermo::Exception);

    // A given reactant enthalpy is the one burnt.
    TheoreticalPerformance hotter(project.get(), false);
    hotter.setH(hotter.getPropellant()->H() + 20000.0);
    hotter.solve(false);
    EXPECT_GT(hotter.getEquilibrium()->getT(), result->getEquilibrium()->getT() + 10);
    hotter.clearForRestart(true);
    EXPECT_EQ(hotter.getPropellant(), nullptr);
    hotter.solve(false);
    EXPECT_NEAR(hotter.getEquilibrium()->getT(), result->getEquilibrium()->getT(), 1e-6);
}

// A component of mass fraction 0 is left out, with a note.
TEST(TheoreticalPerformance, ComponentOfZeroMassFractionIsSkipped)
{
    auto project = example("lox-lh2.cfg");
    project->getPropellant().addOxidizer(new thermo::input::Component("F2(L)", 0.0));
    LogCapture log;
    TheoreticalPerformance tp(project.get(), false);
    EXPECT_NE(log.info().find("Skipping F2(L) with mass fraction r=0"), std::string::npos);
    tp.solve(false);
    expectRelative(tp.getChamber()->getCstar(0), 2304.6, 5e-4, "c*");
}

// Each failure: how it is set up, its code, the text logged and whether the
// object is left invalid; run() then returns no result.
TEST(TheoreticalPerformance, Failures)
{
    struct Case {
        const char* name;
        std::function<void(ConfigFile&)> setUp;
        unsigned code;
        const char* text; // in the error log; null: none
        bool invalid;
    };
    const Case cases[] = {
        {"chamber", [](ConfigFile& p) { p.getCombustionChamberConditions().setPressure(-1, Pressure::Pa, false); }, 14,
         "Could not solve problem: the chamber pressure (combustionChamberConditions.pressure) must be greater than "
         "zero; it is -1 Pa",
         true},
        {"chamber pressure not given",
         [](ConfigFile& p) { p.getCombustionChamberConditions().setPressure(0, Pressure::Pa, false); }, 14,
         "Could not solve problem: the chamber pressure (combustionChamberConditions.pressure) must be greater than "
         "zero; it is 0 Pa",
         true},
        {"no exit condition",
         [](ConfigFile& p) { p.getNozzleFlowOptions().getNozzleExitConditions().setPressureRatio(-3.0); }, 0,
         "Unknown nozzle exit condition.", false},
        {"exit above the chamber",
         [](ConfigFile& p) {
             p.getNozzleFlowOptions().getNozzleExitConditions().setPressure(80, Pressure::bar, false);
         },
         11,
         "Could not solve shifting equilibrium for nozzle section pe=8000000.00.\nPlease set up the reasonable frozen "
         "equilibrium model.",
         false},
        {"frozen exit",
         [](ConfigFile& p) {
             thermo::input::FreezingConditions& f = p.getNozzleFlowOptions().setFreezingConditions();
             f.setCalculate(true);
             f.setExpansionRatio(1.5);
             p.getNozzleFlowOptions().getNozzleExitConditions().setAreaRatio(0.5, true);
         },
         11,
         "Could not solve frozen equilibrium for nozzle section Ae/At=0.50.\nPlease correct the frozen equilibrium "
         "model, moving freezing section upstream of the nozzle.",
         false},
        {"freezing point missing",
         [](ConfigFile& p) { p.getNozzleFlowOptions().setFreezingConditions().setCalculate(true); }, 0, nullptr,
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto project = example("lox-lh2.cfg");
        k.setUp(*project);
        LogCapture log;
        TheoreticalPerformance tp(project.get(), false);
        try {
            tp.solve(true);
            ADD_FAILURE() << "solved";
        } catch (const thermo::Exception& e) {
            EXPECT_EQ(e.getType(), k.code);
            // The standard text first; a chamber failure adds its station's.
            EXPECT_EQ(std::string(e.what()).rfind(thermo::Exception(k.code).what(), 0), 0u) << e.what();
        }
        if (k.text) {
            EXPECT_NE(log.errors().find(k.text), std::string::npos) << log.errors();
        }
        else EXPECT_EQ(log.errors(), "");
        EXPECT_EQ(tp.isInvalid(), k.invalid);
        EXPECT_EQ(Result(run(project.get())), nullptr);
    }

    // No project, no reactants.
    LogCapture log;
    EXPECT_EQ(run(nullptr), nullptr);
    EXPECT_NE(log.errors().find("Could not solve theoretical performance problem: invalid propellant definition."),
              std::string::npos);

    // A species the database does not know fails while the reactants are
    // built, and reaches the caller.
    auto project = example("lox-lh2.cfg");
    project->getPropellant().addFuel(new thermo::input::Component("NO-SUCH-SPECIES", 0.5));
    try {
        run(project.get());
        ADD_FAILURE() << "run";
    } catch (const thermo::Exception& e) {
        EXPECT_EQ(e.getType(), 4u);
    }
}

// Digits of a report replaced, so that its layout can be compared.
std::string layout(const std::string& text)
{
    std::string s = text;
    for (char& c : s) {
        if (std::isdigit(static_cast<unsigned char>(c))) c = '#';
    }
    return s;
}

// The report's header, and the frozen exit section it prints.
TEST(TheoreticalPerformance, ReportHeaderAndFrozenSection)
{
    const std::string stars = "***************************************************\n";
    struct Case {
        const char* name;
        const char* field;
    };
    const Case cases[] = {
        {"Test case", "                Test case                "},
        {"A case name far longer than the forty-one characters",
         "A case name far longer than the forty-one"},
        {"", "                                         "},
    };
    auto project = example("lox-lh2.cfg");
    for (const Case& k : cases) {
        project->setName(k.name);
        TheoreticalPerformance tp(project.get(), false);
        LogCapture log;
        tp.printHeader();
        EXPECT_EQ(log.info(), std::string("\nCase name:") + k.field + "\n\n" + stars + "                 Initial data\n" +
                                  stars);
    }

    thermo::input::FreezingConditions& f = project->getNozzleFlowOptions().setFreezingConditions();
    f.setCalculate(true);
    f.setExpansionRatio(1.5);
    TheoreticalPerformance tp(project.get(), false);
    tp.solve(true);
    LogCapture log;
    tp.getExitSection()->printResults(0x100);
    const char* expected = R"(
***************************************************
      Nozzle section e= ##.### (frozen)
***************************************************

Combustion composition:
-------------------------------------------------------------
             Product	       Mass	       Mole
                    	  fractions	  fractions
-------------------------------------------------------------
                   H	  #.#######	  #.#######
                  H#	  #.#######	  #.#######
                 H#O	  #.#######	  #.#######
                H#O#	  #.#######	  #.#######
                 HO#	  #.#######	  #.#######
                   O	  #.#######	  #.#######
                  O#	  #.#######	  #.#######
                  OH	  #.#######	  #.#######
-------------------------------------------------------------
              Total:	  #.#######	  #.#######
-------------------------------------------------------------
Combustion parameters:
---------------------------------------------------
        Temperature:	 ####.#####	          K
           Pressure:	    #.#####	        MPa
           Enthalpy:	 -######.###	      J/mol
                    	  -####.###	      kJ/kg
            Entropy:	    ###.###	  J/(mol K)
                    	     ##.###	  kJ/(kg K)
    Internal energy:	 -######.###	      J/mol
                    	 -#####.###	      kJ/kg
       Gibbs energy:	 -######.###	      J/mol
                    	 -#####.###	      kJ/kg
                  M:	 ##.#######
         Molar mass:	  #.#######	     kg/mol
            Cp (eq):	   ##.#####	  J/(mol K)
                    	    #.#####	  kJ/(kg K)
            Cv (eq):	   ##.#####	  J/(mol K)
                    	    #.#####	  kJ/(kg K)
                  k:	  #.#######
                  R:	  ###.#####	   J/(kg K)
                  a:	  ###.#####	        m/s
                rho:	    #.#####	     kg/m^#
               C-ph:	  #.#######	 Condensed phase mass fraction
---------------------------------------------------
Thermal transport properties
---------------------------------------------------
          Viscosity:	  #.#######	 x##^-# kg/(m s)
       Conductivity:	  #.#######	    W/(m K)
                 Cp:	  #.#######	  kJ/(kg K)
                 Pr:	  #.#######	           
---------------------------------------------------
           Velocity:	 ####.#####	        m/s
        Mach number:	  #.#######	           
     Pressure ratio:	  ###.#####	           
Specific impulse (vac):	 ####.#####	        m/s
Specific impulse (opt):	 ####.#####	        m/s
Thrust coeff. (vac):	    #.#####	           
Thrust coeff. (opt):	    #.#####	           
)";
    EXPECT_EQ(layout(log.info()), expected);
    EXPECT_NE(log.info().find("Nozzle section e= 40.000 (frozen)"), std::string::npos);
}

} // namespace
