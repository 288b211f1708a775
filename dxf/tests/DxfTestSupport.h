#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testing_support {

using Pair = std::pair<std::string, std::string>;
using Pairs = std::vector<Pair>;

// A fresh file name in the test's temporary directory.
inline std::string tempPath(const std::string& name)
{
    static int counter = 0;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::TempDir() + "draftex_" + std::to_string(::getpid()) + "_" + info->name() + "_" +
           std::to_string(++counter) + "_" + name;
}

inline bool fileExists(const std::string& path)
{
    std::ifstream in(path);
    return in.good();
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The group pairs of a DXF file. Every line must end in "\r\n".
inline Pairs readPairs(const std::string& path)
{
    std::string text = readFile(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "line without CR LF at byte " << start;
            break;
        }
        std::string line = text.substr(start, end - start);
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos)
            ADD_FAILURE() << "stray line break in \"" << line << "\"";
        lines.push_back(line);
        start = end + 2;
    }
    if (lines.size() % 2 != 0) ADD_FAILURE() << "odd number of lines";
    Pairs pairs;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) pairs.emplace_back(lines[i], lines[i + 1]);
    return pairs;
}

// The pairs with the handle values (codes 5, 105, 330) replaced by "H", so
// that golden sequences do not depend on how many handles the process has
// handed out before.
inline Pairs withoutHandles(Pairs pairs)
{
    for (Pair& p : pairs)
        if (p.first == "  5" || p.first == "105" || p.first == "330") p.second = "H";
    return pairs;
}

// The pairs from the first pair equal to `from` (inclusive) up to the next
// pair equal to `to` (exclusive), searching from `offset`.
inline Pairs slice(const Pairs& pairs, const Pair& from, const Pair& to, std::size_t offset = 0)
{
    Pairs out;
    std::size_t i = offset;
    while (i < pairs.size() && pairs[i] != from) ++i;
    for (; i < pairs.size(); ++i) {
        if (!out.empty() && pairs[i] == to) break;
        out.push_back(pairs[i]);
    }
    return out;
}

inline std::string describe(const Pairs& pairs)
{
    std::string text;
    for (const Pair& p : pairs) text += "[" + p.first + "|" + p.second + "] ";
    return text;
}

inline std::size_t count(const Pairs& pairs, const Pair& pair)
{
    std::size_t n = 0;
    for (const Pair& p : pairs) n += p == pair ? 1 : 0;
    return n;
}

} // namespace testing_support
