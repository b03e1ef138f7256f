// What brings a player back, played by the real program with automation scripts and judged
// on the saved store: the first game's hand and tips, Continue after play in two
// categories, the bonus-word jar paying at exactly ten over a restart, and the daily puzzle
// paying once a day with its solved days. A swipe the wheel cannot spell ends a run with
// "script line", so a script that plays a level's answers also proves which level opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "progress/CalendarDate.h"
#include "progress/DailyPuzzleRecord.h"
#include "tests/reliability/ProgressInvariants.h"
#include "tests/support/FileText.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using reliability::ProgressInvariants;

const std::string kDailyPool = std::string(WW_TEST_FIXTURE_DIR) + "/levels/daily-pool.xml";
const std::string kJarLevels = std::string(WW_TEST_FIXTURE_DIR) + "/levels/jar-levels.xml";

// One run of the program: its script, the local time it starts at, more arguments.
struct ProgramRunOf {
    ProgramRunOf(std::string s, std::string n = "2026-03-01T09:00:00", std::vector<std::string> a = {})
        : script(std::move(s)), now(std::move(n)), args(std::move(a)) {}
    std::string script;
    std::string now;
    std::vector<std::string> args;
};

struct Flow {
    const char* what;
    std::vector<ProgramRunOf> runs;
    std::map<std::string, int> ints;           // saved integers afterwards
    std::map<std::string, std::string> texts;  // saved texts afterwards
};
void PrintTo(const Flow& f, std::ostream* os) { *os << f.what; }

// Words of a level of a file of the level file's form.
std::vector<std::string> wordsOf(const std::string& file, int category, int level, const char* attribute) {
    pugi::xml_document doc;
    doc.load_file(file.c_str());
    const pugi::xml_node node =
        doc.select_node(("//LoadData/Cat_" + std::to_string(category) + "/DATA/LVL_" + std::to_string(level)).c_str())
            .node();
    std::vector<std::string> words;
    std::stringstream entries(node.attribute(attribute).value());
    const std::string name = attribute;
    const char separator = name == "ANSPOS" ? '$' : ',';
    for (std::string entry; std::getline(entries, entry, separator);)
        if (!entry.empty()) words.push_back(entry.substr(0, entry.find('#')));
    return words;
}

std::string swipes(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += "swipe " + w + "\nwait 0.4\n";
    return s;
}

std::string solve(int category, int level) {
    return swipes(ProgressInvariants::answersOfCategory(category).at(static_cast<std::size_t>(level - 1))) +
           "wait 1.5\n";
}

// The daily puzzle of the day `now` begins, opened from home and solved.
std::string solveDaily(const std::string& now) {
    const auto date = progress::CalendarDate::of(*platform::DateTime::parse(now));
    const int level = progress::dailyLevelFor(date, 3);
    return "tap DailyPuzzleBtn\nwait 1.2\n" + swipes(wordsOf(kDailyPool, 1, level, "ANSPOS")) +
           "wait 1.5\ntap DailyHomeBtn\nwait 1.0\n";
}

const std::string kCollect = "0.5 tap CollectBtn\nwait 2.5\n";
const std::string kLevelsFile = std::string(WW_ASSET_DIR) + "/text/levels.xml";

// Three wrong words in a row on a level of the shipped file: two of its letters that are no
// word of it (its words have three letters or more).
std::string threeWrong(int category, int level) {
    std::vector<std::string> letters = wordsOf(kLevelsFile, category, level, "WORDSPLITARRAY");
    std::string s;
    int made = 0;
    for (std::size_t i = 0; i < letters.size() && made < 3; ++i)
        for (std::size_t j = 0; j < letters.size() && made < 3; ++j)
            if (i != j) {
                s += "swipe " + letters.at(i) + letters.at(j) + "\nwait 0.5\n";
                ++made;
            }
    return s;
}

class ReturnFlows : public ::testing::TestWithParam<Flow> {
protected:
    testing_support::TempDir dir;

    int play(int run, const ProgramRunOf& r) const {
        const fs::path scriptFile = dir / ("run" + std::to_string(run) + ".script");
        std::ofstream(scriptFile) << r.script << "quit\n";
        std::vector<std::string> args{WW_APP_BINARY, "--data-dir", (dir / "data").string(), "--script",
                                      scriptFile.string(), "--fixed-dt", "0.0166667", "--fast", "--seed", "1",
                                      "--now", r.now, "--window", "270x480", "--daily", kDailyPool};
        args.insert(args.end(), r.args.begin(), r.args.end());
        return testing_support::exitCodeOf(testing_support::startProgram(
            testing_support::headlessRun(args, dir / "xdg", dir / ("run" + std::to_string(run) + ".log"))));
    }
    std::string log(int run) const { return testing_support::fileText(dir / ("run" + std::to_string(run) + ".log")); }
};

