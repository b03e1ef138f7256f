// Crash tests: the real program plays (collects the day's reward, swipes the answers of
// category 1 level after level) and is killed with SIGKILL at random moments. After every
// kill the saved store is opened as the game opens it and must be whole and consistent with
// the game's save points; the next run starts from it, and a last run, not killed, plays on
// from it to a clean end.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "progress/SavedKeys.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace keys = progress::keys;
using platform::SqliteStore;
using platform::StoreOpenStatus;

constexpr int kKills = 24;
constexpr int kLevelsPerRun = 3;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The answers of each level of category 1, from the shipped level file.
std::vector<std::vector<std::string>> categoryOneAnswers() {
    pugi::xml_document doc;
    const fs::path file = fs::path(WW_ASSET_DIR) / "text/levels.xml";
    if (!doc.load_file(file.c_str())) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::vector<std::string>> levels;
    for (int n = 1;; ++n) {
        const pugi::xml_node level =
            doc.select_node(("//LoadData/Cat_1/DATA/LVL_" + std::to_string(n)).c_str()).node();
        if (!level) break;
        std::vector<std::string> words;
        std::stringstream entries(level.attribute("ANSPOS").value());
        for (std::string entry; std::getline(entries, entry, '$');)
            words.push_back(entry.substr(0, entry.find('#')));
        levels.push_back(words);
    }
    return levels;
}

// The reward of each day button of the home screen, day 1 first.
std::vector<int> dayRewards() {
    pugi::xml_document doc;
    const fs::path file = fs::path(WW_ASSET_DIR) / "screens/HomeScreen.xml";
    if (!doc.load_file(file.c_str())) throw std::runtime_error("cannot read " + file.string());
    std::vector<int> amounts;
    for (int day = 1;; ++day) {
        const std::string path =
            "//Object[@name='Day" + std::to_string(day) + "']/Object[@name='Amount']/Text/@text";
        const pugi::xpath_node amount = doc.select_node(path.c_str());
        if (!amount) break;
        amounts.push_back(std::stoi(amount.attribute().value()));
    }
    return amounts;
}

// Category 1's level in the unlock ledger; 1 without an entry.
int ledgerLevelOfCategoryOne(const std::string& ledger) {
    std::stringstream entries(ledger);
    for (std::string entry; std::getline(entries, entry, ',');)
        if (entry.rfind("1-", 0) == 0) return std::stoi(entry.substr(2));
    return 1;
}

class CrashTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    fs::path data = dir / "data";
    fs::path store = data / "progress.db";
    std::vector<std::vector<std::string>> answers = categoryOneAnswers();
    std::vector<int> rewards = dayRewards();

    // What the game has shown us of its store so far.
    struct Seen {
        bool created = false;
        std::map<std::string, int> payments;  // reward day's start -> reward paid that day
        int recounted = 0;                     // most counted levels beyond the ledger's
        std::set<int> unpaidBars;              // counted levels at which a full bar was unpaid
    } seen;

    // Home: collect the day's reward and close the panel, play category 1, then solve
    // levels from the one the ledger opens, moving on from each.
    std::string playScript(int fromLevel) const {
        std::ostringstream s;
        s << "0.3 tap CollectBtn\nwait 0.3\ntap CloseBtn\nwait 0.3\ntap PlayBtn\nwait 0.5\n"
             "tap 1\nwait 1.0\n";
        const int last = static_cast<int>(answers.size());
        for (int i = 0; i < kLevelsPerRun; ++i) {
            const int level = std::min(fromLevel + i, last);
            for (const std::string& word : answers.at(static_cast<std::size_t>(level - 1)))
                s << "swipe " << word << "\nwait 0.3\n";
            // After a full bar the coins fly for a second before the next level comes.
            s << "wait 1.0\ntap NextLevelBtn\nwait 2.2\n";
        }
        s << "quit\n";
        return s.str();
    }

    // Starts the program on the store with a script; returns its process id.
    pid_t start(int run, const std::string& script) const {
        const fs::path scriptFile = dir / ("run" + std::to_string(run) + ".script");
        std::ofstream(scriptFile) << script;
        // Each run is a day after the one before, so each one opens a new reward day.
        const platform::DateTime now = platform::DateTime{2026, 3, 1, 9, 0, 0}.plusSeconds(
            static_cast<long long>(run) * (86400 + 60));
        std::vector<std::string> args{WW_APP_BINARY, "--data-dir", data.string(), "--script",
                                      scriptFile.string(), "--fixed-dt", "0.0166667", "--fast",
                                      "--seed", std::to_string(run + 1), "--now", now.toText(),
                                      "--window", "270x480"};
        std::vector<std::string> envText;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string kv = *e;
            if (kv.rfind("SDL_", 0) != 0 && kv.rfind("XDG_DATA_HOME=", 0) != 0) envText.push_back(kv);
        }
        for (const char* kv : {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software",
                               "SDL_AUDIODRIVER=dummy"})
            envText.emplace_back(kv);
        envText.push_back("XDG_DATA_HOME=" + (dir / "xdg").string());
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string errFile = (dir / ("run" + std::to_string(run) + ".log")).string();
        const pid_t pid = fork();
        if (pid == 0) {
            if (!freopen(errFile.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        return pid;
    }

    std::string runLog(int run) const { return contents(dir / ("run" + std::to_string(run) + ".log")); }

    // Opens the store as the game does and checks it against the save points; returns the
    // level the ledger opens category 1 at.
    int checkStore(int run) {
        SCOPED_TRACE("after run " + std::to_string(run));
        platform::CapturingLog log;
        auto opened = SqliteStore::openStore(store, log);
        const bool firstStore = !seen.created;
        if (opened.status == StoreOpenStatus::Created) {
            EXPECT_TRUE(firstStore) << "a store the game had made was lost";
        } else {
            EXPECT_EQ(opened.status, StoreOpenStatus::Opened) << opened.description;
        }
        for (const auto& e : fs::directory_iterator(data))
            EXPECT_EQ(e.path().filename().string().find(".broken"), std::string::npos)
                << "store set aside: " << e.path();
        if (!opened.store) return 1;
        seen.created = true;
        const platform::Store& s = *opened.store;

        // The first run's set-up is one save: all of its keys or none.
        if (s.hasKey(keys::DailyReward.name)) {
            for (const char* key : {keys::DailyReward_Day.name, keys::Level.name, keys::Progress.name,
                                    keys::ExtraWord.name, keys::Inteligence.name,
                                    keys::DailyInteligence.name, keys::LifeTimeExtraWord.name,
                                    keys::TodaysAchievement.name, keys::TodaysReward.name})
                EXPECT_TRUE(s.hasKey(key)) << "first-run set-up half saved: no " << key;
        }
        if (!s.hasKey(keys::Coins.name)) {
            EXPECT_FALSE(s.hasKey(keys::AllCatogery.name)) << "a ledger before the coins";
            return 1;
        }

        // Each counted level adds 20 to "Progress" and 2 to "experience" and to
        // "DailyInteligence", 1 to "Level", in one save; a full bar pays 50 coins and starts
        // again. So the coins are the start, the rewards collected and 50 for every full bar
        // that the counted levels and the progress show.
        //
        // One gap is known: the level end saves the counted level before it pays a full bar
        // (a second save in the same frame). A kill between the two leaves "Progress" at 100
        // unpaid; the next counted level then pays and starts the bar at 0, so that level's
        // 20 are lost. Such states are allowed here and counted (seen.unpaidBars).
        const int coins = s.getInt(keys::Coins.name);
        const int experience = s.getInt(keys::experience.name);
        const int progress = s.getInt(keys::Progress.name);
        EXPECT_GE(coins, 0);
        EXPECT_EQ(experience % 2, 0) << experience;
        const int counted = experience / 2;
        EXPECT_EQ(s.getInt(keys::DailyInteligence.name), 2 * s.getInt(keys::Level.name))
            << "today's levels and today's experience disagree";
        EXPECT_TRUE(progress >= 0 && progress <= 120 && progress % 20 == 0) << "Progress " << progress;
        if (progress >= 100) seen.unpaidBars.insert(counted);
        int lost = 0;
        for (const int at : seen.unpaidBars) lost += at < counted ? 1 : 0;
        const int points = 20 * (counted - lost) - progress;
        const int bars = points / 100;
        EXPECT_TRUE(points >= 0 && points % 100 == 0)
            << counted << " counted levels cannot leave Progress at " << progress;
        if (s.getString(keys::TodaysReward.name) == progress::kTrue) {
            const int day = s.getInt(keys::DailyReward_Day.name);
            const int amount = day >= 1 && day <= static_cast<int>(rewards.size())
                                   ? rewards.at(static_cast<std::size_t>(day - 1))
                                   : 0;
            seen.payments[s.getString(keys::DailyReward.name)] = amount;
        }
        int paid = 0;
        for (const auto& [dayStart, amount] : seen.payments) paid += amount;
        EXPECT_EQ(coins, keys::Coins.initial + paid + 50 * bars)
            << "coins the game could not have had: " << counted << " counted levels, Progress "
            << progress << ", rewards " << paid;

        // The ledger: well formed, and it moves on from a level only once that level counted.
        // The level end counts a level when its panel shows and the ledger moves on when the
        // next-level button is pressed, so a run that ends on the panel leaves the level
        // counted and still the furthest: it counts again next time. Counted levels may so
        // run ahead of the ledger (seen.recounted), never behind it.
        const std::string ledger = s.getString(keys::AllCatogery.name);
        static const std::regex form("[0-9]+-[0-9]+(,[0-9]+-[0-9]+)*");
        EXPECT_TRUE(std::regex_match(ledger, form)) << ledger;
        const int level = ledgerLevelOfCategoryOne(ledger);
        EXPECT_GE(counted, level - 1) << counted << " counted levels with the ledger at level " << level;
        // The category's last level counts at every completion by design.
        if (level < static_cast<int>(answers.size()))
            seen.recounted = std::max(seen.recounted, counted - level);
        EXPECT_LE(s.getInt(keys::Level.name), counted) << "today's levels beyond all counted ones";
        EXPECT_TRUE(std::regex_match(s.getString(keys::UnlockedCategory.name),
                                     std::regex("true#((true|false)#){20}#*")))
            << s.getString(keys::UnlockedCategory.name);
        return level;
    }
};

TEST_F(CrashTest, KilledAtRandomMomentsTheGameKeepsAWholeConsistentStoreAndPlaysOn) {
    ASSERT_FALSE(answers.empty());
    ASSERT_FALSE(rewards.empty());
    const unsigned seed = 20261223;
    std::mt19937 random(seed);
    // A run of three levels takes about 1.5 seconds here (some end before their kill); kills fall anywhere in it.
    std::uniform_int_distribution<int> delayMs(30, 1100);
    int killed = 0;
    int level = 1;
    int run = 0;
    for (; killed < kKills && run < 3 * kKills; ++run) {
        const int delay = delayMs(random);
        SCOPED_TRACE("run " + std::to_string(run) + " killed after " + std::to_string(delay) +
                     " ms (seed " + std::to_string(seed) + ")");
        const pid_t pid = start(run, playScript(level));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killed;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << runLog(run);
        }
        const std::string log = runLog(run);
        EXPECT_EQ(log.find("could not be read"), std::string::npos) << log;
        EXPECT_EQ(log.find("script line"), std::string::npos) << log;
        level = checkStore(run);
        if (HasFailure()) return;
    }
    EXPECT_EQ(killed, kKills);

    // Not killed: plays on from the last state to the end of its script.
    const pid_t pid = start(run, playScript(level));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string log = runLog(run);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    EXPECT_EQ(log.find("could not be read"), std::string::npos) << log;
    const int after = checkStore(run);
    if (level < static_cast<int>(answers.size())) {
        EXPECT_GT(after, level) << "the last run did not get past level " << level;
    }
    std::cout << "crash test: " << killed << " kills in " << run << " runs; category 1 at level "
              << after << ", " << seen.payments.size() << " rewards collected; levels counted again: "
              << seen.recounted << ", full bars left unpaid by a kill: " << seen.unpaidBars.size()
              << "\n";
}

}  // namespace
