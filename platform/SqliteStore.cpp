#include "platform/SqliteStore.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/StoreFiles.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

using store_files::kSideFileSuffixes;
using store_files::taken;
using store_files::withSuffix;

// The file's bytes are not a store of ours; the text says why.
class UnreadableStore : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A store of ours from a later version of the game.
class NewerStore : public std::runtime_error {
public:
    explicit NewerStore(long long storeVersion)
        : std::runtime_error("store version " + std::to_string(storeVersion)) {}
};

// The file may be fine but cannot be opened now (locked by another process, no memory, an
// I/O or permission error): it is left where it is. code and osError say what stands in
// the way, for the advice given to the player.
class StoreUnavailable : public std::runtime_error {
public:
    StoreUnavailable(const std::string& what, int sqliteCode, int systemError)
        : std::runtime_error(what), code(sqliteCode), osError(systemError) {}
    int code;
    int osError;
};

// The STRICT table and its checks keep every row an int32 or a text, so a row of any other
// kind on reading means the file was damaged (or made by hand).
constexpr const char* kCreateTable =
    "CREATE TABLE entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL CHECK (typeof(value) = 'text' OR (typeof(value) = 'integer' AND"
    " value BETWEEN -2147483648 AND 2147483647))"
    ") STRICT, WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO entries (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// More notes than this about single values go into one summary line.
constexpr std::size_t kNotesLogged = 5;

std::string message(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

bool isReadOnlyCode(int code) { return (code & 0xff) == SQLITE_READONLY; }

// No room on the disk, for the file, its log or its shared memory.
bool isDiskFull(int code, int osError) {
    return osError == ENOSPC || osError == EDQUOT || (code & 0xff) == SQLITE_FULL ||
           code == SQLITE_IOERR_SHMSIZE;
}

// What the player can do about a store that cannot be written, by SQLite's result code and
// the system's error.
std::string adviceFor(int code, int osError) {
    if (isDiskFull(code, osError)) return "free some space on the disk";
    if (osError == EROFS)
        return "the disk is mounted read-only: choose a data folder on a disk that can be written";
    if (osError == EACCES || osError == EPERM || osError == EROFS || isReadOnlyCode(code) ||
        (code & 0xff) == SQLITE_PERM)
        return "make the file and its folder writable, or choose another data folder";
    if (osError == ENOTDIR) return "choose a data folder that is a folder";
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
        return "close any other copy of the game that uses it";
    if ((code & 0xff) == SQLITE_CANTOPEN)
        return "check that the folder exists and can be written, or choose another data folder";
    return "check the disk";
}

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
        case SQLITE_READONLY:
        case SQLITE_PROTOCOL:
        case SQLITE_INTERRUPT:
            throw StoreUnavailable(message(db), rc, db != nullptr ? sqlite3_system_errno(db) : 0);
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

bool fitsInt32(long long v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// "550", "-20": an optional minus and 1 to 10 digits, nothing else, within 32 bits.
std::optional<std::int32_t> decimalInt32(const std::string& text) {
    const std::size_t digits = text.size() - (text.rfind('-', 0) == 0 ? 1 : 0);
    if (digits == 0 || digits > 10) return std::nullopt;
    for (std::size_t i = text.size() - digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const long long v = std::stoll(text);
    if (!fitsInt32(v)) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::uint32_t bigEndian32(const std::array<char, 100>& header, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = at; i < at + 4; ++i) v = (v << 8) | static_cast<unsigned char>(header.at(i));
    return v;
}

// The header's file format bytes (18 and 19): 1 for a rollback journal, 2 for WAL. Any
// other value makes SQLite open the file read-only or not at all, though nothing else in
// it need be wrong.
constexpr std::size_t kFormatBytesAt = 18;

bool formatByteSound(char byte) { return byte == 1 || byte == 2; }

// Looks at the file's header without SQLite, which would touch the side files of a file
// that turns out not to be ours. The application id may still be 0 in the main file while
// the store's first transaction waits in its WAL; SQLite checks that case after opening.
// True when the file format bytes are damaged (and the rest of the header is sound).
bool precheckHeader(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;  // SQLite reports why it cannot open it
    std::array<char, 100> header{};
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    const std::streamsize got = in.gcount();
    if (got == 0) return false;  // empty: becomes a fresh store in place
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
    if (got < static_cast<std::streamsize>(header.size()) ||
        std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        throw UnreadableStore("not a database");
    const std::uint32_t applicationId = bigEndian32(header, 68);
    if (applicationId != 0 && applicationId != static_cast<std::uint32_t>(SqliteStore::kApplicationId))
        throw UnreadableStore("not a Wordwheel store, application id " +
                              std::to_string(static_cast<std::int32_t>(applicationId)));
    const auto userVersion = static_cast<std::int32_t>(bigEndian32(header, 60));
    if (applicationId != 0 && userVersion > SqliteStore::kSchemaVersion) throw NewerStore(userVersion);
    return !formatByteSound(header.at(kFormatBytesAt)) || !formatByteSound(header.at(kFormatBytesAt + 1));
}

// The two format bytes as they are, for the log: "7 and 1".
std::string formatBytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<char, 2> bytes{};
    in.seekg(static_cast<std::streamoff>(kFormatBytesAt));
    in.read(bytes.data(), 2);
    return std::to_string(static_cast<unsigned char>(bytes.at(0))) + " and " +
           std::to_string(static_cast<unsigned char>(bytes.at(1)));
}

// Writes sound format bytes into the file's header (2 when a WAL lies beside it, whose
// saves SQLite then reads, else 1) and syncs it. Throws std::system_error.
void repairFormatBytes(const fs::path& path) {
    std::error_code ec;
    const char format = fs::exists(withSuffix(path, "-wal"), ec) ? 2 : 1;
    const std::array<char, 2> bytes{format, format};
    int fd = -1;
    do fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + path.string());
    ssize_t put = -1;
    do put = pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(kFormatBytesAt));
    while (put < 0 && errno == EINTR);
    const int writeError = put == 2 ? 0 : (put < 0 ? errno : EIO);
    const int syncError = writeError == 0 && fsync(fd) != 0 ? errno : 0;
    close(fd);
    if (writeError != 0 || syncError != 0)
        throw std::system_error(writeError != 0 ? writeError : syncError, std::generic_category(),
                                "cannot write " + path.string());
}

// No copy of the store could be made (the temporary folder is full, or missing).
class NoCopy : public std::runtime_error {
public:
    NoCopy(const std::string& what, int systemError) : std::runtime_error(what), osError(systemError) {}
    int osError;  // why, as the system told it (0 when it did not)
};

// A copy of a store's files in a private folder, removed with it.
class ScratchCopy {
public:
    // Throws NoCopy when no copy can be made, leaving nothing behind.
    explicit ScratchCopy(const fs::path& original) {
        std::string pattern;
        try {
            pattern = (fs::temp_directory_path() / "wordwheel-store-XXXXXX").string();
        } catch (const fs::filesystem_error& e) {
            throw NoCopy(std::string("no folder for a copy: ") + e.code().message(), e.code().value());
        }
        if (mkdtemp(pattern.data()) == nullptr)
            throw NoCopy(std::string("no folder for a copy: ") + std::strerror(errno), errno);
        folder_ = pattern;
        file_ = folder_ / "progress.db";
        try {
            store_files::copyFile(original, file_);
            // The WAL may hold the last saves; the wal-index is rebuilt from it.
            for (const char* suffix : {"-wal", "-journal"}) {
                const fs::path side = withSuffix(original, suffix);
                std::error_code ec;
                if (fs::exists(side, ec)) store_files::copyFile(side, withSuffix(file_, suffix));
            }
        } catch (const std::system_error& e) {
            // A half-made copy would hold on to what little room the temporary folder has.
            removeFolder();
            throw NoCopy(std::string("no copy: ") + e.what(), e.code().value());
        }
    }
    ~ScratchCopy() { removeFolder(); }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    const fs::path& file() const { return file_; }

private:
    void removeFolder() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }

    fs::path folder_;
    fs::path file_;
};

