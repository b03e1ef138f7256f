// Every place a finger taps is finger-sized: 48 dp, which is 144 pixels of the 1080 x 1920
// design (a phone 360 dp wide), on screen at the 540 x 960 window. The check walks the real
// designs of the three screens with their hidden panels open and the objects made at run
// time (level buttons, the found extra words' list), measures each button's hit area through
// its parents' scales, and checks that no two tap areas shown together overlap, unless both
// do the same or one is a backdrop under the other (a panel's dim). The wheel's tiles are
// swiped, not tapped: they must not overlap each other or a button, and their size is noted.
//
// WW_TAP_TARGETS_OUT=DIR also writes each screen and panel as a PNG with the hit areas drawn
// over it (green: a button's hit area, thin yellow: its drawn rectangle, blue: a tile's
// circle, red: a fault), DIR/targets.txt with every measure and DIR/tap-targets.png, three
// of the pictures side by side (docs/tap-targets.png).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "platform/Log.h"
#include "play/PuzzleController.h"
#include "play/ExtraWordsPager.h"
#include "play/MeaningCard.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/Letterbox.h"
#include "state/LoadedLevel.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LargestExtraList.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using testing_support::HeadlessWorld;

constexpr float kFinger = 144;  // 48 dp in the design's pixels
constexpr float kSlack = 0.5f;  // rounding of a float design
constexpr int kWindowW = 540;
constexpr int kWindowH = 960;

// The pictures of docs/tap-targets.png, left to right.
const std::vector<std::string> kMontage = {"MainGamePlay-20-109", "HomeScreen-setting_Panel",
                                           "MainGamePlay-21-90-ExtraWordsPanel"};

// Contents of a dialog of which one shows at a time.
const std::vector<std::set<std::string>> kAlternatives = {
    {"WatchAdPanel", "NoInternetAvailable", "NoVideoAvailable"},
};

struct Rect {
    float left = 0, top = 0, right = 0, bottom = 0;  // reference pixels, y down
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    bool overlaps(const Rect& o) const {
        return std::min(right, o.right) - std::max(left, o.left) > kSlack &&
               std::min(bottom, o.bottom) - std::max(top, o.top) > kSlack;
    }
    bool holds(const Rect& o) const {
        return o.left >= left - kSlack && o.right <= right + kSlack && o.top >= top - kSlack &&
               o.bottom <= bottom + kSlack;
    }
};

std::string path(const GameObject& o) {
    std::string p = o.name();
    for (engine::ObjectRef up = o.parent(); up; up = up->parent()) p = up->name() + "/" + p;
    return p;
}

std::vector<const GameObject*> lineage(const GameObject& o) {
    std::vector<const GameObject*> up{&o};
    for (engine::ObjectRef p = o.parent(); p; p = p->parent()) up.push_back(&p.get());
    std::reverse(up.begin(), up.end());
    return up;
}

// A rectangle of the object's own units, centred on it, on screen.
Rect onScreen(engine::World& w, const GameObject& o, Vec2 size) {
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        const engine::Vec3 world = o.localToWorld({corner.x * size.x / 2, corner.y * size.y / 2, 0});
        const Vec2 s = w.camera().worldToScreen(world);
        r = {std::min(r.left, s.x), std::min(r.top, s.y), std::max(r.right, s.x), std::max(r.bottom, s.y)};
    }
    return r;
}

// One tap area: a button, or a tile's circle.
struct Target {
    const GameObject* object = nullptr;
    const engine::Button* button = nullptr;  // null for a tile
    std::string path;
    std::string panel;  // the full-window panel it belongs to, "" for the screen itself
    GameObject* panelRoot = nullptr;
    Rect hit;
    Rect drawn;
    bool laidOut = true;  // false for a grid's hidden child, which keeps a stale place
    bool fault = false;
};

