// The crossword grid: the cells a level uses, the slide-in, and the reveal of an answer.
#include <string>

#include "common/Split.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "platform/Log.h"
#include "play/GamaDataHandler.h"
#include "play/GamePlayController.h"
#include "play/PuzzleParts.h"

namespace {
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr float kSlideDistance = 9.0f;  // world units, from the left
constexpr float kSlideSeconds = 1.0f;
// A found word's cells pop in turn (drawing only).
constexpr float kPopSeconds = 0.22f;
// These three match FoundWordMotion's kPopSeconds, kPopFrom and kStagger but are separate
// constants; change both sets to keep the pops alike.
constexpr float kPopFrom = 0.6f;
constexpr float kPopStagger = 0.06f;
}  // namespace

void GamePlayController::setGrid() {
    for (std::size_t i = 0; i < gridMatrix.size(); ++i) {
        // gridMatrix and gridArray run in parallel: token i belongs to cell i, and at() throws if
        // there are more tokens than cells.
        engine::GameObject& cell = gridArray.at(i).get("grid cell");
        engine::TextLabel& label = puzzle::labelOf(cell);
        label.text.clear();
        if (gridMatrix[i] == "~") {
            cell.setActive(false);
            continue;
        }
        label.color = kBlack;
        // isGameOver() looks only at this list, so "~" cells, switched off with empty labels,
        // never hold up the end of the level.
        allVisibleGrids.push_back(cell.ref());
        puzzle::partOf<engine::Image>(cell, "Image").color.a = 1;
    }
    fallingEffect(world().find("BlocksPAllet"));
}

void GamePlayController::fallingEffect(engine::ObjectRef go) {
    engine::GameObject& holder = go.get("BlocksPAllet");
    // The present position is taken as the place to return to, so the holder must be at rest when
    // this is called.
    const engine::Vec3 home = holder.position();
    holder.setPosition({home.x - kSlideDistance, home.y, home.z});
    world().tweens().moveX(go, home.x, kSlideSeconds);
}

void GamePlayController::findWordInGrid(const std::string& ans, bool multi) {
    for (const std::string& entry : ansPos) {
        if (puzzle::answerWord(entry) != ans) continue;
        // Only the first matching entry is revealed, and an answer without one changes nothing.
        // The last argument just reaches tweenGrid()'s log line; the whole word is written either
        // way.
        tweenGrid(puzzle::answerCells(entry), ans,
                  multi ? static_cast<std::int32_t>(ans.size()) : LocalHintCounter);
        return;
    }
}

void GamePlayController::tweenGrid(const std::string& ansArr, const std::string& word,
                                   std::int32_t index) {
    world().log().write("tweenGrid " + word + " " + std::to_string(index));
    const engine::PictureRef done = GamaDataHandler::instance.get("GamaDataHandler.instance").doneSprite;
    const std::vector<std::string> cells = common::splitAt(ansArr, ',');
    for (std::size_t k = 0; k < cells.size(); ++k) {
        engine::GameObject& cell = puzzle::named(world(), cells[k]);
        puzzle::partOf<engine::Image>(cell, "Image").picture = done;
        engine::TextLabel& label = puzzle::labelOf(cell);
        // The k-th cell takes the k-th letter, so an entry may not list more cells than the word
        // has letters: at() would throw.
        label.text = puzzle::upper(std::string(1, word.at(k)));
        label.color = kBlack;
        // The letters are there at once; the cells only pop, one after another.
        world().tweens().lookScale(cell.ref(), 1, kPopSeconds).from(kPopFrom).setDelay(kPopStagger * static_cast<float>(k))
            .setEase(engine::Ease::OutBack);
    }
}

void GamePlayController::scalseBackToNormal() {
    MakeWord.get("MakeWord").setLocalScale({1, 1});
    invoke("SetTextToNormal", 0.3f);
    // The level goes on only while answers remain and some visible cell is empty; either an empty
    // list or a full grid ends it.
    if (!WordsArray.empty() && !isGameOver()) {
        AddListener();
    } else if (!isGameCompleted) {
        // Input goes off before the panel's delay begins. showPannel() sets isGameCompleted, which
        // keeps a later AddListener() from turning input on again and this branch from starting a
        // second panel.
        RemoveListener();
        startRoutine(showPannel());
    }
}

void GamePlayController::SetTextToNormal() {
    // Runs 0.3 seconds after the word, when a new swipe may be under way, so its text is spared;
    // after the last answer the word stays up.
    if (!isDragging && !WordsArray.empty()) currentText.get("currentText").text.clear();
}
