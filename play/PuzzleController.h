#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "play/PuzzleSession.h"
#include "state/LoadedLevel.h"

namespace engine {
class World;
class Image;
class TextLabel;
}  // namespace engine

namespace platform {
class Store;
}

class SwipeLine;

// The puzzle screen's controller. The level lists (wheelLetters, gridMatrix, ansPos,
// extraWords, from state::LoadedLevel) are class-level: a level is loaded into them on one
// screen and the puzzle screen reads them when it starts.
//
// One class, its member functions spread by topic: PuzzleControllerStartup.cpp (start-up and reset),
// PuzzleControllerWheel.cpp, PuzzleControllerGrid.cpp, PuzzleControllerSwipe.cpp (input switch and line),
// PuzzleControllerWordCheck.cpp, PuzzleControllerHints.cpp, PuzzleControllerLevelEnd.cpp.
class PuzzleController : public engine::Component, public state::LoadedLevel {
public:
    // This world's puzzle controller: null when no puzzle screen is up.
    static engine::Ref<PuzzleController>& of(engine::World& world);
    // The state that outlives the puzzle screen (the answers left, the tiles, the swipe).
    PuzzleSession& session() const;

    // ---- per puzzle screen
    std::vector<std::string> doneWordsArray;
    std::vector<std::string> doneExtraWords;
    std::vector<std::string> singleHintLetters;
    std::vector<std::string> singleHintPos;
    std::int32_t hintCursor = 0;
    std::vector<engine::ObjectRef> allVisibleGrids;  // the cells this level uses
    std::vector<engine::ObjectRef> slotMarkers;      // slot markers "B_1", "B_2", ...
    std::int32_t totalPoints = 0;
    std::vector<std::string> layouts3{"1_5_6", "7_8_2"};
    std::vector<std::string> layouts4{"1_2_3_4"};
    std::vector<std::string> layouts5{"1_9_10_11_12"};
    std::vector<std::string> layouts6{"1_2_14_13_15_16"};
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
    // Refits the grid when the window's shape, or the room a shown banner takes at its
    // bottom, has changed (PuzzleControllerGrid.cpp).
    void update() override;

    // ---- start-up and reset (PuzzleControllerStartup.cpp)
    void setLevel();
    void setAllValues();
    void getAnswersFromXML();
    void setLvlNo();
    // The top bar's title of a level: its category's name and its number.
    static std::string levelTitle(std::int32_t category, std::int32_t level);
    void resetData();
    void resetPuzzleData();
    void clearLevel();
    // The whole reset before leaving the level.
    void resetWholeGame();

    // ---- letter wheel (PuzzleControllerWheel.cpp)
    void makeTiles();
    void shuffleLetters(std::vector<std::string>& ts);
    void shuffleTiles();
    void tweenMove(engine::ObjectRef GO, engine::Vec3 stpt, engine::Vec3 enpt);

    // ---- crossword grid (PuzzleControllerGrid.cpp)
    void setGrid();
    void fallingEffect(engine::ObjectRef go);
    // Scales and places the grid holder so that the used cells fill the free room (drawing and
    // taps follow). Run when the level starts and again whenever the window's shape changes;
    // a slide-in under way then ends on the new place.
    void fitGridToRoom();
    // Draws the swiped word and the praise in the middle of the band between the grid's bottom
    // (world units) and the wheel; `unit`: world units per design pixel.
    void centreWordInBand(float gridBottom, float unit);
    void findWordInGrid(const std::string& ans, bool multi);
    void tweenGrid(const std::string& ansArr, const std::string& word, std::int32_t index);
    void scaleBackToNormal();
    void setTextToNormal();

    // ---- input switch and connecting line (PuzzleControllerSwipe.cpp)
    void removeListener();
    void addListener();
    void removeLineOnMouseMove();
    void clearAllLines();
    void setLineColor(std::string str);
    void clearLine();
    void clearColor();

    // ---- word check (PuzzleControllerWordCheck.cpp)
    void checkWord(std::string str);
    bool doneByHint(const std::string& ans);
    bool isDoneGridHint(const std::string& ansArr);
    std::vector<std::string>& shuffledList(std::vector<std::string>& aList);
    void setNotificationText(std::string str);
    // The praise for a found answer: sized by the word's length and the answers found in a
    // row (`streak`, this one included), the first of that size in the shuffled list.
    static const std::string& praiseFor(const std::string& word, int streak, const std::vector<std::string>& shuffled);
    void hideNotification();

