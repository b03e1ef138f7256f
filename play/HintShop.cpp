#include "play/HintShop.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/Split.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "play/HintPayment.h"
#include "play/PuzzleController.h"
#include "play/PuzzleHud.h"
#include "play/PuzzleParts.h"
#include "sound/SoundEffects.h"
#include "state/LoadedLevel.h"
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

engine::World& HintShop::world() const { return puzzle_.world(); }

void HintShop::getSingleHint() {
    for (const std::string& entry : puzzle_.loadedLevel().ansPos) {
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

std::optional<std::size_t> HintShop::nextHiddenHint() {
    if (puzzle_.hintCursor < 0)
        throw std::out_of_range("LocalHintCounter is " + std::to_string(puzzle_.hintCursor));
    for (auto i = static_cast<std::size_t>(puzzle_.hintCursor); i < singleHintPos.size(); ++i)
        if (!shows(world(), singleHintPos[i])) return i;
    return std::nullopt;
}

void HintShop::showHint() {
    SoundEffects::playEffect(world(), "Click");
    // A full grid has no letter to sell: refused before the payment, not after it.
    if (!nextHiddenHint()) return;
    if (!HintPayment::payForHint(world(), kLetterHintCost)) {
        puzzle_.notEnoughCoinsPanel.get("EnoughCoinPanel").setActive(true);
        return;
    }
    showSingleHint();
    PuzzleHud::of(world()).get("PuzzleHud").setCoinText();
    flyPaidCoins(puzzle_.hintBtn);
}

void HintShop::flyPaidCoins(const engine::ObjectRef& to) {
    engine::World& w = world();
    const engine::ObjectRef from = w.find("CoinIcon");
    const engine::ObjectRef canvas = w.find("Canvas");
    if (!from || !canvas || !to.alive() || !puzzle_.coinPrefab) return;
    for (int k = 0; k < kPaidCoins; ++k) {
        const engine::ObjectRef coin = w.instantiate(puzzle_.coinPrefab, canvas);
        coin->setName("PaidCoin");
        coin->setPosition(from->position());
        w.tweens()
            .move(coin, to->position(), kPaidCoinSeconds)
            .setDelay(kPaidCoinStagger * static_cast<float>(k))
            .setEase(engine::Ease::InQuad)
            .onComplete([&w, coin] { w.destroy(coin); });
    }
}

void HintShop::showSingleHint() {
    SoundEffects::playEffect(world(), "Click");
    // Past the end of the lists is an error here; showHint checks first.
    auto i = static_cast<std::size_t>(std::max(puzzle_.hintCursor, 0));
    while (shows(world(), singleHintPos.at(i))) puzzle_.hintCursor = static_cast<std::int32_t>(++i);

    engine::GameObject& cell = puzzle::named(world(), singleHintPos.at(i));
    // Upper case, as a found answer writes its letters.
    puzzle::labelOf(cell).text = puzzle::upper(singleHintLetters.at(i));
    puzzle::partOf<engine::Image>(cell, "Image").picture =
        PuzzleHud::of(world()).get("PuzzleHud").doneSprite;
    puzzle_.grid().markHinted(cell);
    // The bought letter flies in from the hint button.
    if (const engine::GameObject* button = puzzle_.hintBtn.tryGet()) puzzle_.grid().flyNextWordFrom({button->position()}, 0, "Hint");
    puzzle_.grid().revealMotion({cell.ref()}, {true});
    puzzle_.levelEnd().endIfComplete();
}

void HintShop::showWordHint() {
    SoundEffects::playEffect(world(), "Click");
    std::vector<std::string>& answersLeft = puzzle_.session().answersLeft;
    // The answer this hint reveals: the first one not complete in the grid already. Without
    // one there is nothing to sell, and the hint is refused before the payment.
    const auto open = std::find_if(answersLeft.begin(), answersLeft.end(),
                                   [this](const std::string& w) { return !puzzle_.words().doneByHint(w); });
    if (open == answersLeft.end()) return;
    if (!HintPayment::payForHint(world(), kWordHintCost)) {
        puzzle_.notEnoughCoinsPanel.get("EnoughCoinPanel").setActive(true);
        return;
    }
    const std::string word = *open;

    // The display shows the word that the grid reveals (the first answer may already be
    // complete through letter hints; then it is not the one revealed).
    puzzle::partOf<engine::TextLabel>(puzzle_.makeWord.get("MakeWord"), "text label").text = word;
    const engine::Ref<PuzzleController> self = puzzle_.refAs<PuzzleController>();
    world().tweens().scale(puzzle_.makeWord, {1.5f, 1.5f}, kGrowSeconds).onComplete([self] {
        if (PuzzleController* c = self.tryGet()) c->words().scaleBackToNormal();
    });

    countCompleteAnswers();
    // The word's letters fly in from the word-hint button.
    if (const engine::ObjectRef button = world().find("WordHintBtn"))
        puzzle_.grid().flyNextWordFrom({button->position()}, 0, "Hint");
    puzzle_.grid().findWordInGrid(word, false);
    puzzle_.doneWordsArray.push_back(word);
    eraseFirst(answersLeft, word);
    // The level is won: from here to its panel no way out is taken (the back arrow and the
    // back key alike), as after a last answer swiped.
    if (answersLeft.empty() || puzzle_.grid().isFull()) puzzle_.swipe().removeListener();
    PuzzleHud::of(world()).get("PuzzleHud").setCoinText();
    flyPaidCoins(world().find("WordHintBtn"));
}

void HintShop::countCompleteAnswers() {
    std::vector<std::string>& answersLeft = puzzle_.session().answersLeft;
    while (!answersLeft.empty() && puzzle_.words().doneByHint(answersLeft.front())) {
        puzzle_.doneWordsArray.push_back(answersLeft.front());
        answersLeft.erase(answersLeft.begin());
    }
}

void HintShop::closeNotEnoughCoins() { puzzle_.notEnoughCoinsPanel.get("EnoughCoinPanel").setActive(false); }
