#include "play/WordJudge.h"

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
#include "play/PuzzleController.h"
#include "play/PuzzleHud.h"
#include "play/PuzzleParts.h"
#include "progress/Counters.h"
#include "sound/HapticsSwitch.h"
#include "sound/SoundEffects.h"
#include "state/DayTallies.h"
#include "state/LoadedLevel.h"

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

// The first game's guide, where the design has one.
FirstGameGuide* guideOf(engine::World& world) {
    const engine::ObjectRef guide = world.find("Guide");
    return guide.alive() ? guide.get("Guide").getComponent<FirstGameGuide>() : nullptr;
}

// How big a praise word is: a modest one, a warm one, the biggest. A word the design adds
// beyond these counts as warm.
int praiseSize(const std::string& praise) {
    if (praise == "Good" || praise == "Nice Work") return 0;
    if (praise == "Brilliant") return 2;
    return 1;
}

}  // namespace

engine::World& WordJudge::world() const { return puzzle_.world(); }

void WordJudge::checkWord(std::string str) {
    const std::string word = puzzle::upper(std::move(str));
    // An empty word is never a word of the level (a level without extras lists one empty
    // extra word); it is judged wrong.
    if (word.empty()) return wrongWord();
    if (doneByHint(word)) {
        // Complete already, through hints or crossing answers: it counts as found.
        puzzle_.doneWordsArray.push_back(word);
        eraseFirst(puzzle_.session().answersLeft, word);
    }
    if (contains(puzzle_.doneWordsArray, word) || contains(puzzle_.doneExtraWords, word)) return repeated(word);
    if (contains(puzzle_.session().answersLeft, word)) return answerFound(word);
    if (contains(puzzle_.loadedLevel().extraWords, word)) return extraWordFound(word);
    wrongWord();
}

void WordJudge::repeated(const std::string& word) {
    setNotificationText(contains(puzzle_.doneWordsArray, word) ? "Already Done" : "Extra word already collected");
    puzzle_.callAfter(kTextClearSeconds, "setTextToNormal", [this] { setTextToNormal(); });
    puzzle_.swipe().removeListener();
    puzzle_.callAfter(kLineClearSeconds, "clearAllLines", [this] { puzzle_.swipe().clearAllLines(); });
}

void WordJudge::answerFound(const std::string& word) {
    eraseFirst(puzzle_.session().answersLeft, word);
    puzzle_.doneWordsArray.push_back(word);
    const engine::Ref<PuzzleController> self = puzzle_.refAs<PuzzleController>();
    world().tweens().scale(puzzle_.makeWord, {1.5f, 1.5f}, kGrowSeconds).onComplete([self] {
        if (PuzzleController* c = self.tryGet()) c->words().scaleBackToNormal();
    });
    // A design without praise words shows none rather than leaving the answer unrevealed.
    if (!puzzle_.appreciationWords.empty())
        setNotificationText(praiseFor(word, ++answerStreak_, shuffledList(puzzle_.appreciationWords)));
    flyLettersFromTiles();
    puzzle_.grid().findWordInGrid(word, false);
    if (FirstGameGuide* guide = guideOf(world())) guide->answerFound();
    puzzle_.swipe().removeListener();
    puzzle_.swipe().setLineColor("green");
    SoundEffects::playEffect(world(), "Correct");
    sound::pulse(world(), kAnswerPulseMs);
    puzzle_.callAfter(kLineClearSeconds, "clearAllLines", [this] { puzzle_.swipe().clearAllLines(); });
}

void WordJudge::flyLettersFromTiles() {
    // Each letter flies from the tile it was swiped on.
    std::vector<engine::Vec3> tiles;
    float tileFont = 0;
    for (const engine::ObjectRef& tile : puzzle_.session().swipedTiles) {
        const engine::GameObject* t = tile.tryGet();
        if (t == nullptr) continue;
        tiles.push_back(t->position());
        if (t->childCount() > 0)
            if (const auto* letter = t->child(0).getComponent<engine::TextLabel>())
                tileFont = letter->fontSize * std::fabs(t->child(0).lossyScale().y);
    }
    puzzle_.grid().flyNextWordFrom(std::move(tiles), tileFont);
}

