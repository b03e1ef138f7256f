#include "platform/Log.h"

#include <cstdio>

#include "platform/LogText.h"

namespace platform {

bool CapturingLog::contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void StderrLog::write(std::string_view line) {
    // A line may quote bytes from any file: on the terminal they show escaped.
    last_ = printable(line);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(last_.size()), last_.data());
}

}  // namespace platform
