// A shown test banner has a strip of its own at the window's bottom: on the real screens, on
// windows of several shapes, everything anchored to the bottom (the wheel, the puzzle's
// buttons, the level pages' row) and every button and text the player sees stand above the
// strip the banner is drawn in, and all of it is back where it was once the banner is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/AdOverlay.h"
#include "content/LevelFile.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/TextLabel.h"
#include "platform/Ad.h"
#include "platform/SimulatedAdNetwork.h"
#include "play/PuzzleController.h"
#include "play/MeaningCard.h"
#include "tests/support/DesignRect.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Vec2;

class NoGame final : public sdl::PointerSink {
public:
    void pointerDown(int, Vec2) override {}
    void pointerMove(int, Vec2) override {}
    void pointerUp(int) override {}
    void backKey() override {}
};

// An object's own rectangle in screen pixels: top, bottom (screen y runs down), and its
// vertical centre.
struct Span {
    float top, bottom;
    float middle() const { return (top + bottom) / 2; }
};
Span spanOf(const engine::GameObject& o, const engine::Camera& camera) {
    const testing_support::Rect r = testing_support::worldRect(o);
    return {camera.worldToScreen({r.left, r.top, 0}).y, camera.worldToScreen({r.left, r.bottom, 0}).y};
}

const engine::ScreenAnchor* anchorOf(const engine::GameObject& o) { return o.getComponent<engine::ScreenAnchor>(); }

// Under an object anchored to that edge, or the object itself.
bool underAnchor(const engine::GameObject& o, engine::ScreenEdge edge) {
    for (const engine::GameObject* at = &o; at != nullptr; at = at->parent().tryGet()) {
        const engine::ScreenAnchor* a = anchorOf(*at);
        if (a != nullptr && a->edge == edge) return true;
    }
    return false;
}
bool underBottomAnchor(const engine::GameObject& o) { return underAnchor(o, engine::ScreenEdge::Bottom); }

// What the player touches or reads: buttons and texts (also those still empty, as the grid's
// cells and the swiped word), and whatever moves with the bottom edge; not the veils and
// backgrounds that fill the window.
bool playerSees(const engine::GameObject& o) {
    if (!o.activeInHierarchy() || o.destroying()) return false;
    if (const engine::ScreenAnchor* a = anchorOf(o); a != nullptr && a->edge == engine::ScreenEdge::Fill) return false;
    return o.getComponent<engine::Button>() != nullptr || o.getComponent<engine::TextLabel>() != nullptr ||
           underBottomAnchor(o);
}

struct WindowShape {
    const char* name;
    Vec2 lo, hi;  // the window's part of the reference frame's plane
};

class BannerRoom : public ::testing::Test {
protected:
    testing_support::HeadlessWorld hw;
    platform::SimulatedAdNetwork network;  // the overlay's own: the test shows and removes its banner
    NoGame game;
    app::AdOverlay overlay{network, game};
    double now = 0;

    engine::Camera& camera() { return hw.world().camera(); }

    // Frames as the program makes them: the overlay gives the camera its room first, and
    // takes where it stands after the step for drawing.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            overlay.placeOn(camera());
            hw.step();
            overlay.placeOn(camera());
        }
    }
    std::unique_ptr<platform::Ad> showBanner() {
        auto banner = network.createBanner("1_1");
        banner->load();
        now += 1;
        network.poll(now);
        banner->show();
        network.poll(now);
        return banner;
    }
    // The top of the banner's strip as drawn, in screen pixels.
    float stripTop() {
        engine::DrawList list;
        overlay.appendTo(list, camera());
        const auto* q = std::get_if<engine::DrawQuad>(&list.items.at(0).shape);
        if (q == nullptr) throw std::runtime_error("the banner draws no strip");
        return camera().worldToScreen({q->center.x, q->center.y + q->size.y / 2, 0}).y;
    }
    // Where each thing the player sees stands, by its path (only those under an object
    // anchored to `edge`, if one is given).
    std::map<std::string, Span> seen(std::optional<engine::ScreenEdge> edge = std::nullopt) {
        std::map<std::string, Span> out;
        hw.world().forEachObject([&](engine::GameObject& o) {
            if (!playerSees(o) || (edge && !underAnchor(o, *edge))) return;
            std::string path = o.name();
            for (const engine::GameObject* p = o.parent().tryGet(); p != nullptr; p = p->parent().tryGet())
                path = p->name() + "/" + path;
            out[path + "#" + std::to_string(o.id().index)] = spanOf(o, camera());
        });
        return out;
    }
};