// The folder the store is to live in, when it cannot be one: why, else "".
std::string folderProblem(const fs::path& path) {
    if (!path.has_parent_path()) return {};
    const fs::path folder = path.parent_path();
    std::error_code made;
    fs::create_directories(folder, made);
    std::error_code ec;
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        const fs::file_status status = fs::status(p, ec);
        if (fs::exists(status)) {
            if (!fs::is_directory(status)) return p.string() + " is a file, not a folder";
            break;
        }
        if (p == p.parent_path()) break;
    }
    if (!fs::is_directory(folder, ec))
        return "the folder " + folder.string() + " can't be made" +
               (made ? " (" + made.message() + ")" : std::string());
    return {};
}

// Writes the values the game writes (the 32-bit extremes, an empty text) and takes them
// back: a table whose CHECK refuses them (its text damaged into other valid SQL) is no store
// the game can save to. Nothing reaches the file: the transaction is rolled back, never
// committed.
void probeWrites(sqlite3* db, sqlite3_stmt* upsert) {
    // A whole transaction rolled back: a savepoint released after its rollback would commit,
    // and a commit writes the header (its change counter, its size) even with no change.
    exec(db, "BEGIN");
    int refused = SQLITE_OK;
    std::string why;
    const std::string key = "\x01write probe";
    for (int i = 0; i < 3 && refused == SQLITE_OK; ++i) {
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        bindText(upsert, 1, key);
        if (i == 0) sqlite3_bind_int(upsert, 2, std::numeric_limits<std::int32_t>::min());
        if (i == 1) sqlite3_bind_int(upsert, 2, std::numeric_limits<std::int32_t>::max());
        if (i == 2) bindText(upsert, 2, std::string());
        if (const int rc = sqlite3_step(upsert); rc != SQLITE_DONE) {
            refused = sqlite3_extended_errcode(db);
            why = message(db);
        }
    }
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (refused == SQLITE_OK) return;
    if ((refused & 0xff) == SQLITE_CONSTRAINT || (refused & 0xff) == SQLITE_ERROR ||
        (refused & 0xff) == SQLITE_MISMATCH)
        throw UnreadableStore("its table refuses values the game saves (" + oneLine(why) + ")");
    fail(db, refused);
}

