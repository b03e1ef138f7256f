// Judging a swiped word: answer, repeated answer, extra word, repeated extra word or wrong.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "common/Split.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "platform/Random.h"
#include "play/BonusJarView.h"
#include "play/FirstGameGuide.h"
#include "play/PuzzleHud.h"
#include "play/PuzzleController.h"
#include "play/PuzzleParts.h"
#include "progress/Counters.h"
#include "sound/HapticsSwitch.h"
#include "sound/SoundEffects.h"
#include "state/DayTallies.h"

namespace {

constexpr float kNoticeSeconds = 0.8f;
// A phone's buzz: a tap for an answer, a longer one for a wrong word.
constexpr int kAnswerPulseMs = 25;
constexpr int kWrongPulseMs = 70;
constexpr float kLineClearSeconds = 0.3f;
constexpr float kTextClearSeconds = 0.2f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kCoinSeconds = 0.5f;
// A wrong word's tiles shake, within the line's 0.3 s before it clears (drawing only).
constexpr float kShakeSeconds = 0.28f;
constexpr float kShakeWidth = 16;  // design pixels (the tiles' parent's units)
constexpr float kShakeSwings = 3;

bool contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

void eraseFirst(std::vector<std::string>& list, const std::string& word) {
    const auto it = std::find(list.begin(), list.end(), word);
    if (it != list.end()) list.erase(it);
}

}  // namespace

namespace {

// The first game's guide, where the design has one.
FirstGameGuide* guideOf(engine::World& world) {
    const engine::ObjectRef guide = world.find("Guide");
    return guide.alive() ? guide.get("Guide").getComponent<FirstGameGuide>() : nullptr;
}

}  // namespace

void PuzzleController::checkWord(std::string str) {
    const std::string word = puzzle::upper(std::move(str));
    // An empty word is never a word of the level (a level without extras lists one empty
    // extra word); it is judged wrong.
    const bool empty = word.empty();
    if (!empty && doneByHint(word)) {
        // Complete already, through hints or crossing answers: it counts as found.
        doneWordsArray.push_back(word);
        eraseFirst(session().answersLeft, word);
    }

    if (!empty && (contains(doneWordsArray, word) || contains(doneExtraWords, word))) {
        setNotificationText(contains(doneWordsArray, word) ? "Already Done"
                                                           : "Extra word already collected");
        callAfter(kTextClearSeconds, "setTextToNormal", [this] { setTextToNormal(); });
        removeListener();
        callAfter(kLineClearSeconds, "clearAllLines", [this] { clearAllLines(); });
        return;
    }

    const engine::Ref<PuzzleController> self = refAs<PuzzleController>();
    if (!empty && contains(session().answersLeft, word)) {
        eraseFirst(session().answersLeft, word);
        doneWordsArray.push_back(word);
        world().tweens().scale(makeWord, {1.5f, 1.5f}, kGrowSeconds).onComplete([self] {
            if (PuzzleController* c = self.tryGet()) c->scaleBackToNormal();
        });
        // A design without praise words shows none rather than leaving the answer unrevealed.
        if (!appreciationWords.empty())
            setNotificationText(praiseFor(word, ++answerStreak_, shuffledList(appreciationWords)));
        // Each letter flies from the tile it was swiped on.
        std::vector<engine::Vec3> tiles;
        float tileFont = 0;
        for (const engine::ObjectRef& tile : session().swipedTiles) {
            const engine::GameObject* t = tile.tryGet();
            if (t == nullptr) continue;
            tiles.push_back(t->position());
            if (t->childCount() > 0)
                if (const auto* letter = t->child(0).getComponent<engine::TextLabel>())
                    tileFont = letter->fontSize * std::fabs(t->child(0).lossyScale().y);
        }
        flyNextWordFrom(std::move(tiles), tileFont);
        findWordInGrid(word, false);
        if (FirstGameGuide* guide = guideOf(world())) guide->answerFound();
        removeListener();
        setLineColor("green");
        SoundEffects::playEffect(world(), "Correct");
        sound::pulse(world(), kAnswerPulseMs);
        callAfter(kLineClearSeconds, "clearAllLines", [this] { clearAllLines(); });
        return;
    }

    if (!empty && contains(extraWords, word)) {
        setNotificationText("Extra word");
        PuzzleHud& display = PuzzleHud::of(world()).get("PuzzleHud");
        state::DayTallies::extraWordsToday = progress::addSaturated(state::DayTallies::extraWordsToday, 1);
        display.extraWordsFound = progress::addSaturated(display.extraWordsFound, 1);
        display.showExtraWordCount();
        callAfter(kTextClearSeconds, "setTextToNormal", [this] { setTextToNormal(); });
        eraseFirst(extraWords, word);
        doneExtraWords.push_back(word);
        // The jar is an addition of its own: a design without one finds extra words as before.
        if (const engine::ObjectRef jar = world().find("BonusJar"); jar.alive())
            if (BonusJarView* view = jar.get("BonusJar").getComponent<BonusJarView>()) view->wordFound(word);
        if (FirstGameGuide* guide = guideOf(world())) guide->extraWordFound();

        const engine::ObjectRef coin = world().instantiate(coinPrefab, world().find("Canvas"));
        coin.get("coin").setPosition(makeWord.get("MakeWord").position());
        SoundEffects::playEffect(world(), "Achievement");
        engine::World& w = world();
        w.tweens().move(coin, puzzle::named(w, "extra").position(), kCoinSeconds).onComplete([&w, coin] {
            w.destroy(coin);
            // The coin lands in the star.
            SoundEffects::playEffect(w, "ExtraWord");
        });
        // Input stays on; the notice stays up for its own hide.
        finishSwipe(false);
        return;
    }

    if (FirstGameGuide* guide = guideOf(world())) guide->wrongWord();
    setLineColor("red");
    SoundEffects::playEffect(world(), "Wrong");
    sound::pulse(world(), kWrongPulseMs);
    answerStreak_ = 0;
    for (const engine::ObjectRef& tile : session().swipedTiles)
        if (tile.alive()) world().tweens().shake(tile, kShakeWidth, kShakeSwings, kShakeSeconds);
    removeListener();
    callAfter(kLineClearSeconds, "clearAllLines", [this] { clearAllLines(); });
    currentText.get("currentText").text.clear();
}