class TapTargets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        if (const char* dir = std::getenv("WW_TAP_TARGETS_OUT")) {
            out_ = dir;
            std::filesystem::create_directories(out_);
            report_.open(out_ / "targets.txt", std::ios::app);
        }
    }
    void TearDown() override { TTF_Quit(); }

    // Puts the montage's pictures side by side once the suite has taken them all.
    static void TearDownTestSuite() {
        if (const char* dir = std::getenv("WW_TAP_TARGETS_OUT"); dir != nullptr && montage_.size() == kMontage.size()) {
            SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(
                0, kWindowW * static_cast<int>(kMontage.size()), kWindowH, 32, SDL_PIXELFORMAT_RGBA32);
            for (std::size_t k = 0; k < kMontage.size(); ++k) {
                SDL_Rect at{kWindowW * static_cast<int>(k), 0, kWindowW, kWindowH};
                SDL_BlitSurface(montage_.at(kMontage[k]), nullptr, all, &at);
            }
            IMG_SavePNG(all, (std::filesystem::path(dir) / "tap-targets.png").c_str());
            SDL_FreeSurface(all);
        }
        for (auto& [name, picture] : montage_) SDL_FreeSurface(picture);
        montage_.clear();
    }

    // The full-window object drawn on its own sorting layer (a panel, a dialog) that holds
    // the object, or "" for the screen itself.
    static GameObject* panelOf(engine::World& w, const GameObject& o) {
        for (const GameObject* up : lineage(o)) {
            const auto* canvas = up->getComponent<engine::Canvas>();
            if (canvas == nullptr || !canvas->overrideSorting || canvas->sortingLayer == "Default") continue;
            const Rect r = onScreen(w, *up, up->size());
            if (r.width() >= 1079 && r.height() >= 1919) return &w.get(up->id());
        }
        return nullptr;
    }

    std::vector<Target> targets(HeadlessWorld& hw) {
        engine::World& w = hw.world();
        std::vector<Target> out;
        w.forEachObject([&](GameObject& o) {
            if (o.destroying()) return;
            const auto* b = o.getComponent<engine::Button>();
            const auto* area = o.getComponent<engine::CircleArea>();
            if (b == nullptr && (area == nullptr || !area->pointer || !area->enabled)) return;
            Target t;
            t.object = &o;
            t.button = b;
            t.path = path(o);
            t.panelRoot = panelOf(w, o);
            t.panel = t.panelRoot ? t.panelRoot->name() : "";
            if (b != nullptr) {
                t.hit = onScreen(w, o, b->hitSize());
                t.drawn = onScreen(w, o, o.size());
            } else {
                const Vec2 c = w.camera().worldToScreen(
                    {area->worldCenter().x, area->worldCenter().y, 0});
                const float r = area->worldRadius() * w.camera().pixelsPerUnit();
                t.hit = t.drawn = {c.x - r, c.y - r, c.x + r, c.y + r};
            }
            const GameObject* parent = o.parent().tryGet();
            t.laidOut = o.activeSelf() || parent == nullptr ||
                        parent->getComponent<engine::GridLayout>() == nullptr;
            out.push_back(t);
        });
        return out;
    }

    // True unless the two are contents of a dialog of which one shows at a time.
    static bool shownTogether(const Target& a, const Target& b) {
        if (a.panel != b.panel || !a.laidOut || !b.laidOut) return false;
        const auto la = lineage(*a.object);
        const auto lb = lineage(*b.object);
        std::size_t i = 0;
        while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
        if (i == la.size() || i == lb.size()) return true;  // one inside the other
        for (const auto& group : kAlternatives)
            if (group.count(la[i]->name()) && group.count(lb[i]->name())) return false;
        return true;
    }

    static bool sameClick(const engine::Button& a, const engine::Button& b) {
        if (a.onClick.size() != b.onClick.size() || a.onClick.empty()) return false;
        for (std::size_t k = 0; k < a.onClick.size(); ++k) {
            const engine::ButtonBinding& x = a.onClick[k];
            const engine::ButtonBinding& y = b.onClick[k];
            if (!(x.target == y.target) || x.operation != y.operation || x.argument != y.argument)
                return false;
        }
        return true;
    }

    static bool circlesMeet(const Rect& a, const Rect& b) {
        const float ra = a.width() / 2, rb = b.width() / 2;
        const float dx = (a.left + ra) - (b.left + rb), dy = (a.top + ra) - (b.top + rb);
        return std::sqrt(dx * dx + dy * dy) < ra + rb - kSlack;
    }
    static bool circleMeetsRect(const Rect& circle, const Rect& r) {
        const float rad = circle.width() / 2;
        const float cx = circle.left + rad, cy = circle.top + rad;
        const float nx = std::clamp(cx, r.left, r.right), ny = std::clamp(cy, r.top, r.bottom);
        return std::hypot(cx - nx, cy - ny) < rad - kSlack;
    }

    // Checks the targets of one panel ("": the screen itself), with those of the screen drawn
    // above the panel (the home screen's coin counter); returns them, faults marked.
    std::vector<Target> check(HeadlessWorld& hw, const std::string& screen, const std::string& panel) {
        std::vector<Target> all = targets(hw);
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [&](const Target& t) {
                                     if (t.panel == panel) return false;
                                     if (!t.panel.empty()) return true;
                                     const engine::ObjectRef root = hw.world().find(panel);
                                     return !root || !engine::Physics::drawnAbove(*t.object, root.get());
                                 }),
                  all.end());
        for (Target& t : all) t.panel = panel;  // shown together
        for (Target& t : all) {
            if (t.button == nullptr) continue;
            if (t.hit.width() < kFinger - kSlack || t.hit.height() < kFinger - kSlack) {
                t.fault = true;
                ADD_FAILURE() << screen << ": " << t.path << " takes taps on " << t.hit.width() << " x "
                              << t.hit.height() << " px, less than " << kFinger << " x " << kFinger;
            }
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                Target& a = all[i];
                Target& b = all[j];
                if (!shownTogether(a, b)) continue;
                std::string why;
                if (a.button == nullptr && b.button == nullptr) {
                    if (circlesMeet(a.hit, b.hit)) why = "tiles overlap";
                } else if (a.button == nullptr || b.button == nullptr) {
                    const Target& tile = a.button == nullptr ? a : b;
                    const Target& button = a.button == nullptr ? b : a;
                    if (circleMeetsRect(tile.hit, button.hit)) why = "a button covers a tile";
                } else if (a.hit.overlaps(b.hit) && !sameClick(*a.button, *b.button)) {
                    // A backdrop under the other (a panel's dim) is the design's intent.
                    const bool aBelow = engine::Physics::drawnAbove(*b.object, *a.object);
                    const Target& below = aBelow ? a : b;
                    const Target& above = aBelow ? b : a;
                    if (!below.hit.holds(above.hit)) why = "tap areas overlap";
                }
                if (why.empty()) continue;
                a.fault = b.fault = true;
                ADD_FAILURE() << screen << ": " << why << ": " << a.path << " and " << b.path;
            }
        }
        return all;
    }

    void note(const std::string& screen, const std::vector<Target>& all) {
        if (!report_.is_open()) return;
        for (const Target& t : all) {
            report_ << screen << "\t" << (t.panel.empty() ? "-" : t.panel) << "\t" << t.path << "\t"
                    << (t.button ? "button" : "tile") << "\tdrawn " << t.drawn.width() << "x"
                    << t.drawn.height() << "\thit " << t.hit.width() << "x" << t.hit.height()
                    << (t.fault ? "\tFAULT" : "") << "\n";
        }
    }

    // Draws the world and the hit areas of the targets shown into OUT/NAME.png.
    void shoot(HeadlessWorld& hw, const std::vector<Target>& all, const std::string& name) {
        if (out_.empty()) return;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWindowW, kWindowH, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        {
            sdl::DrawListRenderer draw(renderer, log_, {WW_FONT_FILE, WW_FONT_BOLD_FILE});
            sdl::Letterbox box;
            box.resize(kWindowW, kWindowH, kWindowW, kWindowH);
            draw.draw(hw.drawList(), hw.world().camera(), box);
        }
        const float k = static_cast<float>(kWindowW) / sdl::Letterbox::kReferenceWidth;
        auto rect = [&](const Rect& r, int inset) {
            const SDL_Rect s{static_cast<int>(std::lround(r.left * k)) + inset,
                             static_cast<int>(std::lround(r.top * k)) + inset,
                             static_cast<int>(std::lround(r.width() * k)) - 2 * inset,
                             static_cast<int>(std::lround(r.height() * k)) - 2 * inset};
            SDL_RenderDrawRect(renderer, &s);
        };
        for (const Target& t : all) {
            if (!t.object->activeInHierarchy()) continue;
            if (t.hit.width() >= 1079 && t.hit.height() >= 1919) continue;  // a backdrop
            if (t.button == nullptr) {
                SDL_SetRenderDrawColor(renderer, t.fault ? 255 : 40, t.fault ? 0 : 120, 255, 255);
                const float rad = t.hit.width() / 2 * k, cx = (t.hit.left * k) + rad, cy = (t.hit.top * k) + rad;
                for (int step = 0; step < 360; ++step) {
                    const float a = static_cast<float>(step) * 0.01745f;
                    SDL_RenderDrawPointF(renderer, cx + rad * std::cos(a), cy + rad * std::sin(a));
                }
                continue;
            }
            SDL_SetRenderDrawColor(renderer, 255, 220, 0, 255);
            rect(t.drawn, 0);
            SDL_SetRenderDrawColor(renderer, t.fault ? 255 : 0, t.fault ? 0 : 200, 0, 255);
            rect(t.hit, 0);
            rect(t.hit, 1);
        }
        SDL_RenderFlush(renderer);
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        auto* px = static_cast<Uint8*>(surface->pixels);
        for (int y = 0; y < kWindowH; ++y)
            for (int x = 0; x < kWindowW; ++x) px[y * surface->pitch + x * 4 + 3] = 255;
        EXPECT_EQ(IMG_SavePNG(surface, (out_ / (name + ".png")).c_str()), 0) << SDL_GetError();
        SDL_DestroyRenderer(renderer);
        if (std::find(kMontage.begin(), kMontage.end(), name) != kMontage.end() && !montage_.count(name))
            montage_[name] = surface;
        else
            SDL_FreeSurface(surface);
    }

    // Checks the screen as it stands, then each panel shown in turn, its motion settled
    // and its grids laid out, as a player sees it.
    void checkScreen(HeadlessWorld& hw, const std::string& screen) {
        std::vector<GameObject*> panels;
        for (const Target& t : targets(hw))
            if (t.panelRoot && std::find(panels.begin(), panels.end(), t.panelRoot) == panels.end())
                panels.push_back(t.panelRoot);
        for (GameObject* p : panels) p->setActive(false);  // a panel open at the start
        hw.stepSeconds(0.5f);
        const std::vector<Target> main = check(hw, screen, "");
        note(screen, main);
        shoot(hw, main, screen);
        for (GameObject* p : panels) {
            SCOPED_TRACE(p->name());
            p->setActive(true);
            hw.stepSeconds(0.5f);
            const std::vector<Target> all = check(hw, screen, p->name());
            note(screen, all);
            shoot(hw, all, screen + "-" + p->name());
            p->setActive(false);
            hw.stepSeconds(0.5f);
        }
    }

    platform::CapturingLog log_;
    std::filesystem::path out_;
    std::ofstream report_;
    static inline std::map<std::string, SDL_Surface*> montage_;
};

