#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "tests/support/FileText.h"
#include "tests/support/QuotaVfs.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

// Saved progress that is sound but cannot be written, comes from a later version, meets a
// full disk or holds values the game never writes: kept, never set aside, and the player is
// told once. The full disk is a quota on SQLite's files (QuotaVfs); read-only files are real
// file modes, seen by another user when the tests run as root.

namespace fs = std::filesystem;
using platform::SaveStatus;
using platform::SqliteStore;
using platform::StoreOpenStatus;
using testing_support::DiskQuota;
using testing_support::QuotaVfs;

namespace {

// A text as the inside of an SQL string literal: each quote doubled.
std::string sqlQuoted(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

// Throws on the first failing statement. SQLite allocates the message, so it is copied before
// sqlite3_free releases it. The SQL is cut to 200 characters because one test passes statements
// with a megabyte of text in them.
void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error != nullptr ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(sql.substr(0, 200) + ": " + text);
    }
}

// Runs SQL on a plain connection. Folded into the main file on close, or left in the WAL.
void rawDb(const fs::path& path, const std::string& sql, bool leaveInWal = false) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open failed");
    // The last connection to close normally copies the WAL into the main file and deletes it.
    // Switching that off leaves the "-wal" file behind, as a killed process would.
    if (leaveInWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    exec(db, sql);
    sqlite3_close(db);
}

// Reads the first column of the first row through a read-only connection, so the check itself
// changes nothing. A statement that can't be prepared or finds nothing gives "(no row)", which
// then shows up in the failed comparison.
std::string rawText(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out = "(no row)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

std::string ourHeader(int version) {
    return "PRAGMA application_id = " + std::to_string(SqliteStore::kApplicationId) +
           "; PRAGMA user_version = " + std::to_string(version) + "; ";
}

// Every file of a folder with its bytes; the wal-index ("-shm", rebuilt from the WAL by
// whoever opens it) only by name.
std::map<std::string, std::string> folderBytes(const fs::path& folder) {
    // The map sorts by name, so the order in which the folder is listed doesn't matter. Two
    // snapshots differ when a file was added, removed, renamed or, apart from the wal-index,
    // changed in its bytes.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        out[name] = name.ends_with("-shm") ? "" : testing_support::fileText(e.path());
    }
    return out;
}

// A store of ours, saved by the game, with 550 coins and the effects off.
void savedStore(const fs::path& path) {
    // The store is closed when this function returns, so callers may change the file's mode or
    // open it with plain SQL straight afterwards.
    platform::CapturingLog log;
    auto opened = SqliteStore::openStore(path, log);
    opened.store->setInt("Coins", 550);
    opened.store->setString("Sfx", "Off");
    opened.store->save();
}

// What one open of a store showed, told across a process boundary as lines of text.
struct Probe {
    StoreOpenStatus status = StoreOpenStatus::Failed;
    bool hasStore = false;
    std::int32_t coins = 0;
    std::string sfx;
    SaveStatus afterSave = SaveStatus::Saving;
    std::int32_t coinsAfterSave = 0;
    std::vector<std::string> log;

    // Writes one field per line in the order parse() reads them, with the enums as numbers. The
    // log goes last because its number of lines varies. A field added here must be added at the
    // same place in parse().
    std::string text() const {
        std::ostringstream out;
        out << static_cast<int>(status) << '\n' << hasStore << '\n' << coins << '\n' << sfx << '\n'
            << static_cast<int>(afterSave) << '\n' << coinsAfterSave << '\n';
        for (const auto& line : log) out << line << '\n';
        return out.str();
    }
    static Probe parse(const std::string& text) {
        Probe p;
        std::istringstream in(text);
        std::string line;
        // Past the end of the text this returns an empty line, on which std::stoi throws, so a
        // text cut short among the numbers doesn't pass for a result.
        auto next = [&] {
            std::getline(in, line);
            return line;
        };
        p.status = static_cast<StoreOpenStatus>(std::stoi(next()));
        // A stream writes a bool as 1 or 0 unless told otherwise.
        p.hasStore = next() == "1";
        p.coins = std::stoi(next());
        p.sfx = next();
        p.afterSave = static_cast<SaveStatus>(std::stoi(next()));
        p.coinsAfterSave = std::stoi(next());
        while (std::getline(in, line)) p.log.push_back(line);
        return p;
    }
};

// Opens the store, reads it, spends 50 coins and saves, as the game would.
Probe probe(const fs::path& path) {
    // Without a store the fields after hasStore keep their defaults, so a failed open still gives
    // a complete result to send and compare.
    Probe p;
    platform::CapturingLog log;
    const platform::ManualLocalClock clock{platform::DateTime{2026, 12, 24, 9, 0, 0}};
    auto opened = SqliteStore::openStore(path, log, clock);
    p.status = opened.status;
    p.hasStore = opened.store != nullptr;
    if (opened.store) {
        auto& s = *opened.store;
        p.coins = s.getInt("Coins");
        p.sfx = s.getString("Sfx");
        s.setInt("Coins", p.coins - 50);
        s.save();
        // After save(), a later save point and the quit give the store two more occasions to
        // write. A store that can't be written has to leave the files alone on all three, and must
        // not log a further line for them.
        s.savePoint(100.0);
        s.saveAtQuit();
        p.afterSave = s.saveStatus();
        p.coinsAfterSave = s.getInt("Coins");
    }
    // Taken after the quit, so that messages from the whole life of the store are counted.
    p.log = log.lines();
    return p;
}

