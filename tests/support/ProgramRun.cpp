/*
 * Forks a child, sends its standard error and output to files and turns it into the wanted
 * program, while the parent gets the process id at once. headlessRun builds the description
 * startProgram reads, and exitCodeOf trades the id for an exit code; it works once per process,
 * since waiting reaps the child.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

extern char** environ;

namespace testing_support {

namespace {

// The pointers execve wants, into strings that outlive the call.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

pid_t startProgram(const ProgramRun& run) {
    // execve wants writable char pointers and run is const, hence the copies; making them before
    // fork leaves the child less to do.
    std::vector<std::string> argText = run.argv;
    std::vector<std::string> envText = run.environment;
    std::vector<char*> argv = pointersTo(argText);
    std::vector<char*> envp = pointersTo(envText);
    const std::string workDir = run.workDir.string();
    const std::string errFile = run.errFile.string();
    const std::string outFile = run.outFile.string();
    const pid_t pid = fork();
    if (pid == 0) {
        // The folder changes first, so relative output paths and a relative argv[0] are resolved
        // inside workDir.
        if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
        if (!freopen(errFile.c_str(), "w", stderr) || !freopen(outFile.c_str(), "w", stdout)) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    // A failed fork's -1 must stop here: waitpid would take it to mean any child.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::vector<std::string> headlessEnvironment(const std::filesystem::path& dataHome) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string kv = *e;
        if (kv.rfind("SDL_", 0) != 0 && kv.rfind("XDG_DATA_HOME=", 0) != 0) env.push_back(kv);
    }
    for (const char* kv : {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"})
        env.emplace_back(kv);
    env.push_back("XDG_DATA_HOME=" + dataHome.string());
    return env;
}

ProgramRun headlessRun(std::vector<std::string> argv, const std::filesystem::path& dataHome,
                       std::filesystem::path errFile) {
    ProgramRun run;
    run.argv = std::move(argv);
    run.environment = headlessEnvironment(dataHome);
    run.errFile = std::move(errFile);
    return run;
}

}  // namespace testing_support
