// The handles of the first drawing of a process; its own program, so that no
// other test has handed out handles before.
#include "cad/Chamber2Dxf.h"

#include "DxfTestSupport.h"

#include <algorithm>
#include <set>

namespace {

using testing_support::Pair;

TEST(FirstDrawing, HandleSequence)
{
    std::string path = testing_support::tempPath("first.dxf");
    cad::Chamber2Dxf* drawing = cad::createChamber2Dxf(path.c_str(), "Test engine", 250, 60, false, false, true, true, false);
    ASSERT_TRUE(drawing->draw(150, 100, 20, 50, 60, 30, 40, 30, 8, 15));
    cad::deleteChamber2Dxf(drawing);
    std::vector<std::pair<std::string, std::string>> handles;  // (object, handle)
    testing_support::Pairs pairs = testing_support::readPairs(path);
    for (std::size_t i = 1; i < pairs.size(); ++i)
        if (pairs[i].first == "  5" && pairs[i - 1].second != "$HANDSEED") {
            std::string object = pairs[i - 1].second;
            if (pairs[i - 1].first == "  2") object = "TABLE " + object;
            handles.emplace_back(object, pairs[i].second);
        }
    ASSERT_GE(handles.size(), 24u);
    EXPECT_EQ(handles[0], (std::pair<std::string, std::string>{"TABLE VPORT", "101"}));
    EXPECT_EQ(handles[1], (std::pair<std::string, std::string>{"VPORT", "102"}));
    EXPECT_EQ(handles[2], (std::pair<std::string, std::string>{"TABLE LTYPE", "103"}));
    for (int i = 0; i < 19; ++i) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "%X", 0x104 + i);
        EXPECT_EQ(handles[3 + i], (std::pair<std::string, std::string>{"LTYPE", expected}));
    }
    EXPECT_EQ(handles[22], (std::pair<std::string, std::string>{"TABLE LAYER", "117"}));
    EXPECT_EQ(handles[23], (std::pair<std::string, std::string>{"LAYER", "118"}));
    // No handle twice in the file.
    std::set<std::string> seen;
    unsigned long highest = 0;
    for (const auto& h : handles) {
        EXPECT_TRUE(seen.insert(h.second).second) << h.second;
        highest = std::max(highest, std::stoul(h.second, nullptr, 16));
    }

    // A second drawing of the same run continues with the next free handle.
    std::string second = testing_support::tempPath("second.dxf");
    cad::Chamber2Dxf* next = cad::createChamber2Dxf(second.c_str(), nullptr, 250, 60, true, false, false, true, false);
    ASSERT_TRUE(next->draw(150, 100, 20, 50, 60, 30, 40, 30, 8, 15));
    cad::deleteChamber2Dxf(next);
    testing_support::Pairs again = testing_support::readPairs(second);
    auto vport = std::find(again.begin(), again.end(), Pair{"  2", "VPORT"});
    ASSERT_NE(vport, again.end());
    EXPECT_EQ(std::stoul((vport + 1)->second, nullptr, 16), highest + 1);
}

}