// Loads a level of the shipped file, then the puzzle screen.
void startLevel(HeadlessWorld& hw, int category, int level) {
    engine::GameObject& reader = hw.world().createObject("TestReader").get();
    reader.addComponent<LevelFile>().xmlFile = hw.resources().text("levels");
    LevelFile::loadLevel(hw.world(), category, level);
    hw.load("MainGamePlay");
}

TEST_F(TapTargets, EveryTapAreaOfTheHomeScreenIsFingerSizedAndApart) {
    HeadlessWorld hw;
    hw.load("HomeScreen");
    checkScreen(hw, "HomeScreen");
}

TEST_F(TapTargets, EveryTapAreaOfTheLevelSelectionIsFingerSizedAndApart) {
    HeadlessWorld hw;
    hw.load("levels");
    checkScreen(hw, "levels");
}

// How far from the cell's centre, in reference pixels along a direction, a tap still goes to
// the crossword's tap area and to this cell.
float reachOf(HeadlessWorld& hw, const MeaningCard& card, const GameObject& cell, Vec2 dir) {
    engine::World& w = hw.world();
    const Vec2 centre = w.camera().worldToScreen(cell.position());
    const engine::ObjectRef taps = card.object();
    float reach = 0;
    for (float d = 0.5f; d < 400; d += 0.5f) {
        const Vec2 at = centre + dir * d;
        if (w.input().pick(at) != taps || card.cellAt(w.camera().screenToWorld(at).xy()) != &cell) break;
        reach = d;
    }
    return reach;
}

