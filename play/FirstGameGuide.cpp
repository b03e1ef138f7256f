#include "play/FirstGameGuide.h"

#include <vector>

#include "engine/Input.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/TextLabel.h"
#include "platform/Store.h"
#include "play/PuzzleSession.h"
#include "play/PuzzleParts.h"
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

// The tiles of the wheel that spell the word, each used once; empty when they cannot.
std::vector<engine::ObjectRef> tilesSpelling(engine::World& world, const std::string& word) {
    const std::vector<engine::ObjectRef>& tiles = world.session<PuzzleSession>().wheelTiles;
    std::vector<engine::ObjectRef> path;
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
        if (!placed) return {};
    }
    return path;
}

}  // namespace

void FirstGameGuide::start() {
    engine::World& w = world();
    if (hand) hand.get("FirstGameGuide.hand").setActive(false);
    if (tip) tip.get("FirstGameGuide.tip").setActive(false);
    if (state::DailyChoice::playing) return;
    progress::TipsSeen seen(w.store(), w.log());
    const bool firstLevel = state::CategoryChoice::categoryNumber == 1 && state::LevelChoice::levelNumber == 1;
    if (firstLevel && !seen.seen(Tip::Swipe) && hand) {
        handOn_ = true;
        startRoutine(traceFirstAnswer());
    } else if (!firstLevel && w.store().getInt(progress::keys::experience.name) > 0 && !seen.seen(Tip::Meaning)) {
        showTip(Tip::Meaning);
    }
}

engine::Routine FirstGameGuide::traceFirstAnswer() {
    const engine::Vec3 offset{kTipRight, -kTipUp, 0};
    while (handOn_) {
        // A beat first: the wheel is built in the same start as this guide, and rests between traces.
        co_await engine::Wait{kRestSeconds};
        if (!handOn_) break;
        const std::vector<std::string>& answers = state::LoadedLevel::ansPos;
        const std::vector<engine::ObjectRef> path =
            answers.empty() ? std::vector<engine::ObjectRef>{} : tilesSpelling(world(), puzzle::answerWord(answers.front()));
        engine::GameObject& picture = hand.get("FirstGameGuide.hand");
        if (path.empty()) {
            picture.setActive(false);
            co_return;
        }
        if (world().input().touchCount() > 0) {
            picture.setActive(false);
            continue;
        }
        picture.setActive(true);
        picture.setPosition(path.front().get("tile").position() + offset);
        co_await engine::Wait{kRestSeconds};
        for (std::size_t i = 1; i < path.size() && handOn_; ++i) {
            world().tweens().move(hand, path.at(i).get("tile").position() + offset, kStepSeconds);
            co_await engine::Wait{kStepSeconds};
        }
    }
    if (engine::GameObject* picture = hand.tryGet()) picture->setActive(false);
}

void FirstGameGuide::update() {
    if (tipEndsAt_ >= 0 && world().time() >= tipEndsAt_) {
        tipEndsAt_ = -1;
        if (engine::GameObject* bubble = tip.tryGet()) bubble->setActive(false);
    }
    if (handOn_) {
        // Rests while a finger is on the screen: the player is trying.
        if (world().input().touchCount() > 0)
            if (engine::GameObject* picture = hand.tryGet()) picture->setActive(false);
        return;
    }
    if (state::DailyChoice::playing) return;
    sinceFind_ += world().deltaTime();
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
    if (++wrongRun_ >= kWrongInARow) stuck();
}

void FirstGameGuide::stuck() {
    wrongRun_ = 0;
    sinceFind_ = 0;
    if (handOn_ || state::DailyChoice::playing) return;
    const progress::TipsSeen seen(world().store(), world().log());
    if (!seen.seen(Tip::Hints))
        showTip(Tip::Hints);
    else if (!seen.seen(Tip::Shuffle))
        showTip(Tip::Shuffle);
}

void FirstGameGuide::showTip(Tip which) {
    if (!tip || !tipText) return;
    progress::TipsSeen(world().store(), world().log()).markSeen(which);
    tipText.get("FirstGameGuide.tipText").text = progress::tipText(which);
    tip.get("FirstGameGuide.tip").setActive(true);
    tipEndsAt_ = world().time() + kTipSeconds;
}
