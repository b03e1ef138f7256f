// The page's questions to the running game, answered in CSS pixels of the canvas (what touch
// events carry). Each answer is JSON, valid until the next question.
#include <emscripten.h>

#include <string>

#include "app/PageProbe.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LetterTiles.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "platform/Store.h"
#include "sdl/Letterbox.h"
#include "sdl/SdlWindow.h"

namespace {
engine::World* probedWorld = nullptr;
const sdl::SdlWindow* probedWindow = nullptr;
std::string answer;

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

// A point of the world as CSS pixels: world -> design frame -> output pixels -> window points.
std::string cssPoint(engine::Vec3 worldPoint) {
    const sdl::Letterbox& box = probedWindow->letterbox();
    const engine::Vec2 output = box.referenceToOutput(probedWorld->camera().worldToScreen(worldPoint));
    const float x = output.x * static_cast<float>(box.windowWidth()) / static_cast<float>(box.outputWidth());
    const float y = output.y * static_cast<float>(box.windowHeight()) / static_cast<float>(box.outputHeight());
    return "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y);
}
}  // namespace

namespace app {

std::unique_ptr<PageProbe> PageProbe::attach(engine::World& world, const sdl::SdlWindow& window) {
    probedWorld = &world;
    probedWindow = &window;
    return std::unique_ptr<PageProbe>(new PageProbe());
}

PageProbe::~PageProbe() {
    probedWorld = nullptr;
    probedWindow = nullptr;
}

}  // namespace app

// {"x":..,"y":..} of the active object of that name, or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ww_probe_object(const char* name) {
    answer = "null";
    if (probedWorld == nullptr || name == nullptr) return answer.c_str();
    const engine::ObjectRef o = probedWorld->find(name);
    if (const engine::GameObject* found = o.tryGet()) answer = "{" + cssPoint(found->position()) + "}";
    return answer.c_str();
}

// [{"letter":"A","x":..,"y":..}, ...]: the tiles as a swipe of a script finds them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ww_probe_tiles() {
    answer = "[";
    if (probedWorld != nullptr) {
        for (const engine::ObjectRef& tile : engine::tilesOnShow(*probedWorld)) {
            const engine::GameObject& o = tile.get("tile");
            const auto* area = o.getComponent<engine::CircleArea>();
            const engine::Vec2 c = area != nullptr ? area->worldCenter() : o.position().xy();
            if (answer.size() > 1) answer += ",";
            answer += "{\"letter\":" + quoted(engine::tileLetter(o)) + "," + cssPoint({c.x, c.y, 0}) + "}";
        }
    }
    answer += "]";
    return answer.c_str();
}

// The name of the screen on show.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ww_probe_screen() {
    answer = probedWorld != nullptr ? quoted(probedWorld->currentScreen()) : "null";
    return answer.c_str();
}

// A saved key as the game reads it: an integer, or (for a text key) the text; null when the
// store has no such key.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ww_probe_saved(const char* key, int isText) {
    answer = "null";
    if (probedWorld == nullptr || key == nullptr || !probedWorld->store().hasKey(key)) return answer.c_str();
    const platform::Store& store = probedWorld->store();
    answer = isText != 0 ? quoted(store.getString(key)) : std::to_string(store.getInt(key));
    return answer.c_str();
}