// SQLite opens no file whose full path (with the longest side file's suffix) is longer
// than its VFS allows: why, else "".
std::string pathTooLong(const fs::path& path, const std::string& vfsName) {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(vfsName.empty() ? nullptr : vfsName.c_str());
    if (vfs == nullptr) return {};
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    const std::size_t length = (ec ? path : full).string().size();
    constexpr std::size_t kLongestSuffix = 8;  // "-journal"
    const auto most = static_cast<std::size_t>(vfs->mxPathname) - kLongestSuffix - 1;
    if (length <= most) return {};
    return "the path is too long for the store (" + std::to_string(length) + " characters, at most " +
           std::to_string(most) + ")";
}

StoreOpenResult failedOpen(const std::string& description) {
    StoreOpenResult result;
    result.status = StoreOpenStatus::Failed;
    result.description = description;
    return result;
}

// A store that cannot be reached now: why, in words for the player.
StoreOpenResult unavailableOpen(const fs::path& path, const StoreUnavailable& e) {
    std::error_code ec;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::exists(fs::symlink_status(path, ec)) && access(folder.c_str(), W_OK | X_OK) != 0)
        return failedOpen("Progress can't be saved at " + path.string() + ": its folder can't be written (" +
                          std::strerror(errno) + "); make the folder writable, or choose another data folder.");
    if (!fs::exists(fs::symlink_status(path, ec)))
        return failedOpen("Progress can't be saved at " + path.string() + ": the file can't be made (" +
                          oneLine(e.what()) +
                          (e.osError != 0 ? ", " + std::string(std::strerror(e.osError)) : std::string()) +
                          "); " + adviceFor(e.code, e.osError) + ".");
    if ((e.code & 0xff) == SQLITE_BUSY || (e.code & 0xff) == SQLITE_LOCKED)
        return failedOpen("Saved progress at " + path.string() + " is in use by another program (" +
                          oneLine(e.what()) + "): it is left as it is and this run's progress can't be "
                          "saved; " + adviceFor(e.code, e.osError) + ".");
    return failedOpen("Saved progress at " + path.string() + " can't be opened (" + oneLine(e.what()) +
                      (e.osError != 0 ? ", " + std::string(std::strerror(e.osError)) : std::string()) +
                      "): it is left as it is and this run's progress can't be saved; " +
                      adviceFor(e.code, e.osError) + ".");
}

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(fs::path path, Log& log) : path_(std::move(path)), log_(log) {}

SqliteStore::~SqliteStore() { closeDatabase(); }

void SqliteStore::closeDatabase() {
    upsert_.reset();
    db_.reset();
}

StoreOpenResult SqliteStore::openStore(const fs::path& path, Log& log) {
    const SystemLocalClock clock;
    return openStore(path, log, clock);
}

StoreOpenResult SqliteStore::openStore(const fs::path& path, Log& log, const LocalClock& clock,
                                       std::chrono::milliseconds busyTimeout) {
    StoreOptions options;
    options.busyTimeout = busyTimeout;
    return openStore(path, log, clock, options);
}

StoreOpenResult SqliteStore::openStore(const fs::path& path, Log& log, const LocalClock& clock,
                                       const StoreOptions& options) {
    if (const std::string problem = pathTooLong(path, options.vfs); !problem.empty())
        return logOpened(path, log,
                         failedOpen("Progress can't be saved at " + oneLine(path.string()) + ": " + problem +
                                    "; choose a data folder with a shorter path."));
    if (const std::string problem = folderProblem(path); !problem.empty())
        return logOpened(path, log,
                         failedOpen("Progress can't be saved at " + path.string() + ": " + problem + "; " +
                                    adviceFor(SQLITE_CANTOPEN, ENOTDIR) + "."));
    const store_files::NotWritable notWritable = store_files::whyNotWritable(path);
    OpenStep step = notWritable ? openUnwritable(path, log, options, notWritable)
                                : openWritable(path, log, options);
    if (step.result) return logOpened(path, log, std::move(*step.result));
    return logOpened(path, log, replaceUnreadable(path, log, clock, options, step.unreadable));
}

