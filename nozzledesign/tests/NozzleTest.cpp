#include "TovelTesting.h"
#include "design/Chamber.h"
#include "design/ConicalNozzle.h"
#include "design/Exception.h"
#include "design/ParabolicNozzle.h"

#include <gtest/gtest.h>

#include "ValidationRecord.h"

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double degree = pi / 180;

// A chamber of the given throat diameter (m) and length Lc (m) whose nozzle
// ends at area ratio eps.
std::shared_ptr<design::Chamber> chamber(double Dt, double Lc, double eps)
{
    auto c = std::make_shared<design::Chamber>(&tovel_testing::loxLh2(), nullptr);
    c->setDt(Dt);
    c->setLc(Lc);
    c->calcGeometry(eps, 0);
    return c;
}

// The cone's divergence factor (1 + cos a) / 2 with the exact angle; the
// efficiency factors of the performance analysis convert degrees with
// pi = 3.14 and give 0.982980 and 0.995727 instead, which is not what this
// checks.
TEST(ConicalNozzleTest, DivergenceLossAndLength)
{
    auto c = chamber(0.1, 0.3, 25);
    const double Rt = 0.05, Re = Rt * 5;
    struct Case {
        double angle, rn, factor;
    };
    for (const Case& k : {Case{15, 0.382, 0.982963}, Case{7.5, 0.382, 0.995722}, Case{15, 0, 0.982963},
                          Case{30, 1.0, 0.933013}}) {
        SCOPED_TRACE(k.angle);
        design::ConicalNozzle n(c);
        n.calcGeometry(k.angle, k.rn);
        EXPECT_NEAR(1 - n.getDivergenceLoss(), k.factor, 5e-7);
        if (k.rn > 0 && k.angle != 30)
            validation::record("contour", std::to_string(k.angle).substr(0, k.angle < 10 ? 3 : 2) + "-degree cone",
                               "divergence factor (1 + cos a) / 2", 0.5 * (1 + std::cos(k.angle * degree)),
                               1 - n.getDivergenceLoss());
        const double a = k.angle * degree, Rn = k.rn * Rt;
        EXPECT_NEAR(n.getL(), Rn * std::sin(a) + (Re - Rt - Rn * (1 - std::cos(a))) / std::tan(a), 1e-14);
        EXPECT_NEAR(n.getRn(), Rn, 1e-15);
        EXPECT_NEAR(n.getThetaE(true), k.angle, 1e-9);
        EXPECT_NEAR(n.getR(1, false), Re, 1e-14);
        EXPECT_EQ(n.getType(), design::Nozzle::CONICAL);
    }
}

// The 15-degree cone of area ratio 25 with Rn/Rt 0.382 is 14.9785 Rt long;
// an 80 % bell is 11.9828 Rt.
TEST(ParabolicNozzleTest, LengthRelativeToTheFifteenDegreeCone)
{
    auto c = chamber(0.1, 0.3, 25);
    const double Rt = 0.05;
    design::ParabolicNozzle full(c);
    full.calcGeometry(30, 8, 1.5, 0.382, 1.0, true);
    EXPECT_NEAR(full.getL() / Rt, 14.9785, 5e-5);
    EXPECT_NEAR(full.getLc(), 1.0, 1e-14);

    design::ParabolicNozzle bell(c);
    bell.calcGeometry(30, 8, 1.5, 0.382, 0.8, true);
    EXPECT_NEAR(bell.getL() / Rt, 11.9828, 5e-5);
    validation::record("contour", "80 % bell, Ae/At 25", "length / 15-degree cone length", 0.8,
                       bell.getL() / full.getL());
    EXPECT_NEAR(bell.getLc(), 0.80, 1e-14);
    EXPECT_NEAR(bell.getFr(), 25, 1e-12);
    EXPECT_NEAR(bell.getTheta1(true), 30, 1e-12);
    EXPECT_NEAR(bell.getTheta1(false), 30 * degree, 1e-15);
    EXPECT_NEAR(bell.getThetaE(true), 8, 1e-9);
    EXPECT_NEAR(bell.getRn(), 0.382 * Rt, 1e-15);
    EXPECT_LT(bell.getDivergenceLoss(), 0);
    EXPECT_EQ(bell.getType(), design::Nozzle::PARABOLIC);

    // The same length given as Le/Dt.
    design::ParabolicNozzle byLength(c);
    byLength.calcGeometry(30, 8, 1.5, 0.382, bell.getL() / 0.1, false);
    EXPECT_NEAR(byLength.getLc(), 0.8, 1e-12);
}

