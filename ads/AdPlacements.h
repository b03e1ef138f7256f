#pragma once
#include <string_view>

// The three ad placements of the game at the ad network, in one place: a release build
// puts the game's own placements here. Each is two groups of digits joined by "_", the
// first group naming the app and the same in all three. kPlacementNotSet leaves its format
// without ads; these defaults are test placements.
namespace ads {

inline constexpr std::string_view kPlacementNotSet = "YOUR_PLACEMENT_ID";

inline constexpr std::string_view kBannerPlacementId = "731594208816342_731594208816355";
inline constexpr std::string_view kInterstitialPlacementId = "731594208816342_731594208816368";
inline constexpr std::string_view kRewardedVideoPlacementId = "731594208816342_731594208816371";

namespace placement {

constexpr bool isDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "APP_PLACEMENT", both groups of decimal digits.
constexpr bool hasNetworkForm(std::string_view id) {
    const auto cut = id.find('_');
    if (cut == std::string_view::npos) return false;
    return isDigits(id.substr(0, cut)) && isDigits(id.substr(cut + 1));
}

constexpr std::string_view appOf(std::string_view id) { return id.substr(0, id.find('_')); }

// Set placements have the network's form and name the same app.
constexpr bool consistent(std::string_view a, std::string_view b, std::string_view c) {
    std::string_view app;
    for (std::string_view id : {a, b, c}) {
        if (id.empty() || id == kPlacementNotSet) continue;
        if (!hasNetworkForm(id)) return false;
        if (!app.empty() && appOf(id) != app) return false;
        app = appOf(id);
    }
    return true;
}

}  // namespace placement

static_assert(placement::consistent(kBannerPlacementId, kInterstitialPlacementId,
                                    kRewardedVideoPlacementId),
              "ad placements: two groups of digits joined by '_', the same app in all three");

}  // namespace ads
