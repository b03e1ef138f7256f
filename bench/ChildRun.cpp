/*
 * Forks and executes a program, then takes its time, peak memory and exit code from waiting on
 * that one child.
 */
#include "bench/ChildRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace bench {

ChildRun runChild(const std::string& binary, const std::vector<std::string>& args, const std::filesystem::path& cwd,
                  const std::vector<std::pair<std::string, std::string>>& env) {
    std::vector<std::string> text{binary};
    text.insert(text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of `text`, which must stay unchanged until execv.
    for (auto& s : text) argv.push_back(s.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The 0 keeps a value already set; the 1 for `env` below replaces it.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        if (!freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ChildRun r;
    int status = 0;
    rusage usage{};
    // If fork or wait fails, the defaults stay; a child killed by a signal has its time and memory
    // but exitCode -1.
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.maxRssKb = usage.ru_maxrss;
        if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    }
    return r;
}

}  // namespace bench
