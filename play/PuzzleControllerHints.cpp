// Hints bought with coins: one letter (30) or one whole answer (60).
#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/Split.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "play/PuzzleHud.h"
#include "play/PuzzleController.h"
#include "play/PuzzleParts.h"
#include "play/HintPayment.h"
#include "sound/SoundEffects.h"

namespace {

constexpr std::int32_t kLetterHintCost = 30;
constexpr std::int32_t kWordHintCost = 60;
constexpr float kGrowSeconds = 0.2f;
// A bought hint's coins leave the counter for its button (drawing only: paid already).
constexpr int kPaidCoins = 3;
constexpr float kPaidCoinSeconds = 0.35f;
constexpr float kPaidCoinStagger = 0.06f;

bool shows(engine::World& world, const std::string& cellName) {
    return !puzzle::labelOf(puzzle::named(world, cellName)).text.empty();
}

void eraseFirst(std::vector<std::string>& list, const std::string& word) {
    const auto it = std::find(list.begin(), list.end(), word);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void PuzzleController::getSingleHint() {
    for (const std::string& entry : ansPos) {
        const std::string word = puzzle::answerWord(entry);
        const std::vector<std::string> cells = common::splitAt(puzzle::answerCells(entry), ',');
        // The two lists must stay parallel, or every later hint would write the wrong letter.
        if (cells.size() != word.size())
            throw std::invalid_argument("answer entry \"" + entry + "\" names " +
                                        std::to_string(cells.size()) + " cells for " +
                                        std::to_string(word.size()) + " letters");
        for (char letter : word) singleHintLetters.emplace_back(1, letter);
        singleHintPos.insert(singleHintPos.end(), cells.begin(), cells.end());
    }
}

std::optional<std::size_t> PuzzleController::nextHiddenHint() {
    if (hintCursor < 0)
        throw std::out_of_range("LocalHintCounter is " + std::to_string(hintCursor));
    for (auto i = static_cast<std::size_t>(hintCursor); i < singleHintPos.size(); ++i)
        if (!shows(world(), singleHintPos[i])) return i;
    return std::nullopt;
}

void PuzzleController::showHint() {
    SoundEffects::playEffect(world(), "Click");
    // A full grid has no letter to sell: refused before the payment, not after it.
    if (!nextHiddenHint()) return;
    if (!HintPayment::payForHint(world(), kLetterHintCost)) {
        notEnoughCoinsPanel.get("EnoughCoinPanel").setActive(true);
        return;
    }
    showSingleHint();
    PuzzleHud::of(world()).get("PuzzleHud").setCoinText();
    flyPaidCoins(hintBtn);
}

void PuzzleController::flyPaidCoins(const engine::ObjectRef& to) {
    engine::World& w = world();
    const engine::ObjectRef from = w.find("CoinIcon");
    const engine::ObjectRef canvas = w.find("Canvas");
    if (!from || !canvas || !to.alive() || !coinPrefab) return;
    for (int k = 0; k < kPaidCoins; ++k) {
        const engine::ObjectRef coin = w.instantiate(coinPrefab, canvas);
        coin->setName("PaidCoin");
        coin->setPosition(from->position());
        w.tweens()
            .move(coin, to->position(), kPaidCoinSeconds)
            .setDelay(kPaidCoinStagger * static_cast<float>(k))
            .setEase(engine::Ease::InQuad)
            .onComplete([&w, coin] { w.destroy(coin); });
    }
}

void PuzzleController::showSingleHint() {
    SoundEffects::playEffect(world(), "Click");
    // Past the end of the lists is an error here; showHint checks first.
    auto i = static_cast<std::size_t>(std::max(hintCursor, 0));
    while (shows(world(), singleHintPos.at(i))) hintCursor = static_cast<std::int32_t>(++i);

    engine::GameObject& cell = puzzle::named(world(), singleHintPos.at(i));
    // Upper case, as a found answer writes its letters.
    puzzle::labelOf(cell).text = puzzle::upper(singleHintLetters.at(i));
    puzzle::partOf<engine::Image>(cell, "Image").picture =
        PuzzleHud::of(world()).get("PuzzleHud").doneSprite;
    markHinted(cell);
    // The bought letter flies in from the hint button.
    if (const engine::GameObject* button = hintBtn.tryGet()) flyNextWordFrom({button->position()}, 0, "Hint");
    revealMotion({cell.ref()}, {true});
    endLevelIfComplete();
}

void PuzzleController::endLevelIfComplete() {
    if ((session().answersLeft.empty() || isGameOver()) && !isGameCompleted) {
        removeListener();
        startRoutine(showLevelPanel());
    }
}

void PuzzleController::showWordHint() {
    SoundEffects::playEffect(world(), "Click");
    // The answer this hint reveals: the first one not complete in the grid already. Without
    // one there is nothing to sell, and the hint is refused before the payment.
    const auto open = std::find_if(session().answersLeft.begin(), session().answersLeft.end(),
                                   [this](const std::string& w) { return !doneByHint(w); });
    if (open == session().answersLeft.end()) return;
    if (!HintPayment::payForHint(world(), kWordHintCost)) {
        notEnoughCoinsPanel.get("EnoughCoinPanel").setActive(true);
        return;
    }
    const std::string word = *open;

    // The display shows the word that the grid reveals (the first answer may already be
    // complete through letter hints; then it is not the one revealed).
    puzzle::partOf<engine::TextLabel>(makeWord.get("MakeWord"), "text label").text = word;
    const engine::Ref<PuzzleController> self = refAs<PuzzleController>();
    world().tweens().scale(makeWord, {1.5f, 1.5f}, kGrowSeconds).onComplete([self] {
        if (PuzzleController* c = self.tryGet()) c->scaleBackToNormal();
    });

    // Answers complete already, from the front, count as found.
    while (!session().answersLeft.empty() && doneByHint(session().answersLeft.front())) {
        doneWordsArray.push_back(session().answersLeft.front());
        session().answersLeft.erase(session().answersLeft.begin());
    }
    // The word's letters fly in from the word-hint button.
    if (const engine::ObjectRef button = world().find("WordHintBtn")) flyNextWordFrom({button->position()}, 0, "Hint");
    findWordInGrid(word, false);
    doneWordsArray.push_back(word);
    eraseFirst(session().answersLeft, word);
    // The level is won: from here to its panel no way out is taken (the back arrow and the
    // back key alike), as after a last answer swiped.
    if (session().answersLeft.empty() || isGameOver()) removeListener();
    PuzzleHud::of(world()).get("PuzzleHud").setCoinText();
    flyPaidCoins(world().find("WordHintBtn"));
}

void PuzzleController::closeNotEnoughCoins() { notEnoughCoinsPanel.get("EnoughCoinPanel").setActive(false); }
