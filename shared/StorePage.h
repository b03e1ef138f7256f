#pragma once

// Build settings of the app's store listing: the rate buttons of the home screen and of the
// level-complete panel open this page.
namespace store_page {

inline constexpr const char* kStoreListingUrl =
    "https://play.google.com/store/apps/details?id=org.wordwheel.game";

}  // namespace store_page