StoreOpenResult SqliteStore::logOpened(const fs::path& path, Log& log, StoreOpenResult result) {
    if (result.status != StoreOpenStatus::Opened && result.status != StoreOpenStatus::Created)
        log.write(result.description);
    if (result.store) {
        const auto& notes = result.store->notes_;
        for (std::size_t i = 0; i < notes.size() && i < kNotesLogged; ++i) log.write(notes.at(i));
        if (notes.size() > kNotesLogged)
            log.write("Saved progress at " + path.string() + ": " + std::to_string(notes.size() - kNotesLogged) +
                      " more values the game could not have written were left out.");
        result.store->notes_.clear();
    }
    return result;
}

SqliteStore::OpenStep SqliteStore::openUnwritable(const fs::path& path, Log& log, const StoreOptions& options,
                                                  const store_files::NotWritable& notWritable) {
    // Never opened in place: even reading a WAL store writes beside it.
    try {
        return {openCopy(path, log, options, notWritable), {}};
    } catch (const UnreadableStore& e) {
        return {std::nullopt, oneLine(e.what())};
    } catch (const StoreUnavailable& e) {
        return {unavailableOpen(path, e), {}};
    } catch (const std::exception& e) {
        return {failedOpen("Saved progress at " + path.string() + " can't be read (" + notWritable.why +
                           ", and " + oneLine(e.what()) + "): it is left as it is and this run's progress "
                           "can't be saved."),
                {}};
    }
}

SqliteStore::OpenStep SqliteStore::openWritable(const fs::path& path, Log& log, const StoreOptions& options) {
    try {
        bool created = false;
        StoreOpenResult result;
        result.store = openOrCreate(path, log, options, Source::InPlace, created);
        result.status = created ? StoreOpenStatus::Created : StoreOpenStatus::Opened;
        result.description = (created ? "Created a new store at " : "Opened the store at ") + path.string();
        return {std::move(result), {}};
    } catch (const UnreadableStore& e) {
        return {std::nullopt, oneLine(e.what())};
    } catch (const NewerStore&) {
        try {
            return {openCopy(path, log, options, {}), {}};
        } catch (const StoreUnavailable& e) {
            return {unavailableOpen(path, e), {}};
        } catch (const std::exception& e) {
            return {failedOpen("Saved progress at " + path.string() + " comes from a newer version of "
                               "Wordwheel and can't be read (" + oneLine(e.what()) + "): it is left "
                               "untouched and this run's progress can't be saved."),
                    {}};
        }
    } catch (const StoreUnavailable& e) {
        if (isDiskFull(e.code, e.osError) && taken(path)) {
            std::optional<StoreOpenResult> waiting = openWaiting(path, log, options, oneLine(e.what()));
            return {waiting ? std::move(*waiting) : unavailableOpen(path, e), {}};
        }
        if (!isReadOnlyCode(e.code)) return {unavailableOpen(path, e), {}};
        try {
            return {openCopy(path, log, options, {oneLine(e.what()), store_files::notWritable("", e.osError).advice}),
                    {}};
        } catch (const UnreadableStore& again) {
            return {std::nullopt, oneLine(again.what())};
        } catch (const StoreUnavailable& again) {
            return {unavailableOpen(path, again), {}};
        } catch (const std::exception& again) {
            return {failedOpen("Saved progress at " + path.string() + " can't be read (" + oneLine(again.what()) +
                               "): it is left as it is and this run's progress can't be saved."),
                    {}};
        }
    }
}

