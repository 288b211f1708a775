#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace design {

// A named item of a flow network: a process-unique identifier, a name (not
// necessarily unique), free tags and named numeric parameters. Flow elements,
// component flow paths, feed systems and power systems derive from it.
//
// A copy keeps the identifier, so it compares equal to its original.
class Element {
public:
    explicit Element(const std::string& name);
    Element(const Element&) = default;
    Element& operator=(const Element&) = default;

    std::uint32_t getId() const { return id; }
    const std::string& getName() const { return name; }
    void rename(const std::string& n) { name = n; }

    bool operator==(const Element& other) const { return id == other.id; }
    bool operator==(const Element* other) const { return other && id == other->id; }

    // Tags in insertion order, duplicates allowed; exact comparison.
    void setTag(const std::string& tag) { tags.push_back(tag); }
    bool isTag(const std::string& tag) const;
    // Removes the first equal tag, if any.
    void removeTag(const std::string& tag);

    void setParam(const std::string& key, double value) { params[key] = value; }
    // The stored value, or def when the key is absent (nothing is added).
    double getParam(const std::string& key, double def) const;

    // Identifiers are handed out by an atomic counter: feed subsystems are
    // built on several threads at once. The first element gets 1.
    static std::atomic<std::uint32_t> elementsId;

private:
    std::uint32_t id;
    std::string name;
    std::map<std::string, double> params;
    std::vector<std::string> tags;
};

} // namespace design
