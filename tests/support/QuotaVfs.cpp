/*
 * Puts an SQLite VFS in front of the system's own and charges the growth of files against a byte
 * count held in the QuotaVfs singleton. SQLite opens a file through quotaOpen, which places our
 * small header before the system's file object and hangs the forwarding method table on it. Reads,
 * locks and the like pass straight through, while writes, truncations, syncs, deletes and new
 * shared-memory regions also consult or update the singleton. SQLite knows the VFS only once
 * QuotaVfs::instance() has run, so that call must come before a store is opened by name.
 */
#include "tests/support/QuotaVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace testing_support {

namespace {

// The default VFS, looked up once. Ours is registered as a non-default one, so this lookup does
// not find the quota VFS itself and forward in a circle.
sqlite3_vfs* realVfs() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

// Our file in front of the system's, which follows it in the same allocation.
struct QuotaFile {
    // Must stay the first member: SQLite sees only an sqlite3_file, and self() casts that pointer
    // back to the whole struct.
    sqlite3_file base;
    sqlite3_file* real;
};

QuotaFile& self(sqlite3_file* f) { return *reinterpret_cast<QuotaFile*>(f); }
sqlite3_file* real(sqlite3_file* f) { return self(f).real; }

// A failed size query counts as an empty file, so a write after it is charged for its full end
// offset.
sqlite3_int64 sizeOf(sqlite3_file* f) {
    sqlite3_int64 size = 0;
    if (real(f)->pMethods->xFileSize(real(f), &size) != SQLITE_OK) return 0;
    return size;
}

int quotaClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int quotaRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int quotaWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Only bytes past the present end cost room. In a file of 4096 bytes, a write of 4096 at
    // offset 0 costs nothing and the same write at offset 4096 costs 4096; a gap left before the
    // offset is charged too.
    const sqlite3_int64 growth = std::max<sqlite3_int64>(0, offset + amount - sizeOf(f));
    if (!QuotaVfs::instance().take(growth)) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int quotaTruncate(sqlite3_file* f, sqlite3_int64 size) {
    // Read before the truncation, since the old size cannot be had afterwards.
    const sqlite3_int64 before = sizeOf(f);
    const int rc = real(f)->pMethods->xTruncate(real(f), size);
    if (rc == SQLITE_OK && size < before) QuotaVfs::instance().giveBack(before - size);
    return rc;
}
int quotaSync(sqlite3_file* f, int flags) {
    QuotaVfs::instance().countSync();
    return real(f)->pMethods->xSync(real(f), flags);
}
int quotaFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int quotaLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int quotaUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int quotaCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int quotaFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int quotaSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int quotaDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int quotaShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // A region the shared memory does not have yet takes room on the disk, as the system's
    // VFS makes sure by writing to it: without the room, SQLite's own error for that.
    const int rc = real(f)->pMethods->xShmMap(real(f), page, size, 0, out);
    if (rc != SQLITE_OK || *out != nullptr || extend == 0) return rc;
    // The room is compared but not taken, so shared memory leaves the quota as it was.
    if (QuotaVfs::instance().freeBytes() < size) return SQLITE_IOERR_SHMSIZE;
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int quotaShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void quotaShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int quotaShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int quotaFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int quotaUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// Version 3 tells SQLite that the shared-memory and the fetch entries are both present. The order
// is fixed by sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,           quotaClose,     quotaRead,   quotaWrite,   quotaTruncate,   quotaSync,
    quotaFileSize, quotaLock,    quotaUnlock, quotaCheckReservedLock, quotaFileControl,
    quotaSectorSize, quotaDeviceCharacteristics, quotaShmMap, quotaShmLock, quotaShmBarrier,
    quotaShmUnmap, quotaFetch,   quotaUnfetch,
};

int quotaOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    QuotaFile& ours = self(file);
    // The system's file object begins right behind ours, in the space that szOsFile reserves
    // below.
    ours.real = reinterpret_cast<sqlite3_file*>(&ours + 1);
    // SQLite calls xClose on a file whose pMethods is set even after a failed open, so it stays
    // null until the system's file is really open.
    ours.base.pMethods = nullptr;
    const int rc = realVfs()->xOpen(realVfs(), name, ours.real, flags, outFlags);
    if (rc == SQLITE_OK && ours.real->pMethods != nullptr) ours.base.pMethods = &kMethods;
    return rc;
}

int quotaDelete(sqlite3_vfs*, const char* name, int syncDir) {
    std::error_code ec;
    // Measured while the file still exists. A file that cannot be measured sets ec, and nothing is
    // given back for it.
    const auto size = std::filesystem::file_size(name, ec);
    const int rc = realVfs()->xDelete(realVfs(), name, syncDir);
    if (rc == SQLITE_OK && !ec) QuotaVfs::instance().giveBack(static_cast<std::int64_t>(size));
    return rc;
}

}  // namespace

QuotaVfs::QuotaVfs() {
    // Static because SQLite keeps the pointer after registration. Starting from a copy leaves the
    // entries not replaced here, such as xAccess and xFullPathname, as the system's.
    static sqlite3_vfs vfs = *realVfs();
    vfs.zName = kName;
    // SQLite allocates this many bytes for a file, so it must cover both our header and the
    // system's object behind it.
    vfs.szOsFile = static_cast<int>(sizeof(QuotaFile)) + realVfs()->szOsFile;
    vfs.pNext = nullptr;
    vfs.xOpen = quotaOpen;
    vfs.xDelete = quotaDelete;
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) throw std::runtime_error("cannot register the quota VFS");
}

QuotaVfs& QuotaVfs::instance() {
    static QuotaVfs quota;
    return quota;
}

// All or nothing: a refused request leaves the count alone. With 100 free, take(100) leaves 0,
// after which take(1) fails but take(0) succeeds, so overwriting in place still works on a full
// disk.
bool QuotaVfs::take(std::int64_t bytes) {
    if (bytes > free_) return false;
    free_ -= bytes;
    return true;
}

}  // namespace testing_support