// Runs the probe as a user who may not write what root made, when the tests run as root
// (root writes any file whatever its mode); else in this process.
Probe probeAsAnotherUser(const fs::path& path) {
    if (geteuid() != 0) return probe(path);
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    // The user is changed in a child because a process that gives up root this way can't take it
    // back, and the remaining tests still need it.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The group goes first: after setuid the process no longer has the right to change it.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        const std::string text = probe(path).text();
        const bool whole = write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(whole ? 0 : 4);
    }
    // The parent's copy of the write end has to be closed, or read would never report the end of
    // the pipe and the loop below would hang.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    // The pipe is drained before waitpid. A child with more text than the pipe holds would block
    // in write, and a parent already waiting for its exit would never read.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Exit code 3 means that the user couldn't be changed, 4 that the text wasn't written whole.
    // The message shows the raw wait status, in which Linux keeps the exit code in the second
    // byte: code 3 appears as 768.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the probe as another user failed: " + std::to_string(status));
    return Probe::parse(text);
}

// Replaces the permission bits rather than adding to them, so a mode left by an earlier step
// doesn't show through. Throws when the mode can't be set.
void setMode(const fs::path& p, fs::perms mode) { fs::permissions(p, mode, fs::perm_options::replace); }

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadWrite = kReadOnly | fs::perms::owner_write | fs::perms::group_write |
                                 fs::perms::others_write;
// The execute bits let a user reach the files inside a folder. Without write permission no file
// can be created, renamed or deleted there, which also rules out new journal or WAL files beside
// the database.
constexpr fs::perms kFolderReadOnly = kReadOnly | fs::perms::owner_exec | fs::perms::group_exec |
                                      fs::perms::others_exec;
constexpr fs::perms kFolderOpen = fs::perms::all;

class SqliteStoreFaultsTest : public ::testing::Test {
protected:
    SqliteStoreFaultsTest() {
        // Another user must reach the folder when the tests run as root.
        setMode(dir.path(), kFolderReadOnly);
        fs::create_directory(folder);
    }
    // Runs before the members are destroyed, so the folder can be written again by the time `dir`
    // goes; files in a folder without write permission can't be deleted by an ordinary user.
    ~SqliteStoreFaultsTest() override {
        std::error_code ec;
        fs::permissions(folder, kFolderOpen, fs::perm_options::replace, ec);
        setMode(dir.path(), kFolderOpen);
    }
    // Opens the fixture's path through the quota's file layer. SQLite looks a VFS up by name among
    // the registered ones, so the instance is fetched before the open that names it. Stores opened
    // without these options use SQLite's default files, outside the quota.
    platform::StoreOpenResult openOnQuota() {
        platform::StoreOptions options;
        options.vfs = QuotaVfs::kName;
        QuotaVfs::instance();
        return SqliteStore::openStore(path, log, clock, options);
    }

    // Members are initialised in the order of their declaration: `folder` is built from `dir`, and
    // `path` from `folder`.
    testing_support::TempDir dir;
    fs::path folder = dir / "data";
    fs::path path = folder / "progress.db";
    platform::CapturingLog log;
    platform::ManualLocalClock clock{platform::DateTime{2026, 12, 24, 9, 0, 0}};
};

}  // namespace

TEST_F(SqliteStoreFaultsTest, AStoreThatCannotBeWrittenIsPlayedInMemoryAndKeptAsItIs) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;  // the store's files, then their modes
        fs::perms folderMode;
        StoreOpenStatus status;
        // Coins read before the probe spends any. Not compared for Replaced and Failed, where the
        // loop moves on earlier.
        std::int32_t coins;
    };
    const Case cases[] = {
        {"a read-only file in a folder that can be written",
         [](const fs::path& p) {
             savedStore(p);
             setMode(p, kReadOnly);
         },
         kFolderOpen, StoreOpenStatus::ReadOnly, 550},
        {"a file and folder another user owns (the tests' root, or read-only modes)",
         [](const fs::path& p) {
             savedStore(p);
             // When the tests run as root, the file belongs to root and the probe runs as somebody
             // else, so ownership alone is tested. For an ordinary user the read-only mode stands
             // in for that.
             if (geteuid() != 0) setMode(p, kReadOnly);
         },
         kFolderReadOnly, StoreOpenStatus::ReadOnly, 550},
        {"a file that can be written in a read-only folder",
         [](const fs::path& p) {
             savedStore(p);
             // The file's own mode isn't enough: SQLite has to create its journal or WAL next to
             // the database, and the folder forbids it.
             setMode(p, kReadWrite);
         },
         kFolderReadOnly, StoreOpenStatus::ReadOnly, 550},
        {"the last save still in the WAL of a killed game, all read-only",
         [](const fs::path& p) {
             savedStore(p);
             // The store was saved with 550 coins and this update stays in the WAL, so reading 600
             // proves that the WAL was taken into account even though nothing can be written.
             rawDb(p, "UPDATE entries SET value = 600 WHERE key = 'Coins'", /*leaveInWal=*/true);
             for (const auto& e : fs::directory_iterator(p.parent_path())) setMode(e.path(), kReadOnly);
         },
         kFolderReadOnly, StoreOpenStatus::ReadOnly, 600},
        // Bytes that are no store of ours are still set aside where the folder allows it.
        {"a read-only file that is not a store, in a folder that can be written",
         [](const fs::path& p) {
             // Renaming a file needs write permission on its folder, not on the file, so a
             // read-only file can still be set aside here.
             std::ofstream(p) << "not a store";
             setMode(p, kReadOnly);
         },
         kFolderOpen, StoreOpenStatus::Replaced, 0},
        {"a file that is not a store, in a read-only folder",
         [](const fs::path& p) { std::ofstream(p) << "not a store"; },
         kFolderReadOnly, StoreOpenStatus::Failed, 0},
        {"no store yet, in a read-only folder", [](const fs::path&) {}, kFolderReadOnly, StoreOpenStatus::Failed,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the folder read-only, and then an ordinary user couldn't
        // delete the files in it.
        fs::permissions(folder, kFolderOpen, fs::perm_options::replace);
        fs::remove_all(folder);
        fs::create_directory(folder);
        c.make(path);
        // Only after make() has written its files, and before the snapshot, so that the probe is
        // the one thing between the two snapshots.
        setMode(folder, c.folderMode);
        const auto before = folderBytes(folder);

        const Probe p = probeAsAnotherUser(path);
        EXPECT_EQ(p.status, c.status);
        // One line for the open, the save, the save point and the quit together: the player is
        // told once, not at each attempt.
        ASSERT_EQ(p.log.size(), 1u) << testing::PrintToString(p.log);
        const std::string& line = p.log.at(0);
        EXPECT_NE(line.find(path.string()), std::string::npos) << line;
        // Setting the old file aside changes the folder, so the comparison below doesn't apply.
        if (c.status == StoreOpenStatus::Replaced) {
            EXPECT_TRUE(p.hasStore);
            continue;
        }
        EXPECT_TRUE(folderBytes(folder) == before) << "the files were changed";
        if (c.status == StoreOpenStatus::Failed) {
            EXPECT_FALSE(p.hasStore);
            EXPECT_NE(line.find("folder writable"), std::string::npos) << line;
            continue;
        }
        ASSERT_TRUE(p.hasStore);
        EXPECT_NE(line.find("can't be saved"), std::string::npos) << line;
        EXPECT_NE(line.find("writable"), std::string::npos) << line;
        EXPECT_EQ(p.coins, c.coins);
        EXPECT_EQ(p.sfx, "Off");
        EXPECT_EQ(p.afterSave, SaveStatus::ReadOnly);
        // With 550 coins on disk, the game goes on with 500 that exist in memory alone.
        EXPECT_EQ(p.coinsAfterSave, c.coins - 50) << "play goes on in memory";

        // Writable again, the store is the one it was.
        setMode(folder, kFolderOpen);
        // Includes the "-wal" and "-shm" files, which one case made read-only too. The coins must
        // be those from before the probe: its 50 spent coins never reached the disk.
        for (const auto& e : fs::directory_iterator(folder)) setMode(e.path(), kReadWrite);
        platform::CapturingLog quiet;
        auto again = SqliteStore::openStore(path, quiet, clock);
        EXPECT_EQ(again.status, StoreOpenStatus::Opened) << again.description;
        ASSERT_NE(again.store, nullptr);
        EXPECT_EQ(again.store->getInt("Coins"), c.coins);
        EXPECT_EQ(again.store->saveStatus(), SaveStatus::Saving);
    }
}

