#pragma once

#include "Support.h"

#include <functional>
#include <string>
#include <vector>

namespace inputtest {

// One table row: what is done to a fresh record, which of its optional
// members are held afterwards, and which of its keys a write then holds.
template <class R>
struct HeldCase {
    const char* name;
    std::function<void(R&)> act;
    std::string held;
    std::vector<std::string> written;
};

// Runs every row on a fresh record. heldOf names the held members; keys are
// all keys the rows speak about, each checked to be written exactly when the
// row names it.
template <class R>
void checkHeld(const std::vector<HeldCase<R>>& cases, const std::function<std::string(const R&)>& heldOf,
               const std::vector<std::string>& keys)
{
    for (const HeldCase<R>& c : cases) {
        SCOPED_TRACE(c.name);
        R record;
        c.act(record);
        EXPECT_EQ(heldOf(record), c.held);
        const std::string text = InputTest::writtenText(record, true);
        for (const std::string& key : keys) {
            bool expected = false;
            for (const std::string& w : c.written) expected = expected || w == key;
            EXPECT_EQ(hasKey(text, key), expected) << key << " in\n" << text;
        }
    }
}

// Names the members for which the presence tests are true, comma-separated.
inline std::string names(std::initializer_list<std::pair<const char*, bool>> members)
{
    std::string out;
    for (const auto& m : members)
        if (m.second) out += (out.empty() ? "" : ",") + std::string(m.first);
    return out;
}

} // namespace inputtest
