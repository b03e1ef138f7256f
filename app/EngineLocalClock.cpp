/*
 * Adds whole elapsed seconds to the start; a missing, non-positive or non-finite count adds
 * nothing.
 */
#include "app/EngineLocalClock.h"

#include <cmath>

namespace app {

platform::DateTime EngineLocalClock::now() const {
    const double s = seconds_ ? seconds_() : 0.0;
    if (!(s > 0) || !std::isfinite(s)) return start_;
    return start_.plusSeconds(static_cast<long long>(std::floor(s)));
}

}  // namespace app