TEST_F(SqliteStoreFaultsTest, AStoreOfALaterVersionIsReadIntoMemoryAndNeverTouched) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::int32_t coins;  // what a later version's table shows, when it reads as ours
    };
    const Case cases[] = {
        {"the table as ours",
         [](const fs::path& p) {
             // Version 2 with a column more than ours, but still with `key` and `value`, so the
             // coins can be read. The next case has no `entries` table at all and reads as 0
             // coins.
             rawDb(p, ourHeader(2) + "CREATE TABLE entries (key TEXT PRIMARY KEY, value, added);"
                                     " INSERT INTO entries VALUES ('Coins', 550, 1), ('Sfx', 'Off', 1);");
         },
         550},
        {"another layout", [](const fs::path& p) { rawDb(p, ourHeader(7) + "CREATE TABLE progress (k, v);"); },
         0},
        {"its upgrade still in the WAL (the main file says version 1)",
         [](const fs::path& p) {
             // The header page with version 2 is in the WAL while the main file still says 1. A
             // check of the main file's header alone would take the store for ours and write to
             // it.
             savedStore(p);
             rawDb(p, "PRAGMA journal_mode = WAL; PRAGMA user_version = 2", /*leaveInWal=*/true);
         },
         550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        // The fixture's log is shared by the cases, and one line is expected for each.
        log.clear();
        c.make(path);
        const auto before = folderBytes(folder);
        {
            // The inner scope closes the store before the folder is compared, so a write made
            // while closing would be noticed as well.
            auto opened = SqliteStore::openStore(path, log, clock);
            EXPECT_EQ(opened.status, StoreOpenStatus::Newer) << opened.description;
            ASSERT_NE(opened.store, nullptr);
            auto& s = *opened.store;
            EXPECT_EQ(s.getInt("Coins"), c.coins);
            EXPECT_EQ(s.saveStatus(), SaveStatus::ReadOnly);
            s.setInt("Coins", 10);
            s.save();
            s.saveAtQuit();
            EXPECT_EQ(s.getInt("Coins"), 10);
        }
        EXPECT_TRUE(folderBytes(folder) == before) << "a later version's store was changed";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines().at(0).find(path.string()), std::string::npos) << log.lines().at(0);
        EXPECT_NE(log.lines().at(0).find("newer version"), std::string::npos) << log.lines().at(0);
    }
}

