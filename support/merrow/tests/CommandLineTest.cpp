#include "util/CommandLine.h"

#include "runtime/Exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Options {
    util::TOption<std::string> input{"input", ""};
    util::TOption<bool> performance{"performance", false};
    util::TOption<int> points{"points", 21};
    util::CommandLine line;

    Options()
    {
        input.addName("i");
        performance.addName("pr");
        points.addName("pt");
        line.add(&input);
        line.add(&performance);
        line.add(&points);
    }

    void parse(std::vector<const char*> args)
    {
        args.insert(args.begin(), "program");
        line.parse(static_cast<int>(args.size()), args.data());
    }
};

TEST(CommandLine, DefaultsHoldWhenNothingIsGiven)
{
    Options o;
    o.parse({});
    EXPECT_EQ(o.input.getValue(), "");
    EXPECT_FALSE(o.performance.getValue());
    EXPECT_EQ(o.points.getValue(), 21);
    EXPECT_FALSE(o.input.isSet());
}

TEST(CommandLine, LongAndShortNamesWithSeparateAndJoinedValues)
{
    struct Case {
        std::vector<const char*> args;
        std::string input;
        bool performance;
        int points;
    };
    const Case cases[] = {
        {{"--input", "a.cfg"}, "a.cfg", false, 21},
        {{"-i", "b.cfg", "-pr"}, "b.cfg", true, 21},
        {{"--input=c.cfg", "--points=5"}, "c.cfg", false, 5},
        {{"-pt", "-5", "--performance"}, "", true, -5},
        {{"-pr=false", "-pt", "7"}, "", false, 7},
    };
    for (const Case& c : cases) {
        Options o;
        o.parse(c.args);
        EXPECT_EQ(o.input.getValue(), c.input);
        EXPECT_EQ(o.performance.getValue(), c.performance);
        EXPECT_EQ(o.points.getValue(), c.points);
    }
}

TEST(CommandLine, MissingTextValueTakesTheImpliedEmptyText)
{
    Options o;
    o.parse({"--input", "--performance"});
    EXPECT_TRUE(o.input.isSet());
    EXPECT_EQ(o.input.getValue(), "");
    EXPECT_TRUE(o.performance.getValue());
}

TEST(CommandLine, FailuresAreReportedAsExceptions)
{
    const std::vector<std::vector<const char*>> failing = {
        {"--unknown"},
        {"-x", "1"},
        {"--points"},
        {"--points", "many"},
        {"--performance=maybe"},
    };
    for (const auto& args : failing) {
        Options o;
        EXPECT_THROW(o.parse(args), runtime::Exception) << args.front();
    }
}

TEST(CommandLine, PlainArgumentsAreKept)
{
    Options o;
    o.parse({"project.cfg", "-pr", "--", "-not-an-option"});
    ASSERT_EQ(o.line.getArguments().size(), 2u);
    EXPECT_EQ(o.line.getArguments()[0], "project.cfg");
    EXPECT_EQ(o.line.getArguments()[1], "-not-an-option");
}

} // namespace
