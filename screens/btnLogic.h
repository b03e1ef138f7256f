#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

// The home screen's controller. Its class-level fields outlive the home screen: the current
// category and the working copies of the day's counters and of the progress value.
class btnLogic : public engine::Component {
public:
    static engine::Ref<btnLogic> instance;
    static std::int32_t cat_no;  // 1 until the categories are laid out
    static std::int32_t Level;
    static std::int32_t ExtraWord;
    static std::int32_t progress;
    static std::int32_t Inteligence;
    static std::vector<std::string> claimedStatus;  // five "false" at program start
    static std::int32_t AdCount;                     // completed levels since the last interstitial

    void onCreated() override;

    static void reset();
};