TEST_F(SqliteStoreFaultsTest, AFullDiskKeepsTheChangesRetriesThemAndSaysSoOnce) {
    auto opened = openOnQuota();
    ASSERT_EQ(opened.status, StoreOpenStatus::Created) << opened.description;
    auto& s = *opened.store;
    s.setInt("Coins", 500);
    s.save();
    ASSERT_EQ(s.saveStatus(), SaveStatus::Saving);
    {
        // The quota lasts as long as `full`; space comes back at the end of the block. Pending,
        // unlike ReadOnly, means that the store still expects to write the change.
        DiskQuota full(0);
        s.setInt("Coins", 550);
        s.save();
        EXPECT_EQ(s.saveStatus(), SaveStatus::Pending);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines().at(0).find(path.string()), std::string::npos) << log.lines().at(0);
        EXPECT_NE(log.lines().at(0).find("free some space on the disk"), std::string::npos) << log.lines().at(0);
        s.setString("Sfx", "Off");
        s.save();
        s.savePoint(10.0);  // the next frame tries again, in vain
        s.savePoint(20.0);
        EXPECT_EQ(log.lines().size(), 1u) << "one line while it keeps failing";
        EXPECT_EQ(s.getInt("Coins"), 550);
    }
    // A kill now loses what came after the last good save, nothing before it.
    {
        platform::CapturingLog other;
        // A second store on the same file sees what a restart after a kill would see, while the
        // first still holds 550 in memory.
        auto meanwhile = SqliteStore::openStore(path, other, clock);
        EXPECT_EQ(meanwhile.store->getInt("Coins"), 500);
    }
    // These expectations bracket the wait after the attempt at 20: nothing is written at 21, and
    // by 23 the changes are on disk. Calling savePoint each frame therefore doesn't mean a write
    // attempt each frame.
    s.savePoint(21.0);  // space is back, but the next try is due at 23
    EXPECT_EQ(s.saveStatus(), SaveStatus::Pending);
    s.savePoint(23.0);
    EXPECT_EQ(s.saveStatus(), SaveStatus::Saving);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines().at(1).find("works again"), std::string::npos) << log.lines().at(1);
    opened.store.reset();

    auto reopened = SqliteStore::openStore(path, log, clock);
    // The two values were set before two different failed saves. Both must arrive, so the retry
    // writes what has gathered since the last good save, not just the latest change.
    EXPECT_EQ(reopened.store->getInt("Coins"), 550);
    EXPECT_EQ(reopened.store->getString("Sfx"), "Off");
}

TEST_F(SqliteStoreFaultsTest, AtQuitPendingChangesAreTriedOnceMore) {
    for (const bool spaceComesBack : {true, false}) {
        SCOPED_TRACE(spaceComesBack ? "space comes back before quitting" : "the disk stays full");
        fs::remove_all(folder);
        fs::create_directory(folder);
        log.clear();
        auto opened = openOnQuota();
        opened.store->setInt("Coins", 500);
        opened.store->save();
        {
            DiskQuota full(0);
            opened.store->setInt("Coins", 550);
            opened.store->save();
            // Whether the quit falls inside or outside the quota's block is the whole difference
            // between the two rounds.
            if (!spaceComesBack) opened.store->saveAtQuit();
        }
        if (spaceComesBack) opened.store->saveAtQuit();
        opened.store.reset();
        // The failed save gives the first line and the quit the second. The text about lost
        // progress may appear only when the disk stayed full; otherwise 550 is on disk instead of
        // 500.
        EXPECT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.contains("the progress since the last good save is lost"), !spaceComesBack);
        platform::CapturingLog quiet;
        EXPECT_EQ(SqliteStore::openStore(path, quiet, clock).store->getInt("Coins"), spaceComesBack ? 550 : 500);
    }
}

TEST_F(SqliteStoreFaultsTest, ANewStoreOnAFullDiskIsMadeOnceSpaceComesBack) {
    // The disk is full before the store exists, so the open has to succeed without having been
    // able to write a file.
    DiskQuota full(0);
    auto opened = openOnQuota();
    ASSERT_EQ(opened.status, StoreOpenStatus::Created) << opened.description;
    auto& s = *opened.store;
    s.setInt("Coins", 500);
    s.save();
    EXPECT_EQ(s.saveStatus(), SaveStatus::Pending);
    EXPECT_EQ(log.lines().size(), 1u);
    // Lifts the quota while `full` is still in scope. The first save point after the failure tries
    // again without a wait.
    QuotaVfs::instance().setFreeBytes(QuotaVfs::kUnlimited);
    s.savePoint(1.0);
    EXPECT_EQ(s.saveStatus(), SaveStatus::Saving);
    opened.store.reset();
    platform::CapturingLog quiet;
    auto reopened = SqliteStore::openStore(path, quiet, clock);
    // Opened rather than Created shows that the retry made a complete store on disk, not just one
    // in memory.
    EXPECT_EQ(reopened.status, StoreOpenStatus::Opened) << reopened.description;
    EXPECT_EQ(reopened.store->getInt("Coins"), 500);
    EXPECT_TRUE(quiet.lines().empty());
}