std::optional<StoreOpenResult> SqliteStore::openWaiting(const fs::path& path, Log& log,
                                                        const StoreOptions& options, const std::string& why) {
    // Opening a WAL store takes room for its side files. The player's progress is read from a
    // copy meanwhile, or where it lies when the temporary folder has no room for one either,
    // and saved once the file opens.
    StoreOpenResult waiting;
    try {
        waiting = openCopy(path, log, options, {});
    } catch (const NoCopy&) {
        try {
            waiting.store = readWhereItLies(path, log, options);
            waiting.status = StoreOpenStatus::ReadOnly;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (waiting.status == StoreOpenStatus::ReadOnly) {
        waiting.status = StoreOpenStatus::Waiting;
        waiting.description = "Saved progress at " + path.string() + " can't be opened to save (" + why +
                              "): the disk is full. This run plays on the progress it read and saves its "
                              "changes once there is room; free some space on the disk.";
        waiting.store->reopen_ = options;
        waiting.store->failing_ = true;
    }
    return waiting;
}

StoreOpenResult SqliteStore::replaceUnreadable(const fs::path& path, Log& log, const LocalClock& clock,
                                               const StoreOptions& options, const std::string& reason) {
    // Only here are the bytes known not to be a store of ours.
    if (!taken(path))
        return failedOpen("Progress can't be saved at " + path.string() + " (" + reason + "); " +
                          adviceFor(SQLITE_CANTOPEN, 0) + ".");
    StoreOpenResult result;
    try {
        result.movedTo = store_files::brokenName(path, clock);
        store_files::moveAside(path, result.movedTo);
    } catch (const std::exception& e) {
        return failedOpen("Saved progress at " + path.string() + " can't be read (" + reason +
                          ") nor moved aside (" + oneLine(e.what()) + "): this run's progress can't be "
                          "saved; make its folder writable.");
    }
    try {
        bool created = false;
        result.store = openOrCreate(path, log, options, Source::InPlace, created);
        result.status = StoreOpenStatus::Replaced;
        result.description = "Saved progress at " + path.string() + " could not be read (" + reason +
                             "); moved it to " + result.movedTo.string() + " and started a fresh store.";
        return result;
    } catch (const std::exception& e) {
        // The file did move: the result says where.
        StoreOpenResult failed = failedOpen("Saved progress at " + path.string() + " could not be read (" +
                                            reason + "); moved it to " + result.movedTo.string() +
                                            ", but a fresh store can't be made there either (" +
                                            oneLine(e.what()) + "): this run's progress can't be saved.");
        failed.movedTo = result.movedTo;
        return failed;
    }
}

StoreOpenResult SqliteStore::openCopy(const fs::path& path, Log& log, const StoreOptions& options,
                                      const store_files::NotWritable& why) {
    StoreOpenResult result;
    const ScratchCopy copy(path);
    // The copy is this process's own, in a folder of its own: the system's files serve.
    StoreOptions copyOptions = options;
    copyOptions.vfs.clear();
    bool created = false;
    try {
        result.store = openOrCreate(copy.file(), log, copyOptions, Source::Copy, created);
        result.status = StoreOpenStatus::ReadOnly;
        result.description = "Saved progress at " + path.string() + " can be read but not saved (" +
                             why.why + "): this run plays on it, and its progress can't be saved. " +
                             why.advice;
    } catch (const NewerStore& newer) {
        result.store.reset(new SqliteStore(copy.file(), log));
        result.store->loadNewerValues();
        result.status = StoreOpenStatus::Newer;
        result.description = "Saved progress at " + path.string() +
                             " comes from a newer version of Wordwheel (" + newer.what() +
                             "): it is left untouched, and this run's progress can't be saved. "
                             "Update the game to play on with it.";
    }
    result.store->keepInMemoryFor(path);
    return result;
}

std::unique_ptr<SqliteStore> SqliteStore::readWhereItLies(const fs::path& path, Log& log,
                                                          const StoreOptions& options) {
    bool created = false;
    std::unique_ptr<SqliteStore> store = openOrCreate(path, log, options, Source::ReadInPlace, created);
    store->keepInMemoryFor(path);
    return store;
}

void SqliteStore::keepInMemoryFor(const fs::path& path) {
    closeDatabase();
    // The notes on values read name the file read: the player's, not a copy gone at once.
    const std::string readAt = "Saved progress at " + path_.string();
    for (std::string& note : notes_)
        if (note.rfind(readAt, 0) == 0) note.replace(0, readAt.size(), "Saved progress at " + path.string());
    path_ = path;
    pending_.clear();
    needsSchema_ = false;
}

std::unique_ptr<SqliteStore> SqliteStore::openOrCreate(const fs::path& path, Log& log,
                                                       const StoreOptions& options, Source source,
                                                       bool& created) {
    const std::string mended = mendFormatBytes(path, log, options, source);
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, log));
    if (!mended.empty() && source == Source::InPlace)
        store->notes_.push_back("Saved progress at " + path.string() + " had a damaged header (file format "
                                "bytes " + mended + "): they were mended, and every value is read as it was.");
    store->busyTimeout_ = options.busyTimeout;
    const bool readOnly = source == Source::ReadInPlace;
    store->openDatabase(options, readOnly);
    if (store->checkFile(source)) {
        // Nothing is written yet: the WAL journal, the table and the marks come with the
        // first save, the table in its transaction. So a new store costs the syncs of one
        // save more than the journal's, and a full disk at the start only delays them.
        store->needsSchema_ = true;
        created = true;
    } else {
        store->loadForSaving(options, source, readOnly);
    }
    if (readOnly) return store;  // closed unchanged: its WAL stays as it was
    sqlite3* db = store->db_.get();
    exec(db, "PRAGMA synchronous = FULL");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // Values read as numbers are saved typed at once.
    if (source == Source::InPlace && !store->pending_.empty()) store->save();
    return store;
}

