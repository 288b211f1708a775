// The library's free entry points: projects made, read, written and
// released, analyses made and released, loggers.
#include "TempDir.h"
#include "PerformanceTesting.h"
#include "input/ConfigFile.h"
#include "input/Exception.h"
#include "performance/EntryPoints.h"
#include "performance/TheoreticalPerformance.h"
#include "util/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace performance_testing;
using testing_support::TempDir;
using thermo::input::ConfigFile;

TEST(EntryPoints, DeletingFunctionsIgnoreNull)
{
    deleteConfig(nullptr);
    deletePerformance(static_cast<performance::TheoreticalPerformance*>(nullptr));
    deletePerformance(static_cast<performance::ThrottlingPerformance*>(nullptr));
    deleteThrottlingPerformance(nullptr);
    deleteCorrectionFactors(nullptr);
    deleteNozzleSectionConditions(nullptr);
    deleteMixture(nullptr);
    deleteReactingMixture(nullptr);
    freeObject(nullptr);
    freeObject(std::malloc(16));
    EXPECT_EQ(newConfig(static_cast<ConfigFile*>(nullptr)), nullptr);
}

// A project made empty, written, read back, copied; a file that cannot be
// read leaves no project.
TEST(EntryPoints, ProjectsMadeReadWrittenAndCopied)
{
    TempDir dir;
    const std::string path = dir.file("entry-points.cfg");
    ConfigFile* empty = newConfig(path.c_str());
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(std::ifstream(path).good());
    deleteConfig(empty);

    auto source = example("lox-lh2.cfg");
    writeConfig(source.get(), path.c_str(), false);
    ConfigFile* read = loadConfig(path.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->getName(), "LOX/LH2 70 bar");
    ConfigFile* copy = newConfig(read);
    read->setName("changed");
    EXPECT_STREQ(copy->getName(), "LOX/LH2 70 bar");
    deleteConfig(copy);
    deleteConfig(read);

    EXPECT_THROW(loadConfig(dir.file("no-such-project.cfg").c_str()), thermo::input::Exception);
    EXPECT_THROW(writeConfig(nullptr, path.c_str(), true), thermo::input::Exception);
}

// An analysis owning its project releases it; one that does not leaves it
// to the caller.
TEST(EntryPoints, AnalysesMadeAndReleased)
{
    ConfigFile* owned = newConfig(example("lox-lh2.cfg").get());
    performance::TheoreticalPerformance* tp = newPerformance(owned, true);
    ASSERT_NE(tp->getPropellant(), nullptr);
    EXPECT_EQ(tp->getExitSection(), nullptr);
    EXPECT_EQ(tp->getData(), owned);
    deletePerformance(tp);

    auto kept = example("lox-lh2.cfg");
    tp = newPerformance(kept.get(), false);
    tp->solve(false);
    EXPECT_GT(tp->getNozzleExitSection().getIs_v(0), 4000.0);
    deletePerformance(tp);
    EXPECT_STREQ(kept->getName(), "LOX/LH2 70 bar");
}

// A file logger of size 0 holds 10240 bytes before it starts a new file.
TEST(EntryPoints, FileLogOfDefaultSize)
{
    TempDir dir;
    const std::string base = dir.file("entry-points");
    createFileLog("ENTRY-POINTS", base.c_str(), 0);
    const std::string line(99, 'x');
    for (int i = 0; i < 102; ++i) util::Log::printf("ENTRY-POINTS", "%s\n", line.c_str());
    EXPECT_FALSE(std::ifstream(base + ".log.1").good());
    for (int i = 0; i < 2; ++i) util::Log::printf("ENTRY-POINTS", "%s\n", line.c_str());
    EXPECT_TRUE(std::ifstream(base + ".log.1").good());
}

} // namespace
