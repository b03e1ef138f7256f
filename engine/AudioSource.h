#pragma once
#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {

// An audio output attached to an object: forwards to the world's audio service. Without
// one (no sound device, or a world built without audio) both calls do nothing.
class AudioSource : public Component {
public:
    void stop();
    // A null clip plays nothing.
    void playOnce(const SoundRef& clip);
};

}  // namespace engine
