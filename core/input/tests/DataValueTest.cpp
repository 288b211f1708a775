#include "Support.h"

#include "input/DataValue.h"
#include "input/Exception.h"

#include <string>

namespace {

using namespace thermo::input;
using inputtest::InputTest;

// Each value starts from its default 7 / true / 7.5 / "seven" and reads "v"
// from the text.
struct ReadCase {
    const char* text;
    int asInt;
    bool asBool;
    double asDouble;
    const char* asString;
};

TEST_F(InputTest, SingleValuesReadOnlyTheirOwnType)
{
    const ReadCase cases[] = {
        {"v = 3;", 3, true, 3.0, "seven"},          // an integer literal is also a float's number
        {"v = 3L;", 3, true, 3.0, "seven"},         // a 64-bit literal likewise, and an integer's where it fits
        {"v = 3000000000L;", 7, true, 3e9, "seven"}, // beyond an integer's 32 bits
        {"v = 2.25;", 7, true, 2.25, "seven"},
        {"v = -1.5e3;", 7, true, -1500.0, "seven"},
        {"v = false;", 7, false, 7.5, "seven"},
        {"v = \"text\";", 7, true, 7.5, "text"},
        {"v = { a = 1; };", 7, true, 7.5, "seven"},
        {"v = ( 1, 2 );", 7, true, 7.5, "seven"},
        {"w = 4;", 7, true, 7.5, "seven"},          // missing key
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto config = parse(c.text);
        DataValue<int> i("v", 7);
        DataValue<bool> b("v", true);
        DataValue<double> d("v", 7.5);
        DataValue<std::string> s("v", "seven");
        i.read(config->getRoot());
        b.read(config->getRoot());
        d.read(config->getRoot());
        s.read(config->getRoot());
        EXPECT_EQ(i.getValue(), c.asInt);
        EXPECT_EQ(b.getValue(), c.asBool);
        EXPECT_DOUBLE_EQ(d.getValue(), c.asDouble);
        EXPECT_EQ(s.getValue(), c.asString);
    }
}

TEST_F(InputTest, SingleValuesAreLeftOutOnlyWhenEqualToTheirDefault)
{
    DataValue<double> d("d", 1.0);
    DataValue<std::string> s("s", "x");
    DataValue<bool> b("b", true);
    DataValue<int> i("i", 1);
    auto text = [&](bool all) {
        libconfig::Config config;
        d.write(config.getRoot(), all);
        s.write(config.getRoot(), all);
        b.write(config.getRoot(), all);
        i.write(config.getRoot(), all);
        return std::string(config.getRoot().exists("d") ? "d" : "") + (config.getRoot().exists("s") ? "s" : "") +
               (config.getRoot().exists("b") ? "b" : "") + (config.getRoot().exists("i") ? "i" : "");
    };
    EXPECT_EQ(text(false), "");
    EXPECT_EQ(text(true), "dsbi");
    d.setValue(2.0);
    s.setValue("y");
    EXPECT_EQ(text(false), "ds");
    b.setValue(false);
    i.setValue(3);
    EXPECT_EQ(text(false), "dsbi");

    // A float is written as a float even when it holds a whole number, and a
    // key of another type is replaced.
    auto config = parse("d = \"old\";");
    d.setValue(2.0);
    d.write(config->getRoot(), true);
    EXPECT_EQ(config->getRoot()["d"].getType(), libconfig::Setting::TypeFloat);
    EXPECT_DOUBLE_EQ(static_cast<double>(config->getRoot()["d"]), 2.0);
}

} // namespace
