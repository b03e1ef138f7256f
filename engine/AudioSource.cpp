/*
 * Looks up the world's audio service at each call and keeps no pointer to it.
 */
#include "engine/AudioSource.h"

#include "engine/World.h"
#include "platform/AudioOutput.h"

namespace engine {

// Names no clip or source: the request goes to the output that the world's sources share.
void AudioSource::stop() {
    if (platform::AudioOutput* audio = world().services().audio) audio->stop();
}

void AudioSource::playOnce(const SoundRef& clip) {
    platform::AudioOutput* audio = world().services().audio;
    if (audio == nullptr || !clip) return;
    audio->playOnce(clip->name, clip->file.string());
}

}  // namespace engine
