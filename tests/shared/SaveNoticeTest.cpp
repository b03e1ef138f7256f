/*
 * Checks when the save notice is drawn and where it sits. One test gives SaveNotice::appendTo a
 * store in each of three statuses and examines what lands in a draw list that already holds a
 * screen's item. The other runs a SQLite store against a disk quota and follows the notice through
 * a failed save, a retry that is not due yet and one that succeeds. Both find the notice by its
 * object name in the list.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Camera.h"
#include "engine/ui/DrawList.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"
#include "shared/SaveNotice.h"
#include "tests/support/QuotaVfs.h"
#include "tests/support/TempDir.h"

// The player sees that progress is not being kept, on any screen, for as long as it is not.

namespace {

engine::Camera designCamera() {
    engine::Camera camera;
    camera.setViewport(1080, 1920);
    return camera;
}

// The notice's texts in a frame's draw list.
std::vector<std::string> noticeTexts(const engine::DrawList& list) {
    std::vector<std::string> out;
    // Matching the shape as well as the object name leaves out a screen's own texts and the
    // notice's quads.
    for (const engine::DrawItem& item : list.items)
        if (const auto* t = std::get_if<engine::DrawText>(&item.shape); t && item.object == SaveNotice::kObjectName)
            out.push_back(t->text);
    return out;
}

}  // namespace

TEST(SaveNotice, ShowsWhileChangesWaitOrTheStoreCannotBeWrittenAndSitsOnTopAtTheTop) {
    const engine::Camera camera = designCamera();
    for (const auto& [status, shows] : {std::pair{platform::SaveStatus::Saving, false},
                                       std::pair{platform::SaveStatus::Pending, true},
                                       std::pair{platform::SaveStatus::ReadOnly, true}}) {
        SCOPED_TRACE(static_cast<int>(status));
        platform::MemoryStore store(status);
        engine::DrawList list;
        engine::DrawItem game;  // what a screen drew, on its top layer
        game.layer = 7;
        game.shape = engine::DrawQuad{};
        list.items.push_back(game);
        SaveNotice::appendTo(list, camera, store);
        ASSERT_EQ(noticeTexts(list), shows ? std::vector<std::string>{"Progress can't be saved right now"}
                                           : std::vector<std::string>{});
        if (!shows) continue;
        // Index 0 is the game's item pushed above, so the loop covers what appendTo put after it.
        for (std::size_t i = 1; i < list.items.size(); ++i) {
            const engine::DrawItem& item = list.items.at(i);
            EXPECT_GT(item.layer, game.layer) << "drawn over the screen";
            const engine::Vec2 centre = std::holds_alternative<engine::DrawText>(item.shape)
                                            ? std::get<engine::DrawText>(item.shape).center
                                            : std::get<engine::DrawQuad>(item.shape).center;
            // With the 1920 pixel high viewport, 120 is the top sixteenth of the screen.
            EXPECT_LT(camera.worldToScreen({centre.x, centre.y, 0}).y, 120) << "at the top of the screen";
        }
    }
}

TEST(SaveNotice, GoesOnceAFailedSaveSucceeds) {
    testing_support::TempDir dir;
    platform::CapturingLog log;
    const platform::ManualLocalClock clock;
    platform::StoreOptions options;
    options.vfs = testing_support::QuotaVfs::kName;
    // The result is unused; the call comes before openStore because SQLite can only open a
    // database through a VFS name that is already registered.
    testing_support::QuotaVfs::instance();
    auto opened = platform::SqliteStore::openStore(dir / "progress.db", log, clock, options);
    ASSERT_NE(opened.store, nullptr) << opened.description;
    auto& store = *opened.store;
    const engine::Camera camera = designCamera();
    // Each call builds a fresh list, so the answer depends on the store's present state alone.
    auto shown = [&] {
        engine::DrawList list;
        SaveNotice::appendTo(list, camera, store);
        return !noticeTexts(list).empty();
    };
    store.setInt("Coins", 500);
    store.save();
    EXPECT_FALSE(shown());
    {
        // The quota lasts until the closing brace; after it the disk has room again, but the
        // notice stays until a save is tried.
        testing_support::DiskQuota full(0);
        store.setInt("Coins", 550);
        store.save();
        EXPECT_TRUE(shown());
        store.savePoint(1.0);
        EXPECT_TRUE(shown()) << "still full";
    }
    store.savePoint(2.0);
    EXPECT_TRUE(shown()) << "the next try is not due yet";
    // The wait counts from the failed try at 1.0, so 2.0 was too early and exactly kRetrySeconds
    // after 1.0 is due.
    store.savePoint(1.0 + platform::SqliteStore::kRetrySeconds);
    EXPECT_FALSE(shown());
}
