/*
 * Flips the stored effects and music settings and keeps the switch pictures in step with them.
 * Each toggle plays its click under the old setting, then changes picture and stored value
 * together and saves. The panel's first display goes through showSwitches, which reads the same
 * two keys.
 */
#include "sound/SoundSwitches.h"

#include "engine/World.h"
#include "platform/Store.h"
#include "progress/SavedKeys.h"
#include "sound/SoundEffects.h"

namespace sound {

namespace {
const char* const kSfx = progress::keys::Sfx.name;
const char* const kMusic = progress::keys::Music.name;

void show(const engine::Ref<engine::Image>& image, const char* which,
          const engine::PictureRef& picture) {
    image.get(which).picture = picture;
}
}  // namespace

void toggleEffects(engine::World& world, const SwitchImages& images) {
    SoundEffects::playEffect(world, "Click");
    platform::Store& store = world.store();
    // The test is for "On", whereas music below is tested for "Off", so a missing key counts as
    // off for effects but as on for music.
    if (store.getString(kSfx) == progress::kOn) {
        show(images.sfxSwitch, "effects switch image", images.sfxOff);
        store.setString(kSfx, progress::kOff);
    } else {
        show(images.sfxSwitch, "effects switch image", images.sfxOn);
        store.setString(kSfx, progress::kOn);
    }
    store.save();
}

void toggleMusic(engine::World& world, const SwitchImages& images) {
    SoundEffects::playEffect(world, "Click");
    platform::Store& store = world.store();
    if (store.getString(kMusic) == progress::kOff) {
        show(images.musicSwitch, "music switch image", images.musicOn);
        store.setString(kMusic, progress::kOn);
    } else {
        show(images.musicSwitch, "music switch image", images.musicOff);
        store.setString(kMusic, progress::kOff);
    }
    store.save();
}

void showSwitches(platform::Store& store, const SwitchImages& images) {
    // Writing the value back turns a missing or unknown one into a plain "Off", which playEffect
    // then obeys.
    if (store.getString(kSfx) == progress::kOn) {
        show(images.sfxSwitch, "effects switch image", images.sfxOn);
        store.setString(kSfx, progress::kOn);
    } else {
        show(images.sfxSwitch, "effects switch image", images.sfxOff);
        store.setString(kSfx, progress::kOff);
    }
    store.save();
    // Music is only read here: a missing key shows the on picture and stays missing.
    const bool musicOff = store.getString(kMusic) == progress::kOff;
    show(images.musicSwitch, "music switch image", musicOff ? images.musicOff : images.musicOn);
    store.save();
}

}  // namespace sound