std::string SqliteStore::mendFormatBytes(const fs::path& path, Log& log, const StoreOptions& options,
                                         Source source) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw UnreadableStore("not a regular file");
    if (!fs::exists(status) || !precheckHeader(path)) return {};
    if (source == Source::ReadInPlace)
        throw StoreUnavailable("its header is damaged, and there is no room to check it on a copy",
                               SQLITE_FULL, ENOSPC);
    std::string damaged = formatBytesOf(path);
    if (source == Source::InPlace) {
        // Only a store that passes every check of an open in place on a copy is mended
        // in place; any other file keeps every byte it had (and moves aside as it was).
        std::optional<ScratchCopy> copy;
        try {
            copy.emplace(path);
        } catch (const NoCopy& e) {
            throw StoreUnavailable("its header is damaged, and " + std::string(e.what()) + " to check it",
                                   SQLITE_CANTOPEN, e.osError);
        }
        StoreOptions copyOptions = options;
        copyOptions.vfs.clear();
        bool ignored = false;
        openOrCreate(copy->file(), log, copyOptions, Source::CheckCopy, ignored);
    }
    try {
        repairFormatBytes(path);
    } catch (const std::system_error& e) {
        throw StoreUnavailable(e.what(), SQLITE_READONLY, e.code().value());
    }
    return damaged;
}

void SqliteStore::openDatabase(const StoreOptions& options, bool readOnly) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | (readOnly ? 0 : SQLITE_OPEN_CREATE),
                                   options.vfs.empty() ? nullptr : options.vfs.c_str());
    db_.reset(raw);
    if (rc != SQLITE_OK) fail(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(options.busyTimeout.count()));
    // Until the file has passed every check, closing must not fold its WAL into it: a file
    // that we move aside, or leave to a newer game, keeps the bytes it had.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (readOnly) {
        // Exclusive locking keeps the WAL's index in this process's memory, so no shared
        // memory file is made; it takes a write lock, which a read-only descriptor can't,
        // hence READWRITE with every statement kept from writing.
        exec(raw, "PRAGMA locking_mode = EXCLUSIVE");
        exec(raw, "PRAGMA query_only = ON");
    }
}

bool SqliteStore::checkFile(Source source) {
    sqlite3* db = db_.get();
    // The first read of the header: garbage and wrong files fail here.
    const long long applicationId = queryInt(db, "PRAGMA application_id");
    const long long userVersion = queryInt(db, "PRAGMA user_version");
    const long long tables = queryInt(db, "SELECT count(*) FROM sqlite_schema");
    const bool empty = applicationId == 0 && userVersion == 0 && tables == 0;
    if (!empty) {
        if (applicationId != kApplicationId)
            throw UnreadableStore("not a Wordwheel store, application id " + std::to_string(applicationId));
        if (userVersion > kSchemaVersion) throw NewerStore(userVersion);
        if (userVersion != kSchemaVersion) throw UnreadableStore("unknown store version " + std::to_string(userVersion));
    }
    // The full check, on an empty database too: quick_check does not see keys out of order
    // (a save of such a key lands beside its old row, which wins at the next start), and a
    // store made in an empty database with a damaged header saves but does not open again.
    // The store is a few pages, so the full check costs next to nothing.
    // A value of another type (a real number, a blob, a number past 32 bits) breaks the
    // table's CHECK, which a later version or another tool can get past: such rows are single
    // values the reading below deals with, not damage, so the check leaves the CHECK out.
    exec(db, "PRAGMA ignore_check_constraints = ON");
    const std::string check = queryText(db, "PRAGMA integrity_check");
    exec(db, "PRAGMA ignore_check_constraints = OFF");
    if (check != "ok") throw UnreadableStore("damaged: " + check);
    if (source == Source::InPlace && sqlite3_db_readonly(db, "main") == 1)
        throw StoreUnavailable("the file is read-only", SQLITE_READONLY, 0);
    return empty;
}

void SqliteStore::loadForSaving(const StoreOptions& options, Source source, bool readOnly) {
    sqlite3* db = db_.get();
    // Every row and the table's shape are checked before anything is written to the file.
    loadValues(options);
    // A save must be possible: the table's CHECK, left out of the check above, compiles
    // with the statement that writes it (a damaged schema names no function of SQLite's).
    sqlite3_stmt* upsert = nullptr;
    const int prepared = sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr);
    upsert_.reset(upsert);
    if (prepared != SQLITE_OK) fail(db, prepared);
    if (source == Source::InPlace || source == Source::CheckCopy) probeWrites(db, upsert);
    if (!readOnly) {
        const std::string journal = queryText(db, "PRAGMA journal_mode = WAL");
        if (journal == "memory" || journal == "off") throw UnreadableStore("no journal (" + journal + ")");
    }
}

