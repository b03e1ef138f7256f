/*
 * Settles where a run's progress lives and opens the store there, falling back to one in memory.
 * The constructor's order matters: chooseFolder sets folder_, the lock is taken on the store's
 * path, and only then does openStore touch the file. An empty folder_ is the signal between these
 * steps that there is no disk to use. When another copy holds the lock, construction stops early
 * and store_ stays null, so heldElsewhere() must be asked before takeStore().
 */
#include "app/ProgressPlace.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/DurableStore.h"
#include "content/CategoryNames.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"
#include "platform/StoreLock.h"
#include "progress/FlagList.h"
#include "progress/SavedKeys.h"

namespace app {

namespace {

// How long a second start waits for a copy that is quitting to let go of the store.
constexpr std::chrono::milliseconds kStoreLockWait{2000};

// The options that change the rules or the clock, as written on the command line.
std::vector<std::string> rulesOptions(const Options& o) {
    // The list does two jobs: an empty one means an ordinary run, and otherwise the names go into
    // the log message. The closing paragraph of CommandLine::usage lists the same options.
    std::vector<std::string> named;
    if (!o.levels.empty()) named.emplace_back("--levels");
    if (o.now) named.emplace_back("--now");
    if (o.startLevel) named.emplace_back("--start-level");
    if (o.seed) named.emplace_back("--seed");
    if (!o.script.empty()) named.emplace_back("--script");
    if (o.unlockAll) named.emplace_back("--unlock-all");
    return named;
}

std::filesystem::path dataFolder(const Options& o, platform::Log& log) {
    if (!o.dataDir.empty()) return o.dataDir;
    char* pref = SDL_GetPrefPath("Wordwheel", "Wordwheel");
    if (pref == nullptr) {
        log.write(std::string("no per-user data folder (") + SDL_GetError() +
                  "): progress is kept in the current folder");
        return ".";
    }
    // SDL allocated the string and the caller must free it, so it is copied into the path first.
    std::filesystem::path p = pref;
    SDL_free(pref);
    return p;
}

}  // namespace

ProgressPlace::ProgressPlace(const Options& options, platform::Log& log) {
    chooseFolder(options, log);
    // With no folder this is a bare "progress.db", but nothing is opened there, as the lock and
    // the SQLite store are both skipped.
    storePath_ = folder_ / "progress.db";
    if (!folder_.empty()) {
        platform::StoreLock::Result lock = platform::StoreLock::take(storePath_, kStoreLockWait);
        // Only Held ends the start; after another outcome the run goes on with whatever lock came
        // back.
        if (lock.outcome == platform::StoreLock::Outcome::Held) {
            heldElsewhere_ = true;
            return;
        }
        lock_ = std::move(lock.lock);
    }
    openStore(options, log);
}

// Defined here because the header only declares Store and StoreLock, and unique_ptr needs their
// full types to delete them. Members go in reverse order, so store_ goes before lock_.
ProgressPlace::~ProgressPlace() = default;

void ProgressPlace::chooseFolder(const Options& options, platform::Log& log) {
    const std::vector<std::string> named = rulesOptions(options);
    // A named data folder wins over the scratch store: --seed 7 alone plays on scratch, --seed 7
    // with --data-dir plays in that folder.
    if (named.empty() || !options.dataDir.empty()) {
        folder_ = dataFolder(options, log);
        return;
    }
    // Such a run never touches the player's progress: it plays on a store of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "wordwheel-scratch-XXXXXX").string();
    // mkdtemp makes the folder and writes its real name over the X's in place. If it fails,
    // folder_ stays empty and the run plays in memory.
    if (mkdtemp(pattern.data()) != nullptr) {
        scratchFolder_ = pattern;
        folder_ = scratchFolder_;
    }
    std::string list;
    for (const std::string& n : named) list += (list.empty() ? "" : ", ") + n;
    log.write("wordwheel: " + list + " change" + (named.size() == 1 ? "s" : "") +
              " how the game plays, so this run keeps its progress in a scratch store" +
              (folder_.empty() ? " in memory" : " (" + folder_.string() + ", removed at the end)") +
              " and leaves the player's own alone; name a data folder with --data-dir to play on it.");
}

void ProgressPlace::openStore(const Options& options, platform::Log& log) {
    platform::StoreOptions storeOptions;
    storeOptions.integerKeys = progress::integerKeyNames();
    storeOptions.textKeys = progress::textKeyNames();
    const platform::SystemLocalClock storeClock;
    // The store logs what went wrong, once; the game then tells the player on screen.
    platform::StoreOpenResult opened;
    if (!folder_.empty()) opened = platform::SqliteStore::openStore(storePath_, log, storeClock, storeOptions);
    if (opened.store)
        store_ = makeDurable(std::move(opened.store), log);
    else
        store_ = std::make_unique<platform::MemoryStore>(platform::SaveStatus::ReadOnly);

    if (options.unlockAll) {
        std::string flags;
        // Every entry ends in "#", the last one too: three categories would give three true flags
        // and three "#".
        for (std::size_t i = 0; i < kCategoryNames.size(); ++i) flags += std::string(progress::kTrue) + "#";
        store_->setString(progress::keys::UnlockedCategory.name, flags);
        store_->save();
    }
}

// Moving out leaves null behind, so a second call gives nothing.
std::unique_ptr<platform::StoreLock> ProgressPlace::takeLock() { return std::move(lock_); }

std::unique_ptr<platform::Store> ProgressPlace::takeStore() { return std::move(store_); }

}  // namespace app
