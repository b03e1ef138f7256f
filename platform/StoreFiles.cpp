#include "platform/StoreFiles.h"

#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "platform/LocalClock.h"

namespace fs = std::filesystem;

namespace platform::store_files {

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool taken(const fs::path& candidate) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(candidate, ec))) return true;
    for (const char* suffix : kSideFileSuffixes) {
        if (fs::exists(fs::symlink_status(withSuffix(candidate, suffix), ec))) return true;
    }
    return false;
}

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

void moveAside(const fs::path& path, const fs::path& target) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) fs::rename(path, target);
    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = withSuffix(path, suffix);
        if (fs::exists(fs::symlink_status(side, ec))) fs::rename(side, withSuffix(target, suffix));
    }
}

std::string whyNotWritable(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};  // nothing to read, or not a file at all
    if (access(path.c_str(), R_OK) != 0) return {};  // SQLite says why it cannot be read
    if (access(path.c_str(), W_OK) != 0) return "the file is read-only";
    for (const char* suffix : kSideFileSuffixes) {
        const fs::path side = withSuffix(path, suffix);
        if (fs::exists(side, ec) && access(side.c_str(), W_OK) != 0)
            return "its file " + side.filename().string() + " is read-only";
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (access(folder.c_str(), W_OK | X_OK) != 0) return "its folder is read-only";
    return {};
}

}  // namespace platform::store_files
