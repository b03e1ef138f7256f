#pragma once
#include <map>
#include <string>

#include "platform/AudioOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {
class Log;
}

namespace sdl {

// The effects output through SDL_mixer: one channel, so playing an effect after stop() cuts
// the one before. Clips are loaded once per file. The music is SDL_mixer's music stream,
// quieter than the effects, looping, fading in and out briefly; a track is loaded once per
// file too. Without a sound device it all stays silent; that is said in one log line and is
// never an error.
class SdlAudioOutput final : public platform::AudioOutput {
public:
    // Later: silent until openDevice(), for a start that opens the device after its first
    // frame (a sound asked for before then is not played, as one whose file has not come).
    enum class Opening { Now, Later };
    explicit SdlAudioOutput(platform::Log& log, Opening opening = Opening::Now);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void stop() override;
    void playOnce(const std::string& clipName, const std::string& file) override;
    void playMusicLoop(const std::string& trackName, const std::string& file) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;

    // Opens the sound device, once; after a failure everything stays silent.
    void openDevice();
    bool open() const { return open_; }
    // For the program's end: the destructor then stops every sound and frees them, but leaves
    // the device open. Closing it joins the audio thread, which first waits out the buffer it
    // is playing (tens of milliseconds); the ending process takes the thread down anyway.
    void leaveDeviceOpen() { leaveOpen_ = true; }
    // How often a track was started from its beginning (for tests: a running one never is).
    int musicStarts() const { return musicStarts_; }

private:
    static constexpr int kChannel = 0;
    // About 12 ms a buffer: effects start promptly, and closing (which lets SDL drain two
    // buffers) is quick.
    static constexpr int kChunkSamples = 512;
    Mix_Chunk* chunk(const std::string& clipName, const std::string& file);
    Mix_Music* track(const std::string& trackName, const std::string& file);

    platform::Log& log_;
    bool tried_ = false;
    bool subsystem_ = false;
    bool open_ = false;
    bool leaveOpen_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; null: could not be loaded
    std::map<std::string, Mix_Music*> tracks_;  // by file; null: could not be loaded
    Mix_Music* current_ = nullptr;              // the track last started, until stopped
    bool paused_ = false;                       // the app is away: music holds
    int musicStarts_ = 0;
};

}  // namespace sdl
