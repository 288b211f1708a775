#pragma once

#include "math/equation/Function.h"

namespace math {
namespace equation {

// One-dimensional root finding by repeated step() calls. A step is converged
// when the iterate moves by no more than the tolerance (an absolute
// distance). Failures throw math::equation::Exception: code 1 after
// maxIterations steps without convergence, code 2 when the method cannot move
// (zero derivative or secant slope, or a non-finite value).
class RootFinder {
public:
    RootFinder(Function* function, double tolerance) : function_(function), tolerance_(tolerance) {}
    virtual ~RootFinder() = default;

    virtual void reset(double start);
    // One iteration; true once converged.
    virtual bool step() = 0;
    // Steps until converged; returns the root.
    double solve(double start);

    double getXn() const { return xn_; }
    double getXnp1() const { return xnp1_; }
    unsigned getIterations() const { return iterations_; }

    unsigned maxIterations = 100;

protected:
    bool advance(double next);

    Function* function_;
    double tolerance_;
    double xn_ = 0.0;
    double xnp1_ = 0.0;
    unsigned iterations_ = 0;
};

// Newton's method with the function's own derivative at1().
class NewtonsRootFinder : public RootFinder {
public:
    NewtonsRootFinder(Function* function, double tolerance) : RootFinder(function, tolerance) {}
    bool step() override;
};

// The secant method; reset(start) takes a second point a small step away.
class SecantRootFinder : public RootFinder {
public:
    SecantRootFinder(Function* function, double tolerance) : RootFinder(function, tolerance) {}
    void reset(double start) override;
    // Code 0 when the two starting points coincide.
    void reset(double x0, double x1);
    // The same where the function's value f0 at x0 is known already.
    void reset(double x0, double f0, double x1);
    bool step() override;
    // The slope of the last secant step (0 before one).
    double getSlope() const { return slope_; }

private:
    double fPrevious_ = 0.0;
    double slope_ = 0.0;
    bool havePrevious_ = false;
};

} // namespace equation
} // namespace math
