#pragma once

#include "runtime/Exception.h"

namespace math {
namespace equation {

// Failures of the equation services; the one-argument form takes its text
// from the table in Exception.cpp.
class Exception : public runtime::Exception {
public:
    explicit Exception(unsigned type) : runtime::Exception(type, getMessage(type)) {}
    Exception(unsigned type, const char* message) : runtime::Exception(type, message) {}
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    ~Exception() override = default;

    using runtime::Exception::getMessage;

private:
    static const char* getMessage(unsigned type);
};

} // namespace equation
} // namespace math
