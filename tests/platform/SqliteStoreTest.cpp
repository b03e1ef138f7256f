/*
 * Drives platform::SqliteStore through real files in a temporary folder and checks what a later
 * open finds there. Most tests write through one store, destroy it, and open the same path again,
 * so that the values come from the disk and not from the first store's memory. Plain sqlite3
 * connections stand beside the store, either to read the file's marks or to hold locks against it.
 * The fixture's log is shared by the opens of a test, so its line count covers the whole test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "tests/support/TempDir.h"

using platform::SqliteStore;
using platform::StoreOpenStatus;

namespace {

// Gives each test its own folder, path and log. A test may change path before it calls open(),
// which reads the member at that moment.
class SqliteStoreTest : public ::testing::Test {
protected:
    platform::StoreOpenResult open() { return SqliteStore::openStore(path, log); }

    // Reads one pragma with a plain connection, beside the store.
    long long pragma(const std::string& name) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, ("PRAGMA " + name).c_str(), -1, &st, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ROW);
        // The number is copied out before the statement goes. The statement must be finalized
        // before sqlite3_close, which refuses to close a connection that still has one.
        const long long v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return v;
    }

    // Declared before path, whose initializer uses it: members are initialized in the order of
    // their declaration.
    testing_support::TempDir dir;
    std::filesystem::path path = dir / "progress.db";
    platform::CapturingLog log;
};

}  // namespace

// The inner block destroys the first store, so the second open has only the file to read from. Two
// saves run in that block, and the later value must win: Coins goes 500, then 470.
TEST_F(SqliteStoreTest, SavedValuesComeBackAfterAReopen) {
    // The length is given because a string built from the bare literal would stop at the zero byte
    // and hold only "a".
    const std::string withNul("a\0b", 3);
    {
        auto opened = open();
        ASSERT_EQ(opened.status, StoreOpenStatus::Created) << opened.description;
        auto& s = *opened.store;
        s.setInt("Coins", 500);
        s.setInt("Negative", -7);
        s.setString("Sfx", "On");
        s.setString("Unicode", "Ünïcödé ✓");
        s.setString("WithNul", withNul);
        s.setString("Empty", "");
        s.setString("UnlockedCategory", "true#false#");
        s.setInt("Overwritten", 1);
        s.save();
        s.setString("Overwritten", "now a text");  // int replaced by text, second save
        s.setInt("Coins", 470);
        s.save();
    }
    auto opened = open();
    ASSERT_EQ(opened.status, StoreOpenStatus::Opened) << opened.description;
    const auto& s = *opened.store;
    EXPECT_EQ(s.getInt("Coins"), 470);
    EXPECT_EQ(s.getInt("Negative"), -7);
    EXPECT_EQ(s.getString("Sfx"), "On");
    EXPECT_EQ(s.getString("Unicode"), "Ünïcödé ✓");
    EXPECT_EQ(s.getString("WithNul"), withNul);
    EXPECT_TRUE(s.hasKey("Empty"));
    EXPECT_EQ(s.getString("Empty"), "");
    EXPECT_EQ(s.getString("UnlockedCategory"), "true#false#");
    EXPECT_EQ(s.getString("Overwritten"), "now a text");
    // The text took the place of the int, so the old 1 must not show through and an int read gives
    // 0.
    EXPECT_EQ(s.getInt("Overwritten"), 0);
    EXPECT_FALSE(s.hasKey("Music"));
    EXPECT_EQ(s.getInt("Music"), 0);
    EXPECT_EQ(s.getString("Music"), "");
    // Covers both opens and both saves: creating, saving and reopening without trouble log
    // nothing.
    EXPECT_TRUE(log.lines().empty());
}

// Destroying a store must not save for the caller. Coins was saved as 500 and then set to 450, so
// the reopened store reads 500, and Sfx, which was never saved, has no key at all.
TEST_F(SqliteStoreTest, ChangesNotSavedAreLostOnReopen) {
    {
        auto opened = open();
        opened.store->setInt("Coins", 500);
        opened.store->save();
        opened.store->setInt("Coins", 450);
        opened.store->setString("Sfx", "Off");
        EXPECT_TRUE(opened.store->hasPendingChanges());
        EXPECT_EQ(opened.store->getInt("Coins"), 450);  // reads see pending changes
    }
    auto opened = open();
    EXPECT_EQ(opened.store->getInt("Coins"), 500);
    EXPECT_FALSE(opened.store->hasKey("Sfx"));
}

// The store is closed first, then the file is examined from outside. Both marks live in the
// database header, and WAL mode is also kept in the file, so a new connection sees them.
TEST_F(SqliteStoreTest, MarksTheFileAsOursAndUsesAWalJournal) {
    {
        auto opened = open();
        opened.store->setInt("Coins", 1);
        opened.store->save();
    }
    EXPECT_EQ(pragma("application_id"), SqliteStore::kApplicationId);
    EXPECT_EQ(pragma("user_version"), 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Compared before the finalize, which ends the life of the text pointer.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(SqliteStoreTest, AFailedSaveKeepsTheChangesForTheNextSave) {
    auto opened = open();
    auto& s = *opened.store;
    // With no wait, a save that meets a lock fails at once instead of holding up the test.
    s.setBusyTimeout(std::chrono::milliseconds(0));
    s.setInt("Coins", 500);
    s.save();

    // Another connection holds the write lock, so the save cannot write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock right away, without writing anything. In WAL mode there is one writer
    // at a time, so the store's saves find the database busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.setInt("Coins", 550);
    s.save();
    // A second change joins the first while the lock is still held, so both Coins = 550 and Sfx =
    // Off have to outlast a failed save.
    s.setString("Sfx", "Off");
    s.save();
    EXPECT_FALSE(s.lastSaveSucceeded());
    EXPECT_TRUE(s.hasPendingChanges());
    EXPECT_EQ(s.getInt("Coins"), 550);
    ASSERT_EQ(log.lines().size(), 1u);  // one line while it keeps failing
    EXPECT_TRUE(log.contains(path.string())) << log.lines().at(0);
    EXPECT_TRUE(log.contains("close any other copy of the game")) << log.lines().at(0);
    EXPECT_EQ(s.saveStatus(), platform::SaveStatus::Pending);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing is set again before this save: what it writes are the changes kept from the two
    // failed ones.
    s.save();
    EXPECT_TRUE(s.lastSaveSucceeded());
    EXPECT_FALSE(s.hasPendingChanges());
    EXPECT_EQ(s.saveStatus(), platform::SaveStatus::Saving);
    // One line for the run of failures and one more once saving works again.
    EXPECT_EQ(log.lines().size(), 2u);

    // Lets go of the first store, so the values below show what reached the file.
    opened.store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened.store->getInt("Coins"), 550);
    EXPECT_EQ(reopened.store->getString("Sfx"), "Off");
}

TEST_F(SqliteStoreTest, MakesTheFolderWhenItIsMissing) {
    // Neither "a" nor "b" exists yet, so the open has to make two levels of folders.
    path = dir / "a" / "b" / "progress.db";
    auto opened = open();
    ASSERT_EQ(opened.status, StoreOpenStatus::Created) << opened.description;
    opened.store->setInt("Coins", 3);
    opened.store->save();
    opened.store.reset();
    // The temporary result owns the store and lives until the end of the statement, long enough
    // for the read.
    EXPECT_EQ(open().store->getInt("Coins"), 3);
}

// Failing to make the folder is reported through the status and a null store, with the path named
// in the single log line.
TEST_F(SqliteStoreTest, AnUnusableFolderFailsWithOneLineAndNoStore) {
    // A plain file where the folder should be: nothing can be made under it.
    {
        std::FILE* f = std::fopen((dir / "notadir").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    path = dir / "notadir" / "progress.db";
    auto opened = open();
    EXPECT_EQ(opened.status, StoreOpenStatus::Failed);
    EXPECT_EQ(opened.store, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().at(0).find(path.string()), std::string::npos) << log.lines().at(0);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "notadir"));  // left alone
}

// A locked store is sound, only busy. Treating it like a damaged one would put the player's
// progress aside, so the open must fail and leave the file where it is.
TEST_F(SqliteStoreTest, AStoreLockedByAnotherProgramIsLeftAloneNotMovedAside) {
    {
        auto opened = open();
        opened.store->setInt("Coins", 7);
        opened.store->save();
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone would still let others read. The exclusive locking mode,
    // set before this connection first touches the database, keeps them out altogether.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    const platform::ManualLocalClock clock;
    // Calls openStore directly, since open() passes neither a clock nor the 20 ms limit.
    auto locked = SqliteStore::openStore(path, log, clock, std::chrono::milliseconds(20));
    EXPECT_EQ(locked.status, StoreOpenStatus::Failed) << locked.description;
    EXPECT_EQ(locked.store, nullptr);
    EXPECT_TRUE(locked.movedTo.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("left as it is")) << log.lines().at(0);
    // Closing rolls back the open transaction and drops the lock, so the next open can succeed.
    sqlite3_close(other);

    auto opened = open();
    ASSERT_EQ(opened.status, StoreOpenStatus::Opened) << opened.description;
    EXPECT_EQ(opened.store->getInt("Coins"), 7);
    // Files moved aside carry ".broken-" in their names, so none may turn up in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".broken-"), std::string::npos) << entry.path();
}