// Each answer of the level takes taps on a finger-sized place: across the word, some cell's
// tap square is 144 px; along it, its cells together are.
void checkAnswers(HeadlessWorld& hw, std::ostream* report, const std::string& screen) {
    engine::World& w = hw.world();
    const auto& card = w.find("WordTaps")->requireComponent<MeaningCard>("meaning card");
    for (const std::string& entry : state::LoadedLevel::of(w).ansPos) {
        const std::size_t hash = entry.find('#');
        if (hash == std::string::npos) continue;
        std::vector<const GameObject*> cells;
        std::stringstream list(entry.substr(hash + 1));
        for (std::string name; std::getline(list, name, ',');) cells.push_back(&w.find(name).get(name));
        ASSERT_GE(cells.size(), 2u);
        const bool across = cells.front()->name().substr(0, 2) == cells.back()->name().substr(0, 2);
        const Vec2 along = across ? Vec2{1, 0} : Vec2{0, 1};
        const Vec2 side = across ? Vec2{0, 1} : Vec2{1, 0};
        float length = 0, width = 0, drawn = 0;
        for (const GameObject* c : cells) {
            length += reachOf(hw, card, *c, along) + reachOf(hw, card, *c, along * -1.0f);
            width = std::max(width, reachOf(hw, card, *c, side) + reachOf(hw, card, *c, side * -1.0f));
            drawn = onScreen(w, *c, c->size()).width();
        }
        const std::string word = entry.substr(0, hash);
        EXPECT_GE(width, kFinger - 1) << screen << ": " << word << " takes taps " << width << " px across";
        EXPECT_GE(length, kFinger - 1) << screen << ": " << word << " takes taps " << length << " px along";
        if (report != nullptr)
            *report << screen << "\t-\tanswer " << word << "\tcells\tdrawn " << drawn << "\thit " << length
                    << "x" << width << "\n";
    }
}