TEST_F(SqliteStoreFaultsTest, ValuesTheGameNeverWritesAreReadOrLeftOutButTheStoreIsKept) {
    const std::string megabyte(1 << 20, 'x');
    struct Case {
        std::string name;
        std::string key;
        std::string literal;  // SQL
        std::optional<std::int32_t> number;  // read as this number, saved typed
        std::optional<std::string> text;     // or read as this text
        bool logged;
    };
    const Case cases[] = {
        {"coins as a decimal text", "Coins", "'550'", 550, std::nullopt, true},
        {"a negative decimal text", "Coins", "'-20'", -20, std::nullopt, true},
        {"coins as a whole real number", "Coins", "550.0", 550, std::nullopt, true},
        {"a text that is no number", "Coins", "'55 coins'", std::nullopt, std::nullopt, true},
        {"a decimal beyond 32 bits", "Coins", "'99999999999'", std::nullopt, std::nullopt, true},
        {"a real number with a fraction", "Coins", "1.5", std::nullopt, std::nullopt, true},
        {"a real number past every integer", "Coins", "1e300", std::nullopt, std::nullopt, true},
        {"a number beyond 32 bits", "Coins", "1099511627776", std::nullopt, std::nullopt, true},
        {"a blob", "Coins", "x'00ff'", std::nullopt, std::nullopt, true},
        {"a megabyte of text where a number belongs", "Coins", "'" + megabyte + "'", std::nullopt,
         std::nullopt, true},
        {"a megabyte-long key with a real number", megabyte, "1.5", std::nullopt, std::nullopt, true},
        {"a decimal text under a text key stays a text", "Sfx", "'5'", std::nullopt, "5", false},
    };
    // A plain table, and the game's own, whose CHECK another tool or a later version got past.
    const struct {
        const char* name;
        const char* create;
        const char* before;
    } tables[] = {
        {"a table without checks", "CREATE TABLE entries (key TEXT PRIMARY KEY, value);", ""},
        {"the game's table, its check passed by",
         "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL CHECK (typeof(value) = "
         "'text' OR (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))) STRICT, "
         "WITHOUT ROWID;",
         "PRAGMA ignore_check_constraints = ON;"},
    };
    platform::StoreOptions options;
    options.integerKeys = {"Coins"};
    for (const auto& table : tables)
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(table.name) + ": " + c.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        log.clear();
        rawDb(path, ourHeader(1) + table.create + table.before +
                        " INSERT INTO entries VALUES ('Music', 'On'), ('" + c.key + "', " + c.literal + ");");
        {
            auto opened = SqliteStore::openStore(path, log, clock, options);
            EXPECT_EQ(opened.status, StoreOpenStatus::Opened) << opened.description.substr(0, 300);
            ASSERT_NE(opened.store, nullptr);
            const auto& s = *opened.store;
            EXPECT_EQ(s.getString("Music"), "On") << "the other values are kept";
            EXPECT_EQ(s.hasKey(c.key), c.number || c.text);
            if (c.number) {
                EXPECT_EQ(s.getInt(c.key), *c.number);
            }
            if (c.text) {
                EXPECT_EQ(s.getString(c.key), *c.text);
            }
            EXPECT_EQ(s.saveStatus(), SaveStatus::Saving);
        }
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().string().find(".broken"), std::string::npos) << "set aside";
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
        for (const std::string& line : log.lines()) {
            EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
            EXPECT_NE(line.find(path.string()), std::string::npos) << line.substr(0, 400);
        }
        if (c.number) {
            EXPECT_EQ(rawText(path, "SELECT typeof(value) FROM entries WHERE key = 'Coins'"), "integer");
            platform::CapturingLog quiet;
            SqliteStore::openStore(path, quiet, clock, options);
            EXPECT_TRUE(quiet.lines().empty()) << "read as a number once, saved typed";
        }
    }
}

// A full disk at the start: opening a WAL store needs room for its shared memory. The
// player's progress is read from a copy, or where it lies when the temporary folder has no
// room for a copy either, and shown with the notice; the file is left as it is, and the
// changes reach it once there is room.
TEST_F(SqliteStoreFaultsTest, AFullDiskAtTheStartReadsTheStoreAndSavesOnceThereIsRoom) {
    for (const bool killedWithWal : {false, true})
    for (const bool roomForACopy : {true, false}) {
        SCOPED_TRACE(killedWithWal ? "the last save still in the WAL" : "a store closed cleanly");
        SCOPED_TRACE(roomForACopy ? "read from a copy" : "no copy can be made: read where it lies");
        fs::remove_all(folder);
        fs::create_directory(folder);
        log.clear();
        savedStore(path);
        if (killedWithWal) rawDb(path, "UPDATE entries SET value = 600 WHERE key = 'Coins'", /*leaveInWal=*/true);
        const std::int32_t coins = killedWithWal ? 600 : 550;
        const auto before = folderBytes(folder);
        {
            DiskQuota full(0);
            // A temporary folder that is not there stands for one with no room: mkdtemp fails.
            std::optional<testing_support::ScopedEnv> noTemp;
            if (!roomForACopy) noTemp.emplace("TMPDIR", (dir / "no-temporary-folder").string());
            auto opened = openOnQuota();
            ASSERT_EQ(opened.status, StoreOpenStatus::Waiting) << opened.description;
            ASSERT_NE(opened.store, nullptr);
            auto& s = *opened.store;
            EXPECT_EQ(s.getInt("Coins"), coins) << "the player's own progress, not a new game";
            EXPECT_EQ(s.getString("Sfx"), "Off");
            EXPECT_EQ(s.saveStatus(), SaveStatus::Pending) << "the notice shows";
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines().at(0).find("free some space on the disk"), std::string::npos) << log.lines().at(0);
            s.setInt("Coins", coins - 30);
            s.save();
            s.savePoint(10.0);
            EXPECT_EQ(s.saveStatus(), SaveStatus::Pending);
            EXPECT_EQ(log.lines().size(), 1u) << "one line while it keeps failing";
            for (const auto& [name, bytes] : folderBytes(folder)) {
                const auto was = before.find(name);
                EXPECT_TRUE(was != before.end() ? was->second == bytes : bytes.empty())
                    << name << " changed while the store could not open";
            }

            QuotaVfs::instance().setFreeBytes(QuotaVfs::kUnlimited);
            s.savePoint(20.0);
            EXPECT_EQ(s.saveStatus(), SaveStatus::Saving);
            ASSERT_EQ(log.lines().size(), 2u);
            EXPECT_NE(log.lines().at(1).find("works again"), std::string::npos) << log.lines().at(1);
            s.setString("Music", "Off");
            s.save();
            EXPECT_EQ(s.saveStatus(), SaveStatus::Saving);
        }
        platform::CapturingLog quiet;
        auto reopened = SqliteStore::openStore(path, quiet, clock);
        EXPECT_EQ(reopened.status, StoreOpenStatus::Opened) << reopened.description;
        EXPECT_EQ(reopened.store->getInt("Coins"), coins - 30);
        EXPECT_EQ(reopened.store->getString("Sfx"), "Off");
        EXPECT_EQ(reopened.store->getString("Music"), "Off");
        EXPECT_TRUE(quiet.lines().empty()) << testing::PrintToString(quiet.lines());
    }
}

