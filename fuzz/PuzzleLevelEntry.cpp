// Fuzzing entry: a level file of arbitrary text loaded as the level selection loads it, then
// the real puzzle screen started on it and played: swipes over the tiles, both hints and a
// shuffle. Whatever the level holds, the game may log an error but must not crash.
#include <exception>
#include <memory>
#include <string>

#include "content/ReadXML.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzWorld.h"
#include "play/GamePlayController.h"
#include "progress/SavedKeys.h"
#include "shared/ScreenNames.h"

namespace fuzzing {

namespace {

void frames(FuzzWorld& fw, int n) {
    for (int i = 0; i < n; ++i) fw.world().step(1.0f / 60.0f);
}

// Presses the first tile, glides over the others, lifts the finger.
void swipeAll(FuzzWorld& fw) {
    engine::World& w = fw.world();
    bool down = false;
    for (const engine::ObjectRef& tile : GamePlayController::BlockArray) {
        if (!tile) continue;
        const engine::Vec2 at = w.camera().worldToScreen(tile.get().position());
        if (!down)
            w.input().pointerDown(0, at);
        else
            w.input().pointerMove(0, at);
        down = true;
        frames(fw, 2);
    }
    if (down) w.input().pointerUp(0);
    frames(fw, 2);
}

}  // namespace

void puzzleLevel(std::string_view input) {
    FuzzWorld fw(WW_ASSET_DIR);
    fw.store.setInt(progress::keys::Coins.name, 1000);
    fw.store.setString(progress::keys::Sfx.name, progress::kOn);
    engine::World& w = fw.world();
    ReadXML& reader = w.createObject("LevelReader")->addComponent<ReadXML>();
    reader.xmlFile =
        std::make_shared<engine::TextAsset>(engine::TextAsset{"levels", std::string(input)});
    try {
        ReadXML::loadLevel(1, 1);
    } catch (const std::exception&) {
        return;  // the level selection stops there too
    }
    w.loadScreenNow(screens::kPuzzle);
    if (w.currentScreen() != screens::kPuzzle)
        throw Broken("the puzzle screen did not load: " +
                     (fw.log.lines().empty() ? std::string("?") : fw.log.lines().back()));
    frames(fw, 40);
    swipeAll(fw);
    GamePlayController* game = GamePlayController::Instance.tryGet();
    if (game == nullptr) return;
    for (const char* op : {"ShowHint", "ShowMultiHint", "shuffel", "ShowHint"}) {
        w.guard(op, [&] { w.callOperation(*game, op); });
        frames(fw, 15);
    }
    swipeAll(fw);
    frames(fw, 60);
}

}  // namespace fuzzing
