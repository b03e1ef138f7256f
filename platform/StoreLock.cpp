/*
 * Guards a store with an exclusive flock on a neighbouring file. take() opens that file, tries the
 * lock without blocking until the wait runs out, and on success hands the descriptor to a
 * StoreLock, whose destructor closes it and so frees the lock.
 */
#include "platform/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace platform {

namespace fs = std::filesystem;

fs::path StoreLock::fileFor(const fs::path& storePath) {
    fs::path lock = storePath;
    lock += ".lock";
    return lock;
}

StoreLock::Result StoreLock::take(const fs::path& storePath, std::chrono::milliseconds wait) {
    Result result;
    const fs::path file = fileFor(storePath);
    std::error_code ec;
    if (storePath.has_parent_path()) fs::create_directories(storePath.parent_path(), ec);
    int fd = -1;
    // Without O_CLOEXEC a program started from here would inherit the descriptor and could keep
    // the lock after this process lets go.
    do fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    // A folder this process may not write: an existing lock file is still taken for reading.
    if (fd < 0) {
        do fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
    }
    if (fd < 0) {
        result.detail = file.string() + ": " + std::strerror(errno);
        return result;
    }
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            result.outcome = Outcome::Taken;
            result.lock.reset(new StoreLock(fd));
            return result;
        }
        // Saved because close() may change errno before the detail is built.
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK) {
            // A file system without locks: the store is the only guard left.
            close(fd);
            result.detail = file.string() + ": " + std::strerror(error);
            return result;
        }
        // The deadline is checked after a try, so a zero wait still makes one attempt.
        if (std::chrono::steady_clock::now() >= until) {
            close(fd);
            result.outcome = Outcome::Held;
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace platform
