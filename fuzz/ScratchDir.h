#pragma once
#include <filesystem>

namespace fuzzing {

// A folder of this process for the files the entries write, on a memory file system when
// there is one (the store's fsyncs cost nothing there). Removed when the process ends.
class ScratchDir {
public:
    static const std::filesystem::path& path();
};

}  // namespace fuzzing
