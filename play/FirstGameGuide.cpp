/*
 * Runs the teaching hand and the tip bubble. start() opens with one of them at most; after that
 * update() measures the time without a find, and the word check's calls clear or raise the counts
 * that lead to stuck(). While handOn_ is set the time without a find stands still, and clearing it
 * ends the trace routine at its next check. A tip begins in showTip(), and placeTip() then places
 * it anew each frame and tells whether it may be seen.
 */
#include "play/FirstGameGuide.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Input.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "platform/Store.h"
#include "play/PuzzleSession.h"
#include "play/PuzzleParts.h"
#include "play/TipPlacement.h"
#include "progress/SavedKeys.h"
#include "progress/TipsSeen.h"
#include "state/CategoryChoice.h"
#include "state/DailyChoice.h"
#include "state/LevelChoice.h"
#include "state/LoadedLevel.h"

namespace {

using progress::Tip;

constexpr float kStepSeconds = 0.45f;   // from one tile to the next
constexpr float kRestSeconds = 0.7f;    // on the last tile, and before the trace starts again
// The picture's fingertip is up and to the left of its middle, in design pixels.
constexpr float kTipRight = 17.0f / 192.0f;
constexpr float kTipUp = 75.0f / 192.0f;

// Kept free around the bubble, as much as its pointer reaches out of it, and how far the
// pointer stays from the bubble's rounded ends (design pixels).
constexpr float kTipMargin = 28.0f;
constexpr float kPointerInset = 90.0f;
// The bubble's outline in its own units: the picture's edges at 6 and 166 of 180.
constexpr float kBubbleTopEdge = 93.0f;
constexpr float kBubbleBottomEdge = -84.0f;
constexpr float kDesignHeight = 1920.0f;

// An object's rectangle in world units, its own scale in.
puzzle::Box worldBox(const engine::GameObject& o) {
    const engine::Vec3 p = o.position();
    const engine::Vec2 s = o.lossyScale();
    // A mirrored object has a negative scale; without fabs its left and right edges would change
    // places.
    const float hw = o.size().x * std::fabs(s.x) / 2;
    const float hh = o.size().y * std::fabs(s.y) / 2;
    return {p.x - hw, p.x + hw, p.y - hh, p.y + hh};
}

// The grid's used cells: the active "rNcM" children of its holder. Empty before a level.
puzzle::Box usedCells(engine::World& w) {
    puzzle::Box box;
    bool any = false;
    const engine::ObjectRef holder = w.find("BlocksPAllet");
    if (!holder) return box;
    const engine::GameObject& h = holder.get("grid holder");
    for (std::size_t i = 0; i < h.childCount(); ++i) {
        const engine::GameObject& cell = h.child(i);
        const std::string& n = cell.name();
        // A cell's name has exactly four characters, such as "r2c5"; other children and the cells
        // switched off do not widen the box.
        if (!cell.activeSelf() || n.size() != 4 || n[0] != 'r' || n[2] != 'c') continue;
        const puzzle::Box b = worldBox(cell);
        // The first cell replaces the box instead of being joined to it, or the empty box's own
        // edges would count as part of the grid.
        box = any ? puzzle::Box{std::min(box.left, b.left), std::max(box.right, b.right),
                                std::min(box.bottom, b.bottom), std::max(box.top, b.top)}
                  : b;
        any = true;
    }
    return box;
}

// The tiles of the wheel that spell the word, each used once; empty when they cannot.
std::vector<engine::ObjectRef> tilesSpelling(engine::World& world, const std::string& word) {
    const std::vector<engine::ObjectRef>& tiles = world.session<PuzzleSession>().wheelTiles;
    std::vector<engine::ObjectRef> path;
    // Keeps a doubled letter from taking one tile twice: for "NOON" on tiles N, O, O, N the path
    // is 0, 1, 2, 3.
    std::vector<bool> used(tiles.size(), false);
    for (const char letter : word) {
        bool placed = false;
        for (std::size_t i = 0; i < tiles.size() && !placed; ++i) {
            const engine::GameObject* tile = tiles.at(i).tryGet();
            if (used.at(i) || tile == nullptr || tile->childCount() == 0) continue;
            const auto* label = tile->child(0).getComponent<engine::TextLabel>();
            if (label == nullptr || label->text != std::string(1, letter)) continue;
            used.at(i) = true;
            path.push_back(tiles.at(i));
            placed = true;
        }
        // One letter without a free tile drops the whole word, so the hand does not trace part of
        // an answer.
        if (!placed) return {};
    }
    return path;
}

}  // namespace

