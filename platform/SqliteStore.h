#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/Store.h"
#include "platform/StoreFiles.h"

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
    ReadOnly,  // a sound store this process may not write: read into memory, the file untouched
    Newer,     // a store of a later version of the game: read into memory, the file untouched
    Waiting,   // a sound store on a disk too full to open it: read from a copy (or where it
               // lies, writing nothing, when no copy can be made either), its changes
               // wait and are saved once the file opens
    Failed,    // no store could be had at that path (see description); store is null
};

// What openStore found, in words for the log and as a status for the caller.
struct StoreOpenResult {
    StoreOpenStatus status = StoreOpenStatus::Failed;
    std::string description;
    std::filesystem::path movedTo;  // where the unreadable file went, when Replaced
    std::unique_ptr<SqliteStore> store;
};

struct StoreOptions {
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};
    // How long opening and saving wait for a lock held by another connection.
    std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout;
    // The keys the game keeps as integers. A decimal text or a whole REAL found under one is
    // read as its number and saved again as an integer.
    std::set<std::string> integerKeys;
    // The keys the game keeps as texts. A number found under one is kept as it is (the
    // game reads it as the empty text), with a line in the log naming it.
    std::set<std::string> textKeys;
    // The SQLite VFS by name, empty for the system's (tests use one with a small disk).
    std::string vfs;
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
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout = StoreOptions::kDefaultBusyTimeout;
    // While a failed save's changes wait, the frame's save point tries again this often.
    static constexpr double kRetrySeconds = 3.0;

    // Opens or creates the store at path; one log line for anything but Opened and Created.
    // - Only a file whose bytes are not a store of ours (not SQLite, another program's
    //   database, damaged pages, no table of ours) is renamed to
    //   "<path>.broken-YYYYMMDD-HHMMSS" (a number added if taken, side files moved along,
    //   never deleted), and a fresh store takes its place.
    // - A sound store that cannot be written (the file, a side file or the folder is
    //   read-only), or one of a later version, is read from a copy and played on in memory
    //   (ReadOnly, Newer); the file is never opened in place, changed or moved.
    // - Single values the game could not have written are not a reason to set the store
    //   aside: one log line each, then the value reads as missing, or as its number where
    //   it is one (see StoreOptions::integerKeys).
    // - A sound store that cannot be opened in place for want of room on the disk is read
    //   from a copy, or where it lies when no copy can be made, writing nothing (Waiting):
    //   its changes wait, and each save tries to open it again (rewriting it whole from
    //   memory if that open finds it damaged).
    // - A store of ours whose header's file format bytes alone are damaged is read from a
    //   copy first and, when the copy passes every check of an open in place, mended in
    //   place (one log line); with no room for the copy it is left as it is (Failed).
    // - A path longer than SQLite can open fails at once, saying so.
    // - A file that is only out of reach (locked by another process past the busy timeout,
    //   an I/O error) stays untouched: Failed.
    // The log must outlive the store; the clock names the moved file.
    static StoreOpenResult openStore(const std::filesystem::path& path, Log& log);
    static StoreOpenResult openStore(const std::filesystem::path& path, Log& log,
                                     const LocalClock& clock,
                                     std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    static StoreOpenResult openStore(const std::filesystem::path& path, Log& log,
                                     const LocalClock& clock, const StoreOptions& options);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool hasKey(const std::string& key) const override;
    std::int32_t getInt(const std::string& key) const override;
    void setInt(const std::string& key, std::int32_t value) override;
    std::string getString(const std::string& key) const override;
    void setString(const std::string& key, const std::string& value) override;
    // Writes the pending changes in one transaction. On failure (disk full, file locked) it
    // logs one line when saving starts to fail, keeps them pending and reads still see them.
    // A store read into memory (ReadOnly, Newer) keeps every change in memory only.
    void save() override;
    SaveStatus saveStatus() const override;
    // Retries a failed save without waiting for locks, so that a frame never stalls.
    void savePoint(double seconds) override;
    // One more save of what is pending; a line in the log says so if it is lost.
    void saveAtQuit() override;

    const std::filesystem::path& path() const { return path_; }
    bool hasPendingChanges() const { return !pending_.empty(); }
    // False from a failed save until a save succeeds.
    bool lastSaveSucceeded() const { return !failing_; }
    // True for a store read into memory, which nothing here writes back.
    bool inMemoryOnly() const { return db_ == nullptr && !reopen_; }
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
    // Where openOrCreate reads: the file to be saved to; a private copy of it to play on; a
    // private copy checked as the file itself would be, before the file's header is mended;
    // or the file itself, read and closed with nothing written (no copy could be made on a
    // full disk).
    enum class Source { InPlace, Copy, CheckCopy, ReadInPlace };

    SqliteStore(std::filesystem::path path, Log& log);
    // The steps of openStore. Each comes to a result (not logged yet), or to why the file's
    // bytes are not a store of ours, which moves it aside for a fresh one.
    struct OpenStep {
        std::optional<StoreOpenResult> result;
        std::string unreadable;
    };
    // A file this process may not write: read from a copy.
    static OpenStep openUnwritable(const std::filesystem::path& path, Log& log,
                                   const StoreOptions& options,
                                   const store_files::NotWritable& notWritable);
    // Any other file: opened in place, or read from a copy when it is newer, read-only or on
    // a full disk.
    static OpenStep openWritable(const std::filesystem::path& path, Log& log,
                                 const StoreOptions& options);
    // A sound store on a disk too full to open it in place (Waiting), told why; nothing when
    // it can be read neither from a copy nor where it lies.
    static std::optional<StoreOpenResult> openWaiting(const std::filesystem::path& path, Log& log,
                                                      const StoreOptions& options,
                                                      const std::string& why);
    // Moves the unreadable file aside and makes a fresh store in its place (Replaced).
    static StoreOpenResult replaceUnreadable(const std::filesystem::path& path, Log& log,
                                             const LocalClock& clock, const StoreOptions& options,
                                             const std::string& reason);
    // Logs the result's description (but for Opened and Created) and the store's notes.
    static StoreOpenResult logOpened(const std::filesystem::path& path, Log& log,
                                     StoreOpenResult result);
    // Throws UnreadableStore (SqliteStore.cpp) when the file's bytes are not a store of ours,
    // NewerStore for a later version, NotWritable when it can be read only, StoreUnavailable
    // when it cannot be reached now.
    static std::unique_ptr<SqliteStore> openOrCreate(const std::filesystem::path& path, Log& log,
                                                     const StoreOptions& options, Source source,
                                                     bool& created);
    // The steps of openOrCreate. A header whose file format bytes alone are damaged is mended
    // (after a check on a copy when in place): the bytes as they were, "" when sound.
    static std::string mendFormatBytes(const std::filesystem::path& path, Log& log,
                                       const StoreOptions& options, Source source);
    // Opens db_ with the journal kept unfolded on close; readOnly writes nothing.
    void openDatabase(const StoreOptions& options, bool readOnly);
    // Checks the header's marks and every page: true for an empty database.
    bool checkFile(Source source);
    // Reads every value and makes sure a save can be written.
    void loadForSaving(const StoreOptions& options, Source source, bool readOnly);
    // Reads the store of a copy into memory: ReadOnly or Newer, or throws as openOrCreate.
    static StoreOpenResult openCopy(const std::filesystem::path& path, Log& log,
                                    const StoreOptions& options, const store_files::NotWritable& why);
    // Reads the store where it lies into memory, writing nothing and making no side file,
    // for a full disk whose temporary folder has no room for a copy either. Throws as
    // openOrCreate.
    static std::unique_ptr<SqliteStore> readWhereItLies(const std::filesystem::path& path, Log& log,
                                                        const StoreOptions& options);
    // Closes the database and keeps the values read in memory, as the store at path.
    void keepInMemoryFor(const std::filesystem::path& path);
    // A store read from a copy for want of room: opens the file in place to save, or
    // rewrites it whole when that open finds it damaged.
    enum class Reattach { Opened, RewrittenWhole, NotYet };
    Reattach reattach();
    // Reads every row into values_. A row the game never writes is left out or read as the
    // number it holds, with a note for the log.
    void loadValues(const StoreOptions& options);
    // A later version's rows, as far as they read as ours.
    void loadNewerValues();
    void set(const std::string& key, Value value);
    bool writePending(std::string& error, int& code);
    // A save found damage: the file moves aside and every value goes to a fresh one opened
    // with options (the outcome is logged and in failing_).
    void rewriteWhole(const std::string& why, const StoreOptions& options);
    void attemptSave(bool waitForLocks);
    void closeDatabase();

    std::filesystem::path path_;
    Log& log_;
    DbPtr db_;
    StatementPtr upsert_;
    std::map<std::string, Value> values_;
    std::map<std::string, Value> pending_;
    std::vector<std::string> notes_;  // values left out or read as numbers, for the log
    std::chrono::milliseconds busyTimeout_ = kDefaultBusyTimeout;
    bool needsSchema_ = false;  // a fresh file: the first save writes the table as well
    bool failing_ = false;
    std::optional<double> nextRetry_;  // unset: at the next save point
    // Set while the store waits to open its file in place (Waiting): how to open it.
    std::optional<StoreOptions> reopen_;
};

}  // namespace platform
