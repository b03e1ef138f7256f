#pragma once
#include <map>
#include <string>

#include "platform/AudioOutput.h"

struct Mix_Chunk;

namespace platform {
class Log;
}

namespace sdl {

// The effects output through SDL_mixer: one channel, so playing an effect after stop() cuts
// the one before. Clips are loaded once per file. Without a sound device it stays silent;
// that is said in one log line and is never an error.
class SdlAudioOutput final : public platform::AudioOutput {
public:
    explicit SdlAudioOutput(platform::Log& log);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void stop() override;
    void playOnce(const std::string& clipName, const std::string& file) override;

    bool open() const { return open_; }

private:
    static constexpr int kChannel = 0;
    // About 12 ms a buffer: effects start promptly, and closing (which lets SDL drain two
    // buffers) is quick.
    static constexpr int kChunkSamples = 512;
    Mix_Chunk* chunk(const std::string& clipName, const std::string& file);

    platform::Log& log_;
    bool subsystem_ = false;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null: could not be loaded
};

}  // namespace sdl
