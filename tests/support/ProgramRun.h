#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// Runs another program, as the tests that start the real game do.
namespace testing_support {

struct ProgramRun {
    std::vector<std::string> argv;         // the program's path first
    std::vector<std::string> environment;  // the whole environment, "NAME=value" each
    std::filesystem::path errFile;         // where its standard error goes
    std::filesystem::path outFile = "/dev/null";  // where its standard output goes
    std::filesystem::path workDir;         // where it runs; empty: where this process does
};

// Starts the program; its process id, or -1 when no process could be made. A child that
// cannot enter its folder or open its output files ends with 126, one that cannot run the
// program with 127.
pid_t startProgram(const ProgramRun& run);

// Waits for the process: its exit code, or -1 when it ended by a signal or is no child.
int exitCodeOf(pid_t pid);

// This process's environment less its SDL_ settings and XDG_DATA_HOME, with the headless
// video, renderer and audio drivers and `dataHome` as XDG_DATA_HOME instead.
std::vector<std::string> headlessEnvironment(const std::filesystem::path& dataHome);

// A run of `argv` in the headless environment with `dataHome`, its standard error to
// `errFile`, its standard output dropped.
ProgramRun headlessRun(std::vector<std::string> argv, const std::filesystem::path& dataHome,
                       std::filesystem::path errFile);

}  // namespace testing_support
