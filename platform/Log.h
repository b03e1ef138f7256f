#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Plain text lines, no levels: the game's log texts are part of its behaviour.
class Log {
public:
    virtual ~Log() = default;
    virtual void write(std::string_view line) = 0;
};

// Keeps every line in memory; tests read them back.
class CapturingLog final : public Log {
public:
    void write(std::string_view line) override { lines_.emplace_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

// Writes each line to standard error, bytes that do not print escaped (see printable), and
// keeps the last one for a start-up failure to show.
class StderrLog final : public Log {
public:
    void write(std::string_view line) override;
    const std::string& lastLine() const { return last_; }

private:
    std::string last_;
};

}  // namespace platform
