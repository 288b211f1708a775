/*
 * Drives the Newton and secant finders through their shared RootFinder interface and checks
 * convergence, the two failure codes and the passing on of a function's own exception. Lambda
 * turns a callable into the Function a finder evaluates, and make picks the finder by number, so a
 * loop over 0 and 1 covers both. The finders get a raw pointer to a Lambda on the stack, which is
 * declared first and therefore outlives them.
 */
#include "math/equation/Exception.h"
#include "math/equation/RootFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace math::equation;

class Lambda : public Function {
public:
    explicit Lambda(std::function<double(double)> f) : f_(std::move(f)) {}
    double at(double x) override { return f_(x); }

private:
    std::function<double(double)> f_;
};

std::unique_ptr<RootFinder> make(int kind, Function* f, double tol)
{
    if (kind == 0) return std::make_unique<NewtonsRootFinder>(f, tol);
    return std::make_unique<SecantRootFinder>(f, tol);
}

TEST(RootFinder, ConvergesOnSmoothFunctions)
{
    struct Case {
        std::function<double(double)> f;
        double start, root;
    };
    const Case cases[] = {
        {[](double x) { return x * x - 2.0; }, 1.0, std::sqrt(2.0)},
        {[](double x) { return std::cos(x) - x; }, 0.5, 0.7390851332151607},
        {[](double x) { return std::exp(x) - 1e5; }, 10.0, std::log(1e5)},
    };
    for (int kind = 0; kind < 2; ++kind)
        for (const Case& c : cases) {
            Lambda f(c.f);
            auto finder = make(kind, &f, 1e-12);
            finder->reset(c.start);
            // The body is empty because step() does the work in the condition; it returns true at
            // the end, and only then is getXnp1() read.
            while (!finder->step()) {
            }
            EXPECT_NEAR(finder->getXnp1(), c.root, 1e-9) << kind;
        }
}

TEST(RootFinder, NoRootIsAnException)
{
    for (int kind = 0; kind < 2; ++kind) {
        Lambda f([](double x) { return x * x + 1.0; });
        auto finder = make(kind, &f, 1e-12);
        try {
            finder->solve(0.5);
            ADD_FAILURE() << kind;
        } catch (const math::equation::Exception& e) {
            // The parabola never goes below 1, so the search must fail, but the test leaves open
            // which of the two codes ends it.
            EXPECT_TRUE(e.getType() == 1u || e.getType() == 2u) << e.getType();
        }
    }
}

TEST(RootFinder, FlatStartCannotMove)
{
    Lambda f([](double) { return 1.0; });
    NewtonsRootFinder newton(&f, 1e-9);
    try {
        newton.solve(0.0);
        ADD_FAILURE();
    } catch (const math::equation::Exception& e) {
        EXPECT_EQ(e.getType(), 2u);
        EXPECT_STREQ(e.what(), "Position unchanged");
    }
    SecantRootFinder secant(&f, 1e-9);
    // Two equal starting points span no secant, so reset itself has to throw, before any step.
    EXPECT_THROW(secant.reset(1.0, 1.0), math::equation::Exception);
}

TEST(RootFinder, AResidualsOwnFailurePassesThrough)
{
    Lambda f([](double) -> double { throw runtime::Exception(42, "inner"); });
    NewtonsRootFinder newton(&f, 1e-9);
    try {
        newton.solve(1.0);
        ADD_FAILURE();
    } catch (const runtime::Exception& e) {
        // The 42 proves that the caught exception is the one the function threw, not one the
        // finder put in its place.
        EXPECT_EQ(e.getType(), 42u);
    }
}

} // namespace