void FirstGameGuide::start() {
    engine::World& w = world();
    // Both are hidden before the daily puzzle's return, so that puzzle also starts without them.
    if (hand) hand.get("FirstGameGuide.hand").setActive(false);
    if (tip) tip.get("FirstGameGuide.tip").setActive(false);
    if (state::DailyChoice::of(world()).playing) return;
    progress::TipsSeen seen(w.store(), w.log());
    const bool firstLevel = state::CategoryChoice::of(world()).categoryNumber == 1 && state::LevelChoice::of(world()).levelNumber == 1;
    if (firstLevel && !seen.seen(Tip::Swipe) && hand) {
        // Set before the routine starts, since its loop tests it first. The swipe is marked seen
        // only in found(), so a player who leaves before a find gets the hand again.
        handOn_ = true;
        startRoutine(traceFirstAnswer());
    } else if (!firstLevel && w.store().getInt(progress::keys::experience.name) > 0 && !seen.seen(Tip::Meaning)) {
        // Needs some saved experience, so a later level opened without having earned any shows no
        // tip.
        showTip(Tip::Meaning);
    }
}

engine::Routine FirstGameGuide::traceFirstAnswer() {
    // Leads from a tile's middle to the picture's middle, to the right and down, so that the
    // fingertip lies on the tile. For a tile at (1, 2) the picture goes to about (1.09, 1.61).
    const engine::Vec3 offset{kTipRight, -kTipUp, 0};
    while (handOn_) {
        // A beat first: the wheel is built in the same start as this guide, and rests between traces.
        co_await engine::Wait{kRestSeconds};
        // A word may have been found during the wait; without this second look the hand would
        // appear once more.
        if (!handOn_) break;
        const std::vector<std::string>& answers = state::LoadedLevel::of(world()).ansPos;
        const std::vector<engine::ObjectRef> path =
            answers.empty() ? std::vector<engine::ObjectRef>{} : tilesSpelling(world(), puzzle::answerWord(answers.front()));
        engine::GameObject& picture = hand.get("FirstGameGuide.hand");
        if (path.empty()) {
            picture.setActive(false);
            co_return;
        }
        // The next pass begins with the wait at the loop's top, so a finger held down is asked
        // about again after each rest and the loop does not spin.
        if (world().input().touchCount() > 0) {
            picture.setActive(false);
            continue;
        }
        picture.setActive(true);
        picture.setPosition(path.front().get("tile").position() + offset);
        co_await engine::Wait{kRestSeconds};
        for (std::size_t i = 1; i < path.size() && handOn_; ++i) {
            // The move and the wait last equally long, so each step begins where the one before
            // ended. A three-letter answer takes 0.7 + 0.7 + 2 × 0.45 = 2.3 seconds a round.
            world().tweens().move(hand, path.at(i).get("tile").position() + offset, kStepSeconds);
            co_await engine::Wait{kStepSeconds};
        }
    }
    if (engine::GameObject* picture = hand.tryGet()) picture->setActive(false);
}

void FirstGameGuide::update() {
    if (tipOn_) {
        // placeTip() reads the tip in tipOn_, so it may run only while one is set.
        const bool shows = placeTip();
        if (shows) tipLeft_ -= world().deltaTime();
        // Cleared before the bubble is switched below, so the bubble goes in the same frame its
        // time runs out.
        if (tipLeft_ <= 0) tipOn_.reset();
        if (engine::GameObject* bubble = tip.tryGet()) bubble->setActive(tipOn_ && shows);
    }
    if (handOn_) {
        // Rests while a finger is on the screen: the player is trying.
        if (world().input().touchCount() > 0)
            if (engine::GameObject* picture = hand.tryGet()) picture->setActive(false);
        // Leaves before the timer below, so the time without a find starts from zero once the hand
        // is gone.
        return;
    }
    if (state::DailyChoice::of(world()).playing) return;
    sinceFind_ += world().deltaTime();
    // stuck() sets the time back to zero, so this fires once in 20 seconds and not on every frame
    // after them.
    if (sinceFind_ >= kSecondsWithoutFind) stuck();
}

void FirstGameGuide::found() {
    wrongRun_ = 0;
    sinceFind_ = 0;
    if (!handOn_) return;
    // The hand has taught the swipe: it leaves for good.
    handOn_ = false;
    if (engine::GameObject* picture = hand.tryGet()) picture->setActive(false);
    progress::TipsSeen(world().store(), world().log()).markSeen(Tip::Swipe);
}

void FirstGameGuide::answerFound() { found(); }

void FirstGameGuide::extraWordFound() {
    found();
    if (!progress::TipsSeen(world().store(), world().log()).seen(Tip::Star)) showTip(Tip::Star);
}

void FirstGameGuide::wrongWord() {
    // The third wrong word in a row calls stuck(), which clears the run, so another three are
    // needed for the next call.
    if (++wrongRun_ >= kWrongInARow) stuck();
}

void FirstGameGuide::stuck() {
    // Both counts restart even when no tip follows, so whichever cause came first, the next call
    // needs a full new run or wait. One call shows one tip at most: shuffle has to wait for a call
    // after the hints were seen.
    wrongRun_ = 0;
    sinceFind_ = 0;
    if (handOn_ || state::DailyChoice::of(world()).playing) return;
    const progress::TipsSeen seen(world().store(), world().log());
    if (!seen.seen(Tip::Hints))
        showTip(Tip::Hints);
    else if (!seen.seen(Tip::Shuffle))
        showTip(Tip::Shuffle);
}

