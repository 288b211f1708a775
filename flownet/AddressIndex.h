#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace design {

// Small non-negative integers keyed by address: a flow network's ports by
// their node and its elements by their place in its list, looked up at every
// step of building and solving it. Open addressing on a power-of-two table
// kept at most half full; a key keeps the value it was first given.
template <typename T>
class AddressIndex {
public:
    AddressIndex() { clear(); }
    void clear()
    {
        keys_.assign(16, nullptr);
        values_.assign(16, -1);
        count_ = 0;
    }
    // The value of key, -1 for none.
    int find(const T* key) const
    {
        const std::size_t mask = keys_.size() - 1;
        for (std::size_t i = slot(key, mask);; i = (i + 1) & mask) {
            if (keys_[i] == key) return values_[i];
            if (!keys_[i]) return -1;
        }
    }
    // Gives key the value unless it has one; true when it had none.
    bool insert(const T* key, int value)
    {
        if (2 * (count_ + 1) > keys_.size()) grow();
        const std::size_t mask = keys_.size() - 1;
        for (std::size_t i = slot(key, mask);; i = (i + 1) & mask) {
            if (keys_[i] == key) return false;
            if (!keys_[i]) {
                keys_[i] = key;
                values_[i] = value;
                ++count_;
                return true;
            }
        }
    }

private:
    static std::size_t slot(const T* key, std::size_t mask)
    {
        // Objects lie at least 8 bytes apart: the low bits say little.
        std::uint64_t h = reinterpret_cast<std::uintptr_t>(key);
        h = (h ^ (h >> 17)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 40) & mask;
    }
    void grow()
    {
        std::vector<const T*> keys;
        std::vector<int> values;
        keys.swap(keys_);
        values.swap(values_);
        keys_.assign(2 * keys.size(), nullptr);
        values_.assign(2 * keys.size(), -1);
        count_ = 0;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i]) insert(keys[i], values[i]);
    }
    std::vector<const T*> keys_;
    std::vector<int> values_;
    std::size_t count_ = 0;
};

} // namespace design
