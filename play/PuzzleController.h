#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "play/CrosswordGrid.h"
#include "play/HintShop.h"
#include "play/LetterWheel.h"
#include "play/LevelCompletion.h"
#include "play/PuzzleSession.h"
#include "play/SwipeInput.h"
#include "play/WordJudge.h"

namespace state {
struct LoadedLevel;
}
namespace engine {
class World;
class Image;
class TextLabel;
}  // namespace engine

// The puzzle screen's controller: it holds what the design gives the screen and the level's
// per-screen lists, starts the level and resets it on the way out, and hands the design's
// operations to its parts, one job each: the letter wheel, the swipe's input and line, the
// word check, the crossword grid, the hints and the level's end. The level lists are the
// world's (state::LoadedLevel): a level is loaded into them on one screen and the puzzle
// screen reads them when it starts.
class PuzzleController : public engine::Component {
public:
    // This world's puzzle controller: null when no puzzle screen is up.
    static engine::Ref<PuzzleController>& of(engine::World& world);
    // The state that outlives the puzzle screen (the answers left, the tiles, the swipe).
    PuzzleSession& session() const;
    // The world's lists of the level last loaded.
    state::LoadedLevel& loadedLevel() const;

    LetterWheel& wheel() { return wheel_; }
    SwipeInput& swipe() { return swipe_; }
    WordJudge& words() { return words_; }
    CrosswordGrid& grid() { return grid_; }
    const CrosswordGrid& grid() const { return grid_; }
    HintShop& hints() { return hints_; }
    LevelCompletion& levelEnd() { return levelEnd_; }

    // ---- per puzzle screen
    std::vector<std::string> doneWordsArray;
    std::vector<std::string> doneExtraWords;
    std::int32_t hintCursor = 0;  // where the next letter hint starts looking
    std::vector<std::string> appreciationWords{"Amazing", "Excellent!", "Nice Work", "Good",
                                               "Brilliant"};
    bool isDragging = false;  // a finger is down on a tile
    bool isProgressCompleted = false;
    bool isGameCompleted = false;  // the level-end routine has been started

    // ---- set by the screen design
    engine::Ref<engine::TextLabel> levelTxt;
    engine::Ref<engine::TextLabel> currentText;  // the word being swiped
    engine::ObjectRef makeWord;
    std::vector<engine::ObjectRef> gridArray;
    engine::Ref<engine::Image> bg;
    std::vector<engine::PictureRef> backgrounds;
    engine::ObjectRef praisePanel;  // notice panel; its first child carries the text
    engine::ObjectRef notEnoughCoinsPanel;
    engine::TemplateRef coinPrefab;
    engine::TemplateRef tilePrefab;
    engine::ObjectRef tileParent;
    engine::ObjectRef hintBtn;
    engine::ObjectRef shuffleBtn;
    engine::ObjectRef backBtn;
    std::vector<engine::ObjectRef> inputButtons;

    void onCreated() override;
    void start() override;
    void update() override;

    // ---- start-up and reset
    // The top bar's title of a level: its category's name and its number.
    static std::string levelTitle(std::int32_t category, std::int32_t level);
    // The whole reset before leaving the level: its tiles, lists and input.
    void resetWholeGame();

    // ---- the design's operations, each handed to its part
    void shuffleTiles() { wheel_.shuffleTiles(); }
    void removeListener() { swipe_.removeListener(); }
    void addListener() { swipe_.addListener(); }
    void removeLineOnMouseMove() { swipe_.removeLineOnMouseMove(); }
    void clearAllLines() { swipe_.clearAllLines(); }
    void setLineColor(std::string name) { swipe_.setLineColor(name); }
    void clearLine() { swipe_.clearLine(); }
    void clearColor() { swipe_.clearColor(); }
    void checkWord(std::string word) { words_.checkWord(std::move(word)); }
    void setNotificationText(std::string text) { words_.setNotificationText(std::move(text)); }
    void hideNotification() { words_.hideNotification(); }
    void scaleBackToNormal() { words_.scaleBackToNormal(); }
    void setTextToNormal() { words_.setTextToNormal(); }
    void showHint() { hints_.showHint(); }
    void showWordHint() { hints_.showWordHint(); }
    void closeNotEnoughCoins() { hints_.closeNotEnoughCoins(); }
    void loadNextLevel() { levelEnd_.loadNextLevel(); }
    void goBack() { levelEnd_.goBack(); }
    void loadScene() { levelEnd_.loadScene(); }
    void rateUs() { levelEnd_.rateUs(); }

private:
    void setLevelTitle();
    void loadAnswers();
    // The reset's steps: the session forgets the tiles and the swipe (the tiles go with the
    // screen; destroyTiles destroys any still listed), then the level's lists are emptied,
    // the wheel back to its stand-in letters.
    void forgetTiles();
    void destroyTiles();
    void clearLevel();

    LetterWheel wheel_{*this};
    SwipeInput swipe_{*this};
    WordJudge words_{*this};
    CrosswordGrid grid_{*this};
    HintShop hints_{*this};
    LevelCompletion levelEnd_{*this};
};
