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
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "tests/reliability/ProgressInvariants.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::SqliteStore;
using platform::StoreOpenStatus;

constexpr int kKills = 24;
constexpr int kLevelsPerRun = 3;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CrashTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    fs::path data = dir / "data";
    fs::path store = data / "progress.db";
    std::vector<std::vector<std::string>> answers =
        reliability::ProgressInvariants::answersOfCategoryOne();
    reliability::ProgressInvariants invariants{
        reliability::ProgressInvariants::dayRewardsOfHomeScreen(), static_cast<int>(answers.size())};
    bool created = false;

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
        std::vector<std::string> args{
            WW_APP_BINARY, "--data-dir", data.string(), "--script", scriptFile.string(),
            "--fixed-dt",  "0.0166667",  "--fast",      "--seed",   std::to_string(run + 1),
            "--now",       now.toText(), "--window",    "270x480"};
        std::vector<std::string> envText;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string kv = *e;
            if (kv.rfind("SDL_", 0) != 0 && kv.rfind("XDG_DATA_HOME=", 0) != 0)
                envText.push_back(kv);
        }
        for (const char* kv :
             {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"})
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
            if (!freopen(errFile.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout))
                _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        return pid;
    }

    std::string runLog(int run) const {
        return contents(dir / ("run" + std::to_string(run) + ".log"));
    }

    // Opens the store as the game does and checks it against the save points; returns the
    // level the ledger opens category 1 at.
    int checkStore(int run) {
        SCOPED_TRACE("after run " + std::to_string(run));
        platform::CapturingLog log;
        auto opened = SqliteStore::openStore(store, log);
        if (opened.status == StoreOpenStatus::Created) {
            EXPECT_FALSE(created) << "a store the game had made was lost";
        } else {
            EXPECT_EQ(opened.status, StoreOpenStatus::Opened) << opened.description;
        }
        for (const auto& e : fs::directory_iterator(data))
            EXPECT_EQ(e.path().filename().string().find(".broken"), std::string::npos)
                << "store set aside: " << e.path();
        if (!opened.store) return 1;
        created = true;
        for (const std::string& problem : invariants.check(*opened.store)) ADD_FAILURE() << problem;
        return invariants.ledgerLevel();
    }
};

TEST_F(CrashTest, KilledAtRandomMomentsTheGameKeepsAWholeConsistentStoreAndPlaysOn) {
    ASSERT_FALSE(answers.empty());
    const unsigned seed = 20261223;
    std::mt19937 random(seed);
    // A run of three levels takes about 1.5 seconds here; kills fall anywhere in its first
    // second, so a run seldom ends before its kill.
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
              << after << ", " << invariants.rewardsCollected() << " rewards collected\n";
}

}  // namespace
