/*
 * Turns the text of an automation script into a list of commands, at most one a line. Script::load
 * reads the file up to a size limit and hands the text to Script::parse, which strips each line,
 * splits it into words, lets readTime take a leading time and leaves the rest to CommandReader.
 * The first bad line ends the parse with a ScriptError that carries its number, while trouble with
 * the file itself is a ScriptFileError. From line to line only the line count, the last time given
 * and the commands so far are carried.
 */
#include "app/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/LogText.h"

namespace app {

namespace {

constexpr int kMaxWindowSide = 16384;

// Runs of blanks count as one gap and no word is ever empty, so a line of blanks gives an empty
// list, which parse skips.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// Gives nothing unless the whole text is one finite number: "1.5", "-2" and "1e3" pass, "+1", "5s"
// and "inf" don't. Callers check the sign and range themselves.
std::optional<double> number(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The rest of the line after the command word, as written (names may hold spaces).
std::string restAfter(std::string_view line, const std::string& word) {
    // Only a time can stand before the command word, and a number can't contain one, so the first
    // match is the command itself: "2 tap tap me" gives "tap me".
    const std::size_t at = line.find(word);
    std::string_view rest = line.substr(at + word.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    return std::string(rest);
}

// The line's time, when its first word is one, into the command; the index of the command
// word. Times never go back, and a line joined with & takes none.
std::size_t readTime(const std::vector<std::string>& w, ScriptCommand& c, std::optional<double>& lastTime) {
    const int lineNo = c.line;
    if (c.sameFrame && number(w[0]))
        throw ScriptError(lineNo, "a line joined with & runs with the line before it: it takes no time");
    if (const auto t = number(w[0])) {
        if (*t < 0) throw ScriptError(lineNo, "time " + w[0] + " is negative");
        // Equal times are allowed, and lines without a time leave lastTime as it was: 1, 1, 3
        // passes, and a 2 after that is refused.
        if (lastTime && *t < *lastTime)
            throw ScriptError(lineNo, "time " + w[0] + " is before the time of an earlier line");
        c.at = *t;
        lastTime = *t;
        return 1;
    }
    // A word that starts like a number was meant as a time, so "1,5 tap" is reported as a bad time
    // and not as an unknown command. The cast is needed because isdigit is undefined for negative
    // char values.
    if (!w[0].empty() && (std::isdigit(static_cast<unsigned char>(w[0][0])) != 0 || w[0][0] == '-' || w[0][0] == '.'))
        throw ScriptError(lineNo, "'" + w[0] + "' is not a time in seconds");
    return 0;
}

// The command word at `k` and its arguments, read into the command; errors name the line.
class CommandReader {
public:
    // Needs k to be a valid index, which parse checks first; otherwise the subtraction for args_
    // would wrap. The reader keeps references to the caller's words and command, so it must not
    // outlive them.
    CommandReader(std::string_view line, const std::vector<std::string>& w, std::size_t k, ScriptCommand& c)
        : line_(line), w_(w), k_(k), c_(c), cmd_(w.at(k)), args_(w.size() - k - 1) {}

    void read() {
        using Kind = ScriptCommand::Kind;
        if (cmd_ == "down") {
            c_.kind = Kind::Down;
            point();
        } else if (cmd_ == "move") {
            c_.kind = Kind::Move;
            point();
        } else if (cmd_ == "up") {
            c_.kind = Kind::Up;
            finger(0);
        } else if (cmd_ == "back") {
            c_.kind = Kind::Back;
            need(0);
        } else if (cmd_ == "tap") {
            c_.kind = Kind::Tap;
            name();
        } else if (cmd_ == "swipe") {
            c_.kind = Kind::Swipe;
            // The other order is accepted: a line joined with & may follow a swipe.
            if (c_.sameFrame) throw error("a swipe takes frames of its own: it cannot follow &");
            need(1);
            c_.text = arg(0);
        } else if (cmd_ == "wait") {
            c_.kind = Kind::Wait;
            need(1);
            const auto s = number(arg(0));
            if (!s || *s < 0) throw error("wait needs a number of seconds, not '" + arg(0) + "'");
            c_.seconds = *s;
        } else if (cmd_ == "shot") {
            c_.kind = Kind::Shot;
            name();
        } else if (cmd_ == "sound") {
            c_.kind = Kind::Sound;
            need(1);
            c_.text = arg(0);
        } else if (cmd_ == "resize") {
            c_.kind = Kind::Resize;
            need(2);
            c_.width = wholePoints(arg(0));
            c_.height = wholePoints(arg(1));
        } else if (cmd_ == "quit") {
            c_.kind = Kind::Quit;
            need(0);
        } else {
            throw error("unknown command '" + cmd_ + "'");
        }
    }

private:
    ScriptError error(const std::string& message) const { return ScriptError(c_.line, message); }
    const std::string& arg(std::size_t n) const { return w_.at(k_ + 1 + n); }

    void need(std::size_t n) const {
        if (args_ != n)
            throw error(cmd_ + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments") + ", not " +
                        std::to_string(args_));
    }
    // An optional last argument: the finger, 0 to 9.
    void finger(std::size_t fixed) {
        // `fixed` is the number of arguments that must be there. With finger(2), "down 10 20"
        // leaves the command's default finger and "down 10 20 3" sets 3; "down 10 20 12" is
        // refused, as only one digit is taken.
        if (args_ == fixed + 1) {
            const std::string& f = arg(fixed);
            if (f.size() != 1 || f[0] < '0' || f[0] > '9') throw error(cmd_ + ": finger '" + f + "' is not 0 to 9");
            c_.finger = f[0] - '0';
        } else if (args_ != fixed) {
            throw error(cmd_ + " takes " + std::to_string(fixed) + " or " + std::to_string(fixed + 1) +
                        " arguments, not " + std::to_string(args_));
        }
    }
    void point() {
        // Must come first: it proves that there are at least two arguments before arg(0) and
        // arg(1) are read.
        finger(2);
        const auto x = number(arg(0));
        const auto y = number(arg(1));
        // A point must fit the float it is kept in: 5e40 would become infinity.
        constexpr double kMax = std::numeric_limits<float>::max();
        if (!x || !y || std::fabs(*x) > kMax || std::fabs(*y) > kMax) throw error(cmd_ + " needs two numbers: X Y");
        c_.point = {static_cast<float>(*x), static_cast<float>(*y)};
    }
    void name() {
        if (args_ == 0) throw error(cmd_ + " needs a name");
        // Taken from the line and not from the words, so "tap Play Button" keeps its blank,
        // however many words the name has.
        c_.text = restAfter(line_, cmd_);
    }
    // Whole points, as --window takes them.
    int wholePoints(const std::string& t) const {
        const auto v = number(t);
        // "540.0" passes and "540.5" doesn't. The range is checked before the cast, since
        // converting a double that doesn't fit an int is undefined.
        if (!v || *v != std::floor(*v) || *v < 1 || *v > kMaxWindowSide)
            throw error("resize needs a width and a height in whole points, 1 to " + std::to_string(kMaxWindowSide) +
                        ", not '" + t + "'");
        return static_cast<int>(*v);
    }

    std::string_view line_;
    const std::vector<std::string>& w_;
    std::size_t k_;
    ScriptCommand& c_;
    const std::string& cmd_;
    std::size_t args_;
};

}  // namespace

// A script's own words may hold any byte: messages show them escaped.
ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("script line " + std::to_string(line) + ": " + platform::printable(message)), line_(line) {}

Script Script::parse(std::string_view text) {
    Script script;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word and make it an unknown command.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::optional<double> lastTime;
    int lineNo = 0;
    std::size_t pos = 0;
    // The <= lets the text after the last newline count as a line, even an empty one. For "up\n",
    // pos goes 0, 3, then 4: the second pass sees an empty line and skips it, and size + 1 ends
    // the loop.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // A # cuts the line wherever it stands, so a name in a script can't contain one.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        bool sameFrame = false;
        if (const auto first = line.find_first_not_of(" \t");
            first != std::string_view::npos && line[first] == '&') {
            sameFrame = true;
            line = line.substr(first + 1);
        }
        const std::vector<std::string> w = words(line);
        if (w.empty()) {
            if (sameFrame) throw ScriptError(lineNo, "& needs a command after it");
            continue;
        }

        ScriptCommand c;
        c.line = lineNo;
        c.sameFrame = sameFrame;
        // Looks at the commands so far, not at the line just above, so blank lines and comments
        // may stand between a joined line and the one it joins.
        if (sameFrame && script.commands_.empty())
            throw ScriptError(lineNo, "& joins the line before it, and there is none");
        const std::size_t k = readTime(w, c, lastTime);
        if (k >= w.size()) throw ScriptError(lineNo, "a time needs a command after it");
        CommandReader(line, w, k, c).read();
        script.commands_.push_back(std::move(c));
    }
    return script;
}

Script Script::load(const std::filesystem::path& file) {
    const std::string shown = platform::printable(file.string());
    std::error_code ec;
    // A folder can open as a stream on some systems and fail only when read, so it is told apart
    // first. With ec the query doesn't throw, and a missing file falls through to the open below.
    if (std::filesystem::is_directory(file, ec)) throw ScriptFileError("script " + shown + " is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptFileError("cannot read script " + shown);
    // Read in pieces up to the limit: an endless file (a device) has no size to ask for.
    std::string text;
    char buffer[64 * 1024];
    // The last, short read fails but still leaves its bytes in the buffer, which is why gcount is
    // asked too. A file of 70,000 bytes comes as 65,536 and then 4,464; the next read gets none
    // and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes)
            throw ScriptFileError("script " + shown + " is larger than " + std::to_string(kMaxFileBytes >> 20) +
                                  " MB, far beyond any script: is it the right file?");
    }
    // Reaching the end of the file also sets the stream's fail state, so only bad() tells a real
    // read error from a normal end.
    if (in.bad()) throw ScriptFileError("cannot read script " + shown);
    return parse(text);
}

}  // namespace app
