// Tweens: end states, eases' end points, completion and the dropped tween.
#include <gtest/gtest.h>

#include "engine/Ease.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Ease;
using testing_support::HeadlessWorld;

// The enum value is streamed with each check because the loop body is the same for every ease, so
// a failure would otherwise not say which one broke. The two checks at one half tell the
// directions apart: the end points alone would also pass if InQuad and OutQuad were swapped.
TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                   Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine,
                   Ease::InOutSine, Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, Ease::InBack,
                   Ease::OutBack, Ease::InOutBack}) {
        EXPECT_NEAR(engine::applyEase(e, 0.0f), 0.0f, 1e-5) << static_cast<int>(e);
        EXPECT_NEAR(engine::applyEase(e, 1.0f), 1.0f, 1e-5) << static_cast<int>(e);
    }
    EXPECT_GT(engine::applyEase(Ease::OutQuad, 0.5f), 0.5f) << "OutQuad is fast first";
    EXPECT_LT(engine::applyEase(Ease::InQuad, 0.5f), 0.5f);
}

// Three tweens of different kinds and lengths run on one object at the same time. None may disturb
// another, and each must land exactly on its end value, not merely near it.
TEST(Tweens, ReachTheirEndStateAndComplete) {
    HeadlessWorld w;
    auto& world = w.world();
    engine::ObjectRef a = world.createObject("a");
    a->setPosition({0, 1, 0});
    int completions = 0;
    world.tweens().move(a, {4, 5, 0}, 0.5f).onComplete([&] { ++completions; });
    world.tweens().scale(a, {2, 3}, 0.25f).setEase(Ease::Linear);
    world.tweens().rotateAdd(a, 90, 0.5f);
    // This is the scale's whole length and half of the move's. A linear move from 0 to 4 would
    // stand at 2 here; the usual quadratic ease-out gives 0.75 of the way, so x is near 3.
    w.stepSeconds(0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(a->localScale().x, 2);
    EXPECT_GT(a->position().x, 2.0f) << "default ease OutQuad is past half way at half time";
    // The total is now 0.55 s against a length of 0.5 s. The margin keeps the result independent
    // of how the time divides into frames.
    w.stepSeconds(0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(a->position().x, 4);
    EXPECT_FLOAT_EQ(a->position().y, 5);
    EXPECT_FLOAT_EQ(a->localRotation(), 90);
    EXPECT_EQ(world.tweens().running(), 0u);

    // Adding rotation adds to what is there; moveX leaves y alone; snapping rounds.
    world.tweens().rotateAdd(a, 45, 0.1f);
    // The goal 7.6 snaps to 8, and y must still be the 5 left by the first move. The rotation
    // started from 90, so 45 more gives 135.
    world.tweens().moveX(a, 7.6f, 0.1f).setSnapping(true);
    w.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(a->localRotation(), 135);
    EXPECT_FLOAT_EQ(a->position().x, 8);
    EXPECT_FLOAT_EQ(a->position().y, 5);
}

// A layout that changes while something moves into it: the move goes on from where it is, at
// its pace, and ends on the goal moved by as much; other targets' and other kinds' tweens keep
// theirs.
TEST(Tweens, AShiftedMoveEndsOnItsMovedGoal) {
    // Object a has a move and a scale, b has a move on both axes, and c is never shifted, so it
    // shows whether a shift leaks to other targets.
    HeadlessWorld w;
    auto& world = w.world();
    engine::ObjectRef a = world.createObject("a");
    engine::ObjectRef b = world.createObject("b");
    engine::ObjectRef c = world.createObject("c");
    world.tweens().moveX(a, 4, 1.0f).setEase(Ease::Linear);
    world.tweens().move(b, {4, 4, 0}, 1.0f).setEase(Ease::Linear);
    world.tweens().move(c, {4, 4, 0}, 1.0f).setEase(Ease::Linear);
    world.tweens().scale(a, {2, 2}, 1.0f).setEase(Ease::Linear);
    w.stepSeconds(0.5f);
    // The value is kept because the later checks measure from the place really reached, which may
    // be slightly off 2 when the frames do not add up to exactly half a second.
    const float halfway = a->position().x;
    EXPECT_NEAR(halfway, 2, 0.05f);
    // The shifted objects are put where the shifted path has them, as a layout does.
    a->setPosition(a->position() + engine::Vec3{1, 0, 0});
    // Position and path move by the same amount: a's goal goes from 4 to 5, and b's from (4, 4) to
    // (2, 7).
    world.tweens().shiftMoves(a, {1, 0, 0});
    b->setPosition(b->position() + engine::Vec3{-2, 3, 0});
    world.tweens().shiftMoves(b, {-2, 3, 0});
    w.step();
    // At 4 units a second the window of 0.1 allows a single frame of up to 0.025 s. A jump back to
    // the old path or a move that starts again at a new pace falls outside it.
    EXPECT_GT(a->position().x, halfway + 1) << "on from where it was, no jump back";
    EXPECT_LT(a->position().x, halfway + 1.1f);
    w.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(a->position().x, 5);
    EXPECT_FLOAT_EQ(b->position().x, 2);
    EXPECT_FLOAT_EQ(b->position().y, 7);
    EXPECT_FLOAT_EQ(c->position().x, 4);
    EXPECT_FLOAT_EQ(c->position().y, 4);
    EXPECT_FLOAT_EQ(a->localScale().x, 2) << "a scale is no move";
    EXPECT_EQ(world.tweens().running(), 0u);
}

// The target dies after one frame of a 0.2 s move, and the world then runs far past the planned
// end. Both checks are needed: the callback stays silent, and the tween is gone from the list
// instead of waiting there.
TEST(Tweens, ATweenWhoseTargetDiesNeverCompletes) {
    HeadlessWorld w;
    auto& world = w.world();
    engine::ObjectRef a = world.createObject("a");
    bool completed = false;
    world.tweens().move(a, {1, 1, 0}, 0.2f).onComplete([&] { completed = true; });
    w.step();
    world.destroy(a);
    w.stepSeconds(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.tweens().running(), 0u);
}

TEST(Tweens, ACompletionThatThrowsIsLoggedAndOthersGoOn) {
    HeadlessWorld w;
    auto& world = w.world();
    engine::ObjectRef a = world.createObject("a");
    bool second = false;
    // With no duration both tweens finish in the first frame. The throwing one is added first, so
    // the flag set by the second shows that the exception did not end the handling of the others.
    world.tweens().move(a, {1, 0, 0}, 0.0f).onComplete([] { throw std::runtime_error("boom"); });
    world.tweens().scale(a, {2, 2}, 0.0f).onComplete([&] { second = true; });
    w.step();
    EXPECT_TRUE(w.logContains("boom"));
    EXPECT_TRUE(second);
}

}  // namespace
