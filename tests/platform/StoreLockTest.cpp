#include "platform/StoreLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>

#include "tests/support/TempDir.h"

// One game at a time on a store: the lock is exclusive, also within one process, goes with
// its owner, and a start meeting a copy that is quitting waits for it to let go.

namespace fs = std::filesystem;
using platform::StoreLock;
using Outcome = StoreLock::Outcome;
using namespace std::chrono_literals;

TEST(StoreLock, OneOwnerAtATimeAndTheNextOnceItLetsGo) {
    const testing_support::TempDir dir;
    const fs::path store = dir / "data" / "progress.db";
    auto first = StoreLock::take(store, 0ms);
    ASSERT_EQ(first.outcome, Outcome::Taken) << first.detail;
    EXPECT_TRUE(fs::exists(StoreLock::fileFor(store))) << "the folder is made for it";

    const auto second = StoreLock::take(store, 100ms);
    EXPECT_EQ(second.outcome, Outcome::Held);
    EXPECT_EQ(second.lock, nullptr);

    // A copy that quits during the wait hands the store over.
    std::thread quitting([&] {
        std::this_thread::sleep_for(150ms);
        first.lock.reset();
    });
    const auto third = StoreLock::take(store, 5000ms);
    quitting.join();
    EXPECT_EQ(third.outcome, Outcome::Taken);
}

TEST(StoreLock, AKilledOwnerLetsGo) {
    const testing_support::TempDir dir;
    const fs::path store = dir / "progress.db";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        const auto held = StoreLock::take(store, 0ms);
        const char taken = held.outcome == Outcome::Taken ? 'y' : 'n';
        (void)!write(ready[1], &taken, 1);
        pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    EXPECT_EQ(StoreLock::take(store, 0ms).outcome, Outcome::Held) << "another process holds it";
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(StoreLock::take(store, 0ms).outcome, Outcome::Taken);
    close(ready[0]);
    close(ready[1]);
}

TEST(StoreLock, NoLockWhereNoFolderCanBeMade) {
    const testing_support::TempDir dir;
    { std::ofstream(dir / "afile") << "x"; }
    const auto result = StoreLock::take(dir / "afile" / "progress.db", 0ms);
    EXPECT_EQ(result.outcome, Outcome::Unlocked);
    EXPECT_NE(result.detail.find("afile"), std::string::npos) << result.detail;
}