void WordJudge::extraWordFound(const std::string& word) {
    setNotificationText("Extra word");
    PuzzleHud& display = PuzzleHud::of(world()).get("PuzzleHud");
    state::DayTallies::of(world()).extraWordsToday = progress::addSaturated(state::DayTallies::of(world()).extraWordsToday, 1);
    display.extraWordsFound = progress::addSaturated(display.extraWordsFound, 1);
    display.showExtraWordCount();
    puzzle_.callAfter(kTextClearSeconds, "setTextToNormal", [this] { setTextToNormal(); });
    eraseFirst(puzzle_.loadedLevel().extraWords, word);
    puzzle_.doneExtraWords.push_back(word);
    // The jar is an addition of its own: a design without one finds extra words as before.
    if (const engine::ObjectRef jar = world().find("BonusJar"); jar.alive())
        if (BonusJarView* view = jar.get("BonusJar").getComponent<BonusJarView>()) view->wordFound(word);
    if (FirstGameGuide* guide = guideOf(world())) guide->extraWordFound();

    const engine::ObjectRef coin = world().instantiate(puzzle_.coinPrefab, world().find("Canvas"));
    coin.get("coin").setPosition(puzzle_.makeWord.get("MakeWord").position());
    SoundEffects::playEffect(world(), "Achievement");
    engine::World& w = world();
    w.tweens().move(coin, puzzle::named(w, "extra").position(), kCoinSeconds).onComplete([&w, coin] {
        w.destroy(coin);
        // The coin lands in the star.
        SoundEffects::playEffect(w, "ExtraWord");
    });
    // Input stays on; the notice stays up for its own hide.
    puzzle_.swipe().finishSwipe(false);
}

void WordJudge::wrongWord() {
    if (FirstGameGuide* guide = guideOf(world())) guide->wrongWord();
    puzzle_.swipe().setLineColor("red");
    SoundEffects::playEffect(world(), "Wrong");
    sound::pulse(world(), kWrongPulseMs);
    answerStreak_ = 0;
    for (const engine::ObjectRef& tile : puzzle_.session().swipedTiles)
        if (tile.alive()) world().tweens().shake(tile, kShakeWidth, kShakeSwings, kShakeSeconds);
    puzzle_.swipe().removeListener();
    puzzle_.callAfter(kLineClearSeconds, "clearAllLines", [this] { puzzle_.swipe().clearAllLines(); });
    puzzle_.currentText.get("currentText").text.clear();
}

bool WordJudge::doneByHint(const std::string& answer) const {
    for (const std::string& entry : puzzle_.loadedLevel().ansPos)
        if (puzzle::answerWord(entry) == answer && cellsShow(puzzle::answerCells(entry))) return true;
    return false;
}

bool WordJudge::cellsShow(const std::string& cells) const {
    for (const std::string& name : common::splitAt(cells, ','))
        if (puzzle::labelOf(puzzle::named(world(), name)).text.empty()) return false;
    return true;
}

std::vector<std::string>& WordJudge::shuffledList(std::vector<std::string>& list) {
    // The game's own generator: a run with a given seed praises the same way every time.
    platform::Random& random = world().random();
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto span = static_cast<float>(n - i);
        const auto offset = static_cast<std::size_t>(std::floor(random.value() * span));
        const std::size_t j = std::min(n - 1, i + offset);  // a fraction just below 1 may round up
        std::swap(list.at(i), list.at(j));
    }
    return list;
}

const std::string& WordJudge::praiseFor(const std::string& word, int streak, const std::vector<std::string>& shuffled) {
    // Longer words and answers in a row earn the bigger words; among words of one size the
    // shuffle (the game's seeded numbers) chooses, and the nearest size stands in for a
    // missing one.
    const int wanted = word.size() >= 6 || streak >= 4 ? 2 : word.size() >= 4 || streak >= 2 ? 1 : 0;
    const std::string* best = &shuffled.at(0);
    for (const std::string& p : shuffled)
        if (std::abs(praiseSize(p) - wanted) < std::abs(praiseSize(*best) - wanted)) best = &p;
    return *best;
}

void WordJudge::setNotificationText(std::string text) {
    engine::GameObject& panel = puzzle_.praisePanel.get("Appreciation");
    panel.setActive(true);
    puzzle::labelOf(panel).text = std::move(text);
    puzzle_.callAfter(kNoticeSeconds, "hideNotification", [this] { hideNotification(); });
}

void WordJudge::hideNotification() { puzzle_.praisePanel.get("Appreciation").setActive(false); }

void WordJudge::scaleBackToNormal() {
    puzzle_.makeWord.get("MakeWord").setLocalScale({1, 1});
    puzzle_.callAfter(0.3f, "setTextToNormal", [this] { setTextToNormal(); });
    if (!puzzle_.session().answersLeft.empty() && !puzzle_.grid().isFull())
        puzzle_.swipe().addListener();
    else
        puzzle_.levelEnd().endOnce();
}

void WordJudge::setTextToNormal() {
    if (!puzzle_.isDragging && !puzzle_.session().answersLeft.empty()) puzzle_.currentText.get("currentText").text.clear();
}