void SqliteStore::loadValues(const StoreOptions& options) {
    sqlite3* db = db_.get();
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &raw, nullptr);
    if (prepared != SQLITE_OK) fail(db, prepared);
    const StatementPtr read(raw);
    auto note = [&](const std::string& key, const std::string& what) {
        notes_.push_back("Saved progress at " + path_.string() + ": the value of " + excerpt(key) + " " +
                         what + ".");
    };
    int step;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) {
            notes_.push_back("Saved progress at " + path_.string() + ": a row whose key " +
                             excerpt(columnText(raw, 0)) + " is not a text was left out.");
            continue;
        }
        std::string key = columnText(raw, 0);
        const bool integerKey = options.integerKeys.count(key) != 0;
        auto readAsNumber = [&](std::int32_t number, const std::string& was) {
            note(key, "was " + was + "; it is read as the number " + std::to_string(number) +
                          " and saved as one");
            values_[key] = number;
            pending_[key] = number;
        };
        switch (sqlite3_column_type(raw, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(raw, 1);
                if (fitsInt32(v)) {
                    if (options.textKeys.count(key) != 0)
                        note(key, "is the number " + std::to_string(v) +
                                      " where a text belongs; it reads as the empty text");
                    values_[std::move(key)] = static_cast<std::int32_t>(v);
                } else {
                    note(key, std::to_string(v) + ", beyond what the game keeps; it was left out");
                }
                break;
            }
            case SQLITE_TEXT: {
                std::string text = columnText(raw, 1);
                if (!integerKey) {
                    values_[std::move(key)] = std::move(text);
                } else if (const auto number = decimalInt32(text)) {
                    readAsNumber(*number, "the text " + excerpt(text));
                } else {
                    note(key, "is the text " + excerpt(text) + " where a number belongs; it was left out");
                }
                break;
            }
            case SQLITE_FLOAT: {
                const double v = sqlite3_column_double(raw, 1);
                const std::string shown = excerpt(columnText(raw, 1));
                // The range is checked on the double: converting one past long long's is undefined.
                const bool whole = std::isfinite(v) && v == std::floor(v);
                const bool fits = whole && v >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
                                  v <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
                if (fits)
                    readAsNumber(static_cast<std::int32_t>(v), "the real number " + shown);
                else if (whole)
                    note(key, "is the real number " + shown + ", beyond what the game keeps; it was left out");
                else
                    note(key, "is the real number " + shown + ", not a whole one; it was left out");
                break;
            }
            default:
                note(key, "is neither a number nor a text; it was left out");
                break;
        }
    }
    if (step != SQLITE_DONE) fail(db, step);
}

void SqliteStore::loadNewerValues() {
    // Whatever a later version keeps, never a reason to fail: what reads as ours is shown.
    try {
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(raw);
            return;
        }
        db_.reset(raw);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT key, value FROM entries", -1, &statement, nullptr) != SQLITE_OK)
            return;
        const StatementPtr read(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) continue;
            std::string key = columnText(statement, 0);
            if (sqlite3_column_type(statement, 1) == SQLITE_TEXT) {
                values_[std::move(key)] = columnText(statement, 1);
            } else if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(statement, 1);
                if (fitsInt32(v)) values_[std::move(key)] = static_cast<std::int32_t>(v);
            }
        }
    } catch (const std::exception&) {
        // a partial read is what there is
    }
}

void SqliteStore::setBusyTimeout(std::chrono::milliseconds timeout) {
    busyTimeout_ = timeout;
    if (db_) sqlite3_busy_timeout(db_.get(), static_cast<int>(timeout.count()));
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
    if (db_ || reopen_) pending_[key] = std::move(value);
}

SaveStatus SqliteStore::saveStatus() const {
    if (reopen_) return SaveStatus::Pending;
    if (!db_) return SaveStatus::ReadOnly;
    return failing_ && !pending_.empty() ? SaveStatus::Pending : SaveStatus::Saving;
}

void SqliteStore::save() { attemptSave(/*waitForLocks=*/true); }

void SqliteStore::savePoint(double seconds) {
    if (saveStatus() != SaveStatus::Pending) return;
    if (nextRetry_ && seconds < *nextRetry_) return;
    attemptSave(/*waitForLocks=*/false);
    if (failing_) nextRetry_ = seconds + kRetrySeconds;
}

void SqliteStore::saveAtQuit() {
    if (pending_.empty() || (!db_ && !reopen_)) return;
    attemptSave(/*waitForLocks=*/true);
    if (!pending_.empty())
        log_.write("Quitting with " + std::to_string(pending_.size()) + " unsaved change" +
                   (pending_.size() == 1 ? "" : "s") + " to " + path_.string() +
                   ": the progress since the last good save is lost.");
}

SqliteStore::Reattach SqliteStore::reattach() {
    try {
        bool created = false;
        std::unique_ptr<SqliteStore> opened = openOrCreate(path_, log_, *reopen_, Source::InPlace, created);
        // What this run has shown and changed stands; values the open read as numbers and
        // saved typed are saved already.
        db_ = std::move(opened->db_);
        upsert_ = std::move(opened->upsert_);
        needsSchema_ = opened->needsSchema_;
        busyTimeout_ = opened->busyTimeout_;
        reopen_.reset();
        return Reattach::Opened;
    } catch (const UnreadableStore& e) {
        // Damage only an open with room can find (a table that refuses the values the game
        // saves): every value is in memory, so the file moves aside and a fresh one holds them.
        const StoreOptions options = *reopen_;
        reopen_.reset();
        rewriteWhole(oneLine(e.what()), options);
        return Reattach::RewrittenWhole;
    } catch (const std::exception&) {
        return Reattach::NotYet;
    }
}

