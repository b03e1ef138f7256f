// Ways a player could count a level twice or skip one, replayed with the real program and
// its automation script on the shipped game, then judged on the saved store: replays of the
// furthest level, two taps queued in one frame, two buttons of the panel at once, a quit on
// the panel and a second run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "tests/reliability/ProgressInvariants.h"
#include "tests/support/FileText.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    std::string script;  // after the opening of category 1's level 1
};

struct Row {
    const char* what;
    std::vector<Run> runs;
    int counted;           // levels counted in the end ("experience" / 2)
    int ledgerLevel;       // category 1's level in the ledger
};
// ctest lists a case by its description, the same on every run.
void PrintTo(const Row& c, std::ostream* os) { *os << c.what; }

class ScriptedPlay : public ::testing::TestWithParam<Row> {
protected:
    testing_support::TempDir dir;
    std::vector<std::vector<std::string>> answers =
        reliability::ProgressInvariants::answersOfCategoryOne();

    // Home: the day's reward (the first run of the day), then category 1.
    static std::string opening(int run) {
        return std::string(run == 0 ? "0.3 tap CollectBtn\nwait 0.3\ntap CloseBtn\n" : "") +
               "wait 0.3\ntap PlayBtn\nwait 0.5\ntap 1\nwait 1.0\n";
    }
    std::string solve(int level) const {
        std::string s;
        for (const std::string& word : answers.at(static_cast<std::size_t>(level - 1)))
            s += "swipe " + word + "\nwait 0.3\n";
        return s + "wait 1.0\n";
    }
    std::string expand(const std::string& text) const {
        std::string out;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("solve ", 0) == 0) {
                out += solve(std::stoi(line.substr(6)));
            } else {
                out += line + "\n";
            }
        }
        return out;
    }

    int play(int run, const std::string& body) const {
        const fs::path scriptFile = dir / ("run" + std::to_string(run) + ".script");
        std::ofstream(scriptFile) << opening(run) << expand(body) << "quit\n";
        std::vector<std::string> args{WW_APP_BINARY, "--data-dir", (dir / "data").string(), "--script",
                                      scriptFile.string(), "--fixed-dt", "0.0166667", "--fast",
                                      "--seed", "1", "--now", "2026-03-01T09:0" + std::to_string(run) + ":00",
                                      "--window", "270x480"};
        return testing_support::exitCodeOf(testing_support::startProgram(
            testing_support::headlessRun(args, dir / "xdg", dir / ("run" + std::to_string(run) + ".log"))));
    }
    std::string log(int run) const {
        return testing_support::fileText(dir / ("run" + std::to_string(run) + ".log"));
    }
};

TEST_P(ScriptedPlay, CountsEachLevelOnceAndSkipsNone) {
    const Row& row = GetParam();
    ASSERT_GE(answers.size(), 3u);
    for (std::size_t i = 0; i < row.runs.size(); ++i) {
        const int run = static_cast<int>(i);
        EXPECT_EQ(play(run, row.runs[i].script), 0) << log(run);
        EXPECT_EQ(log(run).find("script line"), std::string::npos) << log(run);
    }
    platform::CapturingLog openLog;
    auto opened = platform::SqliteStore::openStore(dir / "data" / "progress.db", openLog);
    ASSERT_TRUE(opened.store) << opened.description;
    const platform::Store& store = *opened.store;
    EXPECT_EQ(store.getInt("experience") / 2, row.counted);
    EXPECT_EQ(store.getInt("Level"), row.counted);
    EXPECT_EQ(store.getString("AllCatogery").rfind("1-" + std::to_string(row.ledgerLevel) + ",", 0), 0u)
        << store.getString("AllCatogery");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ScriptedPlay,
    ::testing::Values(
        Row{"ReplayFiveTimes",
            {{"solve 1\ntap ReplayBtn\nwait 1.5\nsolve 1\ntap ReplayBtn\nwait 1.5\nsolve 1\ntap ReplayBtn\n"
              "wait 1.5\nsolve 1\ntap ReplayBtn\nwait 1.5\nsolve 1\n"}},
            1, 2},
        Row{"TwoTapsOnNextInOneFrame", {{"solve 1\ntap NextLevelBtn\n& tap NextLevelBtn\nwait 1.5\n"}}, 1, 2},
        Row{"NextAndLevelsInOneFrame", {{"solve 1\ntap NextLevelBtn\n& tap LevelsBtn\nwait 1.5\n"}}, 1, 2},
        Row{"NextAndTheBackKeyInOneFrame", {{"solve 1\ntap NextLevelBtn\n& back\nwait 1.5\n"}}, 1, 2},
        // The game ends on the level's panel; the next run opens category 1 where the ledger
        // says and plays that level.
        Row{"QuitOnThePanelThenPlayOn", {{"solve 1\n"}, {"solve 2\n"}}, 2, 3}),
    [](const ::testing::TestParamInfo<Row>& param) { return std::string(param.param.what); });

}  // namespace