// The drawing's example: Lc 150, Ln 100, Rt 20, Re 60, Rn 8, Tn 30, Te 8
// (mm, degrees) passes through N = (154, 21.071797) and E = (250, 60) with
// the control point Q = (212.231991, 54.692053).
TEST(ParabolicNozzleTest, DrawingExampleContour)
{
    auto c = chamber(0.040, 0.150, 9);
    design::ParabolicNozzle n(c);
    n.calcGeometry(30, 8, 1.5, 0.4, 2.5, false);
    EXPECT_NEAR(n.getL(), 0.100, 1e-15);

    std::vector<double> x(201, 0), y(201, 0);
    const int last = n.getContour(true, 200, x.data(), y.data(), 0, true);
    ASSERT_EQ(last, 200);
    EXPECT_NEAR(x[0], 150, 1e-10);
    EXPECT_NEAR(y[0], 20, 1e-10);
    EXPECT_NEAR(x[last], 250, 1e-10);
    EXPECT_NEAR(y[last], 60, 1e-10);
    // N is a point of the library's grid (every join is one).
    bool seenN = false;
    for (int i = 0; i <= last; ++i)
        if (std::fabs(x[i] - 154) < 1e-9) {
            EXPECT_NEAR(y[i], 21.071797, 1e-6);
            seenN = true;
        }
    EXPECT_TRUE(seenN);

    const design::Profile& p = n.getProfile();
    ASSERT_EQ(p.size(), 2);
    const design::ProfileSegment& wall = p[1];
    ASSERT_EQ(wall.kind, design::ProfileSegment::BEZIER);
    EXPECT_NEAR(150 + wall.cx * 20, 212.231991, 1e-6);
    EXPECT_NEAR(wall.cr * 20, 54.692053, 1e-6);
}

// calcGeometry2: the parabola with its axis parallel to the nozzle axis,
// x = a r^2 + b r + c through N and E with the two wall angles.
TEST(ParabolicNozzleTest, AxisParallelParabola)
{
    auto c = chamber(0.1, 0.3, 25);
    design::ParabolicNozzle n(c);
    n.calcGeometry2(32, 9, 1.5, 0.382);
    const double Rt = 0.05, Rn = 0.382 * Rt, a = 32 * degree, e = 9 * degree;
    const double xN = Rn * std::sin(a), yN = Rt + Rn * (1 - std::cos(a)), Re = 5 * Rt;
    // dx/dr = 2 A r + B equals cot of the wall angle at both ends.
    const double A = (1 / std::tan(e) - 1 / std::tan(a)) / (2 * (Re - yN));
    const double B = 1 / std::tan(a) - 2 * A * yN;
    const double C = xN - A * yN * yN - B * yN;
    EXPECT_NEAR(n.getL(), A * Re * Re + B * Re + C, 1e-14);
    for (double f : {0.3, 0.5, 0.7, 0.9}) {
        const double r = n.getR(f, false);
        const double x = f * n.getL();
        EXPECT_NEAR(A * r * r + B * r + C, x, 1e-12) << f;
    }
}

