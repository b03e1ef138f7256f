// The level tools' argument walk: options with values and flags in any order, and the
// messages and exit status of a missing value, an unknown argument and an unwritable output.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"
#include "tools/levelkit/CommandLine.h"

namespace {

using levelkit::CommandLine;

// argv as main gets it, the strings kept alive by the caller's vector.
std::vector<char*> argvOf(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    // main's argv ends in a null pointer that argc does not count, so the tests pass the number of
    // words and not argv.size().
    argv.push_back(nullptr);
    return argv;
}

void usage(std::ostream& out) { out << "usage: tool [options]\n"; }

TEST(CommandLine, WalksOptionsTheirValuesAndFlags) {
    // The second --output has an empty value, which must still count as its value and not as
    // missing, and --fast stands before another option to show that a flag takes nothing from what
    // follows.
    std::vector<std::string> words{"tool", "--output", "out.txt", "--fast", "--output", "", "-h"};
    std::vector<char*> argv = argvOf(words);
    CommandLine args("tool", static_cast<int>(words.size()), argv.data());
    std::vector<std::string> seen;
    while (args.next()) {
        if (args.is("--output")) {
            seen.push_back("output=" + args.value());
        } else {
            seen.push_back(args.arg() + (args.isHelp() ? " help" : ""));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"output=out.txt", "--fast", "output=", "-h help"}));
    // Asking again after the end must stay false rather than step past argc.
    EXPECT_FALSE(args.next());

    std::vector<std::string> none{"tool"};
    std::vector<char*> noArgv = argvOf(none);
    EXPECT_FALSE(CommandLine("tool", 1, noArgv.data()).next());
}

TEST(CommandLineDeathTest, AMissingValueEndsTheRunWithStatusTwo) {
    std::vector<std::string> words{"levelgen", "--seed"};
    std::vector<char*> argv = argvOf(words);
    CommandLine args("levelgen", 2, argv.data());
    ASSERT_TRUE(args.next());
    // EXPECT_EXIT runs the call in a child process, so here args still stands at --seed and the
    // next check can ask for its value again, this time with its own words for what is missing.
    EXPECT_EXIT(args.value(), ::testing::ExitedWithCode(2), "^levelgen: --seed needs a value\n$");
    EXPECT_EXIT(args.value("a folder"), ::testing::ExitedWithCode(2), "levelgen: --seed needs a folder\n");
}

TEST(CommandLine, AnUnknownArgumentIsNamedBeforeTheUsage) {
    std::vector<std::string> words{"meaninggen", "--bogus"};
    std::vector<char*> argv = argvOf(words);
    CommandLine args("meaninggen", 2, argv.data());
    ASSERT_TRUE(args.next());
    std::ostringstream err;
    // The message goes to std::cerr, so its buffer is swapped for the call and put back before the
    // checks; left in place it would dangle once err is destroyed.
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    const int status = args.unknown(usage);
    std::cerr.rdbuf(old);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.str(), "meaninggen: unknown argument \"--bogus\"\nusage: tool [options]\n");
}

TEST(CommandLine, WritesTheFileOrSaysItCannot) {
    testing_support::TempDir dir;
    const std::string file = (dir / "out.txt").string();
    ASSERT_TRUE(levelkit::writeOrPrint("tool", file, "a\nb\n"));
    EXPECT_EQ(testing_support::fileText(file), "a\nb\n");

    // The folder "missing" is not created, so the file cannot be opened: the result is false and
    // the message names the path.
    const std::string nowhere = (dir / "missing" / "out.txt").string();
    std::ostringstream err;
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    const bool written = levelkit::writeOrPrint("tool", nowhere, "text");
    std::cerr.rdbuf(old);
    EXPECT_FALSE(written);
    EXPECT_EQ(err.str(), "tool: cannot write " + nowhere + "\n");
}

TEST(CommandLine, NoPathPrintsTheText) {
    std::ostringstream out;
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    // An empty path means standard output, with no newline added to the text.
    const bool written = levelkit::writeOrPrint("tool", "", "the text");
    std::cout.rdbuf(old);
    EXPECT_TRUE(written);
    EXPECT_EQ(out.str(), "the text");
}

}  // namespace