TEST_F(BannerRoom, EverythingThePlayerSeesStandsAboveTheBannerAndComesBackWhenItGoes) {
    const WindowShape shapes[] = {
        {"9:16", {0, 0}, {1080, 1920}},
        {"tall phone 540 x 1170", {0, -105}, {1080, 2025}},
        {"600 x 800", {-180, 0}, {1260, 1920}},
        {"landscape 1060 x 600", {-1156, 0}, {2236, 1920}},
    };
    // The screens, each with the bottom-anchored objects that must rise and how far they
    // rise for the 150 pixels of the banner.
    const struct {
        const char* screen;
        std::map<std::string, float> rises;
    } screens[] = {
        {"MainGamePlay", {{"Wheel", 150}, {"ShuffleBtn", 150}, {"HintBtn", 150}, {"WordHintBtn", 150},
                          {"extra", 150}, {"MakeWord", 150}}},
        // Its design already keeps the banner's room below the page row.
        {"levels", {{"PageRow", 0}}},
        {"HomeScreen", {}},
    };
    for (const auto& s : screens) {
        for (const WindowShape& shape : shapes) {
            SCOPED_TRACE(std::string(s.screen) + " on " + shape.name);
            hw.world().loadScreenNow("HomeScreen");  // a screen change between cases
            camera().setVisibleArea(shape.lo, shape.hi);
            frames(2);
            if (std::string(s.screen) == "MainGamePlay") {
                engine::GameObject& reader = hw.world().createObject("TestReader").get();
                reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
                LevelFile::loadLevel(hw.world(), 20, 109);  // a large grid: it has to make room
            }
            hw.world().loadScreenNow(s.screen);
            frames(90);  // the grid has slid in
            const std::map<std::string, Span> before = seen();
            const auto named = [&](const std::map<std::string, Span>& all, const std::string& name) {
                for (const auto& [path, span] : all) {
                    const std::string leaf = path.substr(0, path.find('#'));
                    if (leaf == name || leaf.ends_with("/" + name)) return span;
                }
                throw std::runtime_error("nothing seen named " + name);
            };

            auto banner = showBanner();
            frames(20);  // past its slide
            const float top = stripTop();
            EXPECT_NEAR(top, shape.hi.y - app::AdOverlay::kBannerHeight, 1e-2);
            const std::map<std::string, Span> with = seen();
            EXPECT_EQ(with.size(), before.size());
            for (const auto& [path, span] : with)
                EXPECT_LE(span.bottom, top + 0.01f) << path << " reaches into the banner's strip";
            for (const auto& [name, rise] : s.rises)
                EXPECT_NEAR(named(before, name).middle() - named(with, name).middle(), rise, 0.01f) << name;
            if (std::string(s.screen) == "MainGamePlay") {
                // The grid has made room: its cells stay above the swiped word and its praise
                // (hidden until a word is found).
                float floor = named(with, "MakeWord").top;
                hw.world().forEachObject([&](engine::GameObject& o) {
                    if (o.name() == "Appreciation") floor = std::min(floor, spanOf(o, camera()).top);
                });
                int cells = 0;
                for (const auto& [path, span] : with) {
                    if (path.find("BlocksPAllet/") == std::string::npos) continue;
                    ++cells;
                    EXPECT_LE(span.bottom, floor + 0.01f) << path;
                }
                EXPECT_GT(cells, 10);
            }

            banner.reset();
            frames(20);
            for (const auto& [path, span] : seen()) {
                ASSERT_TRUE(before.contains(path)) << path;
                EXPECT_NEAR(span.top, before.at(path).top, 0.01f) << path << " is back in its place";
                EXPECT_NEAR(span.bottom, before.at(path).bottom, 0.01f) << path;
            }
        }
    }
}

