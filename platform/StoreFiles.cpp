/*
 * Works on a SQLite store as plain files, treating the main file and its side files as one set.
 * brokenName finds a free timestamped name, which moveAside can then take as the target for
 * renaming the set. Copying uses raw descriptors and throws failures with their errno. The write
 * check changes nothing on disk: it asks about the file, then the side files, then the folder, and
 * reports the first refusal.
 */
#include "platform/StoreFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <system_error>

#include "platform/LocalClock.h"

namespace fs = std::filesystem;

namespace platform::store_files {

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool taken(const fs::path& candidate) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // taken.
    if (fs::exists(fs::symlink_status(candidate, ec))) return true;
    for (const char* suffix : kSideFileSuffixes) {
        if (fs::exists(fs::symlink_status(withSuffix(candidate, suffix), ec))) return true;
    }
    return false;
}

fs::path brokenName(const fs::path& path, const LocalClock& clock) {
    const DateTime t = clock.now();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, ".broken-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    const fs::path base = withSuffix(path, stamp);
    fs::path candidate = base;
    // Each try starts again from base: if it and its "-2" are taken, the next name ends in "-3",
    // not "-2-3".
    for (int n = 2; taken(candidate); ++n) candidate = withSuffix(base, "-" + std::to_string(n));
    return candidate;
}

void moveAside(const fs::path& path, const fs::path& target) {
    std::error_code ec;
    // A missing main file is skipped, so side files left without one are still moved.
    if (fs::exists(fs::symlink_status(path, ec))) fs::rename(path, target);
    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = withSuffix(path, suffix);
        if (fs::exists(fs::symlink_status(side, ec))) fs::rename(side, withSuffix(target, suffix));
    }
}

namespace {

// A file descriptor closed with its scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads errno, so call it straight after the failing call, before another can overwrite the value.
[[noreturn]] void failed(const char* what, const fs::path& file) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + file.string());
}

}  // namespace

void copyFile(const fs::path& from, const fs::path& to) {
    int in = -1;
    do in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    while (in < 0 && errno == EINTR);
    if (in < 0) failed("cannot read", from);
    const Fd source(in);
    int out = -1;
    // O_EXCL makes an existing target fail with EEXIST instead of being overwritten, and 0600
    // keeps the copy to its owner.
    do out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    while (out < 0 && errno == EINTR);
    if (out < 0) failed("cannot make", to);
    const Fd target(out);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(source.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed("cannot read", from);
        if (got == 0) return;
        // write may accept less than asked: if it takes 40000 of 65536 bytes, the next round sends
        // the remaining 25536 from offset 40000.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(target.get(), buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) failed("cannot write", to);
            done += put;
        }
    }
}

NotWritable notWritable(const std::string& part, int error) {
    if (error == EROFS)
        return {"its disk is mounted read-only",
                "Choose a data folder on a disk that can be written (--data-dir) to save again."};
    return {part + " is read-only", "Make the file and its folder writable to save again."};
}

NotWritable whyNotWritable(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};  // nothing to read, or not a file at all
    if (access(path.c_str(), R_OK) != 0) return {};  // SQLite says why it cannot be read
    if (access(path.c_str(), W_OK) != 0) return notWritable("the file", errno);
    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = withSuffix(path, suffix);
        if (fs::exists(side, ec) && access(side.c_str(), W_OK) != 0)
            return notWritable("its file " + side.filename().string(), errno);
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // SQLite creates and deletes side files here, which needs both write and search permission on
    // the folder; a bare file name means the current one.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return notWritable("its folder", errno);
    return {};
}

}  // namespace platform::store_files