// A value read as its number from a store played on in memory is told against the
// player's file, not the copy it was read from, which is gone as the game starts.
TEST_F(SqliteStoreFaultsTest, ANoteOnAValueReadOffThePlayersFileNamesThatFile) {
    platform::StoreOptions options;
    options.integerKeys = {"Coins"};
    options.vfs = QuotaVfs::kName;
    QuotaVfs::instance();
    for (const bool roomForACopy : {true, false}) {
        SCOPED_TRACE(roomForACopy ? "read from a copy" : "read where it lies");
        fs::remove_all(folder);
        fs::create_directory(folder);
        log.clear();
        rawDb(path, ourHeader(1) + "CREATE TABLE entries (key TEXT PRIMARY KEY, value);"
                                   " INSERT INTO entries VALUES ('Coins', 600.0);");
        const DiskQuota full(0);
        std::optional<testing_support::ScopedEnv> noTemp;
        if (!roomForACopy) noTemp.emplace("TMPDIR", (dir / "no-temporary-folder").string());
        auto opened = SqliteStore::openStore(path, log, clock, options);
        ASSERT_EQ(opened.status, StoreOpenStatus::Waiting) << opened.description;
        EXPECT_EQ(opened.store->getInt("Coins"), 600);
        ASSERT_EQ(log.lines().size(), 2u) << testing::PrintToString(log.lines());
        EXPECT_EQ(log.lines().at(1).rfind("Saved progress at " + path.string() + ": the value of \"Coins\"", 0), 0u)
            << log.lines().at(1);
    }
}

TEST_F(SqliteStoreFaultsTest, AtQuitAStoreWaitingForRoomTriesOnceMore) {
    savedStore(path);
    auto opened = [&] {
        DiskQuota full(0);
        return openOnQuota();
    }();
    ASSERT_EQ(opened.status, StoreOpenStatus::Waiting) << opened.description;
    opened.store->setInt("Coins", 700);
    opened.store->saveAtQuit();
    opened.store.reset();
    platform::CapturingLog quiet;
    EXPECT_EQ(SqliteStore::openStore(path, quiet, clock).store->getInt("Coins"), 700);
}

// The header's file format bytes (offsets 18 and 19) hold 1 or 2; any other value makes
// SQLite open the file read-only, or not at all. A store whose values all read is mended in
// place with one line; a file damaged beyond its header still moves aside byte for byte.
TEST_F(SqliteStoreFaultsTest, DamagedFileFormatBytesAreMendedAndNothingIsLost) {
    const struct {
        const char* name;
        char write;
        char read;
        bool withWal;
    } cases[] = {
        {"write version 7", 7, 2, false},
        {"read version 7", 2, 7, false},
        {"both 0", 0, 0, false},
        {"write version 255, the last save in the WAL", static_cast<char>(255), 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        log.clear();
        savedStore(path);
        if (c.withWal) rawDb(path, "UPDATE entries SET value = 600 WHERE key = 'Coins'", /*leaveInWal=*/true);
        {
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(18);
            file.put(c.write);
            file.put(c.read);
        }
        {
            auto opened = SqliteStore::openStore(path, log, clock);
            ASSERT_EQ(opened.status, StoreOpenStatus::Opened) << opened.description;
            EXPECT_EQ(opened.store->getInt("Coins"), c.withWal ? 600 : 550);
            EXPECT_EQ(opened.store->getString("Sfx"), "Off");
            ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
            EXPECT_NE(log.lines().at(0).find("damaged header"), std::string::npos) << log.lines().at(0);
            EXPECT_NE(log.lines().at(0).find(path.string()), std::string::npos) << log.lines().at(0);
            opened.store->setInt("Coins", 10);
            opened.store->save();
            EXPECT_EQ(opened.store->saveStatus(), SaveStatus::Saving);
        }
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().string().find(".broken"), std::string::npos) << "set aside";
        platform::CapturingLog quiet;
        auto again = SqliteStore::openStore(path, quiet, clock);
        EXPECT_EQ(again.status, StoreOpenStatus::Opened) << again.description;
        EXPECT_EQ(again.store->getInt("Coins"), 10);
        EXPECT_TRUE(quiet.lines().empty()) << testing::PrintToString(quiet.lines());
    }
}

