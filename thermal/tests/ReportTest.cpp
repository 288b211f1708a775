// The thermal report of a small two-segment model, in SI and U.S. units,
// against golden texts.
#include "LogCapture.h"
#include "ThermalTesting.h"
#include "thermal/Nozzle.h"
#include "thermal/cooling/CoaxialShellDesign.h"
#include "thermo/Mixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace design::thermal;
using testing_support::LogCapture;

std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Report, TwoSegmentModelInSiAndUsUnits)
{
    auto& e = thermal_testing::loxLh2();
    Nozzle m(e.nozzle.get(), false, 8, false);
    thermo::Mixture water;
    water.addSpecies("H2O(L)", 300.0, 10e6, 1.0);
    // Water through a coaxial shell over the chamber to the throat plane,
    // the nozzle radiation-cooled.
    auto* shell = static_cast<CoaxialShellDesign*>(
        m.addCoaxialShellDesign(0.002, &water, 2.0, false, e.chamber->getLc(), 0));
    shell->setH(0.001);
    shell->setLambda(350);
    m.fillGapsWithRadiativeCooling(0.002, 80, 0.85);
    m.solve(700, 0.05, true, false, false);
    for (const auto& [flags, file] : {std::pair<unsigned, const char*>{0u, "report-si.txt"}, {0x80u, "report-us.txt"}}) {
        LogCapture log;
        m.print(flags);
        const std::string golden = read(std::string(ZORVAN_SOURCE_DIR) + "/thermal/tests/golden/" + file);
        // For review beside the screenshots of the build, never in the
        // directory the program happens to be started from.
        std::filesystem::create_directories(ZORVAN_BINARY_DIR "/screenshots");
        std::ofstream(std::string(ZORVAN_BINARY_DIR "/screenshots/thermal-") + file, std::ios::binary) << log.info();
        EXPECT_EQ(log.info(), golden) << file;
    }
}

} // namespace