// The position and flag conventions of the nozzle queries.
TEST(NozzleTest, QueriesReadPositionsAsDocumented)
{
    auto c = chamber(0.1, 0.3, 16);
    design::ConicalNozzle n(c);
    n.calcGeometry(15, 0.5);
    const double Dt = 0.1, L = n.getL();
    // relative: throat diameters from the throat; else fraction of L.
    EXPECT_NEAR(n.getR(0, true), 0.05, 1e-15);
    EXPECT_NEAR(n.getR(1, false), 0.2, 1e-14);
    EXPECT_NEAR(n.getR(L / Dt, true), 0.2, 1e-14);
    EXPECT_NEAR(n.getR(0.4, false), n.getR(0.4 * L / Dt, true), 1e-15);
    EXPECT_NEAR(n.getFr(L / Dt, true), 16, 1e-12);
    EXPECT_NEAR(n.getR_bar(1, false), 4, 1e-13);
    EXPECT_NEAR(n.getTheta(0.9, false, true), 15, 1e-9);
    EXPECT_NEAR(n.getTheta(0.9, false, false), 15 * degree, 1e-12);
    EXPECT_NEAR(n.getTheta(0, true, false), 0, 1e-15);
    EXPECT_NEAR(n.getThetaE(false), 15 * degree, 1e-12);
    // Pulled into the nozzle.
    EXPECT_NEAR(n.getR(-1, true), 0.05, 1e-15);
    EXPECT_NEAR(n.getR(3, false), 0.2, 1e-14);

    // The contour from the throat or from the injector face, mm or inches.
    std::vector<double> x(51), y(51), xf(51), yf(51), xi(51), yi(51);
    const int last = n.getContour(false, 50, x.data(), y.data(), 0, true);
    ASSERT_EQ(last, 50);
    ASSERT_EQ(n.getContour(true, 50, xf.data(), yf.data(), 0, true), 50);
    ASSERT_EQ(n.getContour(false, 50, xi.data(), yi.data(), 0, false), 50);
    EXPECT_DOUBLE_EQ(x[0], 0);
    EXPECT_NEAR(y[0], 50, 1e-12);
    EXPECT_NEAR(x[last], L * 1000, 1e-9);
    for (int i = 0; i <= last; ++i) {
        EXPECT_NEAR(xf[i], x[i] + c->getLc() * 1000, 1e-9);
        EXPECT_NEAR(yf[i], y[i], 1e-12);
        EXPECT_NEAR(xi[i] * 25.4, x[i], 1e-9);
        EXPECT_NEAR(yi[i] * 25.4, y[i], 1e-9);
    }
    // The chamber's contour ends where the nozzle's begins.
    std::vector<double> xc(41), yc(41);
    const int lastC = c->getContour(40, xc.data(), yc.data(), 0, false, true);
    EXPECT_NEAR(xc[lastC], xf[0], 1e-9);
    EXPECT_NEAR(yc[lastC], yf[0], 1e-9);

    // A uniform grid continues the chamber's multiples of the step.
    const int u = n.getContour(true, 50, xf.data(), yf.data(), 15, true);
    const double first = std::floor(c->getLc() * 1000 / 15) * 15 + 15;
    EXPECT_NEAR(xf[1], first, 1e-9);
    for (int i = 2; i < u; ++i) EXPECT_NEAR(xf[i] - xf[i - 1], 15, 1e-9);
    EXPECT_NEAR(xf[u], (c->getLc() + L) * 1000, 1e-9);
    // A step too fine for the points is widened; nothing beyond index 5.
    std::vector<double> xs(8, -1), ys(8, -1);
    EXPECT_EQ(n.getContour(true, 5, xs.data(), ys.data(), 0.001, true), 5);
    EXPECT_EQ(xs[6], -1);
}

