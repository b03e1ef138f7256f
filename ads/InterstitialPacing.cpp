/*
 * Decides from two clock readings whether the next interstitial may be shown. saveAdShownTime has
 * to follow each show, since canShowAd measures the gap from the time it stored.
 */
#include "ads/InterstitialPacing.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/World.h"
#include "platform/Log.h"

namespace {
// The shortest text that reads back as the same float ("30", "40.5", "0.016666668").
std::string text(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}
}  // namespace

bool InterstitialPacing::canShowAd(engine::World& world) {
    InterstitialPacing& pacing = world.session<InterstitialPacing>();
    // A first request at clock 5 passes here, although 5 - 0 is within the gap.
    if (!pacing.shownThisRun) return true;
    pacing.timeNow = static_cast<float>(world.time());
    world.log().write("Last Shown = " + text(pacing.lastAdShownTime) + " Time Now = " + text(pacing.timeNow));
    // Strictly more: shown at 12, refused at 42, allowed at 42.5.
    return pacing.timeNow - pacing.lastAdShownTime > kMinimumGapSeconds;
}

void InterstitialPacing::saveAdShownTime(engine::World& world) {
    InterstitialPacing& pacing = world.session<InterstitialPacing>();
    pacing.lastAdShownTime = static_cast<float>(world.time());
    pacing.shownThisRun = true;
}
