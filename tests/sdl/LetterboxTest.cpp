// Fitting the 1080 x 1920 design into windows of any shape, and mapping window points back.
#include <gtest/gtest.h>

#include "sdl/Letterbox.h"

namespace {

using engine::Vec2;
using sdl::Letterbox;

TEST(Letterbox, FitsTheDesignAndCentresIt) {
    const struct {
        int w, h;
        float scale, x, y, vw, vh;
    } cases[] = {
        {540, 960, 0.5f, 0, 0, 540, 960},          // exactly 9:16
        {1080, 960, 0.5f, 270, 0, 540, 960},       // too wide: bars left and right
        {540, 1200, 0.5f, 0, 120, 540, 960},       // too tall: bars top and bottom
        {2160, 3840, 2.0f, 0, 0, 2160, 3840},      // larger than the design
        {0, -5, 1.0f / 1920, 0, 0, 1080.0f / 1920, 1}, // a degenerate size counts as 1 x 1
    };
    for (const auto& c : cases) {
        Letterbox box;
        box.resize(c.w, c.h, c.w, c.h);
        EXPECT_FLOAT_EQ(box.scale(), c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.viewport().w, c.vw) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(box.viewport().h, c.vh) << c.w << "x" << c.h;
        if (c.w > 1) {
            EXPECT_FLOAT_EQ(box.viewport().x, c.x) << c.w << "x" << c.h;
            EXPECT_FLOAT_EQ(box.viewport().y, c.y) << c.w << "x" << c.h;
        }
    }
}

TEST(Letterbox, WindowPointsMapThroughBarsAndHighDpi) {
    Letterbox box;
    // A high-DPI window: 600 x 600 points, 1200 x 1200 pixels; the design is 675 px wide.
    box.resize(1200, 1200, 600, 600);
    EXPECT_FLOAT_EQ(box.scale(), 1200.0f / 1920);
    const Vec2 centre = box.windowToReference({300, 300});
    EXPECT_NEAR(centre.x, 540, 1e-3);
    EXPECT_NEAR(centre.y, 960, 1e-3);
    const Vec2 topLeft = box.windowToReference({(600 - 337.5f) / 2, 0});
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 0, 1e-3);
    EXPECT_FALSE(box.insideReference(box.windowToReference({10, 300}))) << "in the left bar";
    EXPECT_TRUE(box.insideReference(box.windowToReference({300, 599})));
    // And back: reference to output pixels.
    const Vec2 out = box.referenceToOutput({1080, 1920});
    EXPECT_NEAR(out.x, 600 + 337.5f, 1e-3);
    EXPECT_NEAR(out.y, 1200, 1e-3);
}

TEST(Letterbox, TheVisibleAreaIsTheWholeWindowInReferencePixels) {
    const struct {
        int w, h;
        float x, y, vw, vh;
    } cases[] = {
        {540, 960, 0, 0, 1080, 1920},
        {540, 1170, 0, -210, 1080, 2340},     // a tall phone: more above and below
        {1060, 600, -1156, 0, 3392, 1920},    // landscape: more at the sides
        {600, 800, -180, 0, 1440, 1920},
    };
    for (const auto& c : cases) {
        Letterbox box;
        box.resize(c.w, c.h, c.w, c.h);
        const Letterbox::Rect v = box.visibleReference();
        EXPECT_NEAR(v.x, c.x, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.y, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(v.w, c.vw, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(v.h, c.vh, 0.01) << c.w << "x" << c.h;
        EXPECT_TRUE(box.insideVisible({c.x + 1, c.y + 1}));
        EXPECT_FALSE(box.insideVisible({c.x - 1, 960}));
        EXPECT_EQ(box.clampToVisible({-5000, 5000}), (Vec2{c.x, c.y + c.vh}));
    }
}

TEST(Letterbox, ClampHoldsAPointAtTheEdge) {
    EXPECT_EQ(Letterbox::clampToReference({-5, 2000}), (Vec2{0, 1920}));
    EXPECT_EQ(Letterbox::clampToReference({500, 600}), (Vec2{500, 600}));
}

}  // namespace
