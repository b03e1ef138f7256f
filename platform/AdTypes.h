#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// Ads are numbered from 1 by their network and never renumbered; 0 is no ad.
using AdId = std::uint64_t;

enum class AdFormat { Banner, Interstitial, RewardedVideo };

inline const char* toText(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::RewardedVideo: return "rewarded video";
    }
    return "ad";
}

// What the network tells about one ad. Each may be empty. They run only inside
// AdNetwork::poll, on the thread that polls (the main thread).
struct AdEventHandlers {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failed;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> closed;  // interstitial and rewarded video
};

}  // namespace platform
