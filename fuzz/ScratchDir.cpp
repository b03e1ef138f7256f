/*
 * Provides one scratch folder per process, created on the first call and removed when the static
 * is destroyed at normal exit. The process id in its name keeps parallel runs apart.
 */
#include "fuzz/ScratchDir.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace fuzzing {

namespace {

namespace fs = std::filesystem;

struct Owned {
    fs::path path;
    Owned() {
        std::error_code ec;
        const fs::path shm = "/dev/shm";
        const fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
        path = base / ("ww_fuzz_" + std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left.
        fs::remove_all(path, ec);
        fs::create_directories(path);
    }
    ~Owned() {
        // The error code keeps remove_all from throwing out of the destructor on a file system
        // error.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};

}  // namespace

const fs::path& ScratchDir::path() {
    static const Owned owned;
    return owned.path;
}

}  // namespace fuzzing
