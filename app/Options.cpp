/*
 * Reads the argument list into an Options value in one pass from left to right, and throws
 * CommandLineError at the first argument it can't accept. The loop in parse matches the option's
 * name, and a small lambda there takes the option's values by moving the loop's own index on. The
 * number helpers check a whole text before its value is stored. Nothing is kept between calls, and
 * an option given twice keeps its last value. The usage text is a literal of its own, so a changed
 * option or default has to be changed there by hand as well.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// The whole text must be the number: from_chars skips no blanks and takes no plus sign, and a
// number too large for T comes back as an error, not wrapped. "12x" stops at the x, so ptr isn't
// at the end and it is refused. With an unsigned T, as for --seed, "-1" is refused too.
template <class T>
T parseWhole(const std::string& option, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw CommandLineError(option + " needs a whole number, not '" + text + "'");
    return value;
}

float parseSeconds(const std::string& option, const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars reads "inf" and "nan" as valid floats, so only the isfinite test keeps them out.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        throw CommandLineError(option + " needs a number of seconds, not '" + text + "'");
    return value;
}

// Cuts at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height, which parseWhole refuses. "x960" fails the same way on its empty width.
void parseWindow(const std::string& text, Options& o) {
    const auto x = text.find('x');
    if (x == std::string::npos) throw CommandLineError("--window needs WIDTHxHEIGHT, not '" + text + "'");
    const int w = parseWhole<int>("--window", text.substr(0, x));
    const int h = parseWhole<int>("--window", text.substr(x + 1));
    // The same range, 1 to 16384, as a script's resize takes through kMaxWindowSide in Script.cpp;
    // keep the two equal. Both sides are checked before either is stored.
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        throw CommandLineError("--window size out of range: '" + text + "'");
    o.windowWidth = w;
    o.windowHeight = h;
}

// "44,34" gives a top of 44 and a bottom of 34. A blank after the comma is refused by parseWhole,
// and 0 is allowed, which is also the default.
void parseSafeArea(const std::string& text, Options& o) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) throw CommandLineError("--safe-area needs TOP,BOTTOM, not '" + text + "'");
    const int top = parseWhole<int>("--safe-area", text.substr(0, comma));
    const int bottom = parseWhole<int>("--safe-area", text.substr(comma + 1));
    if (top < 0 || bottom < 0 || top > 4096 || bottom > 4096)
        throw CommandLineError("--safe-area out of range (0 to 4096 each): '" + text + "'");
    o.safeTop = top;
    o.safeBottom = bottom;
}

}  // namespace

Options CommandLine::parse(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // This reference stays on the option's name after value() has moved i on, so the messages
        // further down still name the option and not its value.
        const std::string& a = args[i];
        // Takes the next argument as the value, whatever it looks like: "--seed --fast" fails
        // because parseWhole can't read "--fast". Since ++i moves the loop's index, the for's own
        // step then lands on the next option. The reference returned points into args, which
        // outlives the call.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw CommandLineError(a + " needs a value");
            return args[++i];
        };
        // Asking for help doesn't end the pass: a bad option later on the line still throws.
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--assets") o.assets = value();
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--levels") o.levels = value();
        else if (a == "--daily") o.daily = value();
        else if (a == "--platform") {
            const std::string& p = value();
            if (p == "desktop") o.platform = platform::PlatformId::Desktop;
            else if (p == "android") o.platform = platform::PlatformId::Android;
            else throw CommandLineError("--platform is desktop or android, not '" + p + "'");
        } else if (a == "--seed") o.seed = parseWhole<std::uint64_t>(a, value());
        else if (a == "--window") parseWindow(value(), o);
        else if (a == "--safe-area") parseSafeArea(value(), o);
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--screen") {
            o.screen = value();
            if (o.screen.empty()) throw CommandLineError("--screen needs a screen name");
        } else if (a == "--start-level") {
            // Each call of value() moves on by one argument, so the category must be read before
            // the level. With the option at index 3, the category is at 4, the level at 5, and the
            // loop goes on from 6.
            const std::int32_t category = parseWhole<std::int32_t>(a, value());
            const std::int32_t level = parseWhole<std::int32_t>(a, value());
            if (category < 1 || level < 1) throw CommandLineError("--start-level needs numbers from 1");
            o.startLevel = Options::Level{category, level};
        } else if (a == "--unlock-all") o.unlockAll = true;
        else if (a == "--script") o.script = value();
        else if (a == "--fixed-dt") {
            const float dt = parseSeconds(a, value());
            // The upper end is included: 0.016 and 1 pass, 0 and 1.5 are refused.
            if (!(dt > 0 && dt <= 1)) throw CommandLineError("--fixed-dt must be above 0 and at most 1 second");
            o.fixedDt = dt;
        } else if (a == "--now") {
            const std::string& t = value();
            // The result goes straight into the optional, so an empty one is the sign that the
            // text was refused.
            o.now = platform::DateTime::parse(t);
            if (!o.now) throw CommandLineError("--now needs YYYY-MM-DDTHH:MM:SS, not '" + t + "'");
        } else if (a == "--frames") {
            o.frames = parseWhole<std::uint64_t>(a, value());
            // The type is unsigned, so parseWhole has already refused negative counts and only
            // zero is left to catch.
            if (*o.frames == 0) throw CommandLineError("--frames needs at least 1");
        } else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--fast") o.fast = true;
        else if (a == "--frame-times") o.frameTimes = value();
        else if (a == "--full-redraw") o.fullRedraw = true;
        else throw CommandLineError("unknown option '" + a + "' (see --help)");
        // By now i stands on the value just taken, so args[i] is the path. An empty path in
        // Options means "use the default", so an empty argument let through would look as if the
        // option had never been given.
        if ((a == "--assets" || a == "--data-dir" || a == "--levels" || a == "--daily" || a == "--script" ||
             a == "--screenshot" || a == "--frame-times") && args[i].empty())
            throw CommandLineError(a + " needs a path");
    }
    return o;
}

// The text is a raw string and is shown with its line breaks and columns as typed. Defaults such
// as 540x960 are written out here, not read from the Options initializers.
std::string CommandLine::usage() {
    return R"(Usage: wordwheel [options]

Wordwheel, a word puzzle: swipe across the letters of the wheel to fill the grid.

Options:
  --help                 show this text and exit
  --data-dir DIR         keep the saved progress in DIR (default: the user's data folder)
  --levels FILE          read the levels from FILE (default: assets/text/levels.xml)
  --daily FILE           read the daily puzzles from FILE (default: assets/text/daily.xml)
  --assets DIR           another asset root (screens/, pictures/, text/)
  --platform NAME        desktop (default) or android: android runs the ad flows against
                         a simulated ad network, shown as test ads
  --seed N               seed of the game's random numbers (default: from the clock)
  --window WxH           window size in pixels (default 540x960)
  --safe-area TOP,BOTTOM window pixels at the top and bottom that the top bar and the
                         wheel keep clear of, as a phone's camera cutout and home
                         indicator (default 0,0)
  --fullscreen           start full screen
  --screen NAME          first screen (default HomeScreen)
  --start-level CAT LVL  load level LVL of category CAT and start on the puzzle screen
                         (refused, exit 2, when the category is locked)

Automation:
  --unlock-all           every category is open in this run's store
  --script FILE          run an automation script (see docs/automation.md)
  --fixed-dt SECONDS     step the game by this much every frame instead of real time
  --now YYYY-MM-DDTHH:MM:SS
                         the local clock starts here and runs with the game's clock
  --frames N             stop after N frames
  --screenshot FILE      write the last frame to FILE (PNG) at exit
  --fast                 do not wait between frames (for headless runs)
  --frame-times FILE     write each frame's time (ms, events to present) and screen to
                         FILE at exit, one frame a line (for the benchmarks)
  --full-redraw          draw every item of every frame, keeping no still layer (the
                         full redraw the benchmarks compare with)

--levels, --now, --start-level, --seed, --script and --unlock-all change how the game
plays: without --data-dir such a run keeps its progress in a scratch store of its own,
removed at the end, and never touches the player's.

Headless: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy wordwheel --script FILE ...
)";
}

}  // namespace app
