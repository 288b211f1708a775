#pragma once

#include "input/FeedLines.h"

namespace thermo {
namespace input {

// "gasPressurizedFeedSystem": the propellants are pushed from their tanks by
// gas pressure; the type says where the gas comes from. Holds a feed line
// with its branches per propellant.
class PressurizedFeedSystem : public FeedLines {
public:
    enum TYPE : int { BY_STORED_GAS = 0, BY_VAPORIZED_PROPELLANT = 1, BY_CHEMICALLY_GENERATED_GAS = 2 };

    explicit PressurizedFeedSystem(TYPE type = BY_STORED_GAS);
    PressurizedFeedSystem(const PressurizedFeedSystem&) = default;
    PressurizedFeedSystem& operator=(const PressurizedFeedSystem&) = delete;

    // A code outside the table is "by stored gas".
    static const char* typeToRaw(TYPE type);
    // Any other text is logged and refused with code 5.
    static TYPE rawToType(const char* text);

    TYPE getType() const { return type_; }
    void setType(TYPE type) { type_ = type; }

    // Releases both feed lines and their branches; the type stays.
    void reset() { releaseLines(); }

    void read(const libconfig::Setting& parent) override;
    // The type is written when `all` is true or it is not the default.
    void write(libconfig::Setting& parent, bool all) override;

protected:
    PressurizedFeedSystem& operator=(PressurizedFeedSystem&&) = default;

    const char* getRawType() const { return typeToRaw(type_); }
    void setRawType(const char* text) { type_ = rawToType(text); }

private:
    TYPE type_;
};

} // namespace input
} // namespace thermo