// The banner slides in over a quarter second, and what stands on the bottom edge rises with
// its top: half-way there mid-motion (ahead, as it eases out), exactly in its place after,
// and then nothing moves. Taps meet what is drawn all along. When the banner goes, its strip
// goes at once and the game comes down as smoothly. A resize mid-motion lays out at once.
TEST_F(BannerRoom, TheBannerSlidesInAndTheBottomEdgeRisesWithIt) {
    for (const WindowShape& shape : {WindowShape{"9:16", {0, 0}, {1080, 1920}},
                                     WindowShape{"landscape 1060 x 600", {-1156, 0}, {2236, 1920}}}) {
        SCOPED_TRACE(shape.name);
        hw.world().loadScreenNow("HomeScreen");
        camera().setVisibleArea(shape.lo, shape.hi);
        hw.world().loadScreenNow("MainGamePlay");
        frames(90);
        ASSERT_FALSE(hw.world().animating());
        const auto middleOf = [&](const char* name) { return spanOf(hw.world().find(name).get(name), camera()).middle(); };
        const char* risers[] = {"Wheel", "ShuffleBtn", "HintBtn", "MakeWord"};
        std::map<std::string, float> rest;
        for (const char* name : risers) rest[name] = middleOf(name);

        auto banner = showBanner();
        frames(1);
        EXPECT_TRUE(hw.world().animating());
        frames(7);  // 0.13 s of the 0.25
        const float shown = shape.hi.y - stripTop();
        EXPECT_GT(shown, 75.0f) << "more than half-way: it eases out";
        EXPECT_LT(shown, app::AdOverlay::kBannerHeight);
        for (const char* name : risers)
            EXPECT_NEAR(rest.at(name) - middleOf(name), shown, 0.01f) << name << " rises with the banner's top";
        ASSERT_TRUE(overlay.pointOf("AdBanner"));
        EXPECT_GT(overlay.pointOf("AdBanner")->y, shape.hi.y - shown) << "pressed where it is drawn";

        // A press on the shuffle button where it is drawn now is the button's.
        engine::GameObject& shuffle = hw.world().find("ShuffleBtn").get();
        const Vec2 drawnAt = camera().worldToScreen(shuffle.position());
        hw.pressAt(drawnAt);
        hw.step();
        EXPECT_TRUE(shuffle.getComponent<engine::Button>()->held()) << "hit where drawn, mid-motion";
        hw.release();

        frames(10);
        EXPECT_FALSE(camera().insetMoving());
        frames(50);  // the shuffle's tiles and the button's spring-back too
        EXPECT_FALSE(hw.world().animating()) << "settled: the screen can rest";
        EXPECT_NEAR(stripTop(), shape.hi.y - app::AdOverlay::kBannerHeight, 1e-2);
        for (const char* name : risers)
            EXPECT_NEAR(rest.at(name) - middleOf(name), app::AdOverlay::kBannerHeight, 0.01f) << name;
        const std::map<std::string, float> up = [&] {
            std::map<std::string, float> m;
            for (const char* name : risers) m[name] = middleOf(name);
            return m;
        }();
        frames(10);
        for (const char* name : risers) EXPECT_EQ(middleOf(name), up.at(name)) << name << " stays";

        // A resize while it comes down: the new shape at once.
        banner.reset();
        frames(4);
        engine::DrawList gone;
        overlay.appendTo(gone, camera());
        EXPECT_TRUE(gone.items.empty()) << "the strip goes at once";
        EXPECT_TRUE(hw.world().animating());
        const float inset = camera().bottomInset();
        EXPECT_GT(inset, 0);
        camera().setVisibleArea({shape.lo.x, shape.lo.y - 100}, {shape.hi.x, shape.hi.y + 100});
        frames(1);
        EXPECT_NEAR(rest.at("Wheel") + 100 - camera().bottomInset() - middleOf("Wheel"), 0, 0.01f)
            << "on the new bottom edge in this frame";
        frames(20);
        EXPECT_FALSE(hw.world().animating());
        EXPECT_NEAR(middleOf("Wheel"), rest.at("Wheel") + 100, 0.01f);
    }
}

