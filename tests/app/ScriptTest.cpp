// Reading automation scripts: each command's form, times, comments, and faults with their line.
#include <gtest/gtest.h>

#include <string>

#include "app/Script.h"

namespace {

using app::Script;
using app::ScriptCommand;
using app::ScriptError;
using K = ScriptCommand::Kind;

// The times rise from 0.5 to 2 because a time before that of an earlier line is refused. Lines
// without a time simply follow the one before.
TEST(Script, ReadsEveryCommand) {
    const Script s = Script::parse(
        "# a run\n"
        "\n"
        "0.5 down 100 200.5\n"
        "move 300 400   # finger moves\n"
        "up\n"
        "1 back\n"
        "1.5 tap Shuffle Button\n"
        "swipe CAT\n"
        "wait 0.25\n"
        "2 shot out/one.png\n"
        "sound click_v1\n"
        "resize 1060 600\n"
        "\tquit\r\n");
    const auto& c = s.commands();
    // Thirteen lines give eleven commands: the comment and the blank line leave nothing behind but
    // still count as lines.
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].kind, K::Down);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(*c[0].at, 0.5);
    EXPECT_EQ(c[0].point, (engine::Vec2{100, 200.5f}));
    EXPECT_EQ(c[1].kind, K::Move);
    // No time is kept as an empty value, not as 0, so the runner can tell "after the command
    // before" from "at 0 s".
    EXPECT_FALSE(c[1].at);
    EXPECT_EQ(c[1].point, (engine::Vec2{300, 400}));
    EXPECT_EQ(c[2].kind, K::Up);
    EXPECT_EQ(c[3].kind, K::Back);
    EXPECT_EQ(c[4].kind, K::Tap);
    EXPECT_EQ(c[4].text, "Shuffle Button");  // names keep their inner spaces
    EXPECT_EQ(c[5].kind, K::Swipe);
    EXPECT_EQ(c[5].text, "CAT");
    EXPECT_EQ(c[6].kind, K::Wait);
    EXPECT_DOUBLE_EQ(c[6].seconds, 0.25);
    EXPECT_EQ(c[7].kind, K::Shot);
    EXPECT_EQ(c[7].text, "out/one.png");
    EXPECT_EQ(c[8].kind, K::Sound);
    EXPECT_EQ(c[9].kind, K::Resize);
    EXPECT_EQ(c[9].width, 1060);
    EXPECT_EQ(c[9].height, 600);
    // The tab before the word and the carriage return after it must both be dropped, or the
    // command would not be recognised.
    EXPECT_EQ(c[10].kind, K::Quit);
    EXPECT_EQ(c[10].line, 13);
}

TEST(Script, FaultsNameTheirLine) {
    // Each row gives a text, the line to blame and a piece of the message. A first word that
    // begins like a number is judged as a time, so "1.5s back" is a bad time and not an unknown
    // command. Since up takes an optional finger, "up now" fails on the finger and not on the
    // number of arguments. "resize 540 1e9" is refused because sizes are plain whole numbers, from
    // 1 to 16384.
    const struct {
        const char* text;
        int line;
        const char* fragment;
    } cases[] = {
        {"jump 1 2", 1, "unknown command 'jump'"},
        {"# ok\ndown 1", 2, "down takes 2 or 3 arguments, not 1"},
        {"down 1 2 10", 1, "finger '10' is not 0 to 9"},
        {"down 1 2 -1", 1, "finger '-1' is not 0 to 9"},
        {"up 1.5", 1, "finger '1.5' is not 0 to 9"},
        {"& back", 1, "& joins the line before it"},
        {"back\n&", 2, "& needs a command"},
        {"back\n& 2 back", 2, "takes no time"},
        {"back\n& swipe CAT", 2, "cannot follow &"},
        {"down 1 y", 1, "two numbers"},
        {"down 5e40 1500", 1, "two numbers"},  // beyond a float: a point at infinity
        {"move 1 -1e39", 1, "two numbers"},
        {"move 1 2 3 4", 1, "takes 2 or 3 arguments"},
        {"up now", 1, "finger 'now' is not 0 to 9"},
        {"up 1 2", 1, "up takes 0 or 1 arguments"},
        {"tap", 1, "tap needs a name"},
        {"swipe", 1, "swipe takes 1 argument"},
        {"swipe C A", 1, "swipe takes 1 argument"},
        {"wait", 1, "wait takes 1 argument"},
        {"wait -1", 1, "wait needs a number of seconds"},
        {"wait soon", 1, "wait needs a number of seconds"},
        {"shot", 1, "shot needs a name"},
        {"1.5", 1, "a time needs a command"},
        {"2 back\n1 back", 2, "before the time of an earlier line"},
        {"-1 back", 1, "is negative"},
        {"1.5s back", 1, "'1.5s' is not a time"},
        {"quit now", 1, "quit takes 0 arguments"},
        {"resize 540", 1, "resize takes 2 arguments"},
        {"resize 540 960 2", 1, "resize takes 2 arguments"},
        {"resize 540.5 960", 1, "whole points, 1 to 16384, not '540.5'"},
        {"resize 0 960", 1, "not '0'"},
        {"resize 540 -960", 1, "not '-960'"},
        {"resize 540 16385", 1, "not '16385'"},
        {"resize 540 1e9", 1, "not '1e9'"},
        {"resize wide 960", 1, "not 'wide'"},
    };
    for (const auto& c : cases) {
        try {
            Script::parse(c.text);
            // Only reached when the text was accepted; the loop goes on, so one run reports every
            // row that fails.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << "got: " << e.what();
            // The line must be in the message as well as in line(), for whoever sees only the
            // printed text.
            EXPECT_NE(std::string(e.what()).find("script line " + std::to_string(c.line)), std::string::npos);
        }
    }
}

TEST(Script, FingersAndJoinedLines) {
    // The & may have blanks before it and needs none after it, as "&up 7" shows.
    const Script s = Script::parse(
        "down 1 2 7\n"
        "  & move 3 4 9\n"
        "&up 7\n"
        "1 up\n"
        "& tap Next   # in the same frame as the line before\n");
    const auto& c = s.commands();
    ASSERT_EQ(c.size(), 5u);
    // A down, move or up takes the finger written at its end. The plain "up" and the tap name none
    // and get finger 0.
    const int fingers[] = {7, 9, 7, 0, 0};
    // The mark sits on the later line of a pair: a true entry means "in the frame of the command
    // before", which is why the first can never have it.
    const bool joined[] = {false, true, true, false, true};
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].finger, fingers[i]) << i;
        EXPECT_EQ(c[i].sameFrame, joined[i]) << i;
    }
    EXPECT_EQ(c[1].point, (engine::Vec2{3, 4}));
    EXPECT_DOUBLE_EQ(*c[3].at, 1.0);
    // The comment and the blanks before it are cut off; left in, they would become part of the
    // object's name.
    EXPECT_EQ(c[4].text, "Next");
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    EXPECT_TRUE(Script::parse("").commands().empty());
    // Lines of blanks only, or with a tab before the comment sign, count as empty too.
    EXPECT_TRUE(Script::parse("# nothing\n   \n\t# still nothing\n").commands().empty());
}

TEST(Script, MissingFileIsAnError) {
    // An unreadable file must not pass for an empty script, which is valid and does nothing.
    EXPECT_THROW(Script::load("/nonexistent/script.txt"), std::runtime_error);
}

}  // namespace
