#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// A program the benchmarks started as a child and waited for.
struct ChildRun {
    double seconds = 0;  // from the start to its exit
    long maxRssKb = 0;   // its peak resident memory
    int exitCode = -1;   // -1: it did not exit normally
};

// Runs `binary` with `args` on SDL's offscreen video, software renderer and dummy audio
// (unless the environment names others), with `env` set as well, in `cwd` (unless empty),
// its error output dropped.
ChildRun runChild(const std::string& binary, const std::vector<std::string>& args, const std::filesystem::path& cwd,
                  const std::vector<std::pair<std::string, std::string>>& env = {});

}  // namespace bench
