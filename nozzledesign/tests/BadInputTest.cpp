#include "TovelTesting.h"
#include "design/Chamber.h"
#include "design/ConicalNozzle.h"
#include "design/Exception.h"
#include "design/MocNozzle.h"
#include "design/ParabolicNozzle.h"
#include "input/EfficiencyFactors.h"
#include "input/NozzleFlowOptions.h"
#include "performance/efficiency/CorrectionFactors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr double degree = 3.14159265358979323846 / 180;

std::shared_ptr<design::Chamber> sized(double eps = 25)
{
    auto c = std::make_shared<design::Chamber>(&tovel_testing::loxLh2(), nullptr);
    c->setDt(0.1);
    c->setLc(0.3);
    c->calcGeometry(eps, 0);
    return c;
}

design::Chamber fresh()
{
    return design::Chamber(&tovel_testing::loxLh2(), nullptr);
}

// Each bad input gives its error with a message naming the value.
TEST(BadInputTest, EachBadInputGivesItsError)
{
    struct Case {
        const char* name;
        std::function<void()> call;
        design::Exception::Code code;
        const char* message;
    };
    using E = design::Exception;
    const Case cases[] = {
        {"zero thrust", [] { design::Chamber c(nullptr, nullptr); c.setThrust(0, 0); }, E::INVALID_INPUT,
         "Chamber thrust must be positive"},
        {"negative thrust", [] { design::Chamber c(nullptr, nullptr); c.setThrust(-1e3, 0); }, E::INVALID_INPUT,
         "Chamber thrust must be positive"},
        {"negative ambient pressure", [] { design::Chamber c(nullptr, nullptr); c.setThrust(1e3, -1); },
         E::INVALID_INPUT, "Ambient pressure must not be negative"},
        {"zero mass flow", [] { design::Chamber c(nullptr, nullptr); c.setMdot(0); }, E::INVALID_INPUT,
         "mass flow rate must be positive"},
        {"negative throat diameter", [] { design::Chamber c(nullptr, nullptr); c.setDt(-0.1); }, E::INVALID_INPUT,
         "Throat diameter must be positive"},
        {"zero L*", [] { design::Chamber c(nullptr, nullptr); c.setLstar(0); }, E::INVALID_INPUT,
         "L* must be positive"},
        {"negative Lc", [] { design::Chamber c(nullptr, nullptr); c.setLc(-0.2); }, E::INVALID_INPUT,
         "Lc must be positive"},
        {"contraction angle 0", [] { design::Chamber c(nullptr, nullptr); c.setB(0); }, E::INVALID_INPUT,
         "between 0 and 90 degrees"},
        {"contraction angle 90", [] { design::Chamber c(nullptr, nullptr); c.setB(90 * degree); }, E::INVALID_INPUT,
         "between 0 and 90 degrees"},
        {"negative R1/Rt", [] { design::Chamber c(nullptr, nullptr); c.setR1toRt(-0.5); }, E::INVALID_INPUT,
         "R1/Rt must not be negative"},
        {"R2/R2max above 1", [] { design::Chamber c(nullptr, nullptr); c.setR2toR2max(1.5); }, E::INVALID_INPUT,
         "R2/R2max must lie between 0 and 1"},
        {"area ratio 1", [] { sized()->calcGeometry(1.0, 0); }, E::INVALID_INPUT, "area ratio must be above 1"},
        {"area ratio below 1", [] { sized()->calcGeometry(0.5, 0); }, E::INVALID_INPUT,
         "area ratio must be above 1"},
        {"efficiency above 1", [] { sized()->calcGeometry(0, 1.2); }, E::INVALID_INPUT,
         "Nozzle efficiency must lie between 0 and 1"},
        {"no performance", [] { design::Chamber c(nullptr, nullptr); c.setDt(0.1); c.calcGeometry(); },
         E::INVALID_PERFORMANCE, "solved performance analysis"},
        {"no nozzle flow",
         [] {
             design::Chamber c(&tovel_testing::loxLh2WithoutNozzle(), nullptr);
             c.setDt(0.1);
             c.calcGeometry();
         },
         E::INVALID_PERFORMANCE, "with nozzle flow"},
        {"no sizing quantity", [] { auto c = fresh(); c.calcGeometry(); }, E::INVALID_INPUT,
         "Give the chamber thrust"},
        {"L* too short", [] { auto c = fresh(); c.setDt(0.1); c.setLstar(0.01); c.calcGeometry(); },
         E::INVALID_INPUT, "is too short"},
        {"Lc too short", [] { auto c = fresh(); c.setDt(0.1); c.setLc(0.01); c.calcGeometry(); }, E::INVALID_INPUT,
         "shorter than its convergent part"},
        {"R1 beyond the chamber",
         [] {
             auto c = fresh();
             c.setDt(0.1);
             c.setB(80 * degree);
             c.setR1toRt(5);
             c.calcGeometry();
         },
         E::INVALID_INPUT, "too large for the contraction"},
        {"thrust impossible at that ambient pressure",
         [] { auto c = fresh(); c.setThrust(1e5, 5e6); c.calcGeometry(); }, E::INVALID_INPUT, "no thrust"},
        // A loss estimate that is no fraction is named, not taken for a
        // nozzle without thrust.
        {"negative nozzle efficiency",
         [] {
             auto& tp = tovel_testing::solved("lox-lh2 negative nozzle efficiency", "lox-lh2.cfg",
                                              [](thermo::input::ConfigFile& p) {
                                                  p.getNozzleFlowOptions().setEfficiencyFactors().setNozzleEfficiency(-0.5);
                                              });
             performance::efficiency::CorrectionFactors factors(&tp);
             design::Chamber c(&tp, &factors);
             c.setThrust(1e5, 0);
             c.calcGeometry();
         },
         E::INVALID_INPUT, "overall efficiency is -0."},
        {"cone angle 0", [] { design::ConicalNozzle n(sized()); n.calcGeometry(0, 0.382); }, E::INVALID_INPUT,
         "Cone half angle must lie between 0 and 90"},
        {"cone angle 90", [] { design::ConicalNozzle n(sized()); n.calcGeometry(90, 0.382); }, E::INVALID_INPUT,
         "Cone half angle must lie between 0 and 90"},
        {"negative Rn/Rt", [] { design::ConicalNozzle n(sized()); n.calcGeometry(15, -0.1); }, E::INVALID_INPUT,
         "Rn/Rt must not be negative"},
        {"Rn arc beyond the exit", [] { design::ConicalNozzle n(sized(1.2)); n.calcGeometry(45, 2); },
         E::INVALID_INPUT, "too large for the area ratio"},
        {"cone on an unsized chamber",
         [] {
             design::ConicalNozzle n(std::make_shared<design::Chamber>(nullptr, nullptr));
             n.calcGeometry(15, 0.382);
         },
         E::NOT_COMPUTED, "has not been sized"},
        {"Tn above 90", [] { design::ParabolicNozzle n(sized()); n.calcGeometry(95, 8, 1.5, 0.382, 0.8, true); },
         E::INVALID_INPUT, "initial angle Tn must lie between 0 and 90"},
        {"Te 0", [] { design::ParabolicNozzle n(sized()); n.calcGeometry2(30, 0, 1.5, 0.382); }, E::INVALID_INPUT,
         "final angle Te must lie between 0 and 90"},
        {"Te above Tn", [] { design::ParabolicNozzle n(sized()); n.calcGeometry2(20, 25, 1.5, 0.382); },
         E::INVALID_INPUT, "must be smaller than its initial angle"},
        {"negative R1/Rt of a parabola",
         [] { design::ParabolicNozzle n(sized()); n.calcGeometry(30, 8, -1, 0.382, 0.8, true); }, E::INVALID_INPUT,
         "R1/Rt must not be negative"},
        {"zero parabola length",
         [] { design::ParabolicNozzle n(sized()); n.calcGeometry(30, 8, 1.5, 0.382, 0, true); }, E::INVALID_INPUT,
         "must be positive"},
        {"parabola too short for its angles",
         [] { design::ParabolicNozzle n(sized()); n.calcGeometry(30, 8, 1.5, 0.382, 0.3, true); }, E::INVALID_INPUT,
         "does not fit a parabola"},
        {"parabola too long for its angles",
         [] { design::ParabolicNozzle n(sized()); n.calcGeometry(30, 8, 1.5, 0.382, 3, true); }, E::INVALID_INPUT,
         "does not fit a parabola"},
        {"contour before the geometry",
         [] {
             design::ParabolicNozzle n(sized());
             n.getR(0.5, false);
         },
         E::NOT_COMPUTED, "has not been computed"},
        {"chamber contour before sizing", [] { fresh().getR(0.5, false, false); }, E::NOT_COMPUTED,
         "has not been sized"},
        {"negative contour step",
         [] {
             double x[3], y[3];
             sized()->getContour(2, x, y, -1, false, true);
         },
         E::INVALID_INPUT, "step must not be negative"},
        {"position not a number", [] { sized()->getR(std::nan(""), true, false); }, E::INVALID_INPUT,
         "must be a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const design::Exception& e) {
            EXPECT_EQ(e.getType(), static_cast<unsigned>(c.code));
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A failed sizing leaves the previous one as it was.
TEST(BadInputTest, FailedSizingKeepsThePreviousOne)
{
    auto c = fresh();
    c.setDt(0.1);
    c.setLc(0.3);
    c.calcGeometry();
    const double dc = c.getDc(), lc = c.getLc();
    c.setLc(0.01);
    EXPECT_THROW(c.calcGeometry(), design::Exception);
    EXPECT_DOUBLE_EQ(c.getDc(), dc);
    EXPECT_DOUBLE_EQ(c.getLc(), lc);
    EXPECT_NEAR(c.getR(1, false, false), 0.05, 1e-15);
}

} // namespace
