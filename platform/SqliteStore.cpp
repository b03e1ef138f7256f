#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/LocalClock.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// SQLite keeps these next to the database; they belong to it and move with it.
constexpr std::array<const char*, 3> kSideFileSuffixes = {"-wal", "-shm", "-journal"};

// The file at the path is not a store we can use; the text says why.
class UnreadableStore : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file may be fine but cannot be opened now (locked by another process, no memory, an
// I/O or permission error): it is left where it is.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The STRICT table and its checks keep every row an int32 or a text, so a row of any other
// kind on reading means the file was damaged.
constexpr const char* kCreateTable =
    "CREATE TABLE entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL CHECK (typeof(value) = 'text' OR (typeof(value) = 'integer' AND"
    " value BETWEEN -2147483648 AND 2147483647))"
    ") STRICT, WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO entries (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

std::string message(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

// Tells a damaged or foreign file from trouble around it, by SQLite's result code.
[[noreturn]] void fail(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_PROTOCOL:
        case SQLITE_INTERRUPT:
            throw StoreUnavailable(message(db));
        default:
            throw UnreadableStore(message(db));
    }
}

void exec(sqlite3* db, const std::string& sql) {
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(db, rc);
}

// First column of the first row of a query, as text ("" when there is no row).
std::string queryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (prepared != SQLITE_OK) fail(db, prepared);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) fail(db, rc);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)))
                           : std::string();
}

long long queryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (prepared != SQLITE_OK) fail(db, prepared);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    const int rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW) fail(db, rc);
    return sqlite3_column_int64(raw, 0);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// With its length, so that texts holding NUL bytes are kept whole.
int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

// Looks at the file's header without SQLite, which would touch the side files of a file
// that turns out not to be ours. The application id may still be 0 in the main file while
// the store's first transaction waits in its WAL; SQLite checks that case after opening.
void precheckHeader(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // SQLite reports why it cannot open it
    std::array<char, 100> header{};
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    const std::streamsize got = in.gcount();
    if (got == 0) return;  // empty: becomes a fresh store in place
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
    if (got < static_cast<std::streamsize>(header.size()) ||
        std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        throw UnreadableStore("not a database");
    // Bytes 68..71: the application id, big-endian.
    std::uint32_t applicationId = 0;
    for (std::size_t i = 68; i < 72; ++i)
        applicationId = (applicationId << 8) | static_cast<unsigned char>(header.at(i));
    if (applicationId != 0 && applicationId != static_cast<std::uint32_t>(SqliteStore::kApplicationId))
        throw UnreadableStore("not a Wordwheel store, application id " +
                              std::to_string(static_cast<std::int32_t>(applicationId)));
}

// SQLite's reports (integrity_check's above all) may run over several lines; the log takes one.
std::string oneLine(const std::string& text) {
    constexpr std::size_t kLimit = 300;
    std::string line;
    for (const char c : text) {
        if (line.size() >= kLimit) {
            line += "...";
            break;
        }
        line += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return line;
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// The path or any of its side files.
bool taken(const fs::path& candidate) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) return true;
    for (const char* suffix : kSideFileSuffixes) {
        if (fs::exists(fs::symlink_status(withSuffix(candidate, suffix), ec))) return true;
    }
    return false;
}

// "<path>.broken-YYYYMMDD-HHMMSS", or with "-2", "-3", ... when that name is taken.
fs::path brokenName(const fs::path& path, const LocalClock& clock) {
    const DateTime t = clock.now();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, ".broken-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    const fs::path base = withSuffix(path, stamp);
    fs::path candidate = base;
    for (int n = 2; taken(candidate); ++n) candidate = withSuffix(base, "-" + std::to_string(n));
    return candidate;
}

// Renames the file and its side files; throws std::filesystem::filesystem_error.
void moveAside(const fs::path& path, const fs::path& target) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) fs::rename(path, target);
    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = withSuffix(path, suffix);
        if (fs::exists(fs::symlink_status(side, ec))) fs::rename(side, withSuffix(target, suffix));
    }
}

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(fs::path path, Log& log) : path_(std::move(path)), log_(log) {}