    // ---- hints (PuzzleControllerHints.cpp)
    // The letter-hint lists from the answer entries: one letter and its cell per position.
    void getSingleHint();
    // Letter hint, 30 coins: the next hidden cell in answer order.
    void showHint();
    void showSingleHint();
    // Word hint, 60 coins: the first answer not yet complete, whole.
    void showWordHint();
    void closeNotEnoughCoins();

    // ---- level end (PuzzleControllerLevelEnd.cpp)
    // The level-complete panel and the bookkeeping of a finished level.
    engine::Routine showLevelPanel();
    // The level panel's motion (drawing only): its stars one by one, its bar from before.
    // `hold`: seconds the panel stays unseen first, while the finished grid celebrates.
    void showPanelMotion(std::int32_t barBefore, std::int32_t barNow, float hold = 0);
    // Coins fly from the counter to a hint button once the hint is paid (drawing only).
    void flyPaidCoins(const engine::ObjectRef& to);
    // Every used cell shows a letter (a level with no used cell counts as full).
    bool isGameOver() const;
    // The bonus coins fly from the panel, then the next level or the level selection loads.
    engine::Routine collectCoins();
    engine::Routine collectCoinsLevels();
    // The level-complete panel's buttons.
    void loadNextLevel();
    void goBack();
    void loadScene();
    void rateUs();

    // Adds 2 to "experience" (2 when missing) and 2 to "DailyInteligence"; saves.
    static void updateExperience(platform::Store& store);
    // Its writes without the save, for the level end's one save.
    static void writeExperience(platform::Store& store);

    // Ends the level for a way out (a panel button, the back button or key): true the first
    // time; false once a way out has been taken, so a second click, a second finger or a back
    // key during the bonus flight does nothing.
    bool beginLeaving();
    bool leaving() const { return leaving_; }

private:
    // Position in the letter-hint lists of the next hidden cell, from hintCursor on;
    // none when every listed cell shows a letter.
    std::optional<std::size_t> nextHiddenHint();
    // Starts the level-end routine once: when no answer is left or the grid is full.
    void endLevelIfComplete();
    // The finished level is the furthest unlocked one of the category it was loaded from.
    bool isFurthestLevel();
    // Ledger and level data for the level after this one (the same one after the last).
    void moveToNextLevel();
    // Loads the screen, after the bonus flight when this level filled the progress bar.
    void leaveTo(const char* screen);
    engine::Routine flyBonusThenLoad(std::string screen);
    // The level a move on loads: the next one, or this one again after the category's last.
    std::int32_t nextLevelNumber() const;

    bool leaving_ = false;
    int answerStreak_ = 0;  // answers found since the last wrong word

    // ---- the found word's motion (drawing only; FoundWordMotion)
    // Where the next revealed word's letters fly from: the k-th letter from the k-th place
    // (the last place for the rest), drawn at `flightFontSize_` world units there. Taken by
    // the next reveal; none: the cells only pop.
    void flyNextWordFrom(std::vector<engine::Vec3> places, float fontSize, std::string landingSound = {});
    std::vector<engine::Vec3> flightFrom_;
    float flightFontSize_ = 0;
    std::string flightSound_;
    // The engine time the last letter flying lands; the finished grid celebrates after it.
    double lettersLandAt_ = 0;
    // When the finished grid's celebration ends; the level's panel is drawn from then.
    double celebrationEndsAt_ = 0;
    // Letters of the cells that were empty before the reveal fly; the others pop.
    void revealMotion(const std::vector<engine::ObjectRef>& cells, const std::vector<bool>& wereEmpty);
    void celebrateFinishedGrid();
    // A cell whose letter was bought looks so until its word is found.
    void markHinted(engine::GameObject& cell);

    // What the grid was last fitted for: the camera's view of the window (with the room a
    // banner takes at its bottom), and the holder's place then (anything moving the holder, as
    // the slide-in does, is off it by its own part).
    struct GridView {
        engine::Vec2 visibleMin, visibleMax, viewport;
        float pixelsPerUnit = 0;
        float bottomInset = 0;  // banner and bottom safe band
        float safeTop = 0;
        friend bool operator==(const GridView&, const GridView&) = default;
    };
    GridView gridView() const;
    std::optional<GridView> gridFittedFor_;
    engine::Vec2 gridPlace_{};

    // clearAllLines with a choice: the extra-word notice stays up for its own hide.
    void finishSwipe(bool hideNotice);
    void setInput(bool on);
    // Tile moves of a shuffle still under way; input stays off until the last one lands.
    int shuffleMovesLeft_ = 0;
};
