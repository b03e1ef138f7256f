// Fuzzing entry: a level file of arbitrary text loaded as the level selection loads it, then
// the real puzzle screen started on it and played: swipes over the tiles, both hints and a
// shuffle. Whatever the level holds, the game may log an error but must not crash.
#include <exception>
#include <memory>
#include <string>

#include "content/LevelFile.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/ScreenLoader.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzWorld.h"
#include "play/PuzzleController.h"
#include "progress/SavedKeys.h"
#include "shared/ScreenNames.h"

namespace fuzzing {

namespace {

// Game time passes in long frames: the level's tweens and routines only need their time,
// and every frame costs the same whatever its length. A swipe still takes a frame per tile,
// since the line's end meets each tile's area in a frame of its own.
constexpr float kLongFrame = 0.5f;
constexpr float kShortFrame = 1.0f / 60.0f;

void wait(FuzzWorld& fw, float seconds) {
    for (float t = 0; t < seconds; t += kLongFrame) fw.world().step(kLongFrame);
}

void frames(FuzzWorld& fw, int n) {
    for (int i = 0; i < n; ++i) fw.world().step(kShortFrame);
}

// The screens' designs and pictures, read once for the whole run; a world only reads them.
engine::Resources& sharedResources() {
    static engine::Resources resources(WW_ASSET_DIR);
    return resources;
}

// Presses the first tile, glides over the others, lifts the finger.
void swipeAll(FuzzWorld& fw) {
    engine::World& w = fw.world();
    bool down = false;
    for (const engine::ObjectRef& tile : w.session<PuzzleSession>().wheelTiles) {
        if (!tile) continue;
        const engine::Vec2 at = w.camera().worldToScreen(tile.get().position());
        if (!down)
            w.input().pointerDown(0, at);
        else
            w.input().pointerMove(0, at);
        down = true;
        frames(fw, 1);
    }
    if (down) w.input().pointerUp(0);
    frames(fw, 1);
}

}  // namespace

void puzzleLevel(std::string_view input) {
    FuzzWorld fw(sharedResources());
    fw.store.setInt(progress::keys::Coins.name, 1000);
    fw.store.setString(progress::keys::Sfx.name, progress::kOn);
    engine::World& w = fw.world();
    LevelFile& reader = w.createObject("LevelReader")->addComponent<LevelFile>();
    reader.xmlFile =
        std::make_shared<engine::TextAsset>(engine::TextAsset{"levels", std::string(input)});
    try {
        LevelFile::loadLevel(w, 1, 1);
    } catch (const std::exception&) {
        return;  // the level selection stops there too
    }
    // The design is read and checked once per run; each input builds it afresh in its
    // new world, as loading the screen would.
    static const std::shared_ptr<const engine::ScreenDef> design = engine::ScreenLoader::read(
        sharedResources().root() / "screens" / (std::string(screens::kPuzzle) + ".xml"),
        FuzzWorld::registry(), sharedResources());
    if (!w.guard("build the puzzle screen", [&] { engine::ScreenLoader::build(w, *design); }))
        throw Broken("the puzzle screen did not load: " +
                     (fw.log.lines().empty() ? std::string("?") : fw.log.lines().back()));
    wait(fw, 0.5f);
    swipeAll(fw);
    PuzzleController* game = PuzzleController::of(w).tryGet();
    if (game == nullptr) return;
    for (const char* op : {"showHint", "showWordHint", "shuffleTiles", "showHint"}) {
        w.guard(op, [&] { w.callOperation(*game, op); });
        frames(fw, 1);
    }
    wait(fw, 0.5f);
    swipeAll(fw);
    wait(fw, 1.0f);
}

}  // namespace fuzzing
