#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "tests/support/TempDir.h"

// A killed game never loses an acknowledged save and never shows half a save: the store's
// promise, checked by killing a child process (SIGKILL, no clean-up) while it works.

using platform::SqliteStore;
using platform::StoreOpenStatus;

namespace {

// A text that takes a few pages, different for every counter value.
std::string textFor(std::uint32_t counter) {
    return std::string(2000 + (counter % 5) * 1500, static_cast<char>('a' + counter % 26)) + "#" +
           std::to_string(counter);
}

// A child's side of a pipe: the numbers it has acknowledged.
class AckPipe {
public:
    AckPipe() {
        if (pipe(fds_) != 0) throw std::runtime_error("pipe failed");
    }
    ~AckPipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (fds_[0] >= 0) close(fds_[0]);
        fds_[0] = -1;
    }
    void closeWrite() {
        if (fds_[1] >= 0) close(fds_[1]);
        fds_[1] = -1;
    }
    // Child: nothing may throw or allocate much here, so a plain write.
    void send(std::uint32_t value) const {
        if (write(fds_[1], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(10);
    }
    // Parent: the next number, or nothing after the timeout or at the end.
    std::optional<std::uint32_t> receive(std::chrono::milliseconds timeout) const {
        pollfd p{fds_[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
        std::uint32_t value = 0;
        std::size_t got = 0;
        while (got < sizeof value) {
            const ssize_t n = read(fds_[0], reinterpret_cast<char*>(&value) + got, sizeof value - got);
            if (n <= 0) return std::nullopt;
            got += static_cast<std::size_t>(n);
        }
        return value;
    }

private:
    int fds_[2] = {-1, -1};
};

// Forks a child that runs `body` and never returns into the test.
template <typename Body>
pid_t forkChild(AckPipe& acks, Body body) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        acks.closeRead();
        try {
            body();
        } catch (...) {
            _exit(11);
        }
        _exit(0);
    }
    acks.closeWrite();
    return pid;
}

// Kills the child and says how it ended ("" when killed as planned).
std::string killAndReap(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return "waitpid failed";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "";
    if (WIFEXITED(status)) return "child exited with code " + std::to_string(WEXITSTATUS(status));
    return "child ended otherwise";
}

class SqliteStoreCrashTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::filesystem::path path = dir / "progress.db";
};

}  // namespace

TEST_F(SqliteStoreCrashTest, KilledBetweenSetAndSaveLeavesExactlyTheLastSavedState) {
    AckPipe acks;
    const pid_t pid = forkChild(acks, [&] {
        platform::CapturingLog log;
        auto opened = SqliteStore::openStore(path, log);
        if (!opened.store) _exit(12);
        auto& s = *opened.store;
        s.setInt("Coins", 100);
        s.setString("Sfx", "On");
        s.save();
        acks.send(1);
        s.setInt("Coins", 250);
        s.setString("Sfx", "Off");
        s.setInt("Progress", 40);
        acks.send(2);
        for (;;) pause();  // killed here, the changes only set
    });
    EXPECT_EQ(acks.receive(std::chrono::seconds(10)), 1u);
    EXPECT_EQ(acks.receive(std::chrono::seconds(10)), 2u);
    EXPECT_EQ(killAndReap(pid), "");

    platform::CapturingLog log;
    auto opened = SqliteStore::openStore(path, log);
    ASSERT_EQ(opened.status, StoreOpenStatus::Opened) << opened.description;
    EXPECT_EQ(opened.store->getInt("Coins"), 100);
    EXPECT_EQ(opened.store->getString("Sfx"), "On");
    EXPECT_FALSE(opened.store->hasKey("Progress"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteStoreCrashTest, KillsAtRandomMomentsOfASaveLoopLeaveAWholeAcknowledgedState) {
    constexpr int kKills = 60;
    std::mt19937 random(20261223);
    std::uint32_t lastAck = 0;
    int killedMidLoop = 0;

    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        AckPipe acks;
        const pid_t pid = forkChild(acks, [&] {
            platform::CapturingLog log;
            auto opened = SqliteStore::openStore(path, log);
            if (!opened.store) _exit(12);
            auto& s = *opened.store;
            auto counter = static_cast<std::uint32_t>(s.getInt("counter"));
            // Never outlive a parent that died: stop after a while on its own.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (std::chrono::steady_clock::now() < deadline) {
                ++counter;
                s.setInt("counter", static_cast<std::int32_t>(counter));
                s.setString("text", textFor(counter));
                s.setInt("copy", static_cast<std::int32_t>(counter));
                s.save();
                if (!s.lastSaveSucceeded()) _exit(13);
                acks.send(counter);
            }
        });

        // Half the kills land at once (often while the child opens the store), half
        // after it has saved at least once more.
        if (round % 2 == 1) {
            const auto first = acks.receive(std::chrono::seconds(10));
            ASSERT_TRUE(first.has_value()) << "the child never saved";
            lastAck = std::max(lastAck, *first);
            ++killedMidLoop;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ASSERT_EQ(killAndReap(pid), "");
        while (const auto ack = acks.receive(std::chrono::milliseconds(0))) lastAck = std::max(lastAck, *ack);

        platform::CapturingLog log;
        auto opened = SqliteStore::openStore(path, log);
        ASSERT_TRUE(opened.status == StoreOpenStatus::Opened || opened.status == StoreOpenStatus::Created)
            << opened.description;
        const auto& s = *opened.store;
        const auto counter = static_cast<std::uint32_t>(s.getInt("counter"));
        EXPECT_GE(counter, lastAck) << "an acknowledged save was lost";
        EXPECT_LE(counter, lastAck + 1) << "a save appeared that was never made";
        if (counter == 0) {
            EXPECT_FALSE(s.hasKey("text"));
        } else {
            EXPECT_EQ(s.getInt("copy"), static_cast<std::int32_t>(counter)) << "half a save";
            EXPECT_TRUE(s.getString("text") == textFor(counter)) << "half a save at " << counter;
        }
        EXPECT_TRUE(log.lines().empty());
        // The next child goes on from what is saved, not from what was acknowledged.
        lastAck = counter;
        if (HasFailure()) break;
    }
    EXPECT_EQ(killedMidLoop, kKills / 2);
    EXPECT_GT(lastAck, static_cast<std::uint32_t>(kKills / 2)) << "too few saves to prove anything";
}
