#pragma once
#include "tests/support/HeadlessWorld.h"

namespace testing_support {

// A player who was here earlier today: on day `day` of the day rewards, today's reward
// collected or still waiting, no quest reached yet. The home screen then opens on no panel
// unless the reward waits.
inline void seenEarlierToday(HeadlessWorld& hw, int day = 1, bool rewardCollected = true) {
    hw.store.setString("DailyReward", hw.clock.now().toText());
    hw.store.setInt("DailyReward_Day", day);
    hw.store.setString("TodaysReward", rewardCollected ? "true" : "false");
    hw.store.setString("TodaysAchievement", "false#false#false#false#false");
}

}  // namespace testing_support
