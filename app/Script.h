#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace app {

// A fault in an automation script, with the line it is on (1-based).
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// A script file that cannot be used at all (none, a folder, far too large): a bad option.
class ScriptFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Back, Tap, Swipe, Wait, Shot, Sound, Resize, Quit };
    Kind kind = Kind::Quit;
    int line = 0;
    // Seconds since start (the game's clock) at which it runs; none: right after the command
    // before it has finished.
    std::optional<double> at;
    // Starts in the same frame as the command before it (the line began with "&").
    bool sameFrame = false;
    int finger = 0;        // down, move, up: 0 to 9
    engine::Vec2 point{};  // down, move: reference pixels (1080 x 1920, origin top left)
    std::string text;      // tap: object name; swipe: letters; shot: file; sound: clip name
    double seconds = 0;    // wait
    int width = 0;         // resize: the window's new size in points, 1 to 16384
    int height = 0;
};

// An automation script: one command per line, optionally after a time in seconds since start.
//   [TIME] down X Y [F] | move X Y [F] | up [F] | back | tap NAME | swipe LETTERS | wait S |
//   shot FILE | sound NAME | resize W H | quit
// F is a finger, 0 to 9 (0 when left out). A line that begins with "&" (and has no time)
// starts in the same frame as the line before it; a swipe cannot, as it takes frames.
// '#' starts a comment; blank lines are skipped. Times may not go backwards.
class Script {
public:
    // Far above any script written by hand or by a tool.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    // Throws ScriptError naming the line of the first fault. A leading byte-order mark is
    // skipped.
    static Script parse(std::string_view text);
    // Throws ScriptFileError for a file that cannot be read as a script, else as parse().
    static Script load(const std::filesystem::path& file);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

}  // namespace app
