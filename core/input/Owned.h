#pragma once

#include "input/Node.h"

#include <libconfig.h++>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace thermo {
namespace input {

namespace detail {

template <class T, class = void>
struct HasClone : std::false_type {};
template <class T>
struct HasClone<T, std::void_t<decltype(std::declval<const T&>().clone())>> : std::true_type {};

} // namespace detail

// A member that its record owns and may not hold: a std::unique_ptr whose
// copy is an explicit clone, so a record's copy constructor copies every held
// member deeply without listing it. A class with a clone() member (a record
// kept through its base class) is cloned through it, anything else through
// its copy constructor.
template <class T>
class Owned {
public:
    Owned() = default;
    explicit Owned(std::unique_ptr<T> held) : held_(std::move(held)) {}
    Owned(const Owned& other) : held_(cloneOf(other.held_)) {}
    Owned(Owned&&) noexcept = default;
    Owned& operator=(Owned&&) noexcept = default;
    Owned& operator=(const Owned&) = delete;

    explicit operator bool() const { return held_ != nullptr; }
    T* get() const { return held_.get(); }
    T& operator*() const { return *held_; }
    T* operator->() const { return held_.get(); }

    template <class... Args>
    T& emplace(Args&&... args)
    {
        held_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *held_;
    }
    void reset(std::unique_ptr<T> held = nullptr) { held_ = std::move(held); }

private:
    static std::unique_ptr<T> cloneOf(const std::unique_ptr<T>& source)
    {
        if (!source) return nullptr;
        if constexpr (detail::HasClone<T>::value)
            return std::unique_ptr<T>(source->clone());
        else
            return std::make_unique<T>(*source);
    }

    std::unique_ptr<T> held_;
};

// An ordered list of owned records, copied element by element.
template <class T>
using OwnedList = std::vector<Owned<T>>;

namespace detail {

// An optional sub-record: the held one, or a logged code 2 when absent.
template <class T>
T& held(const Owned<T>& part, const char* logLine)
{
    if (!part) throwAbsent(logLine);
    return *part;
}

// An optional sub-record: the held one, default-constructed first when absent.
template <class T>
T& created(Owned<T>& part)
{
    if (!part) part.emplace();
    return *part;
}

// The element at index i; code 6 when the list is shorter.
template <class T>
T& elementAt(const OwnedList<T>& list, std::size_t i, const char* what)
{
    if (i >= list.size()) throwIndex(what, i, list.size());
    return *list[i];
}

// Appends one element per entry of the list under key, each made by make()
// and read from its list entry. Nothing happens when the key is absent or is
// not a list.
template <class T, class Make>
void readList(const libconfig::Setting& group, const char* key, OwnedList<T>& list, Make make)
{
    if (!isOfType(group, key, libconfig::Setting::TypeList)) return;
    const libconfig::Setting& entries = group[key];
    for (int i = 0; i < entries.getLength(); ++i) {
        Owned<T> element(make());
        element->read(entries[i]);
        list.push_back(std::move(element));
    }
}

// Writes the list under key (added even when empty), one unnamed group per
// element, each filled by the element itself.
template <class T>
void writeList(libconfig::Setting& group, const char* key, const OwnedList<T>& list, bool all)
{
    libconfig::Setting& entries = group.exists(key) ? group[key] : group.add(key, libconfig::Setting::TypeList);
    for (const Owned<T>& element : list) element->write(entries.add(libconfig::Setting::TypeGroup), all);
}

} // namespace detail
} // namespace input
} // namespace thermo
