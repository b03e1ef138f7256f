#pragma once
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"

namespace engine {
class World;
}
namespace platform {
class Store;
}

// The music and effects switches of the settings panels. The home screen (HomeController) and the
// puzzle screen (PuzzleHud) hold these six design references as a base and pass them in.
namespace sound {

struct SwitchImages {
    engine::Ref<engine::Image> musicSwitch;  // the music switch button's image
    engine::Ref<engine::Image> sfxSwitch;    // the effects switch button's image
    engine::PictureRef musicOn;
    engine::PictureRef musicOff;
    engine::PictureRef sfxOn;
    engine::PictureRef sfxOff;
};

// The six design fields of a component that holds the switches.
template <class T>
void addSwitchFields(engine::TypeBuilder<T>& type) {
    type.field("musicSwitch", &SwitchImages::musicSwitch)
        .field("sfxSwitch", &SwitchImages::sfxSwitch)
        .field("musicOn", &SwitchImages::musicOn)
        .field("musicOff", &SwitchImages::musicOff)
        .field("sfxOn", &SwitchImages::sfxOn)
        .field("sfxOff", &SwitchImages::sfxOff);
}

// Effects switch: clicks first (so turning effects off is heard and turning them on is
// silent), then "On" becomes "Off" and anything else, a missing key included, "On"; saves
// the world's store.
void toggleEffects(engine::World& world, const SwitchImages& images);

// Music switch: clicks, then "Off" becomes "On" and anything else "Off"; saves.
void toggleMusic(engine::World& world, const SwitchImages& images);

// At a screen's start: "Sfx" is rewritten as "On" when it is "On" and as "Off" otherwise;
// both switch pictures show the settings. Saves.
void showSwitches(platform::Store& store, const SwitchImages& images);

}  // namespace sound