SqliteStore::~SqliteStore() = default;

StoreOpenResult SqliteStore::openStore(const fs::path& path, Log& log) {
    const SystemLocalClock clock;
    return openStore(path, log, clock);
}

StoreOpenResult SqliteStore::openStore(const fs::path& path, Log& log, const LocalClock& clock,
                                       std::chrono::milliseconds busyTimeout) {
    StoreOpenResult result;
    auto unavailable = [&](const std::string& why) {
        result.status = StoreOpenStatus::Failed;
        result.description = "The store at " + path.string() + " cannot be opened now (" +
                             oneLine(why) + "); it is left as it is and progress will not be saved.";
        log.write(result.description);
        return std::move(result);
    };
    std::string reason;
    try {
        std::error_code ec;
        if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
        bool created = false;
        result.store = openOrCreate(path, log, busyTimeout, created);
        result.status = created ? StoreOpenStatus::Created : StoreOpenStatus::Opened;
        result.description = (created ? "Created a new store at " : "Opened the store at ") +
                             path.string();
        return result;
    } catch (const UnreadableStore& e) {
        reason = oneLine(e.what());
    } catch (const StoreUnavailable& e) {
        return unavailable(e.what());
    }
    if (!taken(path)) return unavailable(reason);  // nothing there to move aside
    try {
        result.movedTo = brokenName(path, clock);
        moveAside(path, result.movedTo);
    } catch (const std::exception& e) {
        result.status = StoreOpenStatus::Failed;
        result.description = "Saved progress at " + path.string() + " cannot be read (" + reason +
                             ") nor moved aside (" + oneLine(e.what()) + "); progress will not be saved.";
        result.movedTo.clear();
        log.write(result.description);
        return result;
    }

    try {
        bool created = false;
        result.store = openOrCreate(path, log, busyTimeout, created);
        result.status = StoreOpenStatus::Replaced;
        result.description = "Saved progress at " + path.string() + " could not be read (" +
                             reason + "); moved it to " + result.movedTo.string() +
                             " and started a fresh store.";
    } catch (const std::runtime_error& e) {
        result.status = StoreOpenStatus::Failed;
        result.description = "Saved progress at " + path.string() + " could not be read (" +
                             reason + "); moved it to " + result.movedTo.string() +
                             ", but a fresh store cannot be made there either (" + oneLine(e.what()) +
                             "); progress will not be saved.";
    }
    log.write(result.description);
    return result;
}

