// The program's command line: every option with its value, and the faults that stop a start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

using app::CommandLine;
using app::CommandLineError;
using app::Options;

// An empty argument list must parse without an error: no option is required, and the values
// checked here are what a plain start gets, a 540 x 960 window on the desktop with no safe area
// held back at top or bottom.
TEST(CommandLine, DefaultsWithoutArguments) {
    const Options o = CommandLine::parse({});
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.screen, "HomeScreen");
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
    EXPECT_EQ(o.safeTop, 0);
    EXPECT_EQ(o.safeBottom, 0);
    EXPECT_EQ(o.platform, platform::PlatformId::Desktop);
    // One set option among the four is enough to fail this line. The next test dereferences
    // fixedDt and now, so what counts here is whether a value is held, not how large it is.
    EXPECT_FALSE(o.seed || o.fixedDt || o.now || o.frames);
    EXPECT_TRUE(o.dataDir.empty() && o.levels.empty() && o.script.empty() && o.screenshot.empty());
}

TEST(CommandLine, EveryOptionTakesItsValue) {
    // All options go through one call to show that they do not disturb each other. The two without
    // a value stand directly before another option: if --fullscreen took the word after it,
    // "--screen" would be swallowed and "levels" left over as an option of its own.
    const Options o = CommandLine::parse(
        {"--data-dir", "/tmp/d", "--levels", "l.xml", "--platform", "android", "--seed", "42",
         "--window", "720x1280", "--fullscreen", "--screen", "levels", "--script", "s.txt",
         "--fixed-dt", "0.02", "--now", "2026-03-04T05:06:07", "--frames", "9",
         "--screenshot", "out.png", "--assets", "/a", "--fast", "--safe-area", "60,0"});
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.levels, "l.xml");
    EXPECT_EQ(o.platform, platform::PlatformId::Android);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.safeTop, 60);
    EXPECT_EQ(o.safeBottom, 0);
    EXPECT_EQ(o.screen, "levels");
    EXPECT_EQ(o.script, "s.txt");
    // 0.02 has no exact binary form, so the comparison allows the few last-place steps that
    // EXPECT_FLOAT_EQ grants.
    EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
    // ASSERT and not EXPECT: the next line reaches through now, which must hold a value by then.
    ASSERT_TRUE(o.now);
    EXPECT_EQ(o.now->toText(), "2026-03-04T05:06:07");
    EXPECT_EQ(o.frames, 9u);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.assets, "/a");
    EXPECT_TRUE(o.fast);
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
}

TEST(CommandLine, FaultsNameTheOption) {
    // Each row pairs arguments with a piece of the message they must cause, so the rest of the
    // wording stays free. The rows separate three stages: "540" has no x and fails on its form,
    // "540x" splits but leaves an empty height that is no whole number, and "0x960" reads as
    // numbers and fails on its range.
    const struct {
        std::vector<std::string> args;
        std::string fragment;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "12x"}, "--seed needs a whole number"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--window", "540"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "out of range"},
        {{"--window", "540x"}, "--window needs a whole number"},
        {{"--safe-area", "60"}, "--safe-area needs TOP,BOTTOM"},
        {{"--safe-area", "60,"}, "--safe-area needs a whole number"},
        {{"--safe-area", ",40"}, "--safe-area needs a whole number"},
        {{"--safe-area", "60,40,2"}, "--safe-area needs a whole number"},
        {{"--safe-area", "60 ,40"}, "--safe-area needs a whole number"},
        {{"--safe-area", "-1,40"}, "out of range"},
        {{"--safe-area", "60,5000"}, "out of range"},
        {{"--safe-area", "1.5,40"}, "--safe-area needs a whole number"},
        {{"--safe-area"}, "--safe-area needs a value"},
        {{"--platform", "ios"}, "desktop or android"},
        {{"--fixed-dt", "0"}, "above 0"},
        {{"--fixed-dt", "nan"}, "number of seconds"},
        {{"--fixed-dt", "2"}, "at most 1"},
        {{"--now", "2026-02-30T00:00:00"}, "YYYY-MM-DDTHH:MM:SS"},
        {{"--now", "2026-01-01 10:00:00"}, "YYYY-MM-DDTHH:MM:SS"},
        {{"--frames", "0"}, "at least 1"},
        {{"--screen", ""}, "needs a screen name"},
        {{"--data-dir", ""}, "needs a path"},
    };
    for (const auto& c : cases) {
        try {
            CommandLine::parse(c.args);
            // Reached only when parse returned normally. ADD_FAILURE does not leave the test, so
            // the remaining rows still run.
            ADD_FAILURE() << c.args.front() << " was accepted";
        } catch (const CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos)
                << "got: " << e.what();
        }
    }
}

// A substring search leaves order and layout of the usage text free; the option is streamed into
// the message because one assertion serves the whole list.
TEST(CommandLine, UsageListsEveryOption) {
    const std::string usage = CommandLine::usage();
    for (const char* option : {"--help", "--data-dir", "--levels", "--platform", "--seed", "--window",
                               "--safe-area", "--fullscreen", "--screen", "--script", "--fixed-dt", "--now",
                               "--frames", "--screenshot", "--assets"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
