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

std::optional<double> number(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The rest of the line after the command word, as written (names may hold spaces).
std::string restAfter(std::string_view line, const std::string& word) {
    const std::size_t at = line.find(word);
    std::string_view rest = line.substr(at + word.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.remove_suffix(1);
    return std::string(rest);
}

}  // namespace

// A script's own words may hold any byte: messages show them escaped.
ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("script line " + std::to_string(line) + ": " + platform::printable(message)), line_(line) {}

Script Script::parse(std::string_view text) {
    Script script;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::optional<double> lastTime;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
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
        if (sameFrame && script.commands_.empty())
            throw ScriptError(lineNo, "& joins the line before it, and there is none");
        std::size_t k = 0;
        if (sameFrame && number(w[0]))
            throw ScriptError(lineNo, "a line joined with & runs with the line before it: it takes no time");
        if (const auto t = number(w[0])) {
            if (*t < 0) throw ScriptError(lineNo, "time " + w[0] + " is negative");
            if (lastTime && *t < *lastTime)
                throw ScriptError(lineNo, "time " + w[0] + " is before the time of an earlier line");
            c.at = *t;
            lastTime = *t;
            k = 1;
        } else if (!w[0].empty() && (std::isdigit(static_cast<unsigned char>(w[0][0])) != 0 ||
                                     w[0][0] == '-' || w[0][0] == '.')) {
            throw ScriptError(lineNo, "'" + w[0] + "' is not a time in seconds");
        }
        if (k >= w.size()) throw ScriptError(lineNo, "a time needs a command after it");
        const std::string& cmd = w[k];
        const std::size_t args = w.size() - k - 1;
        auto need = [&](std::size_t n) {
            if (args != n)
                throw ScriptError(lineNo, cmd + " takes " + std::to_string(n) +
                                              (n == 1 ? " argument" : " arguments") + ", not " +
                                              std::to_string(args));
        };
        // An optional last argument: the finger, 0 to 9.
        auto finger = [&](std::size_t fixed) {
            if (args == fixed + 1) {
                const std::string& f = w[k + 1 + fixed];
                if (f.size() != 1 || f[0] < '0' || f[0] > '9')
                    throw ScriptError(lineNo, cmd + ": finger '" + f + "' is not 0 to 9");
                c.finger = f[0] - '0';
            } else if (args != fixed) {
                throw ScriptError(lineNo, cmd + " takes " + std::to_string(fixed) + " or " +
                                              std::to_string(fixed + 1) + " arguments, not " +
                                              std::to_string(args));
            }
        };
        auto point = [&] {
            finger(2);
            const auto x = number(w[k + 1]);
            const auto y = number(w[k + 2]);
            // A point must fit the float it is kept in: 5e40 would become infinity.
            constexpr double kMax = std::numeric_limits<float>::max();
            if (!x || !y || std::fabs(*x) > kMax || std::fabs(*y) > kMax)
                throw ScriptError(lineNo, cmd + " needs two numbers: X Y");
            c.point = {static_cast<float>(*x), static_cast<float>(*y)};
        };
        auto name = [&] {
            if (args == 0) throw ScriptError(lineNo, cmd + " needs a name");
            c.text = restAfter(line, cmd);
        };
        if (cmd == "down") {
            c.kind = ScriptCommand::Kind::Down;
            point();
        } else if (cmd == "move") {
            c.kind = ScriptCommand::Kind::Move;
            point();
        } else if (cmd == "up") {
            c.kind = ScriptCommand::Kind::Up;
            finger(0);
        } else if (cmd == "back") {
            c.kind = ScriptCommand::Kind::Back;
            need(0);
        } else if (cmd == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            name();
        } else if (cmd == "swipe") {
            c.kind = ScriptCommand::Kind::Swipe;
            if (sameFrame) throw ScriptError(lineNo, "a swipe takes frames of its own: it cannot follow &");
            need(1);
            c.text = w[k + 1];
        } else if (cmd == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            need(1);
            const auto s = number(w[k + 1]);
            if (!s || *s < 0) throw ScriptError(lineNo, "wait needs a number of seconds, not '" + w[k + 1] + "'");
            c.seconds = *s;
        } else if (cmd == "shot") {
            c.kind = ScriptCommand::Kind::Shot;
            name();
        } else if (cmd == "sound") {
            c.kind = ScriptCommand::Kind::Sound;
            need(1);
            c.text = w[k + 1];
        } else if (cmd == "resize") {
            c.kind = ScriptCommand::Kind::Resize;
            need(2);
            // Whole points, as --window takes them.
            const auto whole = [&](const std::string& t) {
                const auto v = number(t);
                if (!v || *v != std::floor(*v) || *v < 1 || *v > kMaxWindowSide)
                    throw ScriptError(lineNo, "resize needs a width and a height in whole points, 1 to " +
                                                  std::to_string(kMaxWindowSide) + ", not '" + t + "'");
                return static_cast<int>(*v);
            };
            c.width = whole(w[k + 1]);
            c.height = whole(w[k + 2]);
        } else if (cmd == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            need(0);
        } else {
            throw ScriptError(lineNo, "unknown command '" + cmd + "'");
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

Script Script::load(const std::filesystem::path& file) {
    const std::string shown = platform::printable(file.string());
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) throw ScriptFileError("script " + shown + " is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptFileError("cannot read script " + shown);
    // Read in pieces up to the limit: an endless file (a device) has no size to ask for.
    std::string text;
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxFileBytes)
            throw ScriptFileError("script " + shown + " is larger than " + std::to_string(kMaxFileBytes >> 20) +
                                  " MB, far beyond any script: is it the right file?");
    }
    if (in.bad()) throw ScriptFileError("cannot read script " + shown);
    return parse(text);
}

}  // namespace app
