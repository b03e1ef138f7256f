#pragma once
#include <filesystem>
#include <memory>

#include "app/Options.h"

namespace platform {
class Log;
class Store;
class StoreLock;
}  // namespace platform

namespace app {

// Where a run keeps its progress, and the store opened there: the player's data folder, or
// a scratch folder of the run's own when its options change the rules or the clock (so the
// player's progress is never touched), taken with a lock so that one copy plays on it.
class ProgressPlace {
public:
    // Chooses the folder, takes its lock and opens the store (in memory, read-only, when no
    // folder or no store could be had). heldElsewhere() tells of another copy on it.
    ProgressPlace(const Options& options, platform::Log& log);
    ~ProgressPlace();
    ProgressPlace(const ProgressPlace&) = delete;
    ProgressPlace& operator=(const ProgressPlace&) = delete;

    // Another running copy holds the store: this one must end (nothing was opened).
    bool heldElsewhere() const { return heldElsewhere_; }
    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& storePath() const { return storePath_; }
    // The run's own folder, to remove at its end; empty when it plays on the player's.
    const std::filesystem::path& scratchFolder() const { return scratchFolder_; }
    // The store and its lock, handed over once (the lock must outlive the store).
    std::unique_ptr<platform::StoreLock> takeLock();
    std::unique_ptr<platform::Store> takeStore();

private:
    void chooseFolder(const Options& options, platform::Log& log);
    void openStore(const Options& options, platform::Log& log);

    std::filesystem::path folder_;
    std::filesystem::path storePath_;
    std::filesystem::path scratchFolder_;
    std::unique_ptr<platform::StoreLock> lock_;
    std::unique_ptr<platform::Store> store_;
    bool heldElsewhere_ = false;
};

}  // namespace app
