#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AppServices.h"
#include "platform/LocalClock.h"
#include "shared/ScreenNames.h"

namespace app {

// What the program was started with. Paths left empty take their defaults at start-up.
struct Options {
    bool help = false;
    std::filesystem::path assets;   // asset root; empty: the shipped assets
    std::filesystem::path dataDir;  // saved store folder; empty: SDL's per-user folder
    std::filesystem::path levels;   // level file; empty: <assets>/text/levels.xml
    std::filesystem::path daily;    // daily pool; empty: <assets>/text/daily.xml
    platform::PlatformId platform = platform::PlatformId::Desktop;
    std::optional<std::uint64_t> seed;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    // --safe-area TOP,BOTTOM: window pixels the game keeps its top bar and wheel clear of.
    int safeTop = 0;
    int safeBottom = 0;
    std::string screen = screens::kHome;
    // --start-level CAT LVL: that level is loaded, then "MainGamePlay" is the first screen.
    struct Level {
        std::int32_t category = 0;
        std::int32_t level = 0;
    };
    std::optional<Level> startLevel;
    // --unlock-all: every category opens in this run's store (a store of its own unless
    // --data-dir names one), for scripts that start on any level.
    bool unlockAll = false;
    // Automation.
    std::filesystem::path script;
    std::optional<float> fixedDt;
    std::optional<platform::DateTime> now;
    std::optional<std::uint64_t> frames;
    std::filesystem::path screenshot;
    bool fast = false;  // no pacing between frames
    // --frame-times FILE: each frame's time (events to present) and screen, written at exit.
    std::filesystem::path frameTimes;
    // --full-redraw: every frame draws every item (no still layers), for comparisons.
    bool fullRedraw = false;
};

class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the command line strictly: an unknown option, a missing or malformed value is a
// CommandLineError that says which.
class CommandLine {
public:
    static Options parse(const std::vector<std::string>& args);
    static std::string usage();
};

}  // namespace app