// Every panel and dialog, shown with the banner up, on each window shape: all of it that
// the player reads or presses (the card, its texts, buttons and pictures, also those it shows
// only at times; not the dim that fills the window) lies within the window and above the
// banner's strip.
TEST_F(BannerRoom, NoPanelOrDialogIsCoveredByTheBanner) {
    const WindowShape shapes[] = {
        {"9:16", {0, 0}, {1080, 1920}},
        {"tall phone 540 x 1170", {0, -105}, {1080, 2025}},
        {"600 x 800", {-180, 0}, {1260, 1920}},
        {"landscape 1060 x 600", {-1156, 0}, {2236, 1920}},
    };
    const struct {
        const char* screen;
        std::vector<std::string> panels;
    } screens[] = {
        {"HomeScreen", {"category_Panel", "dailyReward_Panel", "dailyChallenge_Panel", "setting_Panel", "Confirmation_Panel",
                        "NotEnoughCoin", "WatchAd", "ExitApp"}},
        {"levels", {"ClrLevelPopUp"}},
        {"MainGamePlay", {"nextLevelPopUp", "EnoughCoinPanel", "Setting_Panel", "WatchAd_Panel",
                          "ExtraWordsPanel", "MeaningCard"}},
    };
    auto banner = showBanner();
    for (const auto& s : screens) {
        for (const WindowShape& shape : shapes) {
            SCOPED_TRACE(std::string(s.screen) + " on " + shape.name);
            hw.world().loadScreenNow("HomeScreen");
            camera().setVisibleArea(shape.lo, shape.hi);
            if (std::string(s.screen) == "MainGamePlay") {
                engine::GameObject& reader = hw.world().createObject("TestReader").get();
                reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
                LevelFile::loadLevel(hw.world(), 20, 109);
            }
            hw.world().loadScreenNow(s.screen);
            frames(90);
            const float top = stripTop();
            ASSERT_NEAR(top, shape.hi.y - app::AdOverlay::kBannerHeight, 1e-2);
            for (const std::string& name : s.panels) {
                SCOPED_TRACE(name);
                // The panels the screen opens by itself (the level selection's notice is
                // made shown) are closed first.
                for (const auto& other : s.panels)
                    if (engine::ObjectRef o = hw.world().find(other)) o->setActive(false);
                frames(30);
                engine::ObjectRef panel;
                hw.world().forEachObject([&](engine::GameObject& o) {
                    if (o.name() == name && o.parent() && o.parent()->name() == "Canvas") panel = o.ref();
                });
                ASSERT_TRUE(panel) << "no panel " << name;
                if (name == "ExtraWordsPanel") {
                    // A full list of found extra words.
                    PuzzleController& play = PuzzleController::of(hw.world()).get("controller");
                    play.doneExtraWords.clear();
                    for (int k = 0; k < 15; ++k)
                        play.doneExtraWords.push_back(std::string(6, static_cast<char>('A' + k)));
                    hw.world().find("WordTaps")->requireComponent<MeaningCard>("meaning card").showExtraWords();
                } else {
                    panel->setActive(true);
                }
                frames(40);  // grown in
                ASSERT_TRUE(panel->activeInHierarchy());
                int parts = 0;
                int dims = 0;
                // Also what shows only at times (the free-coins dialog's notices, the
                // level panel's bonus, the empty list's hint).
                const std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& o) {
                    const engine::ScreenAnchor* a = anchorOf(o);
                    if (o.name() == "Dim") {
                        ++dims;
                        // The dim under the card reaches every edge of the window (it takes
                        // the taps meant for the screen below), the banner's strip too.
                        const testing_support::Rect r = testing_support::worldRect(o);
                        const Vec2 lo = camera().worldToScreen({r.left, r.top, 0});
                        const Vec2 hi = camera().worldToScreen({r.right, r.bottom, 0});
                        const float e = 0.01f;
                        EXPECT_TRUE(lo.x <= shape.lo.x + e && lo.y <= shape.lo.y + e && hi.x >= shape.hi.x - e &&
                                    hi.y >= shape.hi.y - e)
                            << "the dim covers " << lo.x << "," << lo.y << " to " << hi.x << "," << hi.y;
                        return;
                    }
                    if (a != nullptr && a->edge == engine::ScreenEdge::Fill) return;
                    if (&o != &panel.get() && (o.getComponent<engine::Image>() != nullptr ||
                                               o.getComponent<engine::TextLabel>() != nullptr ||
                                               o.getComponent<engine::Button>() != nullptr)) {
                        ++parts;
                        const testing_support::Rect r = testing_support::worldRect(o);
                        const Vec2 lo = camera().worldToScreen({r.left, r.top, 0});
                        const Vec2 hi = camera().worldToScreen({r.right, r.bottom, 0});
                        EXPECT_LE(hi.y, top + 0.01f) << o.name() << " reaches into the banner's strip";
                        EXPECT_GE(lo.y, shape.lo.y - 0.01f) << o.name() << " past the window's top";
                        EXPECT_GE(lo.x, shape.lo.x - 0.01f) << o.name();
                        EXPECT_LE(hi.x, shape.hi.x + 0.01f) << o.name();
                    }
                    for (std::size_t k = 0; k < o.childCount(); ++k) visit(o.child(k));
                };
                visit(panel.get());
                EXPECT_GT(parts, 2);
                EXPECT_EQ(dims, name == "category_Panel" ? 0 : 1);
                panel->setActive(false);
            }
        }
    }
}

}  // namespace

