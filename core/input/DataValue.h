#pragma once

#include "input/Node.h"

#include <libconfig.h++>

#include <string>

namespace thermo {
namespace input {

// One single value stored under its own key, instantiated for double (a
// libconfig float), bool (boolean), int (32-bit integer) and std::string
// (string). The default serves to decide what a write may leave out.
template <class T>
class DataValue : public Node {
public:
    DataValue(const char* name, T defaultValue);
    DataValue(std::string name, T defaultValue);

    const T& getValue() const { return value_; }
    void setValue(const T& value) { value_ = value; }
    const T& getDefault() const { return default_; }
    // Back to the default.
    void reset() { value_ = default_; }

    // Takes the value under the key when it has this type's setting type (a
    // double also takes an integer literal); otherwise keeps the value.
    void read(const libconfig::Setting& parent) override;
    // Writes the value unless `all` is false and it equals the default. A
    // double that is not finite is refused: libconfig could not read it back.
    void write(libconfig::Setting& parent, bool all) override;

private:
    T default_;
    T value_;
};

extern template class DataValue<double>;
extern template class DataValue<bool>;
extern template class DataValue<int>;
extern template class DataValue<std::string>;

} // namespace input
} // namespace thermo
