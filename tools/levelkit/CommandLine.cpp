/*
 * Walks argv with one index shared by next() and value(), so an option's value is never met again
 * as an argument.
 */
#include "tools/levelkit/CommandLine.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <utility>

namespace levelkit {

CommandLine::CommandLine(std::string tool, int argc, char** argv)
    : tool_(std::move(tool)), argc_(argc), argv_(argv) {}

bool CommandLine::next() {
    if (at_ + 1 >= argc_) return false;
    arg_ = argv_[++at_];
    return true;
}

std::string CommandLine::value(std::string_view what) {
    if (at_ + 1 >= argc_) {
        std::cerr << tool_ << ": " << arg_ << " needs " << what << "\n";
        std::exit(2);
    }
    // Taken whatever it looks like: "--output --help" names a file.
    return argv_[++at_];
}

int CommandLine::unknown(Usage usage) const {
    std::cerr << tool_ << ": unknown argument \"" << arg_ << "\"\n";
    usage(std::cerr);
    return 2;
}

bool writeOrPrint(std::string_view tool, const std::string& path, const std::string& text) {
    if (path.empty()) {
        std::cout << text;
        return true;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing here brings out a failed open or a full disk while it can still be reported.
    if (out.flush()) return true;
    std::cerr << tool << ": cannot write " << path << "\n";
    return false;
}

}  // namespace levelkit
