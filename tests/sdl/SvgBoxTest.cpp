/*
 * Checks how an SVG's root tag, handled as plain text, yields the picture's box, and how that tag
 * is rewritten to show one part of the picture at a new pixel size.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdl/SvgBox.h"

namespace {

TEST(SvgBox, IsTheViewBoxOrTheSizeAndNothingMalformed) {
    // The viewBox wins over width and height when both are given, and commas and spaces both
    // separate its numbers.
    const auto box = sdl::SvgBox::of(R"(<?xml version="1.0"?><svg xmlns="x" width="64" height="32" viewBox="1 2, 30 40"></svg>)");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->x, 1);
    EXPECT_EQ(box->y, 2);
    EXPECT_EQ(box->width, 30);
    EXPECT_EQ(box->height, 40);
    const auto sized = sdl::SvgBox::of("<svg\nwidth='64px' height='32'/>");
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->width, 64);
    EXPECT_EQ(sized->height, 32);
    for (const char* bad : {"", "<svgx width=\"1\" height=\"1\">", "<svg width=\"10\">", "<svg viewBox=\"0 0 10\">",
                            "<svg viewBox=\"0 0 0 10\">", "<svg width=\"10em\" height=\"10\">", "<svg width=10 height=10>",
                            "<svg width=\"10\" height=\"10\""})
        EXPECT_FALSE(sdl::SvgBox::of(bad)) << bad;
}

TEST(SvgBox, ReshapedShowsThePartAtTheSizeAndKeepsTheRest) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" preserveAspectRatio="xMidYMid" ><rect/></svg>)";
    // The fractions are left, top, right and bottom edges: 0.25 to 0.75 of the 100 wide box gives
    // x 25 and width 50. The square part fills 30 x 50, hence preserveAspectRatio none.
    const auto out = sdl::SvgBox::reshaped(svg, 30, 50, 0.25f, 0, 0.75f, 1);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="50" viewBox="25 0 50 50" )"
                    R"(preserveAspectRatio="none"><rect/></svg>)");
    EXPECT_FALSE(sdl::SvgBox::reshaped(svg, 0, 50, 0, 0, 1, 1)) << "no size";
    EXPECT_FALSE(sdl::SvgBox::reshaped(svg, 30, 50, 0.5f, 0, 0.5f, 1)) << "no part";
    EXPECT_FALSE(sdl::SvgBox::reshaped("<rect/>", 30, 50, 0, 0, 1, 1)) << "no root";
}

}  // namespace
