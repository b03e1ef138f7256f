#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Log;
class LocalClock;
class SqliteStore;

enum class StoreOpenStatus {
    Opened,    // an existing store was read
    Created,   // there was none: a fresh one was made
    Replaced,  // the file could not be read as a store: moved aside, a fresh one made
    Failed,    // no store could be had at that path (see description); store is null
};

// What openStore found, in words for the log and as a status for the caller.
struct StoreOpenResult {
    StoreOpenStatus status = StoreOpenStatus::Failed;
    std::string description;
    std::filesystem::path movedTo;  // where the unreadable file went, when Replaced
    std::unique_ptr<SqliteStore> store;
};

// The saved store in one SQLite file (WAL journal, synchronous=FULL). Every value is read
// into memory when the store opens and served from there; set* changes stay pending until
// save(), which writes all of them in one transaction, so a killed process or a power cut
// leaves the last saved state whole. Pending changes are not saved by the destructor.
class SqliteStore final : public Store {
public:
    // "WWHL": marks the file as this game's store.
    static constexpr std::int32_t kApplicationId = 0x5757484C;
    static constexpr int kSchemaVersion = 1;

    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};

    // Opens or creates the store at path. A file that cannot be read as our store is renamed
    // to "<path>.broken-YYYYMMDD-HHMMSS" (a number added if taken, side files moved along,
    // never deleted), one log line says where it went, and a fresh store takes its place.
    // A file that is only out of reach (locked by another process past busyTimeout, an I/O
    // or permission error) stays untouched: Failed, with one log line.
    // The log must outlive the store; the clock names the moved file.
    static StoreOpenResult openStore(const std::filesystem::path& path, Log& log);
    static StoreOpenResult openStore(const std::filesystem::path& path, Log& log,
                                     const LocalClock& clock,
                                     std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool hasKey(const std::string& key) const override;
    std::int32_t getInt(const std::string& key) const override;
    void setInt(const std::string& key, std::int32_t value) override;
    std::string getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override;
    // Writes the pending changes in one transaction. On failure (disk full, file locked) it
    // logs one line, keeps them pending for the next save and reads still see them.
    void save() override;

    const std::filesystem::path& path() const { return path_; }
    bool hasPendingChanges() const { return !pending_.empty(); }
    // False from a failed save until a save succeeds.
    bool lastSaveSucceeded() const { return !failing_; }
    // How long a save waits for a lock held by another connection.
    void setBusyTimeout(std::chrono::milliseconds timeout);

private:
    using Value = std::variant<std::int32_t, std::string>;
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
    using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqliteStore(std::filesystem::path path, Log& log);
    // Throws UnreadableStore (SqliteStore.cpp) when the file is not a usable store,
    // StoreUnavailable when it cannot be reached now.
    static std::unique_ptr<SqliteStore> openOrCreate(const std::filesystem::path& path, Log& log,
                                                     std::chrono::milliseconds busyTimeout,
                                                     bool& created);
    // Reads every row into values_; throws UnreadableStore for a row the game never writes.
    void loadValues();
    void set(const std::string& key, Value value);
    bool writePending(std::string& error);

    std::filesystem::path path_;
    Log& log_;
    DbPtr db_;
    StatementPtr upsert_;
    std::map<std::string, Value> values_;
    std::map<std::string, Value> pending_;
    bool failing_ = false;
};

}  // namespace platform
