#include "ads/InterstitialPacing.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/World.h"
#include "platform/Log.h"

float InterstitialPacing::lastAdShownTime = 0.0f;
float InterstitialPacing::timeNow = 0.0f;
bool InterstitialPacing::shownThisRun_ = false;

namespace {
// The shortest text that reads back as the same float ("30", "40.5", "0.016666668").
std::string text(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}
}  // namespace

bool InterstitialPacing::canShowAd(engine::World& world) {
    if (!shownThisRun_) return true;
    timeNow = static_cast<float>(world.time());
    world.log().write("Last Shown = " + text(lastAdShownTime) + " Time Now = " + text(timeNow));
    return timeNow - lastAdShownTime > kMinimumGapSeconds;
}

void InterstitialPacing::saveAdShownTime(const engine::World& world) {
    lastAdShownTime = static_cast<float>(world.time());
    shownThisRun_ = true;
}

void InterstitialPacing::reset() {
    lastAdShownTime = 0.0f;
    timeNow = 0.0f;
    shownThisRun_ = false;
}
