// The settings' "How to play": the first game's tips as pages, through the real designs of
// the home and the puzzle screen.
#include <gtest/gtest.h>

#include <string>

#include "progress/TipsSeen.h"
#include "tests/home/HomeFixture.h"

namespace {

using progress::Tip;

// Walks the tips by tapping the design's own buttons and reading back the text and page labels,
// once from the home screen's settings and once from the puzzle screen's. Both tests seed an
// earlier start of today before start(), because loading the screen reads the store; with today's
// reward already collected, the reward panel stays closed.
class HowToPlay : public home_test::HomeScreen {};

TEST_F(HowToPlay, PagesThroughEveryTipFromTheSettings) {
    seenEarlierToday();
    start();
    hw.tap("SettingsBtn");
    hw.tap("HowToPlayBtn");
    ASSERT_TRUE(shown("HowToPlay"));
    // The rows are one continuous walk: each tap starts from the page the row before left open, so
    // their order matters. Previous on 1/5 wraps to 5/5, and Next from there wraps back to 1/5.
    struct Step {
        const char* tap;  // none: as opened
        Tip tip;
        const char* page;
    } steps[] = {
        {nullptr, Tip::Swipe, "1/5"},           {"HowToPlayNext", Tip::Hints, "2/5"},
        {"HowToPlayNext", Tip::Shuffle, "3/5"}, {"HowToPlayPrevious", Tip::Hints, "2/5"},
        {"HowToPlayPrevious", Tip::Swipe, "1/5"}, {"HowToPlayPrevious", Tip::Meaning, "5/5"},
        {"HowToPlayNext", Tip::Swipe, "1/5"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        if (s.tap != nullptr) hw.tap(s.tap);
        EXPECT_EQ(text("HowToPlayText"), progress::tipText(s.tip));
        EXPECT_EQ(text("HowToPlayPage"), s.page);
    }
    hw.tap("HowToPlayClose");
    EXPECT_FALSE(shown("HowToPlay"));
    EXPECT_TRUE(shown("setting_Panel")) << "back on the settings";
    EXPECT_FALSE(store().hasKey("TipsSeen")) << "reading the pages marks no tip as seen";
    expectNoErrorLogged();
}

TEST_F(HowToPlay, OpensFromThePuzzleScreensSettingsToo) {
    seenEarlierToday();
    start();
    hw.tap("ContinueBtn");
    hw.stepSeconds(1.0f);
    hw.tap("SettingsBtn");
    hw.tap("HowToPlayBtn");
    ASSERT_TRUE(shown("HowToPlay"));
    EXPECT_EQ(text("HowToPlayText"), progress::tipText(Tip::Swipe));
    hw.tap("HowToPlayNext");
    EXPECT_EQ(text("HowToPlayPage"), "2/5");
    hw.tap("HowToPlayClose");
    EXPECT_FALSE(shown("HowToPlay"));
    expectNoErrorLogged();
}

}  // namespace
