#include "sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Log.h"

namespace sdl {

namespace {
// Half the mixer's full volume: the music stays under the effects.
constexpr int kMusicVolume = MIX_MAX_VOLUME / 2;
constexpr int kFadeInMs = 800;
constexpr int kFadeOutMs = 400;
}  // namespace

SdlAudioOutput::SdlAudioOutput(platform::Log& log, Opening opening) : log_(log) {
    if (opening == Opening::Now) openDevice();
}

void SdlAudioOutput::openDevice() {
    if (tried_) return;
    tried_ = true;
    // Its own subsystem start: a machine without sound must not stop the window from opening.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.write(std::string("audio: no sound device, effects and music are silent (") + SDL_GetError() + ")");
        return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
        log_.write(std::string("audio: no sound device, effects and music are silent (") + Mix_GetError() + ")");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(1);
    Mix_VolumeMusic(kMusicVolume);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (open_) {
        Mix_HaltChannel(-1);
        // Halted first: freeing a track that fades out would wait for the fade.
        Mix_HaltMusic();
        for (auto& [file, c] : chunks_)
            if (c != nullptr) Mix_FreeChunk(c);
        for (auto& [file, m] : tracks_)
            if (m != nullptr) Mix_FreeMusic(m);
        if (leaveOpen_) return;
        Mix_CloseAudio();
    }
    if (subsystem_ && !leaveOpen_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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


Mix_Music* SdlAudioOutput::track(const std::string& trackName, const std::string& file) {
    if (auto it = tracks_.find(file); it != tracks_.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(file.c_str());
    if (m == nullptr)
        log_.write("audio: music '" + trackName + "' could not be loaded from " + file + ": " +
                   Mix_GetError());
    tracks_[file] = m;
    return m;
}

void SdlAudioOutput::playMusicLoop(const std::string& trackName, const std::string& file) {
    if (!open_ || file.empty()) return;
    Mix_Music* m = track(trackName, file);
    if (m == nullptr) return;
    const bool fadingOut = Mix_FadingMusic() == MIX_FADING_OUT;
    if (m == current_ && Mix_PlayingMusic() != 0 && !fadingOut) return;  // already on
    // SDL_mixer would wait for a fade-out to end before starting; cut its quiet rest instead,
    // so the frame is never held up.
    if (fadingOut) Mix_HaltMusic();
    if (Mix_FadeInMusic(m, -1, kFadeInMs) != 0) {
        log_.write("audio: music '" + trackName + "' could not be played: " + Mix_GetError());
        current_ = nullptr;
        return;
    }
    current_ = m;
    ++musicStarts_;
    if (paused_) Mix_PauseMusic();
}

void SdlAudioOutput::stopMusic() {
    current_ = nullptr;
    if (!open_ || Mix_PlayingMusic() == 0) return;
    // A held track would hold its fade too: it goes at once.
    if (paused_) Mix_HaltMusic();
    else if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kFadeOutMs);
}

void SdlAudioOutput::pauseMusic() {
    paused_ = true;
    if (open_) Mix_PauseMusic();
}

void SdlAudioOutput::resumeMusic() {
    paused_ = false;
    if (open_) Mix_ResumeMusic();
}

}  // namespace sdl
