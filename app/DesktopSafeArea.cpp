/*
 * Reports no safe area, so the caller gets an empty optional.
 */
#include "app/PlatformSafeArea.h"

namespace app {

std::optional<SafeAreaPoints> platformSafeArea() { return std::nullopt; }

}  // namespace app
