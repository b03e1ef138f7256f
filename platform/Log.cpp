/*
 * Searches kept log lines for a fragment and prints lines to standard error while remembering the
 * newest.
 */
#include "platform/Log.h"

#include <cstdio>

namespace platform {

bool CapturingLog::contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void StderrLog::write(std::string_view line) {
    last_.assign(line);
    // The explicit length is needed because a string_view need not end in NUL.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace platform
