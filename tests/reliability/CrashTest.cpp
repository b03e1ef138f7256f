// Crash tests: the real program plays (collects the day's reward, then plays a category it has
// unlocked, unlocks the next one, or watches a video for coins first, and swipes the extra
// words, which fill the bonus-word jar, and the answers level after level) and is killed
// with SIGKILL at random moments. After every kill the saved store is opened as the game
// opens it and must be whole and consistent with the game's save points; the next run
// starts from it, and a last run, not killed, plays on from it to a clean end. WW_CRASH_KILLS and WW_CRASH_SEED choose another number of kills and another seed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "tests/reliability/ProgressInvariants.h"
#include "tests/support/FileText.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::SqliteStore;
using platform::StoreOpenStatus;

constexpr int kDefaultKills = 24;
constexpr unsigned kDefaultSeed = 20261223;
constexpr int kLevelsPerRun = 3;
// A video run plays two levels: a third completion would bring an interstitial ad.
constexpr int kLevelsPerVideoRun = 2;

// A whole number from the environment, or the default.
long long fromEnvironment(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    return end != nullptr && *end == '\0' && value > 0 ? value : fallback;
}

// What a run does before it plays.
enum class Errand { Play, Unlock, Video };

class CrashTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    fs::path data = dir / "data";
    fs::path store = data / "progress.db";
    std::vector<std::vector<std::string>> answers =
        reliability::ProgressInvariants::answersOfCategoryOne();
    reliability::ProgressInvariants invariants{
        reliability::ProgressInvariants::dayRewardsOfHomeScreen(), static_cast<int>(answers.size())};
    bool saved = false;  // a check has seen the game's first save
    int videoRuns = 0;

    // Home: collect the day's reward and close the panel; for a video, open the free coins
    // offer, watch and close the video after its reward; open the categories, unlock the
    // category first if that is the errand, play it, then solve levels from the one the
    // ledger opens, moving on from each.
    std::string playScript(Errand errand, int category) const {
        std::ostringstream s;
        s << "0.3 tap CollectBtn\nwait 0.3\ntap CloseBtn\nwait 0.3\n";
        if (errand == Errand::Video)
            s << "tap AddCoinBtn\nwait 0.4\ntap WatchBtn\nwait 2.6\ntap AdClose\nwait 1.5\n";
        s << "tap PlayBtn\nwait 0.5\n";
        if (errand == Errand::Unlock) s << "tap " << category << "\nwait 0.4\ntap UnlockBtn\nwait 0.5\n";
        s << "tap " << category << "\nwait 1.0\n";
        const auto levels = reliability::ProgressInvariants::answersOfCategory(category);
        const auto extras = reliability::ProgressInvariants::extrasOfCategory(category);
        const int last = static_cast<int>(levels.size());
        const int from = std::min(invariants.ledgerLevel(category), last);
        const int count = errand == Errand::Video ? kLevelsPerVideoRun : kLevelsPerRun;
        for (int i = 0; i < count; ++i) {
            const int level = std::min(from + i, last);
            // The extra words first, into the bonus-word jar (a kill may fall in its coins'
            // flight), then the answers.
            for (const std::string& word : extras.at(static_cast<std::size_t>(level - 1)))
                s << "swipe " << word << "\nwait 0.3\n";
            for (const std::string& word : levels.at(static_cast<std::size_t>(level - 1)))
                s << "swipe " << word << "\nwait 0.3\n";
            // After a full bar the coins fly for a second before the next level comes.
            s << "wait 1.0\ntap NextLevelBtn\nwait 2.2\n";
        }
        s << "quit\n";
        return s.str();
    }

    // The next run's errand and category, from the last state checked: a locked category
    // next in line is unlocked when the coins allow it, videos come now and then, else an
    // unlocked category is played.
    std::pair<Errand, int> nextRun(std::mt19937& random) const {
        int firstLocked = 0;
        std::vector<int> open;
        for (int c = 1; c <= 21; ++c) {
            if (invariants.unlocked(c))
                open.push_back(c);
            else if (firstLocked == 0)
                firstLocked = c;
        }
        const int roll = static_cast<int>(random() % 6);
        if (roll == 0 && firstLocked != 0 &&
            invariants.coins() > reliability::ProgressInvariants::priceOfCategory(firstLocked))
            return {Errand::Unlock, firstLocked};
        const int category = open.at(random() % open.size());
        return {roll == 1 ? Errand::Video : Errand::Play, category};
    }

    // Starts the program on the store with a script; returns its process id.
    pid_t start(int run, const std::string& script, bool phone = false) const {
        const fs::path scriptFile = dir / ("run" + std::to_string(run) + ".script");
        std::ofstream(scriptFile) << script;
        // Each run is a day after the one before, so each one opens a new reward day.
        const platform::DateTime now = platform::DateTime{2026, 3, 1, 9, 0, 0}.plusSeconds(
            static_cast<long long>(run) * (86400 + 60));
        std::vector<std::string> args{
            WW_APP_BINARY, "--data-dir", data.string(), "--script", scriptFile.string(),
            "--fixed-dt",  "0.0166667",  "--fast",      "--seed",   std::to_string(run + 1),
            "--now",       now.toText(), "--window",    "270x480"};
        // Videos play on a phone only; there the simulated network serves them.
        if (phone) args.insert(args.end(), {"--platform", "android"});
        return testing_support::startProgram(
            testing_support::headlessRun(args, dir / "xdg", dir / ("run" + std::to_string(run) + ".log")));
    }

    // A second copy of the game started on the same store while a run plays: it must end
    // at once, saying so, or (once the run is gone) own the store and play as any start.
    pid_t startSecondCopy(int run) const {
        const platform::DateTime now = platform::DateTime{2026, 3, 1, 9, 0, 0}.plusSeconds(
            static_cast<long long>(run) * (86400 + 60));
        std::vector<std::string> args{WW_APP_BINARY, "--data-dir", data.string(), "--frames", "3", "--fast",
                                      "--now",       now.toText(), "--window",  "270x480"};
        return testing_support::startProgram(
            testing_support::headlessRun(args, dir / "xdg", dir / ("second" + std::to_string(run) + ".log")));
    }

    std::string runLog(int run) const {
        return testing_support::fileText(dir / ("run" + std::to_string(run) + ".log"));
    }

    // Opens the store as the game does and checks it against the save points.
    void checkStore(int run) {
        SCOPED_TRACE("after run " + std::to_string(run));
        platform::CapturingLog log;
        auto opened = SqliteStore::openStore(store, log);
        // A game killed before its first save leaves no store, or an empty file.
        if (opened.status == StoreOpenStatus::Created) {
            EXPECT_FALSE(saved) << "a store the game had saved was lost";
        } else {
            EXPECT_EQ(opened.status, StoreOpenStatus::Opened) << opened.description;
        }
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        for (const auto& e : fs::directory_iterator(data))
            EXPECT_EQ(e.path().filename().string().find(".broken"), std::string::npos)
                << "store set aside: " << e.path();
        if (!opened.store) return;
        saved = saved || opened.store->hasKey("Coins");
        for (const std::string& problem : invariants.check(*opened.store, videoRuns)) ADD_FAILURE() << problem;
    }
};

