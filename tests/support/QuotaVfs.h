#pragma once
#include <cstdint>
#include <limits>

namespace testing_support {

// A disk with little room, for SQLite: the system's files under a quota of free bytes. A
// write that would grow the files past it fails as a full disk does (SQLITE_FULL), and
// truncating or deleting a file gives its bytes back. Open a store on it by passing
// kName as its VFS.
class QuotaVfs {
public:
    static constexpr const char* kName = "ww-quota";
    static constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max() / 2;

    // Registered with SQLite at the first call; the quota starts unlimited.
    static QuotaVfs& instance();

    void setFreeBytes(std::int64_t bytes) { free_ = bytes; }
    std::int64_t freeBytes() const { return free_; }
    // Syncs of any file so far, to see what a save costs.
    int syncs() const { return syncs_; }

    // For the VFS's functions.
    bool take(std::int64_t bytes);
    void giveBack(std::int64_t bytes) { free_ += bytes; }
    void countSync() { ++syncs_; }

private:
    QuotaVfs();
    std::int64_t free_ = kUnlimited;
    int syncs_ = 0;
};

// Sets the quota for a scope and lifts it again at its end.
class DiskQuota {
public:
    explicit DiskQuota(std::int64_t freeBytes) { QuotaVfs::instance().setFreeBytes(freeBytes); }
    ~DiskQuota() { QuotaVfs::instance().setFreeBytes(QuotaVfs::kUnlimited); }
    DiskQuota(const DiskQuota&) = delete;
    DiskQuota& operator=(const DiskQuota&) = delete;
};

}  // namespace testing_support
