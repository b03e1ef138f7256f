#include "sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Log.h"

namespace sdl {

SdlAudioOutput::SdlAudioOutput(platform::Log& log) : log_(log) {
    // Its own subsystem start: a machine without sound must not stop the window from opening.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.write(std::string("audio: no sound device, effects are silent (") + SDL_GetError() + ")");
        return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
        log_.write(std::string("audio: no sound device, effects are silent (") + Mix_GetError() + ")");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(1);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [file, c] : chunks_)
            if (c != nullptr) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::stop() {
    if (open_) Mix_HaltChannel(kChannel);
}

Mix_Chunk* SdlAudioOutput::chunk(const std::string& clipName, const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (c == nullptr)
        log_.write("audio: sound '" + clipName + "' could not be loaded from " + file + ": " +
                   Mix_GetError());
    chunks_[file] = c;
    return c;
}

void SdlAudioOutput::playOnce(const std::string& clipName, const std::string& file) {
    if (!open_ || file.empty()) return;
    if (Mix_Chunk* c = chunk(clipName, file)) Mix_PlayChannel(kChannel, c, 0);
}

}  // namespace sdl