// Every kind over a range of parameters: radius continuous at every join,
// the slope too wherever an arc rounds the join (R1, R2 or Rn of 0 leaves a
// corner on purpose), the chamber ending at the throat, level when R1 > 0,
// and the exit at the requested area ratio.
TEST(NozzleTest, SweepHasNoJumpsAndHitsTheAreaRatio)
{
    auto checkJoins = [](const design::Profile& p, double scale, bool slopes) {
        for (int i = 0; i + 1 < p.size(); ++i) {
            const double x = p[i].x1;
            EXPECT_NEAR(p[i + 1].x0, x, 1e-13 * scale);
            EXPECT_NEAR(p[i].radius(x), p[i + 1].radius(x), 1e-12 * scale) << "join " << i;
            if (slopes) {
                EXPECT_NEAR(p[i].slope(x), p[i + 1].slope(p[i + 1].x0), 1e-9) << "join " << i;
            }
        }
    };
    int checked = 0;
    for (double eps : {1.5, 9.0, 40.0, 150.0}) {
        for (double b : {15.0, 30.0, 60.0}) {
            for (double r1 : {0.0, 0.5, 1.5}) {
                for (double r2 : {0.0, 0.5, 1.0}) {
                    auto c = std::make_shared<design::Chamber>(&tovel_testing::loxLh2(), nullptr);
                    c->setDt(0.08);
                    c->setB(b * degree);
                    c->setR1toRt(r1);
                    c->setR2toR2max(r2);
                    c->setLstar(1.2);
                    c->calcGeometry(eps, 0);
                    SCOPED_TRACE(testing::Message() << "eps " << eps << " b " << b << " R1/Rt " << r1 << " R2/R2max "
                                                    << r2);
                    checkJoins(c->getProfile(false), 0.1, r1 > 0 && r2 > 0);
                    checkJoins(c->getProfile(true), 0.1, false);
                    EXPECT_NEAR(c->getR(1, false, false), 0.04, 1e-15);
                    if (r1 > 0) {
                        EXPECT_NEAR(c->getTheta(1, false, false, false), 0, 1e-12);
                    }
                    EXPECT_NEAR(c->getR(1, false, true), 0.04, 1e-15);
                    EXPECT_NEAR(c->getR(0, false, false), c->getDc() / 2, 1e-15);
                }
            }
        }
        auto c = chamber(0.08, 0.3, eps);
        std::vector<std::unique_ptr<design::Nozzle>> nozzles;
        for (double a : {5.0, 15.0, 45.0}) {
            for (double rn : {0.0, 0.2, 0.382}) {
                auto n = std::make_unique<design::ConicalNozzle>(c);
                n->calcGeometry(a, rn);
                nozzles.push_back(std::move(n));
            }
        }
        for (double tn : {20.0, 35.0}) {
            for (double te : {4.0, 12.0}) {
                for (double rn : {0.0, 0.382, 1.0}) {
                    auto n = std::make_unique<design::ParabolicNozzle>(c);
                    n->calcGeometry2(tn, te, 1.5, rn);
                    nozzles.push_back(std::move(n));
                    for (double f : {0.7, 0.85}) {
                        auto m = std::make_unique<design::ParabolicNozzle>(c);
                        try {
                            m->calcGeometry(tn, te, 1.5, rn, f, true);
                        } catch (const design::Exception&) {
                            continue; // a length that the angles do not allow
                        }
                        nozzles.push_back(std::move(m));
                    }
                }
            }
        }
        for (const auto& n : nozzles) {
            const auto* profiled = dynamic_cast<const design::ProfileNozzle*>(n.get());
            ASSERT_TRUE(profiled);
            SCOPED_TRACE(testing::Message() << "eps " << eps << " kind " << n->getType());
            const bool rounded = profiled->getProfile()[0].kind == design::ProfileSegment::ARC;
            checkJoins(profiled->getProfile(), 10, rounded);
            EXPECT_NEAR(n->getR(0, true), 0.04, 1e-15);
            if (rounded) {
                EXPECT_NEAR(n->getTheta(0, true, false), 0, 1e-12);
            }
            EXPECT_NEAR(n->getFr(1, false), eps, 1e-9);
            EXPECT_NEAR(n->getFr(n->getL() / 0.08, true), eps, 1e-9);
            // The wall never turns back towards the axis.
            std::vector<double> x(401), y(401);
            const int last = n->getContour(false, 400, x.data(), y.data(), 0, true);
            for (int i = 1; i <= last; ++i) {
                EXPECT_GT(x[i], x[i - 1]);
                EXPECT_GE(y[i], y[i - 1] - 1e-12);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

// A resized chamber carries its nozzle along: the contour is kept in throat
// radii.
TEST(NozzleTest, FollowsItsChamberWhenResized)
{
    auto c = chamber(0.1, 0.3, 25);
    design::ConicalNozzle n(c);
    n.calcGeometry(15, 0.382);
    const double lengthInDt = n.getL() / 0.1;
    c->setDt(0.2);
    c->calcGeometry(25, 0);
    EXPECT_NEAR(n.getL() / 0.2, lengthInDt, 1e-12);
    EXPECT_NEAR(n.getR(1, false), 0.5, 1e-14);
}

// Readers on several threads see the same numbers (nothing is cached).
TEST(NozzleTest, ConcurrentReadersAgree)
{
    auto c = chamber(0.1, 0.3, 25);
    design::ParabolicNozzle n(c);
    n.calcGeometry(30, 8, 1.5, 0.382, 0.8, true);
    auto read = [&](double* sum) {
        double s = 0;
        for (int i = 0; i <= 2000; ++i) {
            const double x = i / 2000.0;
            s += n.getR(x, false) + n.getTheta(x, false, false) + c->getR(x, false, false) + n.getChamber()->getDt();
        }
        *sum = s;
    };
    double a = 0, b = 0, serial = 0;
    std::thread ta(read, &a), tb(read, &b);
    ta.join();
    tb.join();
    read(&serial);
    EXPECT_EQ(a, serial);
    EXPECT_EQ(b, serial);
}

} // namespace
