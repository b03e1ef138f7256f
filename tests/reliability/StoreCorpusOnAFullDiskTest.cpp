// Every store of the fuzzing corpus (fuzz/corpus/store_open/), opened on a full disk whose
// temporary folder has no room for a copy either, the store then read where it lies: the
// files keep every byte whatever they hold, what is read is what an open with room reads,
// and once there is room it is all saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "progress/SavedKeys.h"
#include "tests/support/FileText.h"
#include "tests/support/QuotaVfs.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::SqliteStore;
using platform::StoreOpenStatus;

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The store's file and, after "@@wal@@", the WAL a killed game left beside it (as the fuzz
// entry reads its inputs), laid out in a fresh folder.
fs::path layOut(const fs::path& folder, std::string_view input) {
    constexpr std::string_view kWalMarker = "@@wal@@";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "progress.db";
    const std::size_t split = input.find(kWalMarker);
    writeFile(path, input.substr(0, split));
    if (split != std::string_view::npos) writeFile(path.string() + "-wal", input.substr(split + kWalMarker.size()));
    return path;
}

std::vector<std::pair<std::int32_t, std::string>> snapshot(const platform::Store& store) {
    namespace k = progress::keys;
    std::vector<std::pair<std::int32_t, std::string>> out;
    for (const char* key : {k::Coins.name, k::experience.name, k::Progress.name, k::Level.name,
                            k::DailyReward_Day.name, k::Sfx.name, k::Music.name, k::DailyReward.name,
                            k::UnlockedCategory.name, k::UnlockedLevels.name})
        out.emplace_back(store.getInt(key), store.getString(key));
    return out;
}

TEST(StoreCorpusOnAFullDisk, IsReadWhereItLiesAndKeepsEveryByte) {
    const fs::path corpus = fs::path(WW_FUZZ_CORPUS_DIR) / "store_open";
    std::vector<fs::path> inputs;
    for (const auto& e : fs::directory_iterator(corpus))
        if (e.is_regular_file()) inputs.push_back(e.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << corpus;
    const testing_support::TempDir dir;
    const platform::ManualLocalClock clock;
    int readInPlace = 0;
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::string bytes = testing_support::fileText(input);
        const fs::path path = layOut(dir / "full", bytes);
        const std::string main = testing_support::fileText(path);
        const fs::path wal = path.string() + "-wal";
        const bool hasWal = fs::exists(wal);
        const std::string walBytes = hasWal ? testing_support::fileText(wal) : std::string();

        platform::CapturingLog fullLog;  // outlives the store
        platform::StoreOpenResult full;
        {
            testing_support::QuotaVfs::instance();
            const testing_support::DiskQuota noRoom(0);
            const testing_support::ScopedEnv noTemp("TMPDIR", (dir / "no-temporary-folder").string());
            platform::StoreOptions options;
            options.vfs = testing_support::QuotaVfs::kName;
            options.busyTimeout = std::chrono::milliseconds(0);
            full = SqliteStore::openStore(path, fullLog, clock, options);
        }
        // Opened or Created in place (an empty file is no store), it is the game's to write.
        if (full.status == StoreOpenStatus::Opened || full.status == StoreOpenStatus::Created) continue;
        const fs::path kept = full.movedTo.empty() ? path : full.movedTo;
        EXPECT_EQ(testing_support::fileText(kept), main) << "the file changed: " << full.description;
        if (hasWal) {
            EXPECT_EQ(testing_support::fileText(kept.string() + "-wal"), walBytes) << "its WAL changed: " << full.description;
        }
        if (full.status != StoreOpenStatus::Waiting) continue;
        ++readInPlace;

        platform::CapturingLog log;
        const auto roomy = SqliteStore::openStore(layOut(dir / "roomy", bytes), log, clock);
        ASSERT_NE(roomy.store, nullptr) << roomy.description;
        const auto shown = snapshot(*full.store);
        if (roomy.status == StoreOpenStatus::Opened) {
            EXPECT_EQ(shown, snapshot(*roomy.store)) << "read otherwise than with room";
        }

        // Room again: what it showed is saved, in place or (damage an open with room finds)
        // in a fresh store, and opens again.
        full.store->setInt("FuzzProbe", 7);
        full.store->save();
        EXPECT_TRUE(full.store->lastSaveSucceeded()) << "no save once there is room";
        full.store.reset();
        platform::CapturingLog again;
        const auto reopened = SqliteStore::openStore(path, again, clock);
        ASSERT_EQ(reopened.status, StoreOpenStatus::Opened) << reopened.description;
        EXPECT_EQ(reopened.store->getInt("FuzzProbe"), 7);
        EXPECT_EQ(snapshot(*reopened.store), shown) << "values lost once there was room";
    }
    EXPECT_GT(readInPlace, 0) << "no store of the corpus was read where it lies";
}

}  // namespace