std::unique_ptr<SqliteStore> SqliteStore::openOrCreate(const fs::path& path, Log& log,
                                                       std::chrono::milliseconds busyTimeout,
                                                       bool& created) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw UnreadableStore("not a regular file");
    if (fs::exists(status)) precheckHeader(path);

    std::unique_ptr<SqliteStore> store(new SqliteStore(path, log));
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    store->db_.reset(raw);
    if (rc != SQLITE_OK) fail(raw, rc);
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
    // Until the file has passed every check, closing must not fold its WAL into it: a file
    // that we move aside keeps the bytes it had.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The first read of the header: garbage and wrong files fail here.
    const long long applicationId = queryInt(db, "PRAGMA application_id");
    const long long userVersion = queryInt(db, "PRAGMA user_version");
    const long long tables = queryInt(db, "SELECT count(*) FROM sqlite_schema");
    const bool empty = applicationId == 0 && userVersion == 0 && tables == 0;
    if (!empty) {
        if (applicationId != kApplicationId)
            throw UnreadableStore("not a Wordwheel store, application id " +
                                  std::to_string(applicationId));
        if (userVersion != kSchemaVersion)
            throw UnreadableStore("unknown store version " + std::to_string(userVersion));
    }
    // The full check, on an empty database too: quick_check does not see keys out of order
    // (a save of such a key lands beside its old row, which wins at the next start), and a
    // store made in an empty database with a damaged header saves but does not open again.
    // The store is a few pages, so the full check costs next to nothing.
    const std::string check = queryText(db, "PRAGMA integrity_check");
    if (check != "ok") throw UnreadableStore("damaged: " + check);
    if (sqlite3_db_readonly(db, "main") == 1) throw UnreadableStore("the file is read-only");
    if (empty) {
        if (queryText(db, "PRAGMA journal_mode = WAL") != "wal")
            throw UnreadableStore("cannot use a WAL journal");
        exec(db, std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                     "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                     "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT");
        created = true;
    }
    // Every row and the table's shape are checked before anything is written to the file.
    store->loadValues();
    sqlite3_stmt* rawUpsert = nullptr;
    const int prepared = sqlite3_prepare_v2(db, kUpsert, -1, &rawUpsert, nullptr);
    if (prepared != SQLITE_OK) fail(db, prepared);
    store->upsert_.reset(rawUpsert);
    if (!empty && queryText(db, "PRAGMA journal_mode = WAL") != "wal")
        throw UnreadableStore("cannot use a WAL journal");
    exec(db, "PRAGMA synchronous = FULL");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

void SqliteStore::loadValues() {
    sqlite3* db = db_.get();
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &raw, nullptr);
    if (prepared != SQLITE_OK) fail(db, prepared);
    const StatementPtr read(raw);
    int step;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT)
            throw UnreadableStore("damaged: a key that is not a text");
        std::string key = columnText(raw, 0);
        switch (sqlite3_column_type(raw, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(raw, 1);
                if (v < std::numeric_limits<std::int32_t>::min() ||
                    v > std::numeric_limits<std::int32_t>::max())
                    throw UnreadableStore("damaged: value of \"" + key + "\" out of range");
                values_[std::move(key)] = static_cast<std::int32_t>(v);
                break;
            }
            case SQLITE_TEXT:
                values_[std::move(key)] = columnText(raw, 1);
                break;
            default:
                throw UnreadableStore("damaged: value of \"" + key +
                                      "\" is neither a number nor a text");
        }
    }
    if (step != SQLITE_DONE) fail(db, step);
}

void SqliteStore::setBusyTimeout(std::chrono::milliseconds timeout) {
    sqlite3_busy_timeout(db_.get(), static_cast<int>(timeout.count()));
}

bool SqliteStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

std::int32_t SqliteStore::getInt(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return 0;
}

std::string SqliteStore::getString(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return {};
}

void SqliteStore::setInt(const std::string& key, std::int32_t value) { set(key, value); }

void SqliteStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void SqliteStore::set(const std::string& key, Value value) {
    values_[key] = value;
    pending_[key] = std::move(value);
}

void SqliteStore::save() {
    if (pending_.empty()) return;
    std::string error;
    if (writePending(error)) {
        pending_.clear();
        if (failing_) log_.write("Saving progress works again; every pending change is saved.");
        failing_ = false;
        return;
    }
    // One line when saving starts to fail, not one per save while it keeps failing.
    if (!failing_)
        log_.write("Saving progress to " + path_.string() + " failed (" + oneLine(error) +
                   "); the changes stay pending for the next save.");
    failing_ = true;
}

bool SqliteStore::writePending(std::string& error) {
    sqlite3* db = db_.get();
    sqlite3_stmt* upsert = upsert_.get();
    auto fail = [&] {
        error = message(db);
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    for (const auto& [key, value] : pending_) {
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (bindText(upsert, 1, key) != SQLITE_OK) return fail();
        const int bound = std::holds_alternative<std::int32_t>(value)
                              ? sqlite3_bind_int(upsert, 2, std::get<std::int32_t>(value))
                              : bindText(upsert, 2, std::get<std::string>(value));
        if (bound != SQLITE_OK) return fail();
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            sqlite3_reset(upsert);
            return fail();
        }
    }
    sqlite3_reset(upsert);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    return true;
}

}  // namespace platform