// Damage past the header is found on the copy checked before the header is mended, by
// every check an open in place makes (the write probe too: found by the store fuzz target).
TEST_F(SqliteStoreFaultsTest, DamagedFormatBytesOfADamagedFileStayForTheMoveAside) {
    const struct {
        const char* name;
        const char* sql;                           // run on the saved store, or nothing
        std::function<void(std::string&)> damage;  // of its file's bytes then
    } cases[] = {
        {"the table's page header overwritten", nullptr,
         [](std::string& bytes) {
             ASSERT_GT(bytes.size(), 4096u + 12);
             for (std::size_t i = 4096; i < 4096 + 12; ++i) bytes.at(i) = '\x5a';
         }},
        {"a CHECK that refuses the smallest number the game saves",
         "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, '-2147483648', "
         "'-1073741824') WHERE name = 'entries'",
         [](std::string&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        log.clear();
        savedStore(path);
        if (c.sql != nullptr) rawDb(path, c.sql);
        std::string bytes = testing_support::fileText(path);
        bytes.at(18) = 9;
        c.damage(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        auto opened = SqliteStore::openStore(path, log, clock);
        ASSERT_EQ(opened.status, StoreOpenStatus::Replaced) << opened.description;
        EXPECT_EQ(testing_support::fileText(opened.movedTo), bytes) << "moved aside as it was";
    }
}

TEST_F(SqliteStoreFaultsTest, APathTooLongForTheStoreSaysSoAndWhatToDo) {
    // SQLite's own limit (512 bytes for the system's VFS) with the longest side file's suffix.
    const std::size_t most = 512 - 8 - 1;
    for (const std::size_t length : {most - 20, most, most + 1, most + 100}) {
        SCOPED_TRACE(length);
        const fs::path base = fs::absolute(dir.path());
        fs::path deep = base;
        // Folders of up to 100 characters, then a file name that makes the length.
        while (deep.string().size() + 1 + 100 + 12 < length) deep /= std::string(100, 'd');
        const std::size_t room = length - deep.string().size() - 1;
        ASSERT_GE(room, 12u);
        const fs::path file = deep / (std::string(room - 11, 'f') + "progress.db");
        ASSERT_EQ(file.string().size(), length);
        log.clear();
        auto opened = SqliteStore::openStore(file, log, clock);
        if (length <= most) {
            EXPECT_EQ(opened.status, StoreOpenStatus::Created) << opened.description;
            opened.store->setInt("Coins", 1);
            opened.store->save();
            EXPECT_EQ(opened.store->saveStatus(), SaveStatus::Saving);
            continue;
        }
        EXPECT_EQ(opened.status, StoreOpenStatus::Failed);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines().at(0).find("the path is too long"), std::string::npos) << log.lines().at(0);
        EXPECT_NE(log.lines().at(0).find("shorter path"), std::string::npos) << log.lines().at(0);
        EXPECT_EQ(log.lines().at(0).find("folder exists"), std::string::npos) << log.lines().at(0);
    }
}

// Why a store cannot be written, by the error access() gave: a read-only file system is
// named as such, since no change of modes can make it writable.
TEST(StoreNotWritable, ReadOnlyFileSystemsAreNamedAndAnotherFolderSuggested) {
    const struct {
        int error;
        const char* why;
        const char* advice;
    } cases[] = {
        {EROFS, "its disk is mounted read-only", "Choose a data folder on a disk that can be written"},
        {EACCES, "the file is read-only", "Make the file and its folder writable"},
        {EPERM, "the file is read-only", "Make the file and its folder writable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const auto reason = platform::store_files::notWritable("the file", c.error);
        EXPECT_EQ(reason.why, c.why);
        EXPECT_NE(reason.advice.find(c.advice), std::string::npos) << reason.advice;
    }
}

// What a child process with a tmpfs of its own (in a mount namespace of its own, gone
// with it) found: what its body said, or why no mount could be made.
struct OnItsOwnMount {
    bool mounted = false;
    std::string said;
};

// Runs body in a child process on a fresh tmpfs at mountPoint ("size=..." in options).
// Mounting needs root with CAP_SYS_ADMIN, as in the project's container; elsewhere it says
// which step was refused.
OnItsOwnMount onItsOwnMount(const fs::path& mountPoint, const char* options,
                            const std::function<std::string()>& body) {
    constexpr int kCannotMount = 77;
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        auto say = [&](const std::string& text) {
            return write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        };
        auto cannot = [&](const char* step) {
            say(std::string(step) + ": " + std::strerror(errno));
            _exit(kCannotMount);
        };
        if (unshare(CLONE_NEWNS) != 0) cannot("unshare(CLONE_NEWNS)");
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) cannot("mount --make-rprivate /");
        if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options) != 0) cannot("mount -t tmpfs");
        try {
            _exit(say(body()) ? 0 : 4);
        } catch (const std::exception& e) {
            say(e.what());
            _exit(5);
        }
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) throw std::runtime_error("the child on its own mount ended by a signal");
    if (WEXITSTATUS(status) == kCannotMount) return {false, text};
    if (WEXITSTATUS(status) != 0) throw std::runtime_error("the child on its own mount failed: " + text);
    return {true, text};
}

// A first line, then the probe's lines.
std::pair<std::string, Probe> splitFirstLine(const std::string& text) {
    const std::size_t end = text.find('\n');
    return {text.substr(0, end), Probe::parse(text.substr(end + 1))};
}

