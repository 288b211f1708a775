#include "input/DataValue.h"

#include "input/ConfigText.h"
#include "input/DefaultsWrite.h"

#include <cmath>
#include <limits>

namespace thermo {
namespace input {

using libconfig::Setting;

namespace {

Setting::Type settingType(const double*) { return Setting::TypeFloat; }
Setting::Type settingType(const bool*) { return Setting::TypeBoolean; }
Setting::Type settingType(const int*) { return Setting::TypeInt; }
Setting::Type settingType(const std::string*) { return Setting::TypeString; }

bool take(const Setting& s, double& value)
{
    switch (s.getType()) {
    case Setting::TypeFloat: value = static_cast<double>(s); return true;
    // An integer literal under a float key means that number.
    case Setting::TypeInt: value = static_cast<int>(s); return true;
    case Setting::TypeInt64: value = static_cast<double>(static_cast<long long>(s)); return true;
    default: return false;
    }
}

bool take(const Setting& s, bool& value)
{
    if (s.getType() != Setting::TypeBoolean) return false;
    value = static_cast<bool>(s);
    return true;
}

// A 64-bit literal ("360L", which the file format allows) is the same
// integer when it fits; the read refuses one that does not before this.
bool take(const Setting& s, int& value)
{
    if (s.getType() == Setting::TypeInt64) {
        const long long wide = s;
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
        value = static_cast<int>(wide);
        return true;
    }
    if (s.getType() != Setting::TypeInt) return false;
    value = static_cast<int>(s);
    return true;
}

bool take(const Setting& s, std::string& value)
{
    if (s.getType() != Setting::TypeString) return false;
    value = s.c_str();
    return true;
}

} // namespace

template <class T>
DataValue<T>::DataValue(const char* name, T defaultValue) : Node(name), default_(defaultValue), value_(defaultValue)
{
}

template <class T>
DataValue<T>::DataValue(std::string name, T defaultValue)
    : Node(std::move(name)), default_(defaultValue), value_(defaultValue)
{
}

template <class T>
void DataValue<T>::read(const Setting& parent)
{
    const char* key = getName().c_str();
    if (!parent.exists(key)) return;
    T value{};
    if (take(parent[key], value)) value_ = value;
}

template <class T>
void DataValue<T>::write(Setting& parent, bool all)
{
    const bool defaults = DefaultsWrite::active();
    const T& value = defaults ? default_ : value_;
    if (!all && !defaults && value == default_) return;
    if constexpr (std::is_same<T, double>::value) {
        if (!std::isfinite(value)) detail::throwNotFinite(getName(), value);
    }
    // libconfig holds a text up to its first NUL: the rest would be lost
    // without a word. The writer refuses every other control character the
    // reader would.
    if constexpr (std::is_same<T, std::string>::value) {
        if (value.find('\0') != std::string::npos) detail::refuseControlCharacter(getName(), value);
    }
    const char* key = getName().c_str();
    const Setting::Type type = settingType(&value);
    // A key of another type (from a hand-edited group) is replaced whole.
    if (parent.exists(key) && parent[key].getType() != type) parent.remove(key);
    Setting& s = parent.exists(key) ? parent[key] : parent.add(key, type);
    s = value;
}

template class DataValue<double>;
template class DataValue<bool>;
template class DataValue<int>;
template class DataValue<std::string>;

} // namespace input
} // namespace thermo