namespace {

// A phone's unsafe bands, a camera cutout over the window's top and a home indicator over
// its bottom: on the real screens and two window shapes, every button and text of the top
// bars stands below the top band (lowered by just that much) and the grid below the bar;
// what stands on the bottom edge rises above the bottom band, and above a shown banner and
// the band together, while the banner keeps to the window's bottom; backgrounds still reach
// every edge; without the bands all is back in its place.
TEST_F(BannerRoom, TheTopBarsStandBelowTheSafeAreaAndTheWheelAboveIt) {
    constexpr float kTop = 120;
    constexpr float kBottom = 80;
    const WindowShape shapes[] = {
        {"9:16", {0, 0}, {1080, 1920}},
        {"tall phone 540 x 1170", {0, -105}, {1080, 2025}},
    };
    const struct {
        const char* screen;
        std::map<std::string, float> rises;  // for the bottom band alone
    } screens[] = {
        {"MainGamePlay", {{"Wheel", kBottom}, {"ShuffleBtn", kBottom}, {"HintBtn", kBottom}, {"MakeWord", kBottom}}},
        // Its design keeps a banner's room below the page row, more than the band.
        {"levels", {{"PageRow", 0}}},
        {"HomeScreen", {}},
    };
    const auto named = [](const std::map<std::string, Span>& all, const std::string& name) {
        for (const auto& [path, span] : all) {
            const std::string leaf = path.substr(0, path.find('#'));
            if (leaf == name || leaf.ends_with("/" + name)) return span;
        }
        throw std::runtime_error("nothing seen named " + name);
    };
    for (const auto& s : screens) {
        for (const WindowShape& shape : shapes) {
            SCOPED_TRACE(std::string(s.screen) + " on " + shape.name);
            camera().setSafeArea(0, 0);
            hw.world().loadScreenNow("HomeScreen");
            camera().setVisibleArea(shape.lo, shape.hi);
            frames(2);
            if (std::string(s.screen) == "MainGamePlay") {
                engine::GameObject& reader = hw.world().createObject("TestReader").get();
                reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
                LevelFile::loadLevel(hw.world(), 20, 109);  // a large grid: it has to make room
            }
            hw.world().loadScreenNow(s.screen);
            frames(90);
            const std::map<std::string, Span> before = seen();
            const std::map<std::string, Span> barBefore = seen(engine::ScreenEdge::Top);
            ASSERT_FALSE(barBefore.empty()) << "a top bar with buttons or texts";

            camera().setSafeArea(kTop, kBottom);
            frames(2);
            const std::map<std::string, Span> with = seen();
            EXPECT_EQ(with.size(), before.size());
            const std::map<std::string, Span> bar = seen(engine::ScreenEdge::Top);
            for (const auto& [path, span] : bar) {
                EXPECT_GE(span.top, shape.lo.y + kTop - 0.01f) << path << " under the top band";
                EXPECT_NEAR(span.top - barBefore.at(path).top, kTop, 0.01f) << path;
            }
            for (const auto& [path, span] : with)
                EXPECT_LE(span.bottom, shape.hi.y - kBottom + 0.01f) << path << " reaches into the bottom band";
            for (const auto& [name, rise] : s.rises)
                EXPECT_NEAR(named(before, name).middle() - named(with, name).middle(), rise, 0.01f) << name;
            if (std::string(s.screen) == "MainGamePlay") {
                const float barBottom = spanOf(hw.world().find("TopBar").get(), camera()).bottom;
                int cells = 0;
                for (const auto& [path, span] : with) {
                    if (path.find("BlocksPAllet/") == std::string::npos) continue;
                    ++cells;
                    EXPECT_GE(span.top, barBottom - 0.01f) << path << " under the lowered top bar";
                    EXPECT_LE(span.bottom, named(with, "MakeWord").top + 0.01f) << path;
                }
                EXPECT_GT(cells, 10);
            }
            // Backgrounds reach every edge, the bands too.
            int fills = 0;
            hw.world().forEachObject([&](engine::GameObject& o) {
                const engine::ScreenAnchor* a = anchorOf(o);
                if (a == nullptr || a->edge != engine::ScreenEdge::Fill || !o.activeInHierarchy()) return;
                ++fills;
                const testing_support::Rect r = testing_support::worldRect(o);
                const Vec2 lo = camera().worldToScreen({r.left, r.top, 0});
                const Vec2 hi = camera().worldToScreen({r.right, r.bottom, 0});
                EXPECT_TRUE(lo.x <= shape.lo.x + 0.01f && lo.y <= shape.lo.y + 0.01f &&
                            hi.x >= shape.hi.x - 0.01f && hi.y >= shape.hi.y - 0.01f)
                    << o.name() << " covers " << lo.x << "," << lo.y << " to " << hi.x << "," << hi.y;
            });
            EXPECT_GT(fills, 0);

            // A banner as well: the bottom edge stands above both, the banner on the window's
            // bottom as without the band.
            auto banner = showBanner();
            frames(20);
            const float top = stripTop();
            EXPECT_NEAR(top, shape.hi.y - app::AdOverlay::kBannerHeight, 1e-2);
            const std::map<std::string, Span> both = seen();
            for (const auto& [path, span] : both)
                EXPECT_LE(span.bottom, top + 0.01f) << path << " reaches into the banner's strip";
            for (const auto& [name, rise] : s.rises) {
                if (rise == 0) continue;
                EXPECT_NEAR(named(before, name).middle() - named(both, name).middle(),
                            app::AdOverlay::kBannerHeight + kBottom, 0.01f)
                    << name << " above the banner and the band";
            }

            banner.reset();
            camera().setSafeArea(0, 0);
            frames(20);
            for (const auto& [path, span] : seen()) {
                ASSERT_TRUE(before.contains(path)) << path;
                EXPECT_NEAR(span.top, before.at(path).top, 0.01f) << path << " is back in its place";
                EXPECT_NEAR(span.bottom, before.at(path).bottom, 0.01f) << path;
            }
        }
    }
}

}  // namespace
