#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// One game at a time on a saved store: an exclusive lock on "<store>.lock", held for as long
// as the object lives (the system lets it go when the process ends, however it ends). The
// lock file itself stays; it holds nothing.
class StoreLock {
public:
    enum class Outcome {
        Taken,     // this process owns the store
        Held,      // another process does
        Unlocked,  // no lock can be had there (no folder, a read-only one): nobody can save
    };
    struct Result {
        Outcome outcome = Outcome::Unlocked;
        std::unique_ptr<StoreLock> lock;  // set when Taken
        std::string detail;               // why, when Unlocked
    };

    // Tries for up to `wait` (a copy that is quitting lets go within it).
    static Result take(const std::filesystem::path& storePath, std::chrono::milliseconds wait);

    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    static std::filesystem::path fileFor(const std::filesystem::path& storePath);

private:
    explicit StoreLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform
