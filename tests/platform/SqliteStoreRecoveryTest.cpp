#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

// A file whose bytes are not a store of ours is moved aside (never deleted, never changed),
// with one log line saying where, and the game goes on with a fresh store in its place.
// (Stores of ours that cannot be written, of a later version or with odd values are kept:
// SqliteStoreFaultsTest.)

namespace fs = std::filesystem;
using platform::SqliteStore;
using platform::StoreOpenStatus;

namespace {

using testing_support::fileText;

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error != nullptr ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + text);
    }
}

// Runs SQL on a plain connection, closed (and so folded into one file) afterwards.
void rawDb(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open failed");
    exec(db, sql);
    sqlite3_close(db);
}

// One of our stores with enough rows to span many pages, as a single file.
void bigStore(const fs::path& path) {
    platform::CapturingLog log;
    auto opened = SqliteStore::openStore(path, log);
    for (int i = 0; i < 300; ++i) opened.store->setString("key" + std::to_string(i), std::string(900, 'x'));
    opened.store->save();
}

std::string ourHeader(const std::string& rest) {
    return "PRAGMA application_id = " + std::to_string(SqliteStore::kApplicationId) + "; " + rest;
}

struct BadInput {
    const char* name;
    std::function<void(const fs::path&)> make;
};

const BadInput kBadInputs[] = {
    {"garbage bytes",
     [](const fs::path& p) {
         std::string bytes;
         for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
         writeBytes(p, bytes);
     }},
    {"a short text file", [](const fs::path& p) { writeBytes(p, "Coins=500\n"); }},
    {"only the first 100 bytes of a store",
     [](const fs::path& p) {
         bigStore(p);
         writeBytes(p, fileText(p).substr(0, 100));
     }},
    {"a store cut in half",
     [](const fs::path& p) {
         bigStore(p);
         const std::string bytes = fileText(p);
         writeBytes(p, bytes.substr(0, bytes.size() / 2));
     }},
    {"a store with a page overwritten",
     [](const fs::path& p) {
         bigStore(p);
         std::string bytes = fileText(p);
         for (std::size_t i = 4096 * 3; i < 4096 * 4 && i < bytes.size(); ++i) bytes.at(i) = '\x5a';
         writeBytes(p, bytes);
     }},
    {"another program's database",
     [](const fs::path& p) { rawDb(p, "CREATE TABLE other (x); INSERT INTO other VALUES (1);"); }},
    {"another application id",
     [](const fs::path& p) {
         rawDb(p, "PRAGMA application_id = 1234; PRAGMA user_version = 1;"
                  " CREATE TABLE entries (key TEXT PRIMARY KEY, value);");
     }},
    {"our mark without the table",
     [](const fs::path& p) { rawDb(p, ourHeader("PRAGMA user_version = 1; CREATE TABLE x (y);")); }},
    {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
    // Pages that read well but hold their keys out of order: a save of such a key lands
    // beside the old row, and the old row wins at the next start (found by fuzzing).
    {"a store whose keys are out of order",
     [](const fs::path& p) {
         {
             platform::CapturingLog log;
             auto opened = SqliteStore::openStore(p, log);
             opened.store->setInt("Coins", 500);
             opened.store->setString("Music", "On");
             opened.store->setString("Sfx", "On");
             opened.store->save();
         }
         std::string bytes = fileText(p);
         const std::size_t at = bytes.find("Music");
         if (at == std::string::npos) throw std::runtime_error("no key to move");
         bytes.replace(at, 5, "Aaaaa");  // now sorts before "Coins", but sits after it
         writeBytes(p, bytes);
     }},
    // An empty database whose header cannot be: the store made in it would save, but not
    // open again (found by fuzzing).
    {"an empty database with a damaged header",
     [](const fs::path& p) {
         rawDb(p, "PRAGMA page_size = 4096; VACUUM;");
         std::string bytes = fileText(p);
         bytes.at(67) = '\x01';  // incremental vacuum on, with no largest root page
         writeBytes(p, bytes);
     }},
};

class SqliteStoreRecoveryTest : public ::testing::Test {
protected:
    platform::StoreOpenResult open() { return SqliteStore::openStore(path, log, clock); }
    std::string stamped(const std::string& suffix = "") const {
        return path.string() + ".broken-20261223-101500" + suffix;
    }
    // A fresh, empty store that saves and reads back.
    void expectFreshStoreWorks(platform::StoreOpenResult& opened) {
        ASSERT_NE(opened.store, nullptr) << opened.description;
        EXPECT_FALSE(opened.store->hasKey("Coins"));
        opened.store->setInt("Coins", 500);
        opened.store->save();
        opened.store.reset();
        platform::CapturingLog quiet;
        auto again = SqliteStore::openStore(path, quiet, clock);
        EXPECT_EQ(again.status, StoreOpenStatus::Opened) << again.description;
        ASSERT_NE(again.store, nullptr);
        EXPECT_EQ(again.store->getInt("Coins"), 500);
        EXPECT_TRUE(quiet.lines().empty());
    }

    testing_support::TempDir dir;
    fs::path path = dir / "progress.db";
    platform::CapturingLog log;
    platform::ManualLocalClock clock{platform::DateTime{2026, 12, 23, 10, 15, 0}};
};

}  // namespace

