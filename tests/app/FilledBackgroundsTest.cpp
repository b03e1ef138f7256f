// The screens' backgrounds on a wide window: each shows the band of its picture its design
// chose (the calm middle behind the home screen's cards and the level panel; the ground the
// puzzle's scenes stand on), and on a tall window the picture's middle, its sides cut evenly.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "content/LevelFile.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"
#include "tests/support/HeadlessWorld.h"

namespace {

const engine::DrawQuad& quadOf(const engine::DrawList& list, const std::string& name) {
    for (const auto& item : list.items)
        if (item.object == name)
            if (const auto* q = std::get_if<engine::DrawQuad>(&item.shape)) return *q;
    throw std::runtime_error("no quad of " + name);
}

TEST(FilledBackgrounds, EachScreenShowsTheBandItsDesignChose) {
    const struct {
        const char* screen;
        float cutFromTop;  // of all a wide window cuts in height
    } screens[] = {{"HomeScreen", 0.5f}, {"levels", 0.5f}, {"MainGamePlay", 1}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        testing_support::HeadlessWorld run;
        engine::World& w = run.world();
        if (std::string(s.screen) == "MainGamePlay") {
            engine::GameObject& reader = w.createObject("TestReader").get();
            reader.addComponent<LevelFile>().xmlFile = run.resources().text("levels");
            LevelFile::loadLevel(w, 1, 1);
        }
        run.load(s.screen);
        // 1060 x 600: the design's 1080 x 1920 frame with 1200 pixels more on each side.
        w.camera().setVisibleArea({-1200, 0}, {2280, 1920});
        run.step();
        const engine::DrawQuad wide = quadOf(w.drawList(), "Background");
        const float cut = 1 - (wide.cropMax.y - wide.cropMin.y);
        EXPECT_GT(cut, 0.5f);
        EXPECT_NEAR(wide.cropMin.y, cut * s.cutFromTop, 1e-4);
        EXPECT_FLOAT_EQ(wide.cropMin.x, 0);
        EXPECT_FLOAT_EQ(wide.cropMax.x, 1);
        // 540 x 1170: a taller phone.
        w.camera().setVisibleArea({0, -210}, {1080, 2130});
        run.step();
        const engine::DrawQuad tall = quadOf(w.drawList(), "Background");
        EXPECT_FLOAT_EQ(tall.cropMin.y, 0);
        EXPECT_FLOAT_EQ(tall.cropMax.y, 1);
        EXPECT_GT(tall.cropMin.x, 0);
        EXPECT_NEAR(tall.cropMin.x, 1 - tall.cropMax.x, 1e-6);
    }
}

}  // namespace
