// Fuzzing entry: opening the saved store on a file of arbitrary bytes, with or without a
// write-ahead log of arbitrary bytes beside it. Whatever they hold, opening never crashes
// and never deletes them: a file that is not a readable store is moved aside byte for byte
// with its log, a store of a later version is left exactly as it is and played on in memory,
// and otherwise the game ends up with a store that saves and opens again.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzEntries.h"
#include "fuzz/ScratchDir.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "progress/SavedKeys.h"

namespace fuzzing {

namespace {

namespace fs = std::filesystem;
using platform::SqliteStore;
using platform::StoreOpenStatus;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's keys as a store shows them, to compare a store before and after a reopen.
std::vector<std::pair<std::int32_t, std::string>> snapshot(const platform::Store& store) {
    namespace k = progress::keys;
    std::vector<std::pair<std::int32_t, std::string>> out;
    for (const char* key :
         {k::Coins.name, k::experience.name, k::Progress.name, k::Level.name, k::ExtraWord.name,
          k::LifeTimeExtraWord.name, k::DailyReward_Day.name, k::Sfx.name, k::Music.name,
          k::DailyReward.name, k::TodaysReward.name, k::TodaysAchievement.name,
          k::UnlockedCategory.name, k::UnlockedLevels.name})
        out.emplace_back(store.getInt(key), store.getString(key));
    return out;
}

platform::StoreOpenResult open(const fs::path& path, platform::Log& log) {
    static const platform::ManualLocalClock clock;
    return SqliteStore::openStore(path, log, clock, std::chrono::milliseconds(0));
}

}  // namespace

void storeOpen(std::string_view input) {
    // "MAIN@@wal@@WAL": the store's file and the write-ahead log a killed game left beside it.
    constexpr std::string_view kWalMarker = "@@wal@@";
    const std::size_t split = input.find(kWalMarker);
    const std::string_view main = input.substr(0, split);
    // A plain view and a flag rather than an optional view: GCC 12 at -O2 cannot see that
    // the optional's payload is set wherever it is read, and warns on every comparison.
    const bool hasWal = split != std::string_view::npos;
    const std::string_view wal = hasWal ? input.substr(split + kWalMarker.size()) : std::string_view();

    const fs::path dir = ScratchDir::path() / "store";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path path = dir / "progress.db";
    const fs::path walPath = dir / "progress.db-wal";
    auto write = [](const fs::path& file, std::string_view bytes) {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    write(path, main);
    if (hasWal) write(walPath, wal);

    platform::CapturingLog log;
    auto first = open(path, log);
    if (first.status == StoreOpenStatus::Failed || !first.store)
        throw Broken("no store from a file of " + std::to_string(input.size()) +
                     " bytes: " + first.description);
    if (first.status == StoreOpenStatus::Replaced) {
        if (!fs::exists(first.movedTo))
            throw Broken("the unreadable file is gone: " + first.description);
        if (contents(first.movedTo) != main)
            throw Broken("the file moved aside is not the file as it was: " + first.description);
        fs::path movedWal = first.movedTo;
        movedWal += "-wal";
        if (hasWal && contents(movedWal) != wal)
            throw Broken("the log moved aside is not the log as it was: " + first.description);
        if (log.lines().size() != 1) throw Broken("setting a file aside takes one log line");
    }

    if (first.status == StoreOpenStatus::Newer) {
        first.store->setInt("FuzzProbe", 7);
        first.store->save();
        if (first.store->saveStatus() != platform::SaveStatus::ReadOnly)
            throw Broken("a newer store is not read-only: " + first.description);
        if (first.store->getInt("FuzzProbe") != 7) throw Broken("a change to a newer store is not kept in memory");
        if (contents(path) != main || (hasWal && contents(walPath) != wal))
            throw Broken("a newer store was changed: " + first.description);
        return;
    }
    if (first.status == StoreOpenStatus::ReadOnly)
        throw Broken("a file that can be written opened read-only: " + first.description);

    const auto before = snapshot(*first.store);
    first.store->setInt("FuzzProbe", 7);
    first.store->save();
    if (!first.store->lastSaveSucceeded()) throw Broken("the opened store does not save");
    first.store.reset();

    platform::CapturingLog again;
    auto second = open(path, again);
    if (second.status != StoreOpenStatus::Opened || !second.store)
        throw Broken("a store the game saved does not open again: " + second.description);
    if (second.store->getInt("FuzzProbe") != 7) throw Broken("a saved value was lost");
    if (snapshot(*second.store) != before) throw Broken("values changed across a reopen");
}

}  // namespace fuzzing
