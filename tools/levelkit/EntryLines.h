#pragma once
#include <string>
#include <vector>

namespace levelkit {

// One line of a designer's file of one entry a line: its number from 1 and its text,
// without the line's CR.
struct EntryLine {
    int number = 0;
    std::string text;
};

// The entries of such a file, read strictly by each reader: a blank line (spaces and tabs
// only) or a comment (its first other character '#') is skipped, every other line is an
// entry as it stands.
std::vector<EntryLine> entryLines(const std::string& text);

// Throws std::runtime_error "<what> line N: <why>: "<line>"".
[[noreturn]] void failAt(const std::string& what, const EntryLine& line, const std::string& why);

}  // namespace levelkit