void FirstGameGuide::showTip(Tip which) {
    // Checked before the tip is marked, so one that has no bubble to show in is not used up.
    if (!tip || !tipText) return;
    progress::TipsSeen(world().store(), world().log()).markSeen(which);
    tipText.get("FirstGameGuide.tipText").text = progress::tipText(which);
    // Has to be set before placeTip(), which aims the pointer by it. A tip still up is replaced,
    // and the new one gets its full time.
    tipOn_ = which;
    tipLeft_ = kTipSeconds;
    tip.get("FirstGameGuide.tip").setActive(placeTip());
}

bool FirstGameGuide::placeTip() {
    engine::World& w = world();
    engine::GameObject& bubble = tip.get("FirstGameGuide.tip");
    const engine::Vec2 parentScale = bubble.parent() ? bubble.parent()->lossyScale() : engine::Vec2{1, 1};
    // World units per design pixel, from the parent's scale, because the bubble's own scale is
    // what gets chosen below.
    const float unit = std::fabs(parentScale.y);
    const engine::ObjectRef barRef = w.find("TopBar");
    // With no top bar or no usable scale there is nothing to measure against: the bubble shows
    // where it stands. The negated test also catches a scale that is not a number.
    if (!barRef || !(unit > 0)) return true;
    const puzzle::Box bar = worldBox(barRef.get());
    puzzle::TipRoom room;
    room.ceiling = bar.bottom;
    room.grid = usedCells(w);
    const engine::GameObject* wheel = w.find("Wheel").tryGet();
    // Without a wheel the room is taken to reach one design height down from the bar.
    room.wheelTop = wheel != nullptr ? worldBox(*wheel).top : bar.bottom - kDesignHeight * unit;
    for (const char* name : {"BonusJar", "ShuffleBtn", "HintBtn", "WordHintBtn", "extra"})
        if (const engine::GameObject* o = w.find(name).tryGet()) room.controls.push_back(worldBox(*o));
    room.left = bar.left;
    room.right = bar.right;
    const puzzle::Box& grid = room.grid;
    // The boxes are in world units, so the bubble's size and the margin are converted to match.
    const puzzle::TipPlace place =
        puzzle::placeTip(room, {bubble.size().x * unit, bubble.size().y * unit}, kTipMargin * unit);
    bubble.setLocalScale({place.scale, place.scale});
    bubble.setPosition({place.centre.x, place.centre.y, bubble.position().z});

    // The pointer, on the edge that faces what the tip introduces.
    engine::Vec2 target{place.centre.x, grid.bottom};
    const char* aimAt = nullptr;
    switch (*tipOn_) {
        case Tip::Hints: aimAt = "HintBtn"; break;
        case Tip::Shuffle: aimAt = "ShuffleBtn"; break;
        case Tip::Star: aimAt = "extra"; break;
        default: break;
    }
    if (aimAt != nullptr) {
        // If the named control is not there, the target stays at the bubble's own middle, level
        // with the grid's bottom edge.
        if (const engine::GameObject* o = w.find(aimAt).tryGet()) target = o->position().xy();
    } else {
        // A tip without a control of its own points at the middle of the grid, on the edge nearer
        // the bubble.
        target = {(grid.left + grid.right) / 2, place.belowGrid ? grid.bottom : grid.top};
    }
    if (engine::GameObject* arrow = pointer.tryGet()) {
        // The pointer is placed in the bubble's own units, so world distances are divided by both
        // scales. With unit 0.01 and scale 0.8, a target 1.6 to the right is 200 units away; a
        // bubble 600 wide has a reach of 210, so 200 stands and 300 would be held at 210.
        const float k = unit * place.scale;
        // The bubble must be wider than twice the inset, 180 units, or the clamp's lower bound
        // would exceed its upper one.
        const float reach = bubble.size().x / 2 - kPointerInset;
        const float x = std::clamp((target.x - place.centre.x) / k, -reach, reach);
        const bool up = target.y > place.centre.y;
        const float half = arrow->size().y / 2;
        // The 4 units push the pointer into the outline, so no gap shows between them.
        arrow->setLocalPosition({x, up ? kBubbleTopEdge + half - 4 : kBubbleBottomEdge - half + 4,
                                 arrow->localPosition().z});
        // The picture points down, so half a turn makes it point up.
        arrow->setLocalRotation(up ? 180.0f : 0.0f);
    }

    // In the swiped word's band, a word being spelled or checked and its praise come first.
    if (!place.belowGrid) return true;
    const engine::GameObject* word = w.find("MakeWord").tryGet();
    const auto* label = word != nullptr ? word->getComponent<engine::TextLabel>() : nullptr;
    // The word's object may be there with an empty text; only letters in it make the bubble step
    // aside.
    const bool wordShows = label != nullptr && !label->text.empty();
    return !wordShows && !w.find("Appreciation").alive();
}
