#pragma once
#include <optional>

namespace app {

// Window points at the top and bottom that the platform itself keeps for its own (a phone's
// camera cut-out, its home indicator), when it says so; they may change as the phone turns.
struct SafeAreaPoints {
    float top = 0;
    float bottom = 0;
};

// The platform's safe area now: in the browser the page's safe-area insets; the desktop has
// none (--safe-area stands in for one).
std::optional<SafeAreaPoints> platformSafeArea();

}  // namespace app
