#include <gtest/gtest.h>

#include "play/LevelCompletion.h"
#include "progress/ExperienceCounter.h"
#include "tests/support/HeadlessWorld.h"

namespace {

class ExperienceTest : public ::testing::Test {
protected:
    ExperienceCounter& handler() {
        if (!hw.world().live<ExperienceCounter>())
            hw.world().createObject("Experience")->addComponent<ExperienceCounter>();
        return hw.world().live<ExperienceCounter>().get();
    }
    testing_support::HeadlessWorld hw;
};

TEST_F(ExperienceTest, ReadingOnAFreshStoreStoresZeroAndACompletionMakesItTwo) {
    EXPECT_EQ(handler().getExperience(), 0);
    EXPECT_TRUE(hw.store.hasKey("experience"));
    EXPECT_EQ(hw.store.getInt("experience"), 0);
    EXPECT_EQ(hw.store.unsaved(), 0);

    LevelCompletion::updateExperience(hw.store);
    EXPECT_EQ(hw.store.getInt("experience"), 2);
    EXPECT_EQ(hw.store.getInt("DailyInteligence"), 2);
    EXPECT_EQ(handler().getExperience(), 2);
    EXPECT_EQ(hw.store.unsaved(), 0);
}

TEST_F(ExperienceTest, EachCompletionAddsTwoToBothCounts) {
    LevelCompletion::updateExperience(hw.store);  // fresh store: no getExperience before
    EXPECT_EQ(hw.store.getInt("experience"), 2);
    EXPECT_EQ(hw.store.getInt("DailyInteligence"), 2);

    hw.store.setInt("DailyInteligence", 0);  // a new day began
    LevelCompletion::updateExperience(hw.store);
    LevelCompletion::updateExperience(hw.store);
    EXPECT_EQ(hw.store.getInt("experience"), 6);
    EXPECT_EQ(hw.store.getInt("DailyInteligence"), 4);
    EXPECT_EQ(hw.store.unsaved(), 0);
}

// The level end writes its counters, then calls the update: all of them, experience with
// them, must reach the store in one save, or a kill between two saves leaves half a level.
TEST_F(ExperienceTest, TheUpdateSavesTheCallersPendingWritesWithItsOwnInOneSave) {
    LevelCompletion::updateExperience(hw.store);
    const int saves = hw.store.saves();
    hw.store.setInt("Progress", 20);
    hw.store.setInt("Level", 2);
    LevelCompletion::updateExperience(hw.store);
    EXPECT_EQ(hw.store.saves(), saves + 1);
    EXPECT_EQ(hw.store.unsaved(), 0);
    EXPECT_EQ(hw.store.getInt("experience"), 4);
}

TEST_F(ExperienceTest, InstanceFollowsTheLiveHandler) {
    ExperienceCounter& h = handler();
    EXPECT_EQ(hw.world().live<ExperienceCounter>().tryGet(), &h);
    hw.world().destroy(h.object());
    hw.step();
    EXPECT_FALSE(hw.world().live<ExperienceCounter>());
}

}  // namespace