// A store on a file system really mounted read-only: a tmpfs remounted read-only once the
// store is saved on it.
TEST(StoreOnItsOwnMount, ReadOnlyIsPlayedInMemoryNamingTheReadOnlyDisk) {
    for (const bool killedWithWal : {false, true}) {
        SCOPED_TRACE(killedWithWal ? "the last save still in the WAL" : "a store closed cleanly");
        const testing_support::TempDir dir;
        const fs::path mountPoint = dir / "mount";
        fs::create_directory(mountPoint);
        const fs::path path = mountPoint / "progress.db";
        const OnItsOwnMount run = onItsOwnMount(mountPoint, "size=4m", [&] {
            savedStore(path);
            if (killedWithWal) rawDb(path, "UPDATE entries SET value = 600 WHERE key = 'Coins'", /*leaveInWal=*/true);
            const auto before = folderBytes(mountPoint);
            if (mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                throw std::runtime_error(std::string("mount -o remount,ro: ") + std::strerror(errno));
            const Probe seen = probe(path);
            return std::string(folderBytes(mountPoint) == before ? "unchanged\n" : "changed\n") + seen.text();
        });
        if (!run.mounted) GTEST_SKIP() << "no mount can be made here: " << run.said;
        const auto [files, p] = splitFirstLine(run.said);
        EXPECT_EQ(files, "unchanged") << "the files on the read-only disk";
        EXPECT_EQ(p.status, StoreOpenStatus::ReadOnly);
        EXPECT_EQ(p.coins, killedWithWal ? 600 : 550) << "the player's own progress";
        EXPECT_EQ(p.sfx, "Off");
        EXPECT_EQ(p.afterSave, SaveStatus::ReadOnly) << "the notice shows";
        EXPECT_EQ(p.coinsAfterSave, p.coins - 50) << "changes are kept in memory";
        ASSERT_EQ(p.log.size(), 1u) << testing::PrintToString(p.log);
        EXPECT_NE(p.log.at(0).find("its disk is mounted read-only"), std::string::npos) << p.log.at(0);
        EXPECT_NE(p.log.at(0).find("Choose a data folder on a disk that can be written"), std::string::npos)
            << p.log.at(0);
        EXPECT_EQ(p.log.at(0).find("Make the file"), std::string::npos) << p.log.at(0);
    }
}

// A real full disk whose temporary folder is on it too, so no copy can be made: the store
// is read where it lies, with the notice, and the file is whole for the next start once
// there is room.
TEST(StoreOnItsOwnMount, AFullDiskWithNoRoomForACopyShowsThePlayersProgress) {
    for (const bool killedWithWal : {false, true}) {
        SCOPED_TRACE(killedWithWal ? "the last save still in the WAL" : "a store closed cleanly");
        const testing_support::TempDir dir;
        const fs::path mountPoint = dir / "mount";
        fs::create_directory(mountPoint);
        const fs::path path = mountPoint / "progress.db";
        const OnItsOwnMount run = onItsOwnMount(mountPoint, "size=1m", [&] {
            savedStore(path);
            if (killedWithWal) rawDb(path, "UPDATE entries SET value = 600 WHERE key = 'Coins'", /*leaveInWal=*/true);
            fs::remove(path.string() + "-shm");  // a killed game's, sized already, would let it open
            fs::create_directory(mountPoint / "tmp");
            const testing_support::ScopedEnv temp("TMPDIR", (mountPoint / "tmp").string());
            {
                std::ofstream fill(mountPoint / "fill", std::ios::binary);
                const std::string block(4096, 'x');
                while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
                }
            }
            const Probe seen = probe(path);
            fs::remove(mountPoint / "fill");
            platform::CapturingLog quiet;
            auto reopened = SqliteStore::openStore(path, quiet);
            const bool whole = reopened.status == StoreOpenStatus::Opened &&
                               reopened.store->getInt("Coins") == seen.coins;
            return std::string(whole ? "whole\n" : "not whole: " + reopened.description + "\n") + seen.text();
        });
        if (!run.mounted) GTEST_SKIP() << "no mount can be made here: " << run.said;
        const auto [file, p] = splitFirstLine(run.said);
        EXPECT_EQ(file, "whole") << "the file once there is room";
        EXPECT_EQ(p.status, StoreOpenStatus::Waiting);
        EXPECT_EQ(p.coins, killedWithWal ? 600 : 550) << "the player's own progress, not a new game";
        EXPECT_EQ(p.sfx, "Off");
        EXPECT_EQ(p.afterSave, SaveStatus::Pending) << "the notice shows";
        ASSERT_EQ(p.log.size(), 2u) << testing::PrintToString(p.log);
        EXPECT_NE(p.log.at(0).find("free some space on the disk"), std::string::npos) << p.log.at(0);
        EXPECT_NE(p.log.at(1).find("unsaved change"), std::string::npos) << p.log.at(1);
    }
}

// A number under a key the game keeps as a text reads as the empty text, as the game's
// readers expect of a missing one, but not silently: one line names the key and the value.
// It stays in the store (the key is still there: "DailyReward" missing would mean a first run).
TEST_F(SqliteStoreFaultsTest, ANumberUnderATextKeyIsToldOnceAndKept) {
    platform::StoreOptions options;
    options.integerKeys = {"Coins"};
    options.textKeys = {"AllCatogery", "TodaysReward", "DailyReward"};
    for (const char* key : {"AllCatogery", "TodaysReward", "DailyReward"}) {
        SCOPED_TRACE(key);
        fs::remove_all(folder);
        fs::create_directory(folder);
        log.clear();
        rawDb(path, ourHeader(1) + "CREATE TABLE entries (key TEXT PRIMARY KEY, value);"
                                   " INSERT INTO entries VALUES ('Coins', 550), ('" + key + "', 20260101);");
        auto opened = SqliteStore::openStore(path, log, clock, options);
        ASSERT_EQ(opened.status, StoreOpenStatus::Opened) << opened.description;
        EXPECT_TRUE(opened.store->hasKey(key));
        EXPECT_EQ(opened.store->getString(key), "");
        EXPECT_EQ(opened.store->getInt("Coins"), 550);
        ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
        EXPECT_NE(log.lines().at(0).find(std::string("\"") + key + "\""), std::string::npos) << log.lines().at(0);
        EXPECT_NE(log.lines().at(0).find("20260101"), std::string::npos) << log.lines().at(0);
    }
}

// A table whose CHECK was damaged into other SQL (a function SQLite lacks, a type name
// misspelt) would open and then never save: it is no store the game can keep, and moves
// aside byte for byte like other damage (found by the store fuzz target).
TEST_F(SqliteStoreFaultsTest, ATableThatRefusesTheGamesValuesIsSetAside) {
    for (const char* damaged : {"typeov(value)", "'interge'"}) {
        SCOPED_TRACE(damaged);
        fs::remove_all(folder);
        fs::create_directory(folder);
        log.clear();
        savedStore(path);
        const std::string part = std::string(damaged) == "'interge'" ? "'integer'" : "typeof(value)";
        rawDb(path, "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, '" +
                        sqlQuoted(part) + "', '" + sqlQuoted(damaged) + "') WHERE name = 'entries'");
        const std::string before = testing_support::fileText(path);
        auto opened = SqliteStore::openStore(path, log, clock);
        ASSERT_EQ(opened.status, StoreOpenStatus::Replaced) << opened.description;
        EXPECT_EQ(testing_support::fileText(opened.movedTo), before);
        opened.store->setInt("Coins", 500);
        opened.store->save();
        EXPECT_EQ(opened.store->saveStatus(), SaveStatus::Saving);
    }
}