// A first level (four letters, the largest cells) and a six-letter one (the fullest wheel), with the
// found extra words' list full (as many as the most a level of the file has; its first
// page); levels with the grid's tallest and widest crosswords (the smallest cells).
TEST_F(TapTargets, EveryTapAreaOfThePuzzleIsFingerSizedAndApart) {
    const std::size_t most = testing_support::largestExtraList().words.size();
    for (const auto& [category, level] :
         {std::pair{1, 1}, std::pair{21, 90}, std::pair{20, 109}, std::pair{21, 85}}) {
        const std::string screen =
            "MainGamePlay-" + std::to_string(category) + "-" + std::to_string(level);
        SCOPED_TRACE(screen);
        HeadlessWorld hw;
        startLevel(hw, category, level);
        hw.stepSeconds(1.5f);  // the grid has slid in
        PuzzleController& game = PuzzleController::of(hw.world()).get("controller");
        // Six-letter stand-ins (the widest) first, the level's own words last: the newest,
        // which the list shows first.
        std::vector<std::string> own;
        for (const std::string& w : state::LoadedLevel::of(hw.world()).extraWords)
            if (!w.empty()) own.push_back(w);
        game.doneExtraWords.clear();
        for (std::size_t k = own.size(); k < most; ++k)
            game.doneExtraWords.push_back(std::string(6, static_cast<char>('A' + k % 26)));
        game.doneExtraWords.insert(game.doneExtraWords.end(), own.begin(), own.end());
        hw.world().find("WordTaps")->requireComponent<MeaningCard>("meaning card").showExtraWords();
        hw.step();
        const std::vector<Target> all = targets(hw);
        std::size_t entries = 0;
        for (const Target& t : all) entries += t.path.find("ExtraWordsGrid/") != std::string::npos;
        EXPECT_EQ(entries, most) << "the list's entries were made";
        hw.world().find("ExtraWordsPanel")->setActive(false);
        hw.step();
        checkAnswers(hw, report_.is_open() ? &report_ : nullptr, screen);
        checkScreen(hw, screen);
    }
}

// Each page of the fullest list of extra words, with its arrows: every tap area 144 px and
// apart, the page row's too.
TEST_F(TapTargets, EveryPageOfTheExtraWordsListIsFingerSizedAndApart) {
    const testing_support::ExtraListLevel fullest = testing_support::largestExtraList();
    const std::string screen = "MainGamePlay-" + std::to_string(fullest.category) + "-" +
                               std::to_string(fullest.level);
    HeadlessWorld hw;
    startLevel(hw, fullest.category, fullest.level);
    hw.stepSeconds(1.5f);
    PuzzleController::of(hw.world()).get("controller").doneExtraWords = fullest.words;
    MeaningCard& card = hw.world().find("WordTaps")->requireComponent<MeaningCard>("meaning card");
    card.showExtraWords();
    ExtraWordsPager& pager = card.extraPager.get("pager");
    ASSERT_GT(pager.pageCount(), 2);
    for (int page = 0; page < pager.pageCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        if (page > 0) pager.nextPage();
        hw.stepSeconds(0.5f);
        ASSERT_EQ(pager.page(), page);
        int shownEntries = 0, arrows = 0;
        const std::vector<Target> all = check(hw, screen, "ExtraWordsPanel");
        for (const Target& t : all) {
            if (!t.object->activeInHierarchy()) continue;
            shownEntries += t.path.find("ExtraWordsGrid/") != std::string::npos;
            arrows += t.path.find("ExtraWordsPageRow/") != std::string::npos;
        }
        EXPECT_GT(shownEntries, 0);
        EXPECT_EQ(arrows, page == 0 || page + 1 == pager.pageCount() ? 1 : 2);
        note(screen + "-page" + std::to_string(page + 1), all);
        shoot(hw, all, screen + "-ExtraWordsPanel-page" + std::to_string(page + 1));
    }
}

}  // namespace