void SqliteStore::attemptSave(bool waitForLocks) {
    if (reopen_) {
        const Reattach reattached = reattach();
        if (reattached == Reattach::NotYet) {
            failing_ = true;
            nextRetry_.reset();
            return;
        }
        if (reattached == Reattach::RewrittenWhole) return;
        if (pending_.empty()) {
            log_.write("Saving progress to " + path_.string() + " works again; every change is saved.");
            failing_ = false;
            nextRetry_.reset();
            return;
        }
    }
    if (pending_.empty() || !db_) return;
    if (!waitForLocks) sqlite3_busy_timeout(db_.get(), 0);
    std::string error;
    int code = SQLITE_OK;
    const bool written = writePending(error, code);
    if (!waitForLocks) sqlite3_busy_timeout(db_.get(), static_cast<int>(busyTimeout_.count()));
    if (!written && (code & 0xff) == SQLITE_CORRUPT) {
        StoreOptions options;
        options.busyTimeout = busyTimeout_;
        rewriteWhole(error, options);
        return;
    }
    if (written) {
        pending_.clear();
        if (failing_) log_.write("Saving progress to " + path_.string() + " works again; every change is saved.");
        failing_ = false;
        nextRetry_.reset();
        return;
    }
    // One line when saving starts to fail, not one per save while it keeps failing.
    if (!failing_)
        log_.write("Progress can't be saved to " + path_.string() + " right now (" + oneLine(error) +
                   "): " + adviceFor(code, sqlite3_system_errno(db_.get())) +
                   "; the game keeps the changes and tries again every few seconds.");
    failing_ = true;
    nextRetry_.reset();
}

void SqliteStore::rewriteWhole(const std::string& why, const StoreOptions& options) {
    // Damage the open's checks could not see (a page that breaks only when written): every
    // value is in memory, so the file is set aside as it is and a fresh one holds them all.
    closeDatabase();
    const SystemLocalClock clock;
    fs::path movedTo;
    try {
        movedTo = store_files::brokenName(path_, clock);
        store_files::moveAside(path_, movedTo);
        bool created = false;
        std::unique_ptr<SqliteStore> fresh = openOrCreate(path_, log_, options, Source::InPlace, created);
        db_ = std::move(fresh->db_);
        upsert_ = std::move(fresh->upsert_);
        needsSchema_ = fresh->needsSchema_;
    } catch (const std::exception& e) {
        log_.write("Saved progress at " + path_.string() + " is damaged (" + oneLine(why) + ") and can't be "
                   "rewritten (" + oneLine(e.what()) + "): this run's progress can't be saved.");
        closeDatabase();
        failing_ = true;
        return;
    }
    pending_ = values_;
    std::string error;
    int code = SQLITE_OK;
    const bool written = writePending(error, code);
    log_.write("Saved progress at " + path_.string() + " was damaged (" + oneLine(why) + "): moved it to " +
               movedTo.string() + " and wrote every value to a fresh store" +
               (written ? "." : ", which can't be saved yet either (" + oneLine(error) + ")."));
    if (written) pending_.clear();
    failing_ = !written;
    nextRetry_.reset();
}

bool SqliteStore::writePending(std::string& error, int& code) {
    sqlite3* db = db_.get();
    auto fail = [&] {
        error = message(db);
        code = sqlite3_extended_errcode(db);
        // A schema rolled back takes its table along: the upsert is prepared again with it.
        if (needsSchema_) upsert_.reset();
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // The empty file turns to WAL with no rollback journal for the switch: there is nothing
    // in it to keep, and the journal would cost three syncs more. (A file system without
    // shared memory keeps a rollback journal, which is as safe.)
    if (needsSchema_) {
        std::string mode;
        auto keepMode = [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
            return 0;
        };
        if (sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA journal_mode = WAL", keepMode, &mode,
                         nullptr) != SQLITE_OK)
            return fail();
        if (mode != "wal" && sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail();
    }
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    if (needsSchema_) {
        const std::string schema = std::string(kCreateTable) + "; PRAGMA application_id = " +
                                   std::to_string(kApplicationId) +
                                   "; PRAGMA user_version = " + std::to_string(kSchemaVersion);
        if (sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    }
    if (!upsert_) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, kUpsert, -1, &raw, nullptr) != SQLITE_OK) return fail();
        upsert_.reset(raw);
    }
    sqlite3_stmt* upsert = upsert_.get();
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
    needsSchema_ = false;
    return true;
}

}  // namespace platform