bool PuzzleController::doneByHint(const std::string& ans) {
    for (const std::string& entry : ansPos)
        if (puzzle::answerWord(entry) == ans && isDoneGridHint(puzzle::answerCells(entry)))
            return true;
    return false;
}

bool PuzzleController::isDoneGridHint(const std::string& ansArr) {
    for (const std::string& name : common::splitAt(ansArr, ','))
        if (puzzle::labelOf(puzzle::named(world(), name)).text.empty()) return false;
    return true;
}

std::vector<std::string>& PuzzleController::shuffledList(std::vector<std::string>& aList) {
    // The game's own generator: a run with a given seed praises the same way every time.
    platform::Random& random = world().random();
    const std::size_t n = aList.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto span = static_cast<float>(n - i);
        const auto offset = static_cast<std::size_t>(std::floor(random.value() * span));
        const std::size_t j = std::min(n - 1, i + offset);  // a fraction just below 1 may round up
        std::swap(aList.at(i), aList.at(j));
    }
    return aList;
}

namespace {
// How big a praise word is: a modest one, a warm one, the biggest. A word the design adds
// beyond these counts as warm.
int praiseSize(const std::string& praise) {
    if (praise == "Good" || praise == "Nice Work") return 0;
    if (praise == "Brilliant") return 2;
    return 1;
}
}  // namespace

const std::string& PuzzleController::praiseFor(const std::string& word, int streak,
                                               const std::vector<std::string>& shuffled) {
    // Longer words and answers in a row earn the bigger words; among words of one size the
    // shuffle (the game's seeded numbers) chooses, and the nearest size stands in for a
    // missing one.
    const int wanted = word.size() >= 6 || streak >= 4 ? 2 : word.size() >= 4 || streak >= 2 ? 1 : 0;
    const std::string* best = &shuffled.at(0);
    for (const std::string& p : shuffled)
        if (std::abs(praiseSize(p) - wanted) < std::abs(praiseSize(*best) - wanted)) best = &p;
    return *best;
}

void PuzzleController::setNotificationText(std::string str) {
    engine::GameObject& panel = praisePanel.get("Appreciation");
    panel.setActive(true);
    puzzle::labelOf(panel).text = std::move(str);
    callAfter(kNoticeSeconds, "hideNotification", [this] { hideNotification(); });
}

void PuzzleController::hideNotification() { praisePanel.get("Appreciation").setActive(false); }