TEST_F(CrashTest, KilledAtRandomMomentsTheGameKeepsAWholeConsistentStoreAndPlaysOn) {
    ASSERT_FALSE(answers.empty());
    const int kills = static_cast<int>(fromEnvironment("WW_CRASH_KILLS", kDefaultKills));
    const auto seed = static_cast<unsigned>(fromEnvironment("WW_CRASH_SEED", kDefaultSeed));
    std::mt19937 random(seed);
    // A run of three levels takes about 1.5 seconds here, a video adds about 5: kills fall
    // anywhere in the first second of a run, or of its first six with a video, so a run
    // seldom ends before its kill.
    std::uniform_int_distribution<int> delayMs(30, 1100);
    std::uniform_int_distribution<int> videoDelayMs(30, 6000);
    int killed = 0;
    int run = 0;
    std::map<Errand, int> errands;
    std::set<int> played;
    // Second copies draw from a generator of their own: the runs' errands and kills stay
    // those of the seed without them.
    std::mt19937 copies(seed + 1);
    std::uniform_int_distribution<int> percent(0, 99);
    int secondCopies = 0, secondCopiesRefused = 0;
    // A run may end before its kill (a quick run, a slow start): a healthy game needs about
    // 2.6 runs a kill here, so the cap leaves room for a busy machine.
    for (; killed < kills && run < 10 * kills; ++run) {
        const auto [errand, category] = nextRun(random);
        const bool video = errand == Errand::Video;
        const int delay = video ? videoDelayMs(random) : delayMs(random);
        SCOPED_TRACE("run " + std::to_string(run) + " (category " + std::to_string(category) +
                     (video ? ", a video" : errand == Errand::Unlock ? ", unlocked first" : "") + ") killed after " +
                     std::to_string(delay) + " ms (WW_CRASH_SEED=" + std::to_string(seed) + ")");
        ++errands[errand];
        played.insert(category);
        if (video) ++videoRuns;
        const pid_t pid = start(run, playScript(errand, category), video);
        ASSERT_GT(pid, 0);
        // Now and then a second copy on the same store, started while the run plays; the
        // kill may come while it waits for the store, so the store is handed over.
        pid_t second = -1;
        if (percent(copies) < 20) {
            const int before = delay / 2;
            std::this_thread::sleep_for(std::chrono::milliseconds(before));
            second = startSecondCopy(run);
            ASSERT_GT(second, 0);
            ++secondCopies;
            std::this_thread::sleep_for(std::chrono::milliseconds(delay - before));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        }
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (second > 0) {
            const int code = testing_support::exitCodeOf(second);
            const std::string secondLog = testing_support::fileText(dir / ("second" + std::to_string(run) + ".log"));
            const bool refused = secondLog.find("Wordwheel is already running with this progress") != std::string::npos;
            EXPECT_TRUE(code == 0 ? !refused : code == 1 && refused) << "exit code " << code << "\n" << secondLog;
            secondCopiesRefused += refused ? 1 : 0;
        }
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killed;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                      : "signal " + std::to_string(WTERMSIG(status)))
                << "\n" << runLog(run);
        }
        const std::string log = runLog(run);
        EXPECT_EQ(log.find("could not be read"), std::string::npos) << log;
        EXPECT_EQ(log.find("script line"), std::string::npos) << log;
        checkStore(run);
        if (HasFailure()) return;
    }
    EXPECT_EQ(killed, kills);

    // Not killed: plays on from the last state to the end of its script.
    const int before = invariants.ledgerLevel(1);
    const pid_t pid = start(run, playScript(Errand::Play, 1));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string log = runLog(run);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    EXPECT_EQ(log.find("could not be read"), std::string::npos) << log;
    checkStore(run);
    if (before <= static_cast<int>(answers.size())) {
        EXPECT_GT(invariants.ledgerLevel(1), before) << "the last run did not get past level " << before;
    }
    int unlocked = 0;
    for (int c = 2; c <= 21; ++c) unlocked += invariants.unlocked(c) ? 1 : 0;
    std::cout << "crash test (WW_CRASH_SEED=" << seed << "): " << killed << " kills in " << run << " runs; "
              << errands[Errand::Play] << " plays, " << errands[Errand::Unlock] << " unlocks, "
              << errands[Errand::Video] << " videos; " << secondCopies << " second copies (" << secondCopiesRefused
              << " refused); " << played.size() << " categories played, " << unlocked
              << " unlocked; category 1 at level " << invariants.ledgerLevel(1) << ", "
              << invariants.rewardsCollected() << " rewards collected, " << invariants.videoCoins() / 50
              << " videos paid, " << invariants.jarCoins() / 25 << " full jars paid\n";
}

}  // namespace
