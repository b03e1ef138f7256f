#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"

namespace platform {
class Store;
}

// The game's background music: the track "music" loops while the "Music" setting is
// anything but "Off" (a missing key plays, as the switches show it). It lives beside the
// effects player on the kept sound object: the first one created in a world is kept for the
// world's whole run (World::live<MusicController>()), so screen loads never restart the
// track; a copy on a later screen removes its own object at once, as the effects player does.
//
// It reads the setting every frame (the store is in memory), so a switch turns the music
// off or on in the frame of its click, whichever screen holds the switch.
class MusicController : public engine::Component {
public:
    engine::SoundRef musicClip;
    // The output was told to play, and has not been told to stop since.
    bool playing = false;
    // ... while the track had no file yet: told again once it has one.
    bool playingWithoutFile = false;

    void onCreated() override;
    void start() override;
    void update() override;
    void onDestroyed() override;

    // True unless the store holds exactly "Off" under "Music".
    static bool musicWanted(const platform::Store& store);

private:
    bool live() const;
    void follow();
};
