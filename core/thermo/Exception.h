#pragma once

#include "runtime/Exception.h"

namespace thermo {

// Failures of the species data, the equilibrium, the performance analysis and
// everything built on them. The one-argument form takes its text from the
// table in Exception.cpp.
class Exception : public runtime::Exception {
public:
    explicit Exception(unsigned type) : runtime::Exception(type, getMessage(type)) {}
    Exception(unsigned type, const char* message) : runtime::Exception(type, message) {}
    Exception(unsigned type, const std::string& message) : runtime::Exception(type, message) {}
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    ~Exception() override;

    using runtime::Exception::getMessage;

private:
    static const char* getMessage(unsigned type);
};

} // namespace thermo