TEST_P(ReturnFlows, LeaveTheStoreAsTheyShould) {
    const Flow& flow = GetParam();
    for (std::size_t i = 0; i < flow.runs.size(); ++i) {
        const int run = static_cast<int>(i);
        EXPECT_EQ(play(run, flow.runs[i]), 0) << log(run);
        EXPECT_EQ(log(run).find("script line"), std::string::npos) << log(run);
    }
    platform::CapturingLog openLog;
    auto opened = platform::SqliteStore::openStore(dir / "data" / "progress.db", openLog);
    ASSERT_TRUE(opened.store) << opened.description;
    for (const auto& [key, value] : flow.ints) EXPECT_EQ(opened.store->getInt(key), value) << key;
    for (const auto& [key, value] : flow.texts) EXPECT_EQ(opened.store->getString(key), value) << key;
}

// The start, three days' rewards and three daily puzzles.
int coinsAfterThreeDailies() {
    const std::vector<int> rewards = ProgressInvariants::dayRewardsOfHomeScreen();
    return 500 + rewards.at(0) + rewards.at(1) + rewards.at(2) + 3 * progress::DailyPuzzleRecord::kPayment;
}

INSTANTIATE_TEST_SUITE_P(
    Flows, ReturnFlows,
    ::testing::Values(
        // The hand leaves at the first find; the next level (one level done) shows the meaning
        // tip, three wrong words the hints; a restart shows none of them again, and the next
        // time stuck brings shuffle.
        Flow{"TipsOnceEachOverARestart",
             {{kCollect + "tap ContinueBtn\nwait 1.5\n" + solve(1, 1) + "tap NextLevelBtn\nwait 2.0\n" + threeWrong(1, 2)},
              {"1.0 tap ContinueBtn\nwait 1.5\n" + threeWrong(1, 2), "2026-03-01T09:05:00"}},
             {},
             {{"TipsSeen", "swipe#meaning#hints#shuffle#"}}},
        // Category 1 played, then category 2 unlocked and played; Continue then opens
        // category 2's furthest level, whose answers the script swipes.
        Flow{"ContinueAfterPlayInTwoCategories",
             {{kCollect + "tap ContinueBtn\nwait 1.5\n" + solve(1, 1) + "tap NextLevelBtn\nwait 2.0\nback\n"
               "wait 1.0\nback\nwait 1.5\ntap PlayBtn\nwait 0.5\ntap 2\nwait 0.4\ntap UnlockBtn\nwait 0.5\n"
               "tap 2\nwait 1.5\n" + solve(2, 1) + "tap NextLevelBtn\nwait 2.0\nback\nwait 1.0\nback\nwait 1.5\n"
               "tap ContinueBtn\nwait 1.5\n" + solve(2, 2)},
              {"1.0 tap ContinueBtn\nwait 1.5\n" + solve(2, 3), "2026-03-01T09:05:00"}},
             {{"LastCategory", 2}},
             {{"AllCatogery", "1-2,2-4,3-1,4-1,5-1,6-1,7-1,8-1,9-1,10-1"}}},
        // Nine extra words, a restart, the same nine again (given already) and a tenth: the
        // jar pays 25 coins once, at the tenth.
        Flow{"JarPaysAtExactlyTenOverARestart",
             {{"1.0 wait 0.5\n" + swipes({"AGE", "ALE", "GAL", "GEL", "LAG", "LEA", "NAG", "GALE", "GLEN"}), "2026-03-01T09:00:00",
               {"--levels", kJarLevels, "--start-level", "1", "1"}},
              {"1.0 wait 0.5\n" + swipes({"AGE", "ALE", "GAL", "GEL", "LAG", "LEA", "NAG", "GALE", "GLEN", "LANE"}),
               "2026-03-01T09:05:00", {"--levels", kJarLevels, "--start-level", "1", "1"}}},
             {{"BonusJar", 0}, {"Coins", 25}},
             {{"BonusJarWords", "1-1#AGE#ALE#GAL#GEL#LAG#LEA#NAG#GALE#GLEN#LANE#"}}},
        // The daily puzzle: solved, solved again the same day (nothing more), the next day,
        // and after a missed day.
        Flow{"DailyPuzzlePaysOnceADay",
             {{kCollect + solveDaily("2026-03-01T09:00:00") + solveDaily("2026-03-01T09:00:00")},
              {"0.5 tap CollectBtn\nwait 2.5\n" + solveDaily("2026-03-02T09:00:00"), "2026-03-02T09:00:00"},
              {"0.5 tap CollectBtn\nwait 2.5\n" + solveDaily("2026-03-04T09:00:00"), "2026-03-04T09:00:00"}},
             {{"Coins", coinsAfterThreeDailies()}},
             {{"DailySolved", "2026-03-01,2026-03-02,2026-03-04"}}}),
    [](const ::testing::TestParamInfo<Flow>& c) { return std::string(c.param.what); });

}  // namespace