TEST_F(SqliteStoreRecoveryTest, UnreadableFilesAreMovedAsideUnchangedAndReplaced) {
    for (const BadInput& input : kBadInputs) {
        SCOPED_TRACE(input.name);
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
        log.clear();
        input.make(path);
        const bool isFile = fs::is_regular_file(path);
        const std::string before = isFile ? fileText(path) : "";

        auto opened = open();
        EXPECT_EQ(opened.status, StoreOpenStatus::Replaced) << opened.description;
        EXPECT_EQ(opened.movedTo.string(), stamped());
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines().at(0);
        EXPECT_NE(line.find(stamped()), std::string::npos) << line;
        EXPECT_EQ(line, opened.description);
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        if (isFile) {
            EXPECT_TRUE(fileText(stamped()) == before) << "the moved file must keep its bytes";
        } else {
            EXPECT_TRUE(fs::is_directory(stamped()));
        }
        expectFreshStoreWorks(opened);
    }
}

TEST_F(SqliteStoreRecoveryTest, AnEmptyFileBecomesTheStoreInPlace) {
    writeBytes(path, "");
    auto opened = open();
    EXPECT_EQ(opened.status, StoreOpenStatus::Created) << opened.description;
    EXPECT_TRUE(log.lines().empty());
    expectFreshStoreWorks(opened);
}

TEST_F(SqliteStoreRecoveryTest, TheNameIsMadeUniqueWhenTaken) {
    writeBytes(stamped(), "an earlier broken store");
    writeBytes(path, "garbage one");
    EXPECT_EQ(open().movedTo.string(), stamped("-2"));

    // Same second again: both names are taken now.
    fs::remove(path);
    fs::remove(path.string() + "-wal");
    fs::remove(path.string() + "-shm");
    writeBytes(path, "garbage two");
    EXPECT_EQ(open().movedTo.string(), stamped("-3"));
    EXPECT_EQ(fileText(stamped()), "an earlier broken store");
    EXPECT_EQ(fileText(stamped("-2")), "garbage one");
    EXPECT_EQ(fileText(stamped("-3")), "garbage two");
}

TEST_F(SqliteStoreRecoveryTest, AnySideFileMakesANameTaken) {
    writeBytes(stamped("-wal"), "left over");
    writeBytes(path, "garbage");
    EXPECT_EQ(open().movedTo.string(), stamped("-2"));
    EXPECT_EQ(fileText(stamped("-wal")), "left over");
}

TEST_F(SqliteStoreRecoveryTest, SideFilesMoveWithTheBrokenFile) {
    writeBytes(path, "garbage main file");
    writeBytes(path.string() + "-wal", "garbage wal");
    writeBytes(path.string() + "-shm", "garbage shm");
    writeBytes(path.string() + "-journal", "garbage journal");
    auto opened = open();
    ASSERT_EQ(opened.status, StoreOpenStatus::Replaced) << opened.description;
    EXPECT_EQ(fileText(stamped()), "garbage main file");
    EXPECT_EQ(fileText(stamped("-wal")), "garbage wal");
    EXPECT_EQ(fileText(stamped("-shm")), "garbage shm");
    EXPECT_EQ(fileText(stamped("-journal")), "garbage journal");
    EXPECT_EQ(log.lines().size(), 1u);
    expectFreshStoreWorks(opened);
}

TEST_F(SqliteStoreRecoveryTest, AForeignDatabaseKeepsItsWalAndTheFreshStoreIgnoresIt) {
    // A WAL database whose last rows are only in its -wal file (the writer never checkpointed).
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE other (x); INSERT INTO other VALUES (42);");
    sqlite3_close(db);
    ASSERT_TRUE(fs::exists(path.string() + "-wal"));

    auto opened = open();
    ASSERT_EQ(opened.status, StoreOpenStatus::Replaced) << opened.description;
    expectFreshStoreWorks(opened);

    // The moved pair still reads as that database, row included.
    ASSERT_EQ(sqlite3_open(stamped().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT x FROM other", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 42);
    sqlite3_finalize(st);
    sqlite3_close(db);
}
