#pragma once

namespace math {
namespace equation {

// A residual f(x) for the root finders. Subclasses supply at(); the
// derivatives are central differences with the step
// max(relativeStep * |x|, absoluteStep), which a subclass may change.
class Function {
public:
    Function() = default;
    virtual ~Function() = default;

    virtual double at(double x) = 0;
    virtual double at1(double x);
    virtual double at2(double x);

    double relativeStep = 1e-6;
    double absoluteStep = 1e-9;

protected:
    double stepAt(double x) const;
};

} // namespace equation
} // namespace math
