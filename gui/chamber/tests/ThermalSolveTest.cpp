// The thermal run of the page's cooling fixture without widgets: the
// regenerative chains and the radiation-cooled wall are solved side by side
// in every pass (through the parallel layer), and the performance tables
// behind the gas side in parallel too. Solved again and again on the same
// chamber, the model gives the same numbers to the last bit, whichever task
// finishes first; the ThreadSanitizer build runs this program to show that
// the tasks share nothing they write.

#include "CoolingFixture.h"
#include "SizedEngine.h"
#include "ThermalModelBuild.h"
#include "performance/TheoreticalPerformance.h"
#include "thermal/Nozzle.h"
#include "thermal/NozzleSection.h"
#include "thermo/Database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace thermo::input;
using design::thermal::NozzleSection;

// The coolant questions never come up for the fixture.
struct NoQuestions : thermalrun::CoolantQuestions {
    void stateMissing(bool) override { ADD_FAILURE() << "coolant state missing"; }
    bool proceedWithoutTables(bool, const std::string& component) override
    {
        ADD_FAILURE() << "no tables for " << component;
        return false;
    }
};

// examples/lox-rp1.cfg in a chamber of contraction area ratio 3 with the
// page's cooling fixture (gas radiation on, coolant flows the engine has),
// and the chamber and bell nozzle sized from it as in the page's tests.
struct Engine {
    std::unique_ptr<ConfigFile> project;
    std::shared_ptr<performance::TheoreticalPerformance> performance;
    std::shared_ptr<design::Chamber> chamber;
    std::shared_ptr<design::Nozzle> nozzle;
};

Engine sized()
{
    sizedengine::loadDatabases();
    Engine e;
    e.project = std::make_unique<ConfigFile>(ZORVAN_SOURCE_DIR "/examples/lox-rp1.cfg");
    e.project->read();
    coolingfixture::buildRunFixture(*e.project);
    e.performance = std::make_shared<performance::TheoreticalPerformance>(e.project.get(), false);
    e.performance->solve(true);
    sizedengine::Sized sized = sizedengine::sizeAsThePageLeavesIt(e.performance.get());
    e.chamber = sized.chamber;
    e.nozzle = sized.nozzle;
    return e;
}

// Wall temperature and total heat flux of each pass at every station, and
// the friction loss.
std::vector<double> solve(const Engine& e)
{
    NoQuestions questions;
    const thermalrun::RunOptions options;
    const ChamberCooling& cooling = e.project->getChamberCooling();
    auto model = thermalrun::buildThermalModel(e.nozzle.get(), cooling, options, questions);
    thermalrun::solveThermalModel(*model, cooling, options);
    std::vector<double> numbers{model->getFrictionLoss()};
    for (int i = 0; i < model->getNumberOfSections(); ++i) {
        const NozzleSection& s = *model->getSection(i);
        for (int pass = 0; pass < s.getPasses(); ++pass) {
            numbers.push_back(s.getTwg(pass));
            numbers.push_back(s.getQ(pass, model->getApproach(), NozzleSection::TOTAL));
        }
    }
    return numbers;
}

TEST(ThermalRun, CoolingFixtureSolvesTheSameEveryTime)
{
    const Engine e = sized();
    const std::vector<double> first = solve(e);
    ASSERT_GT(first.size(), 200u);
    for (int round = 1; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(solve(e), first);
    }
}

} // namespace
